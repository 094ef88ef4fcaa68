#pragma once

#include <algorithm>
#include <string_view>

namespace fuzz {

// Each target defines it. An exception that leaves it is a finding.
void TestInput(std::string_view input);

// Ends the process when the invariant does not hold, so that libFuzzer keeps the input.
void Expect(bool holds, const char* invariant);

// A target's options stand at the end of its input, so that any ordinary file serves as a seed. What a short
// input lacks is zero.
template <class Options>
Options TakeOptions(std::string_view& input)
{
    Options options{};
    const std::size_t size = std::min(sizeof options, input.size());
    input.copy(reinterpret_cast<char*>(&options), size, input.size() - size);
    input.remove_suffix(size);
    return options;
}

// Without its line feed.
inline std::string_view TakeLine(std::string_view& input)
{
    const std::string_view line = input.substr(0, input.find('\n'));
    input.remove_prefix(std::min(line.size() + 1, input.size()));
    return line;
}

} // namespace fuzz
