#include "anti_phishing_facade/squeezed/unsqueeze.h"

#include "anti_phishing_facade/squeezed_format.h"

namespace anti_phishing_facade {
namespace {

using namespace squeezed;

// A failure is only noted, and the token is read to its end from zeros; nothing is accessed out of bounds.
// Which tokens a body holds does not depend on the bytes that they yield, so a decoder without an output
// counts what a body yields, and whether it fails, without writing it.
class Decoder
{
public:
    // `output`, unless null, has room for `limit` bytes.
    Decoder(std::span<const std::uint8_t> body, std::size_t limit, std::uint8_t* output) noexcept
        : m_body(body), m_limit(limit), m_output(output)
    {
        TakeFlagWord();
    }

    bool Failed() const noexcept { return m_failed; }
    std::size_t Written() const noexcept { return m_written; }

    // Decodes the body to its end or to its first failure.
    void Run() noexcept
    {
        while (!m_failed && UnsqueezeStep()) {
        }
    }

private:
    // Decodes one token. False after the end of the stream.
    bool UnsqueezeStep() noexcept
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
    void ShortMatch() noexcept
    {
        const std::size_t high = TakeBit();
        const std::size_t low = TakeBit();
        Copy(kMaxShortDistance - TakeByte(), 2 * high + low + kMinMatchLength);
    }

    bool LongMatch() noexcept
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
    bool HasRoom(std::size_t count) noexcept
    {
        if (count <= m_limit - m_written)
            return true;
        m_failed = true;
        return false;
    }

    void PutLiteral(std::uint8_t byte) noexcept
    {
        if (!HasRoom(1))
            return;
        if (m_output)
            m_output[m_written] = byte;
        ++m_written;
    }

    // Byte by byte, because a match may repeat what it has just written.
    void Copy(std::size_t distance, std::size_t length) noexcept
    {
        if (distance > m_written) {
            m_failed = true;
            return;
        }
        if (!HasRoom(length))
            return;
        if (m_output) {
            std::uint8_t* const target = m_output + m_written;
            const std::uint8_t* const source = target - distance;
            for (std::size_t i = 0; i < length; ++i)
                target[i] = source[i];
        }
        m_written += length;
    }

    std::span<const std::uint8_t> m_body;
    std::size_t m_limit;
    std::uint8_t* m_output;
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
    // The first pass only counts, so that a header's size costs nothing and the output is allocated once, at
    // the size that the body really yields.
    Decoder counting(body, limit, nullptr);
    counting.Run();
    if (counting.Failed())
        return std::nullopt;
    std::vector<std::uint8_t> output(counting.Written());
    Decoder writing(body, output.size(), output.data());
    writing.Run();
    return output;
}

} // namespace anti_phishing_facade
