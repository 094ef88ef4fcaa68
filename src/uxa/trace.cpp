#include "uxa/rtl/trace.h"

#include "platform/default_locale.h"
#include "uxa/rtl/allocator.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace uxa {
namespace {

constexpr std::uint32_t kAdjustmentFlags = TraceStream::kLeft | TraceStream::kRight | TraceStream::kInternal;
constexpr std::uint32_t kBaseFlags = TraceStream::kDecimal | TraceStream::kOctal | TraceStream::kHexadecimal;
constexpr std::uint32_t kFloatFlags = TraceStream::kScientific | TraceStream::kFixed;

constexpr const char* kNullText = "(null)";
// A float and its padding are cut to this length.
constexpr std::size_t kMaxFloatLength = 127;
// No float has more digits before and behind its point.
constexpr int kMaxFloatWholeDigits = 39;
constexpr int kMaxFloatDecimals = 149;
// 64 bits in octal.
constexpr std::size_t kMaxDigits = 22;

} // namespace

char* TraceLine::Reserve(std::size_t count)
{
    if (!m_buffer || count > UINT32_MAX - m_length)
        return nullptr;
    const auto needed = static_cast<std::uint32_t>(m_length + count);
    if (needed > m_capacity) {
        const std::uint32_t capacity = DoubledOr(needed, m_capacity, UINT32_MAX);
        char* enlarged = m_buffer;
        if (m_tracer->GetBuffer(kTraceEnlarge, &enlarged, capacity) != kOk || !enlarged) {
            m_capacity = m_length = 0;
            return nullptr;
        }
        m_buffer = enlarged;
        m_capacity = capacity;
    }
    return m_buffer + std::exchange(m_length, needed);
}

void TraceLine::Commit()
{
    if (char* buffer = std::exchange(m_buffer, nullptr))
        m_tracer->CommitBuffer(buffer, m_length);
}

template <class WriteText>
TraceStream& TraceStream::WritePadded(std::string_view prefix, std::size_t textLength, WriteText writeText)
{
    const std::size_t padding = TakePadding(prefix.size() + textLength);
    const std::uint32_t adjustment = m_flags & kAdjustmentFlags;
    const auto padIf = [&](bool here) { Repeat(m_fill, here ? padding : 0); };

    padIf(adjustment != kLeft && adjustment != kInternal);
    Write(prefix);
    padIf(adjustment == kInternal);
    writeText();
    padIf(adjustment == kLeft);
    return *this;
}

TraceStream& TraceStream::PutCString(const char* text)
{
    return PutStdString(text ? text : kNullText);
}

TraceStream& TraceStream::PutWideCString(const char16_t* text)
{
    return text ? PutWideString(text) : PutStdString(kNullText);
}

TraceStream& TraceStream::PutStdString(std::string_view text)
{
    return WritePadded({}, text.size(), [&] { Write(text); });
}

TraceStream& TraceStream::PutWideString(std::u16string_view text)
{
    return WritePadded({}, text.size(), [&] {
        if (!std::ranges::all_of(text, [](char16_t unit) { return platform::NarrowUnit(unit).has_value(); }))
            return;
        if (char* room = m_line.Reserve(text.size()))
            std::ranges::transform(text, room, [](char16_t unit) { return *platform::NarrowUnit(unit); });
    });
}

TraceStream& TraceStream::PutSigned(std::int32_t value)
{
    return Base() == 10 ? PutInt64(value) : PutUnsigned(static_cast<std::uint32_t>(value));
}

TraceStream& TraceStream::PutInt64(std::int64_t value)
{
    const bool negative = value < 0 && Base() == 10;
    const auto bits = static_cast<std::uint64_t>(value);
    return WriteDigits(negative ? 0 - bits : bits, negative);
}

TraceStream& TraceStream::PutFloat(float value)
{
    // Not printf, whose decimal point follows the locale of the host.
    const auto format =
        (m_flags & kFloatFlags) == kScientific ? std::chars_format::scientific : std::chars_format::fixed;
    char area[sizeof("-.") + kMaxFloatWholeDigits + kMaxFloatDecimals];
    const int decimals = std::min(m_precision, kMaxFloatDecimals);
    const std::string_view text(area, std::to_chars(area, std::end(area), value, format, decimals).ptr);

    // As in a formatted print, a negative width puts the blanks behind the number.
    const bool blanksBehind = m_width < 0;
    if (blanksBehind)
        m_width = -std::max(m_width, -INT32_MAX);
    const std::size_t blanks = TakePadding(text.size());

    // The blanks and the number are one piece, that goes into the line whole or not at all.
    char field[kMaxFloatLength];
    char* end = field;
    const auto putBlanks = [&] {
        end = std::fill_n(end, std::min<std::size_t>(blanks, std::end(field) - end), ' ');
    };
    if (!blanksBehind)
        putBlanks();
    end = std::copy_n(text.data(), std::min<std::size_t>(text.size(), std::end(field) - end), end);
    if (blanksBehind)
        putBlanks();
    Write({field, end});
    return *this;
}

int TraceStream::Base() const noexcept
{
    const std::uint32_t base = m_flags & kBaseFlags;
    return base == kOctal ? 8 : base == kHexadecimal ? 16 : 10;
}

TraceStream& TraceStream::WriteDigits(std::uint64_t magnitude, bool negative)
{
    const int base = Base();
    char area[kMaxDigits];
    const std::string_view digits(area, std::to_chars(area, area + kMaxDigits, magnitude, base).ptr);

    std::string_view prefix;
    if (negative)
        prefix = "-";
    else if ((m_flags & kShowBase) && base != 10)
        prefix = base == 16 ? "0x" : "0";
    return WritePadded(prefix, digits.size(), [&] { Write(digits); });
}

std::size_t TraceStream::TakePadding(std::size_t length) noexcept
{
    const auto width = static_cast<std::size_t>(std::max(std::exchange(m_width, 0), 0));
    return width - std::min(width, length);
}

void TraceStream::Repeat(char character, std::size_t count)
{
    if (char* room = m_line.Reserve(count))
        std::fill_n(room, count, character);
}

void TraceStream::Write(std::string_view bytes)
{
    if (char* room = m_line.Reserve(bytes.size()))
        std::ranges::copy(bytes, room);
}

} // namespace uxa
