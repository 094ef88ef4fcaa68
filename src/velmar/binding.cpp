#include "velmar/binding.h"

#include "velmar/import_slot.h"
#include "velmar/root.h"

#include <atomic>
#include <thread>

namespace velmar {
namespace {

constinit std::atomic<cRoot*> boundRoot = nullptr;

template <class Import>
constexpr HostImportRow RowOf(HostFunction& slot) noexcept
{
    return {&slot, Import::kInterfaceClass, Import::kFunctionId};
}

// Not on the stack, since a host may keep the table's address.
constinit HostFunction filledSleep = nullptr;
constinit HostFunction filledDeleteFile = nullptr;
constexpr HostImportRow HostImportTable[] = {
    RowOf<SleepImport>(filledSleep),
    RowOf<DeleteFileImport>(filledDeleteFile),
    {},
};

} // namespace

void BindToHost(cRoot& root) noexcept
{
    boundRoot.store(&root, std::memory_order_release);

    // A function that the root fails to fill in is asked for again on first use.
    root.FillImportTable(0, HostImportTable, kOptionalImport);
    HostImportSlot<SleepImport>::Fill(filledSleep);
    HostImportSlot<DeleteFileImport>::Fill(filledDeleteFile);
}

void UnbindFromHost() noexcept
{
    boundRoot.store(nullptr, std::memory_order_release);
}

cRoot* Root() noexcept
{
    return boundRoot.load(std::memory_order_acquire);
}

result_t HostReallocate(void*& block, std::uint64_t size) noexcept
{
    cRoot* root = Root();
    if (!root)
        return kNotInitialized;
    // A success that gives no block is a failure too, and the caller keeps its own.
    void* moved = block;
    if (size > UINT32_MAX || Failed(root->system->Reallocate(&moved, static_cast<std::uint32_t>(size))) ||
        (!moved && size != 0))
        return kOutOfMemory;
    block = moved;
    return kOk;
}

void HostFree(void* block) noexcept
{
    if (!block)
        return;
    if (cRoot* root = Root())
        root->system->Free(block);
}

void HostSleep(std::uint32_t milliseconds) noexcept
{
    // Callers poll, so a host without a sleep only makes them poll faster.
    if (auto* sleep = HostImportSlot<SleepImport>::Get())
        sleep(milliseconds);
    else
        std::this_thread::yield();
}

host_time_t HostTime() noexcept
{
    auto* now = HostImportSlot<TimeImport>::Get();
    return now ? now() : 0;
}

result_t HostDeleteFile(cString& name) noexcept
{
    auto* deleteFile = HostImportSlot<DeleteFileImport>::Get();
    return deleteFile ? deleteFile(&name, 0) : kNotInitialized;
}

} // namespace velmar
