#include "ap/html/utf8_decoder.h"

#include "ap/text_scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace ap {
namespace {

constexpr std::size_t kLongestSequence = 6;

// Decodes the sequence that starts with a byte above ASCII and returns its length; 0 when it is broken or
// incomplete.
std::size_t DecodeSequence(std::string_view bytes, char16_t& ch)
{
    const auto lead = static_cast<std::uint8_t>(bytes.front());
    const std::size_t length = std::countl_one(lead);
    if (length == 1 || length > std::min(kLongestSequence, bytes.size()))
        return 0;
    if (lead == 0xC0 || lead == 0xC1 || lead == 0xF5)
        return 0;

    unsigned code = lead & (0x7FU >> length);
    for (const char byte : bytes.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte & 0x3F);
    }
    ch = static_cast<char16_t>(code);
    return length;
}

// Decodes up to an undecodable byte among the last `patience` ones, and returns the number of bytes used.
// `out` needs room for one unit per byte.
std::size_t DecodeBytes(std::string_view bytes, std::size_t patience, char16_t*& out)
{
    std::string_view rest = bytes;
    while (!rest.empty()) {
        if (static_cast<std::uint8_t>(rest.front()) < 0x80) {
            const std::size_t count = WidenAscii(rest.data(), rest.size(), out);
            out += count;
            rest.remove_prefix(count);
        } else if (const std::size_t length = DecodeSequence(rest, *out)) {
            ++out;
            rest.remove_prefix(length);
        } else if (rest.size() > patience) {
            rest.remove_prefix(1);
        } else {
            break;
        }
    }
    return bytes.size() - rest.size();
}

} // namespace

std::u16string_view Utf8Decoder::DecodeRun(std::string_view& bytes, Run& run)
{
    std::string_view piece = bytes.substr(0, run.size() - kMaxPending);
    bytes.remove_prefix(piece.size());

    char16_t* out = run.data();
    if (m_pendingCount != 0)
        ResumePending(piece, out);
    if (!piece.empty()) {
        piece.remove_prefix(DecodeBytes(piece, kMaxPending, out));
        m_pendingCount = piece.copy(m_pending.data(), kMaxPending);
    }
    return {run.data(), out};
}

// Joins the pending bytes with as many new ones as it can take to settle them all.
void Utf8Decoder::ResumePending(std::string_view& bytes, char16_t*& out)
{
    std::array<char, 2 * kMaxPending> buffer{};
    std::ranges::copy(m_pending, buffer.begin());
    const std::string_view joined(buffer.data(),
                                  m_pendingCount + bytes.copy(&buffer[m_pendingCount], kMaxPending));

    const std::size_t used = DecodeBytes(joined, kMaxPending, out);
    if (used >= m_pendingCount) {
        bytes.remove_prefix(used - m_pendingCount);
        m_pendingCount = 0;
    } else {
        bytes = {};
        m_pendingCount = joined.copy(m_pending.data(), kMaxPending, used);
    }
}

std::u16string_view Utf8Decoder::DrainRun(Run& run)
{
    char16_t* out = run.data();
    DecodeBytes({m_pending.data(), m_pendingCount}, 0, out);
    m_pendingCount = 0;
    return {run.data(), out};
}

} // namespace ap
