#include "anti_phishing_facade/squeezed/unsqueeze.h"

#include "anti_phishing_facade/squeezed_format.h"

#include <algorithm>

namespace anti_phishing_facade {
namespace {

using namespace squeezed;

// The output's first room. It then doubles, so that a header's size costs nothing until the body yields it.
constexpr std::size_t kFirstRoom = 64 * 1024;

// A failure is only noted, and the token is read to its end from zeros; nothing is accessed out of bounds.
class Decoder
{
public:
    Decoder(std::span<const std::uint8_t> body, std::size_t limit) noexcept : m_body(body), m_limit(limit)
    {
        TakeFlagWord();
    }

    bool Failed() const noexcept { return m_failed; }
    std::vector<std::uint8_t> TakeOutput() noexcept
    {
        m_output.resize(m_written);
        return std::move(m_output);
    }

    // Decodes one token. False after the end of the stream.
    bool UnsqueezeStep()
    {
        if (TakeBit())
            PutLiteral(TakeByte());
        else if (TakeBit())
            return LongMatch();
        else
            ShortMatch();
        return true;
    }

private:
    void ShortMatch()
    {
        const std::size_t high = TakeBit();
        const std::size_t low = TakeBit();
        Copy(kMaxShortDistance - TakeByte(), 2 * high + low + kMinMatchLength);
    }

    bool LongMatch()
    {
        const std::size_t low = TakeByte();
        const std::size_t high = TakeByte();
        const std::size_t distance = kMaxLongDistance - ((high >> kLongLengthBits) << 8 | low);
        if (const std::size_t length = high & kLongLengthMask) {
            Copy(distance, length + kMinMatchLength);
            return true;
        }
        const std::size_t extension = TakeByte();
        if (extension > kEmptyMark)
            Copy(distance, extension + 1);
        return extension != kEndMark;
    }

    std::uint8_t TakeByte() noexcept
    {
        if (m_read < m_body.size())
            return m_body[m_read++];
        m_failed = true;
        return 0;
    }

    void TakeFlagWord() noexcept
    {
        m_flags = TakeByte();
        m_flags |= unsigned{TakeByte()} << 8;
        m_flagsLeft = kFlagWordBits;
    }

    bool TakeBit() noexcept
    {
        const bool bit = m_flags & 1;
        m_flags >>= 1;
        if (--m_flagsLeft == 0)
            TakeFlagWord();
        return bit;
    }

    // False, and noted as a failure, where the limit leaves no room for `count` more bytes.
    bool MakeRoom(std::size_t count)
    {
        if (count > m_limit - m_written) {
            m_failed = true;
            return false;
        }
        const std::size_t needed = m_written + count;
        if (needed > m_output.size())
            m_output.resize(std::max(needed, std::min(m_limit, std::max(kFirstRoom, m_output.size() * 2))));
        return true;
    }

    void PutLiteral(std::uint8_t byte)
    {
        if (MakeRoom(1))
            m_output[m_written++] = byte;
    }

    // Byte by byte, because a match may repeat what it has just written.
    void Copy(std::size_t distance, std::size_t length)
    {
        if (distance > m_written) {
            m_failed = true;
            return;
        }
        if (!MakeRoom(length))
            return;
        std::uint8_t* const target = m_output.data() + m_written;
        const std::uint8_t* const source = target - distance;
        for (std::size_t i = 0; i < length; ++i)
            target[i] = source[i];
        m_written += length;
    }

    std::span<const std::uint8_t> m_body;
    std::size_t m_limit;
    // Its size is the room so far, of which m_written bytes are written.
    std::vector<std::uint8_t> m_output;
    std::size_t m_written = 0;
    std::size_t m_read = 0;
    unsigned m_flags = 0;
    unsigned m_flagsLeft = 0;
    bool m_failed = false;
};

} // namespace

std::uint64_t MaxUnsqueezedSize(std::uint32_t packedSize) noexcept
{
    // The longest match is the densest token. What the division drops is less than the end token takes.
    return std::uint64_t{packedSize} * 8 / kExtendedMatchBits * kMaxLongLength;
}

std::optional<std::vector<std::uint8_t>> Unsqueeze(std::span<const std::uint8_t> body, std::size_t limit)
{
    Decoder decoder(body, limit);
    while (!decoder.Failed() && decoder.UnsqueezeStep()) {
    }
    if (decoder.Failed())
        return std::nullopt;
    return decoder.TakeOutput();
}

} // namespace anti_phishing_facade
