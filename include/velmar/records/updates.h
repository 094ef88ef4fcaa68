#pragma once

#include "velmar/host_list.h"
#include "velmar/host_string.h"
#include "velmar/serializable.h"

#include <array>
#include <cstdint>

// The updater's notice. The order of the fields is part of the contract. The reserved ones are the host's.
namespace velmar {

enum class FileStatus : std::uint32_t
{
    Unchanged = 0,
    Added = 1,
    Modified = 2,
};

// 76 bytes in the host's 32-bit layout.
struct UpdatedFile
{
    HostWideString path; // within the component, so a bare name for the database
    FileStatus status = FileStatus::Unchanged;
    std::array<std::uint32_t, 15> reserved = {};
};

struct cUpdatedFileList : Record<cUpdatedFileList, 0xC100, 32>
{
    static constexpr const char16_t* kBaitwatchComponent = u"BWD";

    HostWideString component;
    HostList<UpdatedFile> files;
};

} // namespace velmar
