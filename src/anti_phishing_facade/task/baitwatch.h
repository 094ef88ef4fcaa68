/*
 * Joins two roles in one object: a task that takes messages, properties and settings from the
 * host, and a server whose factories and checks are reached through the bridge. Bridge calls are
 * handed straight on to m_factories, m_callbacks or m_proxyConnector, while the host's operations
 * drive the same members. The members are given the task and one another when they are built, so
 * their declaration order matters. The manager pointer has to be set through AccessProperty before
 * ObjectInitDone. ObjectPreClose takes down the subscriptions, the filter and the hasher, while
 * m_services lasts until destruction.
 */
#pragma once

#include "anti_phishing_facade/bridge/server_proxy_object.h"
#include "anti_phishing_facade/task/session_factories.h"
#include "anti_phishing_facade/task/url_checker.h"
#include "anti_phishing_facade/task/verdict_callbacks.h"
#include "content_filtering/internal/helpers/sync/locked_object.h"
#include "velmar/task.h"

#include <atomic>
#include <cstdint>

namespace anti_phishing_facade {

// The component: a task to the host, which owns it, and the server of the bridge to everybody else. No
// standard exception leaves any of its operations.
//
// The host creates and initialises it on one thread; from then on any thread may call. Closing waits for the
// calls through the bridge. It does not wait for the host's own, which must end before Destroy.
class CBaitwatch final : public velmar::cPrObjImpl<velmar::cTask>,
                         public IPlainUrlAnalyzerFactory,
                         public IMailSessionFactory,
                         public IHttpSessionFactory,
                         public internal::IDeterministicUrlAnalyzer,
                         public internal::ILateDetection,
                         public internal::IVerdictApprover,
                         public internal::IVerdictContextUrlProvider,
                         public velmar_uxa::IServerProxyObject,
                         uxa::NonCopyable
{
public:
    using result_t = uxa::result_t;

    ~CBaitwatch() override;

    // For the host.
    result_t ObjectInitDone() override;
    result_t ObjectPreClose() override;
    // Sender, context and receiver play no part: the class, the id and the record alone decide
    // what is done.
    result_t MsgReceive(velmar::message_class_t messageClass, velmar::message_id_t id, iObj* sender,
                        iObj* context, iObj* receiver, void* data, std::uint32_t length) override;
    result_t AccessProperty(velmar::property_id_t id, velmar::HostPropertyRequest* request) override;

    // Null or a record of another type is refused by a throw inside the guarded body, before any
    // setting changes.
    result_t SetSettings(const velmar::cSerializable* record) override;
    result_t GetSettings(velmar::cSerializable*) override { return uxa::kNotSupported; }
    result_t AskAction(std::uint32_t, velmar::cSerializable*) override { return uxa::kNotImplemented; }
    result_t SetState(velmar::TaskRequest request) override;
    result_t GetStatistics(velmar::cSerializable* record) override;

    // For the bridge.
    void OnClientObjectClose() override;
    void LockProxyObject() override { m_proxyConnector.LockProxyObject(); }
    void UnlockProxyObject() override { m_proxyConnector.UnlockProxyObject(); }

    // These getters hand out the same object under different bases, so the addresses may differ.
    // No reference is taken, and a pointer is valid only as long as the task.
    IPlainUrlAnalyzerFactory* GetPlainUrlAnalyzerFactory() override { return this; }
    IMailSessionFactory* GetMailSessionFactory() override { return this; }
    IHttpSessionFactory* GetHttpSessionFactory() override { return this; }
    IDeterministicUrlAnalyzer* GetDeterministicUrlAnalyzer() override { return this; }
    ILateDetection* GetLateDetection() override { return this; }
    IVerdictApprover* GetVerdictApprover() override { return this; }
    IVerdictContextUrlProvider* GetVerdictContextUrlProvider() override { return this; }

    // For callers, through the bridge. They hold proxies and never the task, so it counts no references.
    std::uint32_t AddRef() override { return 1; }
    // Dropping a reference never destroys the task. Its life ends through the host, for example by
    // ReleaseTask in OnClientObjectClose.
    std::uint32_t Release() override { return 1; }
    // The out pointer is left as it was, so a caller must go by the result and not test the
    // pointer.
    result_t QueryInterface(uxa::iid_t, void**) override { return uxa::kNotImplemented; }

    result_t CreateAnalyzer(const PlainUrlRequestInfo* request, AnalysisMode mode,
                            IPlainUrlAnalyzer** analyzer) override
    {
        return m_factories.CreateAnalyzer(request, mode, analyzer);
    }
    result_t CreateMailAnalysisSession(std::uint32_t protectionLevel, const MailRequestInfo* request,
                                       AnalysisMode mode, IMailSession** session) override
    {
        return m_factories.CreateMailAnalysisSession(protectionLevel, request, mode, session);
    }
    result_t CreateSession(const char* url, std::uint32_t protectionLevel, const HttpRequestInfo* request,
                           AnalysisMode mode, IHttpSession** session) override
    {
        return m_factories.CreateSession(url, protectionLevel, request, mode, session);
    }
    result_t GetVerdict(const char* url, internal::DeterministicVerdict* verdict) override
    {
        return m_callbacks.GetVerdict(url, verdict);
    }
    result_t ProcessDetection(const uxa::string_t* url) override { return m_callbacks.ProcessDetection(url); }
    result_t ApproveVerdict(const uxa::string_t* url, std::uint32_t pid, internal::DetectStatusType status,
                            bool* approved) override
    {
        return m_callbacks.ApproveVerdict(url, pid, status, approved);
    }
    result_t CreateVerdictContextUrl(const uxa::string_t* url, uxa::string_t* contextUrl) override
    {
        return m_callbacks.CreateVerdictContextUrl(url, contextUrl);
    }

private:
    // Stops at the first step that fails and keeps what the earlier steps acquired.
    result_t Initialise();
    result_t SubscribeMessages(velmar::cTaskManager& manager);
    result_t UnsubscribeMessages();
    // Runs for a stop message and again from ObjectPreClose, so everything it calls has to stand
    // repetition.
    result_t ReleaseInternalServices();

    result_t Dispatch(velmar::message_class_t messageClass, velmar::message_id_t id,
                      velmar::cSerializable* record);
    result_t OnCheckUrl(velmar::message_id_t id, velmar::cSerializable* record);
    result_t OnComponentPreinstalled(const velmar::cSerializable* record);
    result_t OnCustomUrlAllow(velmar::cSerializable* record);

    // Null until the host writes the property. It is atomic because the host's write and the reads
    // may come from different threads.
    std::atomic<velmar::cTaskManager*> m_taskManager = nullptr;
    cf::helpers::LockedObject<velmar::TaskState> m_state;
    TaskStatistics m_statistics;
    // Declared before m_engine, and so destroyed after it: the locator in here must be the last
    // service to go.
    TaskServices m_services;
    UrlFilterService m_urlFilter{*this, m_statistics};
    UrlChecker m_urlChecker{*this, m_taskManager, m_urlFilter, m_statistics};
    VerdictCallbacks m_callbacks{*this, m_urlFilter};
    // Shared by the engine and the factories, so it precedes both. SetSettings changes it under
    // its lock.
    TaskSettings m_settings;
    EngineHolder m_engine{*this, m_settings};
    ProxyConnector m_proxyConnector{*this};
    // Stands last because it is given five things declared or built before it. Being destroyed
    // first, it never outlives the services, settings, engine or connector.
    SessionFactories m_factories{*this, m_services, m_settings, m_engine, m_proxyConnector};
};

} // namespace anti_phishing_facade
