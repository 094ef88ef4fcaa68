#include "host/readings.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace host::readings {
namespace {

using velmar::CodePage;

constinit std::atomic<std::uint64_t> currentHost = 0;

struct Reading
{
    std::size_t hash = 0;
    std::size_t size = 0;
    CodePage codePage = kUtf16;
};

// A text is read a moment before it is sent or converted, so a few of the latest will do; a hash spares each
// reading an allocation.
struct Latest
{
    std::uint64_t host = 0;
    std::array<Reading, 8> readings{};
    std::size_t next = 0;
};

thread_local Latest latest;

Latest& Own() noexcept
{
    if (const std::uint64_t host = currentHost.load(std::memory_order_relaxed); latest.host != host)
        latest = {host};
    return latest;
}

Reading* Find(Latest& own, std::size_t hash, std::size_t size) noexcept
{
    const auto found = std::ranges::find_if(
        own.readings, [&](const Reading& reading) { return reading.hash == hash && reading.size == size; });
    return found == own.readings.end() ? nullptr : &*found;
}

} // namespace

void Forget() noexcept
{
    currentHost.fetch_add(1, std::memory_order_relaxed);
}

void Note(std::u16string_view text, CodePage codePage) noexcept
{
    // An empty text reads the same in every encoding.
    if (text.empty())
        return;
    Latest& own = Own();
    const std::size_t hash = std::hash<std::u16string_view>()(text);
    // The newest reading of a text takes the place of an older one, so that it is the last to be forgotten.
    if (Reading* older = Find(own, hash, text.size()))
        *older = {};
    own.readings[own.next] = {hash, text.size(), codePage};
    own.next = (own.next + 1) % own.readings.size();
}

CodePage NarrowEncodingOf(std::u16string_view text) noexcept
{
    Latest& own = Own();
    const Reading* reading = Find(own, std::hash<std::u16string_view>()(text), text.size());
    return reading && reading->codePage == kClientText ? kClientText : kHostText;
}

} // namespace host::readings
