#pragma once

#include "anti_phishing_facade/cloud/auto_cloud_url_analyzer.h"
#include "anti_phishing_facade/sessions.h"
#include "anti_phishing_facade/sessions/session_base.h"

namespace anti_phishing_facade {

// Judges single URLs by the URL filter and then the cloud.
//
// It keeps nothing between calls, so any thread may call.
class PlainUrlAnalyserImpl : public SessionBase, public IPlainUrlAnalyzer
{
public:
    using Interfaces = uxa::InterfaceMap<IPlainUrlAnalyzer>;
    static constexpr const char* kClassName = "PlainUrlAnalyserImpl";

    // Gives the only reference, or throws.
    static void Create(IPlainUrlAnalyzer** analyzer, const PlainUrlAnalyserInitParams& params);

    uxa::result_t GetVerdict(const char* url, Verdict* verdict) override;
    uxa::result_t GetVerdictEx(const char* url, Verdict* verdict, uxa::string_t* verdictContextUrl) override;

protected:
    explicit PlainUrlAnalyserImpl(uxa::IServiceLocator* locator) : SessionBase(locator, kClassName) {}

private:
    void Init(const PlainUrlAnalyserInitParams& params);
    Verdict Judge(const char* url) const;
    internal::DeterministicVerdict CheckWithDeterministicAnalyzer(const char* url) const;
    bool CheckWithCloudAnalyzer(const char* url) const;
    bool GetCachedVerdict(const char* url) const;
    bool WaitForCloud(const char* url) const;
    uxa::objptr_t<internal::AutoCloudUrlAnalyzer> CreateAutoCloudUrlAnalyzer(const char* url) const;
    Verdict ApproveFinalVerdict(const char* url, Verdict verdict) const;

    uxa::objptr_t<internal::IVerdictApprover> m_verdictApprover;
    uxa::objptr_t<internal::IVerdictContextUrlProvider> m_verdictContextUrlProvider;
    std::uint32_t m_cloudTimeoutMs = 0;
};

} // namespace anti_phishing_facade
