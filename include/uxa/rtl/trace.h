#pragma once

#include "uxa/rtl/non_copyable.h"
#include "uxa/rtl/services.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace uxa {

// One line on its way to a tracer. The tracer has no way to take a buffer back unwritten, so a line that was
// opened is committed at the latest when it is destroyed.
//
// A line and its stream live on one thread.
class TraceLine : NonCopyable
{
public:
    static constexpr std::uint32_t kInitialCapacity = 512;

    // The tracer may be null.
    TraceLine(ITracer* tracer, trace_level_t level) : m_tracer(tracer)
    {
        if (tracer && tracer->GetBuffer(level, &m_buffer, kInitialCapacity) != kOk)
            m_buffer = nullptr;
    }
    ~TraceLine()
    {
        if (m_buffer)
            Commit();
    }

    // Whether the tracer wants the line.
    explicit operator bool() const noexcept { return m_buffer != nullptr; }

    // Lengthens the line by `count` bytes for the caller to write, or returns null. When the tracer cannot
    // enlarge the buffer, the line starts over empty.
    char* Reserve(std::size_t count);

    void Commit();

private:
    ITracer* m_tracer;
    char* m_buffer = nullptr;
    std::uint32_t m_capacity = kInitialCapacity;
    std::uint32_t m_length = 0;
};

// Formats into a line as a standard stream would, without allocating. No insertion fails: what finds no room
// is dropped.
class TraceStream : NonCopyable
{
public:
    enum Flags : std::uint32_t
    {
        kSkipWhiteSpace = 0x1,
        kShowBase = 0x8,
        kLeft = 0x40,
        kRight = 0x80,
        kInternal = 0x100,
        kDecimal = 0x200,
        kOctal = 0x400,
        kHexadecimal = 0x800,
        kScientific = 0x1000,
        kFixed = 0x2000,
    };

    explicit TraceStream(TraceLine& line) noexcept : m_line(line) {}

    void SetFlags(std::uint32_t flags) noexcept { m_flags = flags; }
    void SetPrecision(std::int32_t precision) noexcept { m_precision = precision; }
    // Holds for the next insertion only.
    void SetWidth(std::int32_t width) noexcept { m_width = width; }
    void SetFill(char fill) noexcept { m_fill = fill; }

    // Null is written as "(null)". Wide text with a unit above 0xFF is left out whole.
    TraceStream& PutCString(const char* text);
    TraceStream& PutWideCString(const char16_t* text);
    TraceStream& PutStdString(std::string_view text);
    TraceStream& PutWideString(std::u16string_view text);
    TraceStream& PutByte(std::uint8_t value) { return PutUnsigned(value); }
    TraceStream& PutUnsigned(std::uint32_t value) { return WriteDigits(value, false); }
    TraceStream& PutSigned(std::int32_t value);
    TraceStream& PutInt64(std::int64_t value);
    TraceStream& PutFloat(float value);

    TraceStream& operator<<(const char* text) { return PutCString(text); }
    TraceStream& operator<<(const char16_t* text) { return PutWideCString(text); }
    TraceStream& operator<<(std::string_view text) { return PutStdString(text); }
    TraceStream& operator<<(std::u16string_view text) { return PutWideString(text); }
    TraceStream& operator<<(std::uint8_t value) { return PutByte(value); }
    TraceStream& operator<<(std::uint32_t value) { return PutUnsigned(value); }
    TraceStream& operator<<(std::int32_t value) { return PutSigned(value); }
    TraceStream& operator<<(std::int64_t value) { return PutInt64(value); }
    TraceStream& operator<<(float value) { return PutFloat(value); }
    // It would silently come out as a number.
    TraceStream& operator<<(char) = delete;

private:
    int Base() const noexcept;
    TraceStream& WriteDigits(std::uint64_t magnitude, bool negative);
    template <class WriteText>
    TraceStream& WritePadded(std::string_view prefix, std::size_t textLength, WriteText writeText);
    // How much a text of that length lacks to the width, which this uses up.
    std::size_t TakePadding(std::size_t length) noexcept;
    void Repeat(char character, std::size_t count);
    void Write(std::string_view bytes);

    TraceLine& m_line;
    std::uint32_t m_flags = kSkipWhiteSpace | kDecimal;
    std::int32_t m_precision = 6;
    std::int32_t m_width = 0;
    char m_fill = ' ';
};

// Writes the parts as one line, if the tracer wants the level. A bool comes out as 0 or 1; other types join
// in with an operator<<(TraceStream&, ...) of their own.
template <class... Parts>
void Trace(ITracer* tracer, trace_level_t level, const Parts&... parts)
{
    if (TraceLine line{tracer, level}) {
        TraceStream stream(line);
        (stream << ... << parts);
    }
}

} // namespace uxa
