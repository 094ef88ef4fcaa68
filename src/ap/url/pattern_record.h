#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ap::url {

// A suffix id is the suffix's ordinal in "tlds_v5", shifted to make room for this flag. A strict suffix
// counts only with a separator on either side.
constexpr std::uint32_t kStrictSuffix = 1;

// A text that names an organisation in a host, and the suffixes under which the name is really its own.
struct PatternRecord
{
    // The bits are those of a line's extra value in "pats_v5".
    enum Flag : std::uint32_t
    {
        kPunctuated = 0x01000000, // holds '.' or '-', which match any separator, but exactly only themselves
        kForceExact = 0x02000000, // counts only as a whole label before a known suffix
        kRelaxed = 0x08000000,    // counts without a suffix, and is spared some penalties
        kOwnerOnly = 0x10000000,  // marks the owner's address, but never an imitation
        kBareDomain = 0x20000000, // subdomains of the owner's address are nobody's
        kDisabled = 0x80000000,
    };

    struct Domain
    {
        std::uint32_t suffixId;
        std::uint32_t orgId;
    };

    bool Has(Flag flag) const noexcept { return (flags & flag) != 0; }

    std::string text;
    std::vector<Domain> tlds;
    std::uint32_t orgId = 0;
    std::uint32_t flags = 0;
};

} // namespace ap::url
