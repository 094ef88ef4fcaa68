/*
 * Compresses greedily in the LZ77 manner: at each position MatchFinder looks for the earlier copy
 * that saves the most bits, and TokenWriter writes that match or else one literal. Flag bits and
 * whole bytes share one output, where space for a word of flags is reserved ahead and filled in as
 * tokens come. Finish must be the last call on the writer, as it adds the end mark.
 */
#include "packing/squeezer.h"

#include "anti_phishing_facade/squeezed_format.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace packing {
namespace {

using namespace anti_phishing_facade::squeezed;

struct Match
{
    std::size_t distance = 0;
    std::size_t length = 0;

    bool IsShort() const noexcept { return distance <= kMaxShortDistance && length <= kMaxShortLength; }
    bool IsExtended() const noexcept { return length > kMinMatchLength + kLongLengthMask; }

    // Against writing literals; 0 when no token can express the match.
    std::size_t SavedBits() const noexcept
    {
        // In a long token, length bits of 0 announce a separate length byte, so a match of just
        // kMinMatchLength can be written only in the short form.
        if (length < (IsShort() ? kMinMatchLength : kMinMatchLength + 1))
            return 0;
        const unsigned cost = IsShort()      ? kShortMatchBits
                              : IsExtended() ? kExtendedMatchBits
                                             : kLongMatchBits;
        return length * kLiteralBits - cost;
    }
};

class TokenWriter
{
public:
    TokenWriter() { OpenFlagWord(); }

    void PutLiteral(char byte)
    {
        // The flag goes before the byte. If it fills the flag word, the next word is opened at
        // once and the byte lands behind it, so swapping the two calls would change the format.
        PutBit(true);
        m_body += byte;
    }

    void PutMatch(const Match& match)
    {
        const std::size_t length = match.length - kMinMatchLength;
        if (match.IsShort()) {
            PutBit(false);
            PutBit(false);
            PutBit((length & 2) != 0);
            PutBit((length & 1) != 0);
            // Distances are stored reversed: the largest short distance gives 0, and distance 1
            // gives kMaxShortDistance - 1.
            PutByte(kMaxShortDistance - match.distance);
        } else if (match.IsExtended()) {
            PutLongToken(match.distance, 0);
            PutByte(match.length - 1);
        } else {
            PutLongToken(match.distance, length);
        }
    }

    std::string Finish() &&
    {
        // The end has the form of an extended match at the largest distance, whose offset is 0,
        // with kEndMark where the length would be.
        PutLongToken(kMaxLongDistance, 0);
        PutByte(kEndMark);
        return std::move(m_body);
    }

private:
    void PutLongToken(std::size_t distance, std::size_t lengthBits)
    {
        const std::size_t offset = kMaxLongDistance - distance;
        PutBit(false);
        PutBit(true);
        PutByte(offset);
        // The low eight offset bits went into the byte before; the rest sit here above the length
        // bits. Offset 0x123 gives 0x23, then 1 shifted up.
        PutByte((offset >> 8) << kLongLengthBits | lengthBits);
    }

    void PutByte(std::size_t value) { m_body += static_cast<char>(value); }

    void PutBit(bool bit)
    {
        char& flags = m_body[m_flagPosition + m_flagsUsed / 8];
        // Flags fill each byte of the word from its lowest bit upwards.
        flags = static_cast<char>(flags | bit << m_flagsUsed % 8);
        if (++m_flagsUsed == kFlagWordBits)
            OpenFlagWord();
    }

    void OpenFlagWord()
    {
        m_flagPosition = m_body.size();
        m_flagsUsed = 0;
        m_body.append(kFlagWordBits / 8, '\0');
    }

    std::string m_body;
    // An index rather than a pointer, since m_body moves in memory as it grows.
    std::size_t m_flagPosition = 0;
    unsigned m_flagsUsed = 0;
};

// Chains the earlier positions that begin with the same two bytes, nearest first.
class MatchFinder
{
public:
    explicit MatchFinder(std::string_view bytes) : m_bytes(bytes) {}

    // The positions asked for must rise.
    Match BestAt(std::size_t position)
    {
        // Too few bytes are left for the shortest match, so they become literals.
        if (position + kMinMatchLength > m_bytes.size())
            return {};
        // Also links the positions that the last match skipped, so later matches may begin inside
        // it. Each becomes the head of its chain and the former head its predecessor. The position
        // asked for is not linked yet, so it cannot find itself.
        for (; m_chained < position; ++m_chained)
            m_previous[m_chained % kMaxLongDistance] = std::exchange(Nearest(m_chained), m_chained);

        const std::string_view wanted = m_bytes.substr(position, kMaxLongLength);
        Match best;
        std::size_t candidate = Nearest(position);
        for (unsigned tries = 0; tries < kMaxCandidates && best.length < wanted.size(); ++tries) {
            // m_previous is a ring of kMaxLongDistance entries. Within that distance a candidate's
            // slot has not been reused yet, so this test also keeps the walk off overwritten
            // links.
            if (candidate == kNone || position - candidate > kMaxLongDistance)
                break;
            // A farther match is no cheaper, so it has to be longer.
            if (m_bytes[candidate + best.length] == wanted[best.length]) {
                // The copy may run on past `position` into the bytes it produces itself: in
                // "aaaa", position 1 finds distance 1 and length 3.
                const auto end = std::ranges::mismatch(wanted, m_bytes.substr(candidate)).in1;
                const Match match{position - candidate, static_cast<std::size_t>(end - wanted.begin())};
                // A match that no token can express saves 0 and so never replaces the empty best,
                // which tells Squeeze to write a literal.
                if (match.SavedBits() > best.SavedBits())
                    best = match;
            }
            candidate = m_previous[candidate % kMaxLongDistance];
        }
        return best;
    }

private:
    static constexpr std::size_t kNone = SIZE_MAX;
    // Bounds the work for one position, whatever the input.
    static constexpr unsigned kMaxCandidates = 64;

    std::size_t& Nearest(std::size_t position)
    {
        const auto first = static_cast<std::uint8_t>(m_bytes[position]);
        const auto second = static_cast<std::uint8_t>(m_bytes[position + 1]);
        return m_nearest[first << 8 | second];
    }

    std::string_view m_bytes;
    std::vector<std::size_t> m_nearest = std::vector<std::size_t>(1 << 16, kNone);
    // Indexed by position modulo the size, which keeps memory fixed for input of any length.
    std::vector<std::size_t> m_previous = std::vector<std::size_t>(kMaxLongDistance, kNone);
    std::size_t m_chained = 0;
};

} // namespace

std::string Squeeze(std::string_view bytes)
{
    MatchFinder finder(bytes);
    TokenWriter writer;
    for (std::size_t position = 0; position < bytes.size();) {
        // For "abcabc" the first three positions have no earlier copy and become literals;
        // position 3 then finds distance 3 and length 3.
        const Match match = finder.BestAt(position);
        if (match.length == 0) {
            writer.PutLiteral(bytes[position++]);
        } else {
            writer.PutMatch(match);
            position += match.length;
        }
    }
    return std::move(writer).Finish();
}

} // namespace packing
