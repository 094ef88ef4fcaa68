#pragma once

#include "anti_phishing_facade/cloud/cloud_url_analyzer.h"
#include "anti_phishing_facade/sessions.h"
#include "anti_phishing_facade/sessions/session_base.h"
#include "anti_phishing_facade/sessions/statistic_agregator.h"
#include "anti_phishing_facade/sessions/verdict_context.h"

#include <atomic>
#include <optional>
#include <string_view>

namespace anti_phishing_facade {

// The host name after the last at-sign, as in "Name <box@host>"; empty without one.
std::string_view ExtractMailDomain(std::string_view address) noexcept;

// Judges one mail: its URLs and its sender's domain by the URL filter and the cloud, and all of it by the
// engine.
//
// The caller's calls must not overlap. The listener's calls come on the cloud's thread too; they never reach
// the engine, and the last of them may destroy a session that its caller has released.
class MailSessionProxy : public SessionBase, public IMailSession, public internal::ICloudUrlAnalyzerListener
{
public:
    using Interfaces = uxa::InterfaceMap<IMailSession>;
    static constexpr const char* kClassName = "MailSessionProxy";

    // Gives the only reference, or throws.
    static void Create(IMailSession** session, const MailSessionInitParams& params);

    uxa::result_t AddText(const char* charset, uxa::IIO* text) override;
    uxa::result_t AddImage(uxa::IIO* image) override;
    uxa::result_t AddUrl(const char* url) override;
    uxa::result_t SetObjectOrigin(const char* address) override;
    uxa::result_t GetVerdict(Verdict* verdict) override;

    void AnalyzingUrlDone(const internal::CloudUrlResult& result) override;
    void AnalyzingFinished(bool finished) override;

protected:
    explicit MailSessionProxy(uxa::IServiceLocator* locator) : SessionBase(locator, kClassName) {}

private:
    void Init(const MailSessionInitParams& params, uxa::objptr_t<internal::CloudUrlAnalyzer> cloudAnalyzer);
    bool WantsContent() const;
    std::optional<uxa::result_t> CheckReputation(const char* operation, const char* url);
    bool CheckWithDeterministicAnalyzer(const char* url);
    uxa::result_t CheckWithHeuristicAnalyzer(bool& reportable);

    void OnDeterministicStatisticsRefused(uxa::result_t code) const override;
    void SendHeuristicStatisticOnce();
    webnetstat::MailHeuristicAntiPhishingStat PrepareHeuristicStatistics();

    uxa::objptr_t<internal::CloudUrlAnalyzer> m_cloudAnalyzer;
    uxa::objptr_t<anti_phishing::sessional_analysis::IMailSession> m_heuristicSession;
    uxa::objptr_t<uxa::ITemporaryIoFactory> m_temporaryIoFactory; // may be null
    VerdictContext m_context;
    std::uint32_t m_cloudTimeoutMs = 0;
    bool m_ignoreSilent = false;

    // The heuristic record needs both a detection and the end of a batch of look-ups. Each side sets its own
    // flag and then reads the other's, so whichever comes second sends it.
    std::atomic<bool> m_heuristicTaken = false;
    std::atomic<bool> m_cloudFinished = false;
    std::atomic<bool> m_statisticsSent = false;
    cf::helpers::LockedObject<anti_phishing::HeuristicVerdictInfo> m_heuristicInfo;
    StatisticAgregator m_agregator;
};

} // namespace anti_phishing_facade
