#pragma once

#include "host/call_gate.h"
#include "host/core.h"
#include "host/custom_urls.h"
#include "host/service_task.h"
#include "platform/shared_section.h"
#include "velmar/root.h"
#include "velmar/task.h"

#include <atomic>
#include <set>

namespace host {

// The module's task as its owner sees it, and the task manager as the task sees it. Without a task, or once
// that is closing, every call returns kHostNotInitialized.
//
// The task asks to be closed when its last proxy goes. That happens on the spot or, while calls of the owner
// are in progress, at the end of the last of them. So hold a proxy for as long as the task is to live.
//
// Any thread may call, Create only one at a time. A hook must not call Close, which would wait for it.
class HostedTask final : velmar::cTaskManager
{
public:
    using Object = velmar::cPrObjImpl<velmar::cTask>;

    HostedTask(Core& core, CustomUrls& customUrls) noexcept : m_core(core), m_customUrls(customUrls) {}

    // The steps of a start, in their order. Create returns kHostNotFound while no module is loaded.
    result_t Create();
    result_t SetTaskManager();
    result_t Init();
    result_t SetSettings(const velmar::cSerializable& settings);
    result_t SetState(velmar::TaskRequest request);

    result_t GetStatistics(velmar::cSerializable& statistics);

    // A new client proxy, or null.
    template <class I = uxa::IObject>
    uxa::objptr_t<I> GetProxy()
    {
        return uxa::QueryInterface<I>(ReadProxy().get());
    }

    // Both return kHostNotFound for a class that the task has not registered.
    result_t Send(velmar::message_class_t messageClass, velmar::message_id_t id,
                  velmar::cSerializable& record);
    result_t Send(velmar::message_class_t messageClass, velmar::message_id_t id, void* data = nullptr,
                  std::uint32_t length = 0);

    // The user chooses to go on from a page that the custom-URL service generated. The task leaves its answer
    // in `request`. kHostNotFound for a page that is not known.
    result_t VisitCustomUrl(std::u16string_view generatedUrl, velmar::CHTTPCustomUrlRequest& request);

    // For any other call: the task stays open while `body` runs.
    template <class Body>
    result_t Call(Body&& body)
    {
        if (!m_gate.Enter())
            return velmar::kHostNotInitialized;
        const Visit visit{*this};
        return body(*m_object);
    }

    // Waits for the calls in progress. Returns what ObjectPreClose returned, whoever closed the task.
    result_t Close();
    bool IsClosed() const noexcept { return m_gate.IsClosed(); }

    // The handles that a message can be sent to, besides the task's own.
    velmar::cTaskManager* Manager() noexcept { return this; }
    velmar::cTask* UrlFilterService() noexcept { return &m_urlFilter; }
    velmar::cTask* Requester() noexcept { return &m_requester; }
    const velmar::iObj* Manager() const noexcept { return this; }
    const velmar::iObj* UrlFilterService() const noexcept { return &m_urlFilter; }

    // The requester of the check that this thread is delivering to the task, if it names one.
    static const velmar::iObj* RequesterOfTheCheck() noexcept;

private:
    friend class LocalRoot;

    struct Visit
    {
        ~Visit()
        {
            if (task.m_gate.Leave())
                task.CloseNow();
        }
        HostedTask& task;
    };

    // The root's calls.
    void Attach(velmar::cRoot& root) noexcept;
    void SetCreateFunction(velmar::CreateObjectFunction* create) noexcept { m_create = create; }
    result_t RegisterHandler(const velmar::iObj* handler, velmar::message_class_t messageClass,
                             const velmar::iObj* receiver);
    result_t UnregisterHandler(const velmar::iObj* handler, velmar::message_class_t messageClass,
                               const velmar::iObj* receiver);
    void RequireHandler(const velmar::iObj* handler, velmar::message_class_t messageClass,
                        const velmar::iObj* receiver) const;

    result_t GetService(std::uint32_t reserved, velmar::cTask* client, const char* name,
                        velmar::cTask** service, std::int32_t timeout) override;
    result_t ReleaseTask(std::uint32_t reserved, velmar::cTask* task) override;

    uxa::objptr_t<uxa::IObject> ReadProxy();
    bool Handles(velmar::message_class_t messageClass) const;
    void CloseNow() noexcept;

    Core& m_core;
    CustomUrls& m_customUrls;
    ServiceTask m_urlFilter;
    ServiceTask m_requester;
    velmar::cRoot* m_root = nullptr;
    velmar::CreateObjectFunction* m_create = nullptr;

    CallGate m_gate;
    Object* m_object = nullptr; // for those whom the gate has let in or told to close
    std::atomic<bool> m_managerGiven = false;
    std::atomic<result_t> m_closeResult = kOk;

    // Every message asks; its readers share no line.
    mutable platform::SharedSection m_handlersMutex;
    std::set<velmar::message_class_t> m_handledClasses;
};

} // namespace host
