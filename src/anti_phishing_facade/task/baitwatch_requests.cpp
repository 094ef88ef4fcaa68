/*
 * Serves the host while the task is running: messages, settings, state changes and statistics.
 * MsgReceive turns the raw data into a record and Dispatch picks a handler by class and id, which
 * checks the record's type before using it. New settings and a new database both end in the same
 * call that sets up the heuristic engine. MsgReceive and SetSettings run guarded, so an exception
 * inside them becomes kUnexpected.
 */
#include "anti_phishing_facade/task/baitwatch.h"
#include "anti_phishing_facade/task/custom_url.h"
#include "anti_phishing_facade/task/database_update.h"
#include "anti_phishing_facade/task/host_guarded.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace anti_phishing_facade {
namespace {

using namespace velmar;
using uxa::kTraceError;
using uxa::kTraceNotice;

std::optional<TaskState> StateAfter(TaskRequest request)
{
    switch (request) {
    case TaskRequest::Run:
        return TaskState::Running;
    case TaskRequest::Pause:
        return TaskState::Paused;
    case TaskRequest::Stop:
        return TaskState::Stopped;
    }
    // Reached when the host passes a number that is no enumerator; SetState then answers
    // kInvalidArgument and keeps the state.
    return std::nullopt;
}

} // namespace

result_t CBaitwatch::MsgReceive(message_class_t messageClass, message_id_t id, iObj*, iObj*, iObj*,
                                void* data, std::uint32_t length)
{
    // RecordOf is called inside the guarded body, so an exception from it is caught as well.
    return HostGuarded<"MsgReceive failed. Exception: %s">(
        *this, kUnexpected, [&] { return Dispatch(messageClass, id, RecordOf(data, length)); });
}

// What no branch takes is answered with kOk, such as another id of kUpdaterClass. An unknown id of
// kCheckUrlClass gets kNotSupported from its handler instead.
result_t CBaitwatch::Dispatch(message_class_t messageClass, message_id_t id, cSerializable* record)
{
    if (messageClass == kCheckUrlClass)
        return OnCheckUrl(id, record);
    if (messageClass == kCustomUrlAllowClass)
        return OnCustomUrlAllow(record);
    if (messageClass == kUpdaterClass && id == pm_COMPONENT_PREINSTALLED)
        return OnComponentPreinstalled(record);
    // The subscriptions and the hasher stay until ObjectPreClose; only the filter and the bridge
    // are given up here.
    if (messageClass == kServicesClass && id == kStopServices) {
        m_proxyConnector.SetInitialised(false);
        return ReleaseInternalServices();
    }
    return kOk;
}

result_t CBaitwatch::OnCheckUrl(message_id_t id, cSerializable* record)
{
    if (id != kCheckUrl && id != kCheckUrlInteractive)
        return kNotSupported;
    auto* const request = RecordCast<cUrlFilteringRequest>(record);
    return request ? m_urlChecker.ProcessRequest(*request, id == kCheckUrlInteractive) : kInvalidArgument;
}

result_t CBaitwatch::OnCustomUrlAllow(cSerializable* record)
{
    // A missing record or one of another type is no error here, merely not meant for this handler.
    // One that claims the type but fails the cast below is refused.
    if (!record || !record->isBasedOn(CHTTPCustomUrlRequest::eIID))
        return kOk;
    auto* const visit = RecordCast<CHTTPCustomUrlRequest>(record);
    return visit ? AllowCustomUrl(*visit, m_urlFilter) : kInvalidArgument;
}

result_t CBaitwatch::OnComponentPreinstalled(const cSerializable* record)
{
    HostTrace<"MsgReceive: pm_COMPONENT_PREINSTALLED start">(this, kTraceNotice);
    result_t result = kOk;
    // An update without a new database leaves the engine alone and returns kOk. The counter below
    // rises only when the engine has accepted the change.
    if (AnnouncesNewDatabase(*this, record, m_settings)) {
        result = m_engine.SetSettingsHeuristicAntiphishing();
        if (Succeeded(result))
            ++m_statistics.databaseUpdates;
    }
    HostTrace<"MsgReceive: pm_COMPONENT_PREINSTALLED end: %terr">(this, kTraceNotice, result);
    return result;
}

result_t CBaitwatch::SetSettings(const cSerializable* record)
{
    HostTrace<"SetSettings: start">(this, kTraceNotice);
    // The body returns no value, so a throw is its only way to report a failure.
    return HostGuarded<"SetSettings exception: %s">(*this, kUnexpected, [&] {
        if (!record)
            throw std::invalid_argument("settings param is null");
        if (!record->isBasedOn(cBwatchSettings::eIID))
            throw std::invalid_argument("settings param is incompatible");

        {
            // The lock covers the copy and the cache lifetime, so two concurrent calls cannot mix
            // their values. It ends with this block because the engine called next is built on the
            // same settings and may need to lock them.
            const auto settings = m_settings.Lock();
            settings->CopyFrom(*record);
            m_urlChecker.Answers().SetLifetime(settings->answerCacheSeconds);
        }

        // The new settings are already in place here and stay so when the engine refuses them.
        if (Failed(m_engine.SetSettingsHeuristicAntiphishing()))
            throw std::runtime_error("Setting heuristic engine has failed");
        HostTrace<"SetSettings: successful">(this, kTraceNotice);
    });
}

result_t CBaitwatch::SetState(TaskRequest request)
{
    const auto state = m_state.Lock();
    HostTrace<"SetState: %d (current=%d)">(this, kTraceNotice, request, *state);
    result_t result = kInvalidArgument;
    // The exchange yields the old state. Run while Running gives kOk; Run while Paused stores
    // Running and gives kHostStateChanged, which reports a change and not an error in the request.
    if (const auto next = StateAfter(request))
        result = std::exchange(*state, *next) == *next ? kOk : kHostStateChanged;
    HostTrace<"SetState: end: %d:%d, %terr">(this, kTraceNotice, request, *state, result);
    return result;
}

// The record is overwritten as a whole from one reading of the counters, and is left untouched
// when it is refused.
result_t CBaitwatch::GetStatistics(cSerializable* record)
{
    HostTrace<"GetStatistics: start">(this, uxa::kTraceInfo);
    if (!record) {
        HostTrace<"GetStatistics NULL">(this, kTraceError);
        return kInvalidArgument;
    }
    auto* const statistics = RecordCast<cBwatchStatistics>(record);
    if (!statistics) {
        HostTrace<"GetStatistics incompatible">(this, kTraceError);
        return kInvalidArgument;
    }
    *statistics = m_statistics.Read();
    HostTrace<"GetStatistics: successful">(this, kTraceNotice);
    return kOk;
}

} // namespace anti_phishing_facade
