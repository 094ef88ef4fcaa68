#include "anti_phishing_facade/cloud/cloud_url_analyzer.h"

#include "anti_phishing_facade/cloud/service_calls.h"
#include "anti_phishing_facade/cloud/url_look_up.h"
#include "content_filtering/internal/helpers/exception/guarded.h"
#include "uxa/rtl/checked_result.h"

#include <stdexcept>

namespace anti_phishing_facade::internal {
namespace {

constexpr const char* kTracePrefix = "CF\tBwX\t";

} // namespace

template <class Body>
uxa::result_t CloudUrlAnalyzer::TraceException(const char* name, Body body) const
{
    return cf::helpers::Guarded(Tracer(), body, kTracePrefix, name);
}

uxa::objptr_t<CloudUrlAnalyzer> CloudUrlAnalyzer::Create(uxa::IServiceLocator* locator,
                                                         webnetstat::IWebNetStat2* service,
                                                         ICloudUrlAnalyzerListener* listener)
{
    if (!locator)
        throw std::invalid_argument("CloudUrlAnalyzer::Create. sl is null");
    uxa::objptr_t<CloudUrlAnalyzer> analyzer;
    const uxa::result_t result =
        uxa::Object<CloudUrlAnalyzer, uxa::LocatorObjectFactory>::CreateInstance(locator, analyzer.put());
    uxa::Require(uxa::Succeeded(result), "CloudUrlAnalyzer::CreateInstance. fail");
    analyzer->Init(service, listener);
    return analyzer;
}

void CloudUrlAnalyzer::Init(webnetstat::IWebNetStat2* service, ICloudUrlAnalyzerListener* listener)
{
    if (!service)
        throw std::invalid_argument("CloudUrlAnalyzer::Init. webNetStat is null");
    if (!listener)
        throw std::invalid_argument("CloudUrlAnalyzer::Init. cloudListener is null");
    m_service = service;
    m_context.emplace(*listener);
}

uxa::result_t CloudUrlAnalyzer::AnalyzeUrl(const char* url)
{
    return TraceException("CloudUrlAnalyzer::AnalyzeUrl", [&] {
        if (!url || !*url)
            throw std::invalid_argument("url is null or empty");
        auto request = MakeLookUpRequest(url);
        // Counted first, since the answer may come before the send has returned.
        IncreasePendingsCount();
        const uxa::result_t result =
            webnetstat::SendAsyncRequest(m_service.get(), uxa::MakeSerObjRef(request), this);
        if (uxa::Succeeded(result))
            return uxa::kOk;
        DecreasePendingsCount();
        uxa::Trace(Tracer(), uxa::kTraceError, kTracePrefix,
                   "webnetstat::SendAsyncRequest fail: ", " result code: ", result);
        return result;
    });
}

uxa::result_t CloudUrlAnalyzer::Notify(uxa::SerObjRef response)
{
    // The last answer may release the listener, which may be this object's only owner.
    const uxa::objptr_t<CloudUrlAnalyzer> self(this);
    const auto owner = uxa::objptr_t<uxa::IObject>::adopt(response.owner);
    return TraceException("CloudUrlAnalyzer::Notify", [&] {
        // The service gives each look-up one notification, whatever it holds. One that is not an answer still
        // ends its look-up, as a failed one, or the count would keep the listener and its mail for ever.
        try {
            Deliver(AsLookUpResponse(response));
        } catch (...) {
            DecreasePendingsCount();
            throw;
        }
        DecreasePendingsCount();
    });
}

void CloudUrlAnalyzer::Deliver(const webnetstat::WebNetStatURLsResponse& response)
{
    std::unique_lock lock(m_lock);
    const auto listener = m_context->GetListener();
    lock.unlock();
    const auto& item = OnlyItemOf(response);
    listener->AnalyzingUrlDone({item.url, webnetstat::IsPhishing(item)});
}

void CloudUrlAnalyzer::IncreasePendingsCount()
{
    const std::scoped_lock lock(m_lock);
    if (m_context->IncreasePendingCount() == 1)
        m_context->GetListener()->AnalyzingFinished(false);
}

void CloudUrlAnalyzer::DecreasePendingsCount()
{
    TraceException("CloudUrlAnalyzer::DecreasePendingsCount", [&] {
        // Outlives the lock: releasing the listener can go as far as closing the task.
        uxa::objptr_t<ICloudUrlAnalyzerListener> listener;
        const std::scoped_lock lock(m_lock);
        listener = m_context->GetListener();
        if (m_context->DecreasePendingCount() == 0)
            listener->AnalyzingFinished(true);
    });
}

} // namespace anti_phishing_facade::internal
