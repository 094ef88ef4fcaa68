#pragma once

#include "velmar/binding.h"
#include "velmar/object.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>

// A task is an object that a module implements and the host owns. The order of the virtual functions is part
// of the contract; the Reserved ones hold slots that have no use here. No operation may throw.
namespace velmar {

// Written before ObjectInitDone: the cTaskManager, which is not counted.
constexpr property_id_t kTaskManagerProperty = 0x23201002;
// Only read: a new client proxy as a uxa::IObject whose count is 0, or null.
constexpr property_id_t kProxyObjectProperty = 0x2040100B;

struct HostPropertyRequest
{
    // Every other operation writes.
    static constexpr std::uint32_t kRead = 0;
    static constexpr std::uint32_t kWrite = 1;
    static constexpr std::uint32_t kIgnore = 3;

    std::uint8_t* cursor = nullptr; // null in a read that only asks for the size
    std::uint32_t capacity = 0;
    std::uint32_t size = 0; // accounted so far
    std::uint32_t operation = kRead;
};

struct iObjImpl
{
    virtual result_t Reserved0() { return kOk; }
    virtual result_t ObjectInitDone() = 0;
    virtual result_t ObjectPreClose() = 0;
    virtual result_t Reserved3() { return kOk; }
    // Runs the destructor and frees the memory.
    virtual result_t Destroy() = 0;
    virtual result_t Reserved5() { return kOk; }
    // RecordOf finds the record in the data.
    virtual result_t MsgReceive(message_class_t messageClass, message_id_t id, iObj* sender, iObj* context,
                                iObj* receiver, void* data, std::uint32_t length) = 0;
    virtual result_t AccessProperty(property_id_t id, HostPropertyRequest* request) = 0;
    virtual ~iObjImpl() = default;
};

enum class TaskRequest : std::uint32_t
{
    Run = 1,
    Pause = 2,
    Stop = 4,
};

enum class TaskState : std::uint32_t
{
    Created = 0,
    Running = 0x300031,
    Paused = 0x100062,
    Stopped = 0x94,
};

struct iTask
{
    virtual result_t SetSettings(const cSerializable* settings) = 0;
    virtual result_t GetSettings(cSerializable* settings) = 0;
    virtual result_t AskAction(std::uint32_t actionId, cSerializable* record) = 0;
    virtual result_t SetState(TaskRequest request) = 0;
    virtual result_t GetStatistics(cSerializable* statistics) = 0;

protected:
    ~iTask() = default;
};

// Its address is the handle by which the host and other tasks know a task.
struct cTask : iTask, iObj
{
    static constexpr interface_id_t kInterfaceId = 23;

protected:
    ~cTask() = default;
};

namespace detail {

struct HostWords : iObjImpl
{
    // The host's own; the module never touches it.
    void* hostData = nullptr;
};

} // namespace detail

// The base of a module's object.
template <class Interface>
class cPrObjImpl : public detail::HostWords, public Interface
{
public:
    // For a CreateObjectFunction: a new `Object` on the heap of `host`, or null.
    template <class Object>
    static iObjImpl* CreateOnHostHeap(iObj& host) noexcept
    {
        static_assert(alignof(Object) <= alignof(std::max_align_t), "the host heap aligns no further");
        void* memory = nullptr;
        host.system->Allocate(&memory, sizeof(Object));
        if (!memory)
            return nullptr;
        try {
            return ::new (memory) Object;
        } catch (const std::exception&) {
            host.system->Free(memory);
            return nullptr;
        }
    }

    result_t Destroy() final
    {
        SystemTable* const table = this->system;
        void* const memory = dynamic_cast<void*>(this);
        this->~cPrObjImpl();
        table->Free(memory);
        return kOk;
    }

    // The deleting destructor ends on the host heap too.
    static void* operator new(std::size_t) = delete;
    static void operator delete(void* memory) noexcept { HostFree(memory); }
};

constexpr const char* kUrlFilterServiceName = "AntiPhishingService";

// Any thread may call.
struct cTaskManager : iObj
{
    static constexpr std::int32_t kWaitForever = -1;

    // A failure leaves *service as it was.
    virtual result_t GetService(std::uint32_t reserved, cTask* client, const char* name, cTask** service,
                                std::int32_t timeout) = 0;
    // Releases a service. Given a task's own handle it closes that task, which may be gone on return.
    virtual result_t ReleaseTask(std::uint32_t reserved, cTask* task) = 0;

protected:
    ~cTaskManager() = default;
};

} // namespace velmar
