#pragma once

#include "platform/event.h"
#include "uxa/rtl/objbase.h"
#include "webnetstat/service.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace anti_phishing_facade::internal {

// One cloud look-up, for which its creator may wait.
//
// Notify comes on the cloud's thread, the rest on the creator's.
class AutoCloudUrlAnalyzer : public uxa::ObjectRootEx<uxa::StoreServiceStrategy>,
                             public webnetstat::IWebNetStatResponseNotify,
                             uxa::NonCopyable
{
public:
    using Interfaces = uxa::InterfaceMap<webnetstat::IWebNetStatResponseNotify>;

    // Sends the look-up, or throws.
    static uxa::objptr_t<AutoCloudUrlAnalyzer> Create(uxa::IServiceLocator* locator, const char* url,
                                                      webnetstat::IWebNetStat2* service,
                                                      std::uint32_t timeoutMs);

    // kOperationTimeout when the time ran out, and kUnexpected when the time-out is 0.
    uxa::result_t WaitForFinish(bool* phishing);

    uxa::result_t Notify(uxa::SerObjRef response) override;

protected:
    explicit AutoCloudUrlAnalyzer(uxa::IServiceLocator* locator) : ObjectRootEx(locator) {}
    ~AutoCloudUrlAnalyzer();

private:
    void Init(const char* url, webnetstat::IWebNetStat2* service, std::uint32_t timeoutMs);
    void AnalyzeUrl(const char* url);
    void SetResult(bool phishing);

    uxa::objptr_t<webnetstat::IWebNetStat2> m_service;
    bool m_phishing = false; // published by m_answered
    platform::ManualResetEvent m_answered;
    std::atomic<bool> m_received = false;
    std::chrono::milliseconds m_timeout{0};
};

} // namespace anti_phishing_facade::internal
