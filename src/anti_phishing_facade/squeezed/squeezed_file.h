#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reads the updater's file. A failure writes one line to the host's trace and gives nothing.
namespace anti_phishing_facade {

struct SqueezedEntry
{
    std::string name;
    std::vector<std::uint8_t> data;
};

// The files inside, in their order.
std::optional<std::vector<SqueezedEntry>> LoadSqueezedFile(const std::string& path);

// The same for a file in memory, whose name serves only the messages.
std::optional<std::vector<SqueezedEntry>> ParseSqueezedFile(const SqueezedEntry& file);

} // namespace anti_phishing_facade
