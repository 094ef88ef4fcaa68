#pragma once

#include "anti_phishing_facade/sessions.h"
#include "anti_phishing_facade/sessions/page_converter.h"
#include "anti_phishing_facade/sessions/session_base.h"
#include "content_filtering/internal/helpers/sync/locked_object.h"

#include <memory>
#include <optional>

namespace anti_phishing_facade {

// Judges one web page: by the URL filter when it is created, and then by the cloud's cache and the engine.
//
// Calls that reach the engine must not overlap. No lock is held while the task, the cloud or the engine is
// called.
class HttpSessionProxy : public SessionBase, public IHttpSession
{
public:
    using Interfaces = uxa::InterfaceMap<IHttpSession>;
    static constexpr const char* kClassName = "HttpSessionProxy";

    // Gives the only reference, or throws.
    static void Create(IHttpSession** session, const HttpSessionInitParams& params);

    uxa::result_t AppendHtml(const uxa::ByteRange* chunk) override;
    uxa::result_t EndOfData() override;
    uxa::result_t GetVerdict(Verdict* verdict) override;
    uxa::result_t GetVerdictInfo(uxa::string_t* verdictContextUrl) override;

protected:
    explicit HttpSessionProxy(uxa::IServiceLocator* locator) : SessionBase(locator, kClassName) {}

private:
    struct State
    {
        bool endOfData = false;
        bool decided = false; // no further source is asked
        Verdict verdict;
    };

    enum class Detection
    {
        None,
        Suppressed, // silent, so only the statistics learn of it
        Reportable,
    };

    void Init(const HttpSessionInitParams& params);
    void JudgeUrl();
    void JudgePage();
    Verdict CurrentVerdict();
    State StateBeforeEnd();
    void Decide(Verdict verdict);
    void ApproveFinalVerdict();

    internal::DeterministicVerdict CheckWithDeterministicAnalyzer() const;
    bool GetCachedVerdict() const;
    Detection CheckWithHeuristicAnalyzer() const;
    PageConverter::Sink EngineSink() const;

    std::optional<webnetstat::HttpHeuristicAntiPhishingStat> PrepareHeuristicStatistics() const;
    void SendHeuristicStatistics(webnetstat::HttpHeuristicAntiPhishingStat& record) const;

    uxa::objptr_t<anti_phishing::sessional_analysis::IHttpSession> m_heuristicSession;
    uxa::objptr_t<internal::ILateDetection> m_lateDetection;
    uxa::objptr_t<internal::IVerdictApprover> m_verdictApprover;
    uxa::objptr_t<internal::IVerdictContextUrlProvider> m_verdictContextUrlProvider;
    bool m_ignoreSilent = false;
    uxa::string_t m_url;

    uxa::string_t m_charset;
    bool m_needConvertHtmlToUtf8 = false;
    // Made for the first byte that the engine is to see, so that an unknown charset costs no other verdict.
    std::unique_ptr<PageConverter> m_converter;

    cf::helpers::LockedObject<State> m_state;
    cf::helpers::LockedObject<uxa::string_t> m_verdictContextUrl;
};

} // namespace anti_phishing_facade
