/*
 * Takes the task from creation to its end and gives the host access to its two pointer properties.
 * Initialise acquires the hasher, the filter, the message subscriptions and the services in turn,
 * and the bridge is marked initialised only when all of that has succeeded. ObjectPreClose first
 * shuts the bridge and then undoes the first three in reverse order. ReleaseInternalServices is
 * shared with the stop message, which can arrive earlier and from inside a bridge call.
 */
#include "anti_phishing_facade/task/baitwatch.h"
#include "anti_phishing_facade/task/host_guarded.h"
#include "anti_phishing_facade/task/pointer_property.h"
#include "content_filtering/internal/helpers/text/icu_initializer.h"

namespace anti_phishing_facade {
namespace {

using namespace velmar;
using uxa::kTraceError;
using uxa::kTraceImportant;
using uxa::kTraceNotice;

// One list for subscribing and unsubscribing keeps the two in step. A class added here also needs
// a branch in Dispatch, which otherwise answers kOk and does nothing.
constexpr message_class_t kHandledClasses[] = {kServicesClass, kCheckUrlClass, kUpdaterClass,
                                               kCustomUrlAllowClass};

// A later success does not clear a failure, and a later failure does not replace it: kOk, A, kOk,
// B ends as A.
void KeepFirstFailure(result_t& result, result_t next)
{
    if (Succeeded(result) && Failed(next))
        result = next;
}

} // namespace

// The host sees the services go in this order: these two, the engine's, and the locator last of all.
CBaitwatch::~CBaitwatch()
{
    // This body runs before the members' destructors, which then follow in reverse order of
    // declaration: m_engine before m_services.
    m_services.temporaryIoFactory.reset();
    m_services.cloud.reset();
}

result_t CBaitwatch::ObjectInitDone()
{
    HostTrace<"ObjectInitDone: start">(this, kTraceNotice);
    return HostGuarded<"ObjectInitDone has failed. Exception: %s", kTraceNotice>(
        *this, kHostExceptionCaught, [&] {
            // The result is not returned at once, because a failure in a late step may leave a
            // locator behind. The connector is then attached but not marked initialised.
            const result_t result = Initialise();
            if (m_services.locator)
                m_proxyConnector.Attach(m_services.locator.get(), this);
            if (Succeeded(result))
                m_proxyConnector.SetInitialised(true);
            HostTrace<"ObjectInitDone: end: %terr">(this, kTraceNotice, result);
            return result;
        });
}

// What a failure leaves behind is undone by ObjectPreClose.
result_t CBaitwatch::Initialise()
{
    cf::helpers::IcuInitializer();

    // A single load, so the check for null and the later uses see the same pointer even if the
    // property is rewritten meanwhile.
    cTaskManager* const manager = m_taskManager;
    if (!manager) {
        HostTrace<"ObjectInitDone: tm is not set!">(this, kTraceError);
        return kInvalidArgument;
    }
    // This also refuses a second initialisation, before it can replace what other threads are using.
    if (const result_t result = m_urlChecker.Hasher().CreateHashMd5Objects(*this); Failed(result)) {
        HostTrace<"ObjectInitDone: Can't create HashMD5: %terr">(this, kTraceError, result);
        return result;
    }
    // The filter is acquired before subscribing, so a check request that arrives right after
    // registration finds it in place.
    if (const result_t result = m_urlFilter.Acquire(*manager); Failed(result)) {
        HostTrace<"ObjectInitDone: Can't get: AntiPhishingService">(this, kTraceError);
        return result;
    }

    result_t result = SubscribeMessages(*manager);
    if (Succeeded(result))
        result = m_services.Acquire(*this);
    return Succeeded(result) ? m_engine.ExpandTemporaryPath() : result;
}

// If the third class fails, the first two stay registered and the fourth is not tried.
// UnsubscribeMessages later goes through all four.
result_t CBaitwatch::SubscribeMessages(cTaskManager& manager)
{
    for (const message_class_t messageClass : kHandledClasses) {
        if (const result_t result = sysRegisterMsgHandler(messageClass, &manager); Failed(result)) {
            HostTrace<"ObjectInitDone: Can't register %X message handler (%terr)!">(this, kTraceError,
                                                                                    messageClass, result);
            return result;
        }
    }
    return kOk;
}

// Every step runs whatever the earlier ones returned, since stopping halfway would leave handlers
// or services behind.
result_t CBaitwatch::ObjectPreClose()
{
    HostTrace<"ObjectPreClose: start">(this, kTraceNotice);
    m_proxyConnector.SetInitialised(false);
    // Waits for calls through the bridge while the filter and the hasher still exist for them.
    m_proxyConnector.DetachProxyObject();

    result_t result = UnsubscribeMessages();
    const result_t stopped = ReleaseInternalServices();
    if (Failed(stopped))
        HostTrace<"ObjectPreClose: Can't stop internal services: %terr!">(this, kTraceError, stopped);
    // A failure to unsubscribe takes precedence; the one from the services is then seen only in
    // the trace.
    KeepFirstFailure(result, stopped);

    m_urlChecker.Hasher().CloseObjects();
    HostTrace<"ObjectPreClose: end: %terr">(this, kTraceNotice, result);
    return result;
}

// Unlike subscribing, this goes on after a failure, so one refused class does not keep the others
// registered.
result_t CBaitwatch::UnsubscribeMessages()
{
    result_t firstFailure = kOk;
    for (const message_class_t messageClass : kHandledClasses) {
        const result_t result = sysUnregisterMsgHandler(messageClass, m_taskManager.load());
        if (Failed(result))
            HostTrace<"ObjectPreClose: Can't unsubscribe from %X requests: %terr!">(this, kTraceError,
                                                                                    messageClass, result);
        KeepFirstFailure(firstFailure, result);
    }
    return firstFailure;
}

result_t CBaitwatch::ReleaseInternalServices()
{
    HostTrace<"ReleaseInternalServices: Stop internal services...">(this, kTraceImportant);
    const result_t result = m_urlFilter.Release();
    // A stop message from inside a call would wait for itself, so it leaves the wait to ObjectPreClose.
    if (m_proxyConnector.IsInsideCall())
        m_proxyConnector.CutOffProxies();
    else
        m_proxyConnector.DetachProxyObject();
    HostTrace<"ReleaseInternalServices: Internal services stopped (%terr)">(this, kTraceImportant, result);
    return result;
}

void CBaitwatch::OnClientObjectClose()
{
    cTaskManager* const manager = m_taskManager;
    if (!manager) {
        HostTrace<"CBaitwatch::OnClientObjectClose: TM is NULL!">(this, kTraceError);
        return;
    }
    // No member may be used after this call. The result is a local, and the trace below gets null
    // in place of the task.
    const result_t result = manager->ReleaseTask(0, this);
    // The task may be gone by now.
    HostTrace<"CBaitwatch::OnClientObjectClose: self-destroyed (%terr)">(nullptr, kTraceImportant, result);
}

// The id is checked first, so an unknown property is reported as not found even when the request
// is null.
result_t CBaitwatch::AccessProperty(property_id_t id, HostPropertyRequest* request)
{
    if (id != kTaskManagerProperty && id != kProxyObjectProperty)
        return kHostPropertyNotFound;
    if (!request)
        return kInvalidArgument;
    if (request->operation == HostPropertyRequest::kIgnore)
        return kOk;

    // Any operation other than kIgnore and kRead counts as a write.
    const bool read = request->operation == HostPropertyRequest::kRead;
    if (id == kTaskManagerProperty) {
        return read ? ReadPointerProperty(*request, [&] { return m_taskManager.load(); })
                    : WritePointerProperty(*request, m_taskManager);
    }
    // The proxy object can only be read; a write is answered as if the property did not exist.
    return read ? ReadPointerProperty(*request, [&] { return m_proxyConnector.GetProxyObject(); })
                : kHostPropertyNotFound;
}

} // namespace anti_phishing_facade
