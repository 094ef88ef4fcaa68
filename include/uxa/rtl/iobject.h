#pragma once

#include "uxa/rtl/result.h"

#include <cstdint>

namespace uxa {

using iid_t = std::uint32_t;

// The root of every interface. Interfaces cross module borders, so the order of their virtual functions is
// part of the contract, and none has a virtual destructor. Each names its id `kIid`.
//
// Any thread may call these three.
struct IObject
{
    static constexpr iid_t kIid = 0;

    // Both return the new count. At 0 the object has destroyed itself.
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

    // Gives the interface with one reference added, or null and kInterfaceNotSupported.
    virtual result_t QueryInterface(iid_t iid, void** object) = 0;

protected:
    ~IObject() = default;
};

} // namespace uxa
