#pragma once

#include "anti_phishing_facade/cloud/analyzing_context.h"
#include "platform/critical_section.h"
#include "uxa/rtl/objbase.h"
#include "webnetstat/service.h"

#include <optional>

namespace anti_phishing_facade::internal {

// Sends any number of cloud look-ups without waiting, and tells a listener what comes of them.
//
// Any thread may call. The listener's AnalyzingFinished runs under the lock, so that the end of one batch
// cannot arrive after the start of the next.
class CloudUrlAnalyzer : public uxa::ObjectRootEx<uxa::StoreServiceStrategy>,
                         public webnetstat::IWebNetStatResponseNotify,
                         uxa::NonCopyable
{
public:
    using Interfaces = uxa::InterfaceMap<webnetstat::IWebNetStatResponseNotify>;

    // The listener must be alive whenever AnalyzeUrl is called.
    static uxa::objptr_t<CloudUrlAnalyzer> Create(uxa::IServiceLocator* locator,
                                                  webnetstat::IWebNetStat2* service,
                                                  ICloudUrlAnalyzerListener* listener);

    uxa::result_t AnalyzeUrl(const char* url);

    uxa::result_t Notify(uxa::SerObjRef response) override;

protected:
    explicit CloudUrlAnalyzer(uxa::IServiceLocator* locator) : ObjectRootEx(locator) {}

private:
    void Init(webnetstat::IWebNetStat2* service, ICloudUrlAnalyzerListener* listener);
    void IncreasePendingsCount();
    void DecreasePendingsCount();
    void Deliver(const webnetstat::WebNetStatURLsResponse& response);
    template <class Body>
    uxa::result_t TraceException(const char* name, Body body) const;

    uxa::objptr_t<webnetstat::IWebNetStat2> m_service;
    platform::CriticalSection m_lock;
    std::optional<AnalyzingContext> m_context;
};

} // namespace anti_phishing_facade::internal
