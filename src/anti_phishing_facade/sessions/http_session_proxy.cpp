/*
 * Takes a page through its sources until one decides. Init asks the URL filter and then the
 * cloud's cache, AppendHtml feeds the engine with text, converted to UTF-8 where the charset calls
 * for it, and EndOfData makes the closing judgement and has a detection approved. GetVerdict can
 * be called in between and then gives a provisional answer. The calls share m_state: decided stops
 * the asking of sources, and endOfData makes further AppendHtml and EndOfData calls fail. Its lock
 * is held just to copy or store, not across calls to others.
 */
#include "anti_phishing_facade/sessions/http_session_proxy.h"

#include "anti_phishing_facade/cloud/service_calls.h"
#include "anti_phishing_facade/sessions/charset.h"
#include "uxa/rtl/checked_result.h"

namespace anti_phishing_facade {

using namespace internal;

void HttpSessionProxy::Create(IHttpSession** session, const HttpSessionInitParams& params)
{
    // The local reference owns the session until detach, so a throw from Init releases it and
    // leaves *session unwritten.
    auto created = CreateInstance<HttpSessionProxy>(params.locator);
    created->Init(params);
    *session = created.detach();
}

void HttpSessionProxy::Init(const HttpSessionInitParams& params)
{
    // The engine needs both its session and the late detection here; a mail needs the session
    // alone.
    InitBase(params, params.heuristicSession && params.lateDetection);
    m_heuristicSession = params.heuristicSession;
    m_lateDetection = params.lateDetection;
    m_verdictApprover = Required(params.verdictApprover, "verdictApprover");
    m_verdictContextUrlProvider = Required(params.verdictContextUrlProvider, "verdictContextUrlProvider");
    m_ignoreSilent = params.ignoreSilent;
    m_url = params.url;
    // Without a request there is no requester, so no heuristic statistics are sent, and no
    // charset, so text reaches the engine unconverted.
    if (const HttpRequestInfo* request = params.request) {
        m_requester = Requester{request->referer, request->hostIp, ClientType::Web, request->pid};
        m_charset = request->charset;
    }

    // Runs after the fields above are set, since it reads m_url and the analyzers. A failure of
    // the URL filter throws out of Create, and the caller gets no session.
    JudgeUrl();

    // An empty charset counts as UTF-8. The comparison is with "utf-8" alone, so a page that
    // declares "utf8" goes through the converter too.
    m_needConvertHtmlToUtf8 = !m_charset.empty() && !IsCharset(m_charset, kUtf8Charset);
    TraceDetail("HttpSessionProxy::Init", " m_needConvertHtmlToUtf8= ", m_needConvertHtmlToUtf8,
                ", charset= ", m_charset.view());
}

uxa::result_t HttpSessionProxy::AppendHtml(const uxa::ByteRange* chunk)
{
    if (!uxa::IsValid(chunk))
        return uxa::kInvalidArgument;
    return Guarded("AppendHtml", [&] {
        // Text for a decided page is accepted and dropped. After EndOfData, StateBeforeEnd throws
        // instead, and the call fails.
        if (const State state = StateBeforeEnd(); state.decided) {
            TraceDetail(" HttpSessionProxy::AppendHtml (detected) ", state.verdict);
            return uxa::kOk;
        }
        if (!HeuristicEnabled())
            return uxa::kOk;
        // An empty chunk goes straight to the engine even when conversion is needed, so it does
        // not create the converter.
        if (!m_needConvertHtmlToUtf8 || chunk->empty())
            return m_heuristicSession->AddHtmlText(chunk);
        // One converter serves the whole page; JudgePage flushes what it still holds at the end.
        if (!m_converter)
            m_converter = std::make_unique<PageConverter>(m_charset);
        return m_converter->ConvertChunkToUtf8(*chunk, EngineSink());
    });
}

uxa::result_t HttpSessionProxy::EndOfData()
{
    return Guarded("EndOfData", [&] {
        // Called for its throw: a second EndOfData after a completed one fails here.
        StateBeforeEnd();
        try {
            JudgePage();
        } catch (...) {
            // JudgePage can throw after it has stored a detection, for instance when the
            // statistics are refused. That detection still needs approval. If nothing was
            // detected, this call does nothing.
            ApproveFinalVerdict();
            throw;
        }
        ApproveFinalVerdict();
    });
}

uxa::result_t HttpSessionProxy::GetVerdict(Verdict* verdict)
{
    if (!verdict)
        return uxa::kInvalidArgument;
    return Guarded("GetVerdict", [&] { *verdict = CurrentVerdict(); });
}

uxa::result_t HttpSessionProxy::GetVerdictInfo(uxa::string_t* verdictContextUrl)
{
    if (!verdictContextUrl)
        return uxa::kInvalidArgument;
    return Guarded("GetVerdictInfo", [&] {
        uxa::string_t created;
        // The lock taken in this condition is released before the provider is called, so two
        // threads can both get here and each create a URL.
        if (m_verdictContextUrl.Lock()->empty()) {
            uxa::RequireSuccessHex(m_verdictContextUrlProvider->CreateVerdictContextUrl(&m_url, &created),
                                   "CreateVerdictContextUrl fail: ");
            uxa::Require(!created.empty(), "verdictContextUrl is empty");
        }
        // Of two first calls at once, both give the URL that was stored first.
        const auto kept = m_verdictContextUrl.Lock();
        // If thread A stored its URL while B was still creating one, B finds kept filled, drops
        // its own and returns A's.
        if (kept->empty())
            *kept = std::move(created);
        *verdictContextUrl = *kept;
    });
}

void HttpSessionProxy::JudgeUrl()
{
    // Trusted is stored as a decided verdict without a detection, so neither the cloud nor the
    // engine is asked about the page later. Just an unknown URL goes on to the cache.
    switch (CheckWithDeterministicAnalyzer()) {
    case DeterministicVerdict::Phishing:
        Decide(Verdict(DetectSource::Deterministic));
        SendDeterministicStatistics(m_url.c_str());
        break;
    case DeterministicVerdict::Trusted:
        Decide(Verdict());
        break;
    default:
        if (CloudEnabled() && GetCachedVerdict())
            Decide(Verdict(DetectSource::Cloud));
    }
}

// A failure of the engine leaves the page open, so that EndOfData can be tried again.
void HttpSessionProxy::JudgePage()
{
    // Stays None when the engine is not asked, which also skips the heuristic statistics below.
    auto detection = Detection::None;
    if (const State state = *m_state.Lock(); state.decided) {
        TraceDetail("HttpSessionProxy::EndOfData (detected) ", state.verdict);
    } else if (CloudEnabled() && GetCachedVerdict()) {
        Decide(Verdict(DetectSource::Cloud));
    } else if (HeuristicEnabled()) {
        // There is a converter only if some text was converted. Its remainder has to reach the
        // engine before the engine is asked for its verdict.
        if (m_converter)
            uxa::RequireSuccess(m_converter->Flush(EngineSink()), "AddHtmlText fail: ");
        detection = CheckWithHeuristicAnalyzer();
    }
    // A suppressed detection is not stored, so GetVerdict reports none, but it still goes on to
    // the statistics.
    if (detection == Detection::Reportable)
        Decide(Verdict(DetectSource::Heuristic));
    // Set before the statistics are sent, so that a refusal there does not reopen the page.
    m_state.Lock()->endOfData = true;

    if (detection == Detection::None || !m_requester)
        return;
    // A record that could not be prepared is left out, while a refused send throws to EndOfData.
    if (auto record = PrepareHeuristicStatistics())
        SendHeuristicStatistics(*record);
}

Verdict HttpSessionProxy::CurrentVerdict()
{
    // After the end the stored verdict is final even if nothing was detected, and no source is
    // asked again.
    if (const State state = *m_state.Lock(); state.endOfData || state.decided) {
        TraceDetail("HttpSessionProxy::GetVerdict ", state.endOfData ? "(m_endOfData)" : "(detected)",
                    state.verdict);
        return state.verdict;
    }
    if (CloudEnabled() && GetCachedVerdict()) {
        TraceDetail("HttpSessionProxy::GetVerdict (Verdict(DetectSource::Cloud))");
        // A hit in the cache is stored, unlike the engine's answer below, because it concerns the
        // URL and not the text still to come.
        Decide(Verdict(DetectSource::Cloud));
        return Verdict(DetectSource::Cloud);
    }
    // Not stored: the rest of the page may still change it.
    if (HeuristicEnabled() && CheckWithHeuristicAnalyzer() == Detection::Reportable) {
        TraceDetail("HttpSessionProxy::GetVerdict (Verdict(DetectSource::Heuristic))");
        return Verdict(DetectSource::Heuristic);
    }
    TraceDetail("HttpSessionProxy::GetVerdict (not detected)");
    return {};
}

// Throws once the page has ended.
HttpSessionProxy::State HttpSessionProxy::StateBeforeEnd()
{
    // A copy, so the lock is gone when the caller acts on it. Another thread may decide the page
    // in the meantime.
    const State state = *m_state.Lock();
    if (state.endOfData)
        throw std::logic_error("State is endOfData");
    return state;
}

void HttpSessionProxy::Decide(Verdict verdict)
{
    // Leaves endOfData as it is. A second call replaces the verdict, which is how
    // ApproveFinalVerdict stores the approver's answer.
    const auto state = m_state.Lock();
    state->decided = true;
    state->verdict = verdict;
}

void HttpSessionProxy::ApproveFinalVerdict()
{
    // The verdict is copied and the lock released before the approver is called.
    if (const Verdict verdict = m_state.Lock()->verdict; verdict.detected)
        Decide(Approve(*m_verdictApprover, m_url, verdict));
}

DeterministicVerdict HttpSessionProxy::CheckWithDeterministicAnalyzer() const
{
    auto result = DeterministicVerdict::Unknown;
    uxa::Require(uxa::Succeeded(m_deterministicAnalyzer->GetVerdict(m_url.c_str(), &result)),
                 "HttpSessionProxy::CheckWithDeterministicAnalyzer GetVerdict fail");
    TraceDetail("HttpSessionProxy::CheckWithDeterministicAnalyzer", " url= ", m_url.c_str(),
                ", detect = ", result == DeterministicVerdict::Phishing);
    return result;
}

// A cache that cannot be asked leaves the page to the engine.
bool HttpSessionProxy::GetCachedVerdict() const
{
    // Assigned after the look-up has returned, so an empty URL or a failed look-up leaves it
    // false.
    bool phishing = false;
    const auto ask = [&] {
        if (m_url.empty())
            throw std::invalid_argument("URL is null");
        const auto info = LookUpInCache(m_url);
        phishing = webnetstat::IsPhishing(info);
        if (info.rate.color != webnetstat::kDangerousColor)
            TraceDetail("CBaitwatch::GetCachedVerdict rate color: ", info.rate.color);
        else
            TraceDetail("CBaitwatch::GetCachedVerdict phishing category ", phishing ? "found" : "not found");
    };
    cf::helpers::Guarded(Tracer(), ask, "CBaitwatch::GetCachedVerdict: exc: ");
    return phishing;
}

HttpSessionProxy::Detection HttpSessionProxy::CheckWithHeuristicAnalyzer() const
{
    auto detection = Detection::None;
    anti_phishing::Verdict verdict;
    uxa::Require(uxa::Succeeded(m_heuristicSession->GetVerdict(&verdict)),
                 "HttpSessionProxy::CheckWithHeuristicAnalyzer GetVerdict fail");
    if (verdict.phishingDetected) {
        anti_phishing::HeuristicVerdictInfo info;
        uxa::Require(uxa::Succeeded(m_heuristicSession->GetHeuristicVerdictInfo(&info)),
                     "HttpSessionProxy::CheckWithHeuristicAnalyzer GetHeuristicVerdictInfo fail");
        // With info.silent set, the result is Suppressed if m_ignoreSilent is false and Reportable
        // if it is true. A detection that is not silent is Reportable either way.
        detection = info.silent && !m_ignoreSilent ? Detection::Suppressed : Detection::Reportable;
    }
    TraceDetail("HttpSessionProxy::CheckWithHeuristicAnalyzer",
                " detect = ", detection == Detection::Reportable ? "TRUE" : "FALSE");
    return detection;
}

PageConverter::Sink HttpSessionProxy::EngineSink() const
{
    // Captures this without a reference, so a sink must not outlive the session. It is made anew
    // for each converter call.
    return [this](const uxa::ByteRange& text) { return m_heuristicSession->AddHtmlText(&text); };
}

std::optional<webnetstat::HttpHeuristicAntiPhishingStat> HttpSessionProxy::PrepareHeuristicStatistics() const
{
    // Filled as the last step, so a failure on the way returns no record rather than half of one.
    std::optional<webnetstat::HttpHeuristicAntiPhishingStat> prepared;
    Guarded("PrepareHeuristicStatistics", [&] {
        anti_phishing::HeuristicVerdictInfo info;
        if (const uxa::result_t result = m_heuristicSession->GetHeuristicVerdictInfo(&info);
            uxa::Failed(result))
            throw uxa::SystemException(__FILE__, __LINE__,
                                       u"m_heuristicSession->GetHeuristicVerdictInfo fail", result);
        webnetstat::HttpHeuristicAntiPhishingStat record;
        record.url = m_url;
        // The caller must have checked m_requester, as JudgePage does.
        record.referer = m_requester->referer;
        DescribeDetection(record, info);
        prepared = std::move(record);
    });
    return prepared;
}

void HttpSessionProxy::SendHeuristicStatistics(webnetstat::HttpHeuristicAntiPhishingStat& record) const
{
    TraceDetail("HttpSessionProxy::SendHeuristicStatistics");
    uxa::Require(uxa::Succeeded(webnetstat::SendAsyncRequest(m_webNetStat.get(), uxa::MakeSerObjRef(record))),
                 "SendHeuristicStatistics. SendAsyncRequest fail");
}

} // namespace anti_phishing_facade
