#pragma once

#include "velmar/binding.h"
#include "velmar/root.h"

#include <atomic>

namespace velmar {

// One imported function, which the root is asked for on first use.
//
// Any thread may call. Threads that race all store the same address, so there is no lock.
template <class Import>
class HostImportSlot
{
public:
    // Null while there is no root, or the root does not hand the function out.
    static typename Import::Function* Get() noexcept
    {
        cRoot* root = Root();
        if (!root)
            return nullptr;
        HostFunction function = m_function.load(std::memory_order_relaxed);
        if (!function) {
            root->ResolveImport(&function, Import::kInterfaceClass, Import::kFunctionId, Import::kFlag);
            Fill(function);
        }
        return reinterpret_cast<typename Import::Function*>(function);
    }

    static typename Import::Function& GetOrThrow()
    {
        if (auto* function = Get())
            return *function;
        throw HostError("Can't import host function", kNotInitialized);
    }

    static void Fill(HostFunction function) noexcept
    {
        if (function)
            m_function.store(function, std::memory_order_relaxed);
    }

private:
    static inline std::atomic<HostFunction> m_function = nullptr;
};

} // namespace velmar
