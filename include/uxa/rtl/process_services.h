#pragma once

#include "uxa/rtl/iobject.h"
#include "uxa/rtl/string.h"

#include <array>
#include <cstdint>

// The host services that tell which program a process runs. Any thread may call them. Every object comes
// with one reference. The Reserved functions hold slots of the contract that the module never calls.
namespace uxa {

struct IModule : IObject
{
    virtual result_t Reserved3() { return kNotImplemented; }
    virtual result_t GetFileName(wstring_t* name) = 0;
    virtual result_t GetFileSize(std::uint64_t* size) = 0;
};

struct IApplication : IObject
{
    virtual result_t Reserved3() { return kNotImplemented; }
    virtual result_t GetExecutableModule(IModule** executable) = 0;
};

struct IProcess : IObject
{
    virtual result_t Reserved3() { return kNotImplemented; }
    virtual result_t Reserved4() { return kNotImplemented; }
    virtual result_t GetApplication(IApplication** application) = 0;
};

struct IProcessMonitor : IObject
{
    static constexpr iid_t kIid = 0x5553FB2B;

    virtual result_t Reserved3() { return kNotImplemented; }
    virtual result_t Reserved4() { return kNotImplemented; }
    virtual result_t GetProcess(std::uint32_t pid, IProcess** process) = 0;
};

using Md5Digest = std::array<std::uint8_t, 16>;

struct IMd5Provider : IObject
{
    static constexpr iid_t kIid = 0xD0A92E78;

    virtual result_t GetModuleMd5(IModule* executable, Md5Digest* digest) = 0;
};

} // namespace uxa
