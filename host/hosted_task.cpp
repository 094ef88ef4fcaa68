/*
 * Creates the module's task, passes the owner's calls on to it, and answers the task's own calls
 * for handlers, services and its release. Calls on the running task go through Call, so the gate
 * keeps m_object alive while a body works on it. A close asked for through ReleaseTask is only
 * noted at the gate; the last call to leave then runs CloseNow, as the owner's Close does once the
 * gate is shut. What the task passes in is checked against m_core.task, and the ledger counts the
 * references that it holds.
 */
#include "host/hosted_task.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>

namespace host {

using namespace velmar;

namespace {

// Set by Delivery and read by RequesterOfTheCheck; one per thread, so checks delivered at once on
// several threads don't mix.
thread_local const cSerializable* delivered = nullptr;

// For the time of one message to the task.
class Delivery : uxa::NonCopyable
{
public:
    // Keeps the outer record, since another message may be delivered on this thread before the
    // first returns; the destructor puts it back.
    explicit Delivery(const cSerializable* record) noexcept : m_outer(std::exchange(delivered, record)) {}
    ~Delivery() { delivered = m_outer; }

private:
    const cSerializable* m_outer;
};

// The host's own copy of the terms, which a change on the module's side does not change.
constexpr message_class_t kHandledClasses[] = {0xA4094CA0, 0xE7928D7D, 0x91701630, 0xF58A5188};
constexpr std::string_view kServiceName = "AntiPhishingService";
constexpr std::int32_t kWithoutTimeLimit = -1;

// The address of the caller's pointer serves as the property's byte buffer, so the same request
// hands a pointer over with kWrite and fills it with kRead.
result_t AccessPointer(iObjImpl& task, property_id_t id, std::uint32_t operation, void*& pointer)
{
    HostPropertyRequest request;
    request.cursor = reinterpret_cast<std::uint8_t*>(&pointer);
    request.capacity = sizeof(pointer);
    request.operation = operation;
    return task.AccessProperty(id, &request);
}

} // namespace

result_t HostedTask::Create()
{
    if (!m_create)
        return kHostNotFound;
    if (!IsClosed())
        return kHostAlreadyExists;
    iObjImpl* created = m_create(0, m_root, 0, kBaitwatchClassId);
    if (!created)
        return kOutOfMemory;
    m_object = static_cast<Object*>(created);
    m_object->hostData = this;
    m_object->system = system;
    m_core.task = static_cast<cTask*>(m_object);
    m_managerGiven = false;
    m_core.ledger.objects.Increment();
    // Opened last, since whoever enters uses m_object at once, and the task's own calls are
    // compared with m_core.task.
    m_gate.Open();
    return kOk;
}

result_t HostedTask::SetTaskManager()
{
    return Call([this](Object& task) {
        void* manager = Manager();
        const result_t result =
            AccessPointer(task, kTaskManagerProperty, HostPropertyRequest::kWrite, manager);
        // Stays true once a manager was given, even if a later call fails; RequireHandler then no
        // longer accepts a null receiver. Only Create resets it.
        m_managerGiven = m_managerGiven || Succeeded(result);
        return result;
    });
}

result_t HostedTask::Init()
{
    return Call([](Object& task) { return task.ObjectInitDone(); });
}

result_t HostedTask::SetSettings(const cSerializable& settings)
{
    return Call([&](Object& task) { return task.SetSettings(&settings); });
}

result_t HostedTask::SetState(TaskRequest request)
{
    return Call([&](Object& task) { return task.SetState(request); });
}

result_t HostedTask::GetStatistics(cSerializable& statistics)
{
    return Call([&](Object& task) { return task.GetStatistics(&statistics); });
}

result_t HostedTask::Send(message_class_t messageClass, message_id_t id, cSerializable& record)
{
    return Send(messageClass, id, &record, kRecordLength);
}

result_t HostedTask::Send(message_class_t messageClass, message_id_t id, void* data, std::uint32_t length)
{
    return Call([&](Object& task) {
        if (!Handles(messageClass))
            return kHostNotFound;
        const Delivery delivery(RecordOf(data, length));
        return task.MsgReceive(messageClass, id, Manager(), nullptr, Manager(), data, length);
    });
}

result_t HostedTask::VisitCustomUrl(std::u16string_view generatedUrl, CHTTPCustomUrlRequest& request)
{
    return ResultOf([&] {
        std::optional<CHTTPCustomUrlGenerateRequest> page = m_customUrls.Find(generatedUrl);
        if (!page)
            return kHostNotFound;
        request.context = std::move(page->context);
        return Send(page->replyClass, kNoMessageId, request);
    });
}

result_t HostedTask::Close()
{
    // Shut is true for the one caller that has to do the closing; the others get the result that
    // was stored.
    if (m_gate.Shut())
        CloseNow();
    return m_closeResult;
}

void HostedTask::Attach(cRoot& root) noexcept
{
    m_root = &root;
    system = m_urlFilter.system = m_requester.system = root.system;
}

const iObj* HostedTask::RequesterOfTheCheck() noexcept
{
    const auto* check = RecordCast<cUrlFilteringRequest>(delivered);
    return check && check->requester ? static_cast<const iObj*>(check->requester) : nullptr;
}

void HostedTask::RequireHandler(const iObj* handler, message_class_t messageClass, const iObj* receiver) const
{
    m_core.Require(handler && handler == m_core.task.load(), "a message handler that is not the task");
    m_core.Require(std::ranges::find(kHandledClasses, messageClass) != std::end(kHandledClasses),
                   "a message class that the task does not handle");
    // The task unsubscribes with the task manager that it was given, which may be none.
    const iObj* manager = Manager();
    // A task that was given no manager may name null here, which UnregisterHandler answers with
    // kHostNotFound and RegisterHandler refuses.
    m_core.Require(receiver == manager || (!receiver && !m_managerGiven),
                   "messages that are not sent to the task manager");
}

result_t HostedTask::RegisterHandler(const iObj* handler, message_class_t messageClass, const iObj* receiver)
{
    RequireHandler(handler, messageClass, receiver);
    m_core.Require(receiver != nullptr, "messages that are not sent to the task manager");
    const std::scoped_lock lock(m_handlersMutex);
    // A second registration of a class is turned away before the count rises, so each class in the
    // set stands for one reference.
    if (!m_handledClasses.insert(messageClass).second)
        return kHostAlreadyExists;
    m_core.ledger.references.Increment();
    return kOk;
}

result_t HostedTask::UnregisterHandler(const iObj* handler, message_class_t messageClass,
                                       const iObj* receiver)
{
    RequireHandler(handler, messageClass, receiver);
    const std::scoped_lock lock(m_handlersMutex);
    if (!receiver || m_handledClasses.erase(messageClass) == 0)
        return kHostNotFound;
    m_core.ledger.references.Decrement();
    return kOk;
}

result_t HostedTask::GetService(std::uint32_t reserved, cTask* client, const char* name, cTask** service,
                                std::int32_t timeout)
{
    return m_core.Hand(HostCall::GetService, service, [&] {
        m_core.Require(reserved == 0 && client && static_cast<const iObj*>(client) == m_core.task.load(),
                       "GetService: not for the task, with a reserved word of 0");
        // The string_view makes this a comparison of characters, not of addresses; name is tested
        // first because a view can't be made from null.
        m_core.Require(name && name == kServiceName && service && timeout == kWithoutTimeLimit,
                       "GetService: not the URL filter, without a time limit");
        m_core.ledger.references.Increment();
        *service = &m_urlFilter;
        return kOk;
    });
}

result_t HostedTask::ReleaseTask(std::uint32_t reserved, cTask* task)
{
    const result_t broken = ResultOf([&] {
        m_core.Require(reserved == 0, "ReleaseTask: a reserved word that is not 0");
        m_core.Require(task == &m_urlFilter || (task && static_cast<const iObj*>(task) == m_core.task.load()),
                       "ReleaseTask: neither the URL filter nor the task");
    });
    if (Failed(broken))
        return broken;
    if (task == &m_urlFilter) {
        // Done before Serve, because a failure chosen for this call is to come after the work.
        m_core.ledger.references.Decrement();
        return m_core.Serve(HostCall::ReleaseService, [] {});
    }
    // The task calls this under a lock that closing it takes, so it must never wait for another thread.
    return m_core.Serve(HostCall::CloseTask, [&] {
        // The request is made from inside the gate, so Visit closes the task as this Call ends, or
        // leaves that to the last call still in progress. kHostNotInitialized means that it is
        // closing or closed already, which is what was asked for.
        const result_t result = Call([&](Object&) {
            m_gate.RequestClose();
            return kOk;
        });
        return result == kHostNotInitialized ? kOk : result;
    });
}

uxa::objptr_t<uxa::IObject> HostedTask::ReadProxy()
{
    uxa::objptr_t<uxa::IObject> proxy;
    // The result is dropped: with the gate shut the body never runs, and proxy stays null.
    Call([&](Object& task) {
        void* pointer = nullptr;
        const result_t result =
            AccessPointer(task, kProxyObjectProperty, HostPropertyRequest::kRead, pointer);
        proxy = static_cast<uxa::IObject*>(pointer);
        // A request that is still open speaks of the proxies before this one, whose own end will bring
        // another.
        if (proxy)
            m_gate.WithdrawRequest();
        return result;
    });
    return proxy;
}

bool HostedTask::Handles(message_class_t messageClass) const
{
    const platform::SharedLock lock(m_handlersMutex);
    return m_handledClasses.contains(messageClass);
}

void HostedTask::CloseNow() noexcept
{
    m_closeResult = m_object->ObjectPreClose();
    // m_core.task is cleared only after Destroy, so that calls the task makes while it goes, such
    // as UnregisterHandler, still pass RequireHandler. MarkClosed comes last, as Create may start
    // a new task once IsClosed is true.
    std::exchange(m_object, nullptr)->Destroy();
    m_core.task = nullptr;
    m_core.ledger.objects.Decrement();
    m_customUrls.Clear();
    m_gate.MarkClosed();
}

} // namespace host
