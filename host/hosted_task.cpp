#include "host/hosted_task.h"

#include <mutex>
#include <string_view>
#include <utility>

namespace host {

using namespace velmar;

namespace {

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
    m_core.ledger.objects.Increment();
    m_gate.Open();
    return kOk;
}

result_t HostedTask::SetTaskManager()
{
    return Call([this](Object& task) {
        void* manager = Manager();
        return AccessPointer(task, kTaskManagerProperty, HostPropertyRequest::kWrite, manager);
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
    if (m_gate.Shut())
        CloseNow();
    return m_closeResult;
}

void HostedTask::Attach(cRoot& root) noexcept
{
    m_root = &root;
    system = m_urlFilter.system = m_requester.system = root.system;
}

result_t HostedTask::RegisterHandler(message_class_t messageClass, const iObj* receiver)
{
    if (receiver != Manager())
        return kNotSupported;
    const std::scoped_lock lock(m_handlersMutex);
    if (!m_handledClasses.insert(messageClass).second)
        return kHostAlreadyExists;
    m_core.ledger.references.Increment();
    return kOk;
}

result_t HostedTask::UnregisterHandler(message_class_t messageClass, const iObj* receiver)
{
    const std::scoped_lock lock(m_handlersMutex);
    if (receiver != Manager() || m_handledClasses.erase(messageClass) == 0)
        return kHostNotFound;
    m_core.ledger.references.Decrement();
    return kOk;
}

result_t HostedTask::GetService(std::uint32_t, cTask*, const char* name, cTask** service, std::int32_t)
{
    return m_core.Serve(HostCall::GetService, [&] {
        if (std::string_view(name) != kUrlFilterServiceName)
            return kHostNotFound;
        m_core.ledger.references.Increment();
        *service = &m_urlFilter;
        return kOk;
    });
}

result_t HostedTask::ReleaseTask(std::uint32_t, cTask* task)
{
    if (task == &m_urlFilter) {
        m_core.ledger.references.Decrement();
        return m_core.Serve(HostCall::ReleaseService, [] {});
    }
    // The task calls this under a lock that closing it takes, so it must never wait for another thread.
    return m_core.Serve(HostCall::CloseTask, [&] {
        const result_t result = Call([&](Object& own) {
            if (task != &own)
                return kHostNotFound;
            m_gate.RequestClose();
            return kOk;
        });
        return result == kHostNotInitialized ? kOk : result;
    });
}

uxa::objptr_t<uxa::IObject> HostedTask::ReadProxy()
{
    uxa::objptr_t<uxa::IObject> proxy;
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
    const std::shared_lock lock(m_handlersMutex);
    return m_handledClasses.contains(messageClass);
}

void HostedTask::CloseNow() noexcept
{
    m_closeResult = m_object->ObjectPreClose();
    std::exchange(m_object, nullptr)->Destroy();
    m_core.ledger.objects.Decrement();
    m_customUrls.Clear();
    m_gate.MarkClosed();
}

} // namespace host
