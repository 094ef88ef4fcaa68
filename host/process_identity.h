#pragma once

#include "host/core.h"
#include "host/file.h"
#include "uxa/rtl/process_services.h"

#include <array>
#include <cstdint>
#include <map>
#include <shared_mutex>

namespace host {

// Finds a process's executable through /proc. Its name is given without its folder, since it goes into
// statistics. Any thread may call.
class ProcessMonitor final : public Service<uxa::IProcessMonitor>
{
public:
    using Service::Service;

    result_t GetProcess(std::uint32_t pid, uxa::IProcess** process) override;
};

// Hashes the executables of the ProcessMonitor, each version of a file once. Any thread may call.
class Md5Provider final : public Service<uxa::IMd5Provider>
{
public:
    using Service::Service;

    result_t GetModuleMd5(uxa::IModule* executable, uxa::Md5Digest* digest) override;

private:
    // Device, inode, size, and the time of the last change, which unlike the time of writing cannot be set.
    using FileVersion = std::array<std::uint64_t, 5>;

    uxa::Md5Digest DigestOf(const File& file);

    std::shared_mutex m_mutex;
    std::map<FileVersion, uxa::Md5Digest> m_digests;
};

} // namespace host
