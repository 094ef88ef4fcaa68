/*
 * Bundles the inputs of three kinds of session, so that Create takes one argument beside its
 * result. The objptr_t members may be null where the session can do without that source; the raw
 * pointers are borrowed and must stay valid while Create runs.
 */
#pragma once

#include "anti_phishing/interfaces.h"
#include "anti_phishing_facade/back_calls.h"
#include "anti_phishing_facade/requests.h"
#include "uxa/rtl/io.h"
#include "uxa/rtl/objptr.h"
#include "uxa/rtl/services.h"
#include "webnetstat/service.h"

#include <cstdint>

// What the task hands to a session's Create. The session keeps references and copies of its own.
namespace anti_phishing_facade {

// The URL is separate from the request, so a page can be judged without a request.
struct HttpSessionInitParams
{
    uxa::IServiceLocator* locator = nullptr;
    uxa::objptr_t<uxa::IObject> clientProxy;
    uxa::objptr_t<internal::IDeterministicUrlAnalyzer> deterministicAnalyzer;
    // Null turns the engine off; so does a null lateDetection.
    uxa::objptr_t<anti_phishing::sessional_analysis::IHttpSession> heuristicSession;
    uxa::objptr_t<webnetstat::IWebNetStat2> webNetStat;
    uxa::string_t url;
    // May be null. The referer, host address, process id and charset are then unknown, and
    // heuristic statistics are not sent.
    const HttpRequestInfo* request = nullptr;
    bool ignoreSilent = false; // a silent detection counts like any other
    uxa::objptr_t<internal::ILateDetection> lateDetection;
    AnalysisMode mode = AnalysisMode::Both;
    // Required, like the provider below; Init checks both.
    uxa::objptr_t<internal::IVerdictApprover> verdictApprover;
    uxa::objptr_t<internal::IVerdictContextUrlProvider> verdictContextUrlProvider;
};

// Carries no URL, since a mail's URLs arrive one at a time through AddUrl, and no approver.
struct MailSessionInitParams
{
    uxa::IServiceLocator* locator = nullptr;
    uxa::objptr_t<uxa::IObject> clientProxy;
    uxa::objptr_t<internal::IDeterministicUrlAnalyzer> deterministicAnalyzer;
    uxa::objptr_t<anti_phishing::sessional_analysis::IMailSession> heuristicSession;
    uxa::objptr_t<webnetstat::IWebNetStat2> webNetStat;
    const MailRequestInfo* request = nullptr;
    // The longest that GetVerdict waits for outstanding look-ups.
    std::uint32_t cloudTimeoutMs = 0;
    bool ignoreSilent = false;
    AnalysisMode mode = AnalysisMode::Both;
    // Passed on when the text of a mail is converted to UTF-8.
    uxa::objptr_t<uxa::ITemporaryIoFactory> temporaryIoFactory;
};

// Has no engine session: the URL filter and the cloud are its sources.
struct PlainUrlAnalyserInitParams
{
    uxa::IServiceLocator* locator = nullptr;
    uxa::objptr_t<uxa::IObject> clientProxy;
    uxa::objptr_t<internal::IDeterministicUrlAnalyzer> deterministicAnalyzer;
    uxa::objptr_t<webnetstat::IWebNetStat2> webNetStat;
    const PlainUrlRequestInfo* request = nullptr;
    std::uint32_t cloudTimeoutMs = 0;
    AnalysisMode mode = AnalysisMode::Both;
    uxa::objptr_t<internal::IVerdictApprover> verdictApprover;
    uxa::objptr_t<internal::IVerdictContextUrlProvider> verdictContextUrlProvider;
};

} // namespace anti_phishing_facade
