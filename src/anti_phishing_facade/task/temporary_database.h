#pragma once

#include "velmar/host_string.h"

#include <utility>

namespace anti_phishing_facade {

// Deletes a file when it goes. It holds the name as the host wants it, so that deleting needs no memory.
class TemporaryFileGuard
{
public:
    explicit TemporaryFileGuard(velmar::HostStringObject name) noexcept : m_name(std::move(name)) {}
    TemporaryFileGuard(TemporaryFileGuard&&) noexcept = default;
    ~TemporaryFileGuard() { RemoveTemporaryFile(); }

private:
    void RemoveTemporaryFile() noexcept;

    velmar::HostStringObject m_name;
};

// Unsqueezes the updater's file, whose path may hold "%Name%", into a new file for the engine to read. Throws
// on every failure, and then leaves no file.
[[nodiscard]] TemporaryFileGuard PrepareHeuristicDatabaseTo(velmar::iObj& task,
                                                            const velmar::HostWideString& destination,
                                                            velmar::HostWideString source);

} // namespace anti_phishing_facade
