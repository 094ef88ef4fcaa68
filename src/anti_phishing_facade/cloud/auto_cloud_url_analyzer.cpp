/*
 * Makes one cloud look-up that its creator can wait for. Create builds the object and sends the
 * request at once; Notify later stores the answer and sets an event, and WaitForFinish blocks on
 * that event for at most the given time. An object that ends without an answer cancels its
 * request.
 */
#include "anti_phishing_facade/cloud/auto_cloud_url_analyzer.h"

#include "anti_phishing_facade/cloud/service_calls.h"
#include "anti_phishing_facade/cloud/url_look_up.h"
#include "content_filtering/internal/helpers/exception/guarded.h"
#include "uxa/rtl/checked_result.h"

#include <stdexcept>

namespace anti_phishing_facade::internal {
namespace {

constexpr const char* kTracePrefix = "BwX\t";

} // namespace

uxa::objptr_t<AutoCloudUrlAnalyzer> AutoCloudUrlAnalyzer::Create(uxa::IServiceLocator* locator,
                                                                 const char* url,
                                                                 webnetstat::IWebNetStat2* service,
                                                                 std::uint32_t timeoutMs)
{
    if (!locator)
        throw std::invalid_argument("AutoCloudUrlAnalyzer::Create: sl is null");
    uxa::objptr_t<AutoCloudUrlAnalyzer> analyzer;
    const uxa::result_t result =
        uxa::Object<AutoCloudUrlAnalyzer, uxa::LocatorObjectFactory>::CreateInstance(locator, analyzer.put());
    uxa::Require(uxa::Succeeded(result), "AutoCloudUrlAnalyzer::CreateInstance. fail");
    analyzer->Init(url, service, timeoutMs);
    return analyzer;
}

AutoCloudUrlAnalyzer::~AutoCloudUrlAnalyzer()
{
    // After a time-out m_received is still false, so the service is told to drop the request that
    // names this object.
    if (!m_received)
        webnetstat::CancelRequest(m_service.get(), this);
}

void AutoCloudUrlAnalyzer::Init(const char* url, webnetstat::IWebNetStat2* service, std::uint32_t timeoutMs)
{
    if (!service)
        throw std::invalid_argument("AutoCloudUrlAnalyzer::Init: webNetStat is null");
    m_timeout = std::chrono::milliseconds(timeoutMs);
    m_service = service;
    // Comes last: the send needs m_service, and the answer may arrive on the cloud's thread before
    // the send has returned.
    AnalyzeUrl(url);
}

void AutoCloudUrlAnalyzer::AnalyzeUrl(const char* url)
{
    if (!url || !*url)
        throw std::invalid_argument("AutoCloudUrlAnalyzer: url is null or empty");
    auto request = MakeLookUpRequest(url);
    uxa::RequireSuccess(webnetstat::SendAsyncRequest(m_service.get(), uxa::MakeSerObjRef(request), this),
                        "AutoCloudUrlAnalyzer: SendAsyncRequest fail: ");
}

uxa::result_t AutoCloudUrlAnalyzer::WaitForFinish(bool* phishing)
{
    // A time-out of 0 is neither a poll nor an endless wait: the look-up was sent, but waiting for
    // it is refused. With 200, the wait lasts up to 200 ms.
    if (m_timeout.count() == 0) {
        uxa::Trace(Tracer(), uxa::kTraceError, kTracePrefix,
                   "AutoCloudUrlAnalyzer::WaitForFinish error: event is not valid");
        return uxa::kUnexpected;
    }
    // *phishing is written only after the event was set; on a time-out it keeps the caller's
    // value.
    if (!m_answered.Wait(m_timeout))
        return uxa::kOperationTimeout;
    *phishing = m_phishing;
    return uxa::kOk;
}

uxa::result_t AutoCloudUrlAnalyzer::Notify(uxa::SerObjRef response)
{
    // Takes over the reference that came with the response, so it is released even if reading the
    // answer throws.
    const auto owner = uxa::objptr_t<uxa::IObject>::adopt(response.owner);
    const auto receive = [&] {
        const auto& answer = AsLookUpResponse(response);
        // Set before the item is read, as the request is over even if that fails. The event then
        // stays unset and a waiter runs into its time-out.
        m_received = true;
        SetResult(webnetstat::IsPhishing(OnlyItemOf(answer)));
    };
    return cf::helpers::Guarded(Tracer(), receive, kTracePrefix, "AutoCloudUrlAnalyzer::Notify exception: ");
}

void AutoCloudUrlAnalyzer::SetResult(bool phishing)
{
    // Must precede Set, or a woken waiter could read the initial false.
    m_phishing = phishing;
    m_answered.Set();
}

} // namespace anti_phishing_facade::internal
