/*
 * Drives the hosted module from outside, sending it URL checks as the host would and calling the
 * interfaces reached through its proxy. The fixture's hooks play the clock, the user and the URL
 * filter; they read the fixture's fields when they are called, so a test changes a field and the
 * next check sees it. A check goes to the filter, may lead to a question, and ends in a result,
 * with events, counters, filter actions and trace lines as its side effects. Stored answers and
 * collected side effects carry over between the checks of a test, so their order matters.
 */
#include "anti_phishing_facade/back_calls.h"
#include "support/hosted_module.h"
#include "velmar/records/statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

using namespace anti_phishing_facade;
using namespace velmar;
using Classes = std::vector<message_class_t>;
using Counters = std::array<std::uint32_t, 5>;

constexpr std::uint32_t kPid = 4711;
constexpr std::uint32_t kStartSeconds = 1'700'000'000;
constexpr std::u16string_view kUrl = u"http://filter-bad.invalid/login";

// The filter answers what a test tells it to, also after a white-listing.
struct CheckUrl : testing::Test, test::HostedModule
{
    CheckUrl()
    {
        // Time stands still until a test moves `seconds`, which makes the lifetimes below exact to
        // the second.
        host.Hooks().now = [this] { return kHostTimeAtUnixEpoch + seconds * kHostTimePerSecond; };
        host.Hooks().question = [this](cAskObjectAction& question) {
            ++questions;
            question.chosenAction = answer;
            question.applyToAll = applyToAll;
            return kOk;
        };
        host.Hooks().event = [this](const host::Message& message) { events.push_back(message.messageClass); };
        // The order matters: a message is watched and its action recorded before it can be made to
        // fail, and a failure set for the filter's class wins over the filter's answer. An empty
        // optional declines to answer the message.
        host.Hooks().intercept = [this](const host::Message& message) -> std::optional<result_t> {
            watch(message);
            if (const auto* action = message.Record<cUrlFltAskAction>())
                actions.emplace_back(action->action, action->url.view(), action->pid);
            if (message.messageClass == failingClass && message.id == failingId)
                return kNotReady;
            if (message.messageClass != kUrlFilterClass)
                return std::nullopt;
            message.Record<cUrlFilteringRequest>()->reason = filterReason;
            return filterResult;
        };
        Start();
    }

    static cHTTPCheckUrlRequest Request(AskMode mode = AskMode::Deny, std::u16string_view url = kUrl)
    {
        cHTTPCheckUrlRequest request;
        request.url.Assign(url);
        request.askMode = mode;
        request.pid = kPid;
        return request;
    }

    result_t Check(cUrlFilteringRequest& request, message_id_t id = kCheckUrlInteractive)
    {
        return host.Task().Send(kCheckUrlClass, id, request);
    }

    // Whether checking the URL put a question to the user.
    bool Asks(std::u16string_view url, result_t expected)
    {
        auto request = Request(AskMode::AskUser, url);
        questions = 0;
        EXPECT_EQ(Check(request, kCheckUrl), expected);
        return questions != 0;
    }

    // Phishing, trusted, filter failures, user denials and allowances since the last call.
    Counters TakeCounters()
    {
        cBwatchStatistics record;
        EXPECT_EQ(host.Task().GetStatistics(record), kOk);
        Counters counters = {record.phishingVerdicts, record.trustedVerdicts, record.urlFilterFailures,
                             record.userDenials, record.allowances};
        // The exchange stores the new total and yields the old one before the subtraction: with 3
        // counted earlier and a total of 5, `counted` becomes 5 and the caller gets 2.
        for (std::size_t i = 0; i < counters.size(); ++i)
            counters[i] -= std::exchange(counted[i], counters[i]);
        return counters;
    }

    using Actions = std::vector<std::tuple<FilterAction, std::u16string, std::uint32_t>>;
    // What a user's allowance sends to the filter, in this order: one action for the asking
    // process, then one with pid 0.
    const Actions whiteListing = {{FilterAction{3}, std::u16string(kUrl), kPid},
                                  {FilterAction{1}, std::u16string(kUrl), 0}};

    result_t filterResult = kAccessDenied;
    FilterReason filterReason = FilterReason::None;
    Action answer = Action::Deny;
    std::uint32_t applyToAll = 0;
    host_time_t seconds = kStartSeconds;
    message_class_t failingClass = 0;
    message_id_t failingId = kNoMessageId;
    std::function<void(const host::Message&)> watch = [](const host::Message&) {};

    int questions = 0;
    Classes events;
    Actions actions;
    Counters counted = {};
};

TEST_F(CheckUrl, EachOutcomeHasItsResultEventsAndCounters)
{
    const Classes denied = {0xEB3C8145, 0xBFCA8487};
    const Classes allowed = {0xEB3C8145, 0x10F87D4C};
    const Classes undecided = {0xE532519D};
    // The mode is consulted when the filter denies: 2 allows, 1 asks, and 0 as well as the unknown
    // 3 deny without a question. Of the answers, AllowOrDeny counts as a denial by the user, just
    // like Deny.
    const struct
    {
        const char* name;
        result_t filter;
        std::uint32_t reason;
        std::uint32_t askMode;
        Action answer;
        result_t result;
        Classes events;
        Counters counters;
    } rows[] = {
        {"unknown", kOk, 3, 1, Action::None, kOk, undecided, {0, 0, 0, 0, 0}},
        {"white-listed", kOk, 2, 1, Action::None, kOk, {}, {0, 1, 0, 0, 0}},
        {"trusted", kFalse, 4, 1, Action::None, kOk, undecided, {0, 1, 0, 0, 0}},
        {"phishing", kAccessDenied, 2, 0, Action::None, kAccessDenied, denied, {1, 0, 0, 0, 0}},
        {"unknown mode", kAccessDenied, 0, 3, Action::None, kAccessDenied, denied, {1, 0, 0, 0, 0}},
        {"allowed by mode", kAccessDenied, 0, 2, Action::None, kOk, allowed, {1, 0, 0, 0, 1}},
        {"user allows", kAccessDenied, 0, 1, Action::Allow, kOk, allowed, {1, 0, 0, 0, 1}},
        {"user denies", kAccessDenied, 0, 1, Action::Deny, kAccessDenied, denied, {1, 0, 0, 1, 0}},
        {"odd answer", kAccessDenied, 0, 1, Action::AllowOrDeny, kAccessDenied, denied, {1, 0, 0, 1, 0}},
        {"filter fails", kHostNotFound, 9, 1, Action::None, kHostNotFound, {}, {0, 0, 1, 0, 0}},
    };
    for (const auto& row : rows) {
        // Both ids give the same result and counters, but just the interactive one sends events.
        for (const message_id_t id : {kCheckUrlInteractive, kCheckUrl}) {
            SCOPED_TRACE(row.name);
            filterResult = row.filter;
            filterReason = FilterReason{row.reason};
            answer = row.answer;
            // The rows share one URL, so an answer from the previous check must expire first; 60
            // seconds is beyond the 15 for which it holds.
            seconds += 60;
            auto request = Request(AskMode{row.askMode});
            EXPECT_EQ(Check(request, id), row.result);
            EXPECT_EQ(request.reason, filterReason);
            EXPECT_EQ(request.redirect != 0, row.result == kAccessDenied);
            EXPECT_EQ(std::exchange(events, {}), id == kCheckUrlInteractive ? row.events : Classes{});
            // Compares a count with a bool, so a row with an answer requires exactly one question.
            EXPECT_EQ(std::exchange(questions, 0), row.answer != Action::None);
            // An allowance given by the mode leaves no white-listing; that takes the user's Allow.
            EXPECT_EQ(std::exchange(actions, {}), row.answer == Action::Allow ? whiteListing : Actions{});
            EXPECT_EQ(TakeCounters(), row.counters);
        }
    }
}

TEST_F(CheckUrl, ADenialAndItsLaterAllowanceAreTracedInOrder)
{
    host.Hooks().traceLevel = 600;
    // 26 appears as hexadecimal 1A in the filter's result line and as decimal 26 in the final
    // return line.
    filterReason = FilterReason{26};
    auto request = Request(AskMode::Deny, u"u");
    CHTTPCustomUrlRequest visit;
    Check(request);
    ASSERT_EQ(request.feedback.size(), 1u);
    // The feedback value is the address whose visit means that the user allows the page after all,
    // which adds the two white-list lines at the end of the trace.
    host.Task().VisitCustomUrl(request.feedback[0].value.view(), visit);
    EXPECT_EQ(TakeTrace(), (std::vector<test::TracedLine>{
                               {500, "CF\tBwX\tProcessRequest (cBwatchCheckURL): start u"},
                               {500, "CF\tBwX\tRequest URLFLT: u"},
                               {500, "CF\tBwX\tRequest URLFLT [u] result: 80000045 (reason 1A)"},
                               {500, "CF\tBwX\tGetVerdictDeterministic --> PHISHING"},
                               {600, "CF\tBwX\tisInteractiveMode: 0 (No error)"},
                               {500, "CF\tBwX\tIf we need redirect... Interactive=0"},
                               {500, "CF\tBwX\tSetRedirectParams done"},
                               {500, "CF\tBwX\tProcessRequest return: Access denied (reason 26)"},
                               {500, "CF\tBwX\tAdd to white list: u"},
                               {500, "CF\tBwX\tUpdate white stats: u"},
                           }));
}

TEST_F(CheckUrl, FilterFailuresReachTheHostAndTheSessionsEachInTheirCodes)
{
    const auto filter = Proxy<internal::IDeterministicUrlAnalyzer>();
    auto verdict = internal::DeterministicVerdict::Trusted;
    // Host code on the left, framework code on the right. A check returns the left one unchanged,
    // a call through the proxy the right one; 0x80000063 is the same on both sides.
    const std::map<std::uint32_t, std::uint32_t> codes = {{0x800000C2, 0x8000006B},
                                                          {0x800000C5, 0x8000004C},
                                                          {0x800000D1, 0x80010105},
                                                          {0x80000063, 0x80000063}};
    for (const auto& [hostCode, frameworkCode] : codes) {
        filterResult = MakeResult(hostCode);
        auto request = Request();
        EXPECT_EQ(Check(request), filterResult);
        EXPECT_EQ(filter->GetVerdict(kUnknownUrl, &verdict), MakeResult(frameworkCode));
    }

    auto empty = Request(AskMode::Deny, u"");
    EXPECT_EQ(Check(empty), kInvalidArgument);
    EXPECT_EQ(filter->GetVerdict(nullptr, &verdict), kInvalidArgument);
    EXPECT_EQ(verdict, internal::DeterministicVerdict::Trusted);

    // Text conversion now fails inside the call, after the arguments were accepted. The exception
    // becomes an error code and a trace line and does not cross the interface.
    host.Hooks().fail = [](host::HostCall call) { return call == host::HostCall::Text; };
    EXPECT_EQ(filter->GetVerdict(kUnknownUrl, &verdict), kUnspecifiedError);
    EXPECT_EQ(TakeTrace().back().text,
              "CF\tBwX\tCBaitwatch::GetVerdict exception: Can't assign text: 8000004B");
}

TEST_F(CheckUrl, TheLastAnswerHoldsForItsUrlAndLifetime)
{
    answer = Action::Allow;
    EXPECT_TRUE(Asks(kUrl, kOk));
    answer = Action::Deny;
    // The lifetime is 15 seconds here: after 14 the stored Allow still wins over the user's new
    // Deny, and at exactly 15 the question returns.
    seconds += 14;
    EXPECT_FALSE(Asks(kUrl, kOk));
    seconds += 1;
    EXPECT_TRUE(Asks(kUrl, kAccessDenied));
    EXPECT_FALSE(Asks(kUrl, kAccessDenied));
    // There is room for one answer. The other URL displaces it, so the next line has to ask again
    // although no time has passed.
    EXPECT_TRUE(Asks(u"http://other.invalid/", kAccessDenied));
    EXPECT_TRUE(Asks(kUrl, kAccessDenied));

    settings.answerCacheSeconds = 100;
    ASSERT_EQ(host.Task().SetSettings(settings), kOk);
    // The answer given before the settings changed is kept and judged by the new lifetime: it
    // holds at 99 seconds and is gone at 100.
    seconds += 99;
    EXPECT_FALSE(Asks(kUrl, kAccessDenied));
    seconds += 1;

    answer = Action::Allow;
    // With applyToAll set, the answer covers other URLs too and outlasts the 100 seconds.
    applyToAll = 1;
    EXPECT_TRUE(Asks(kUrl, kOk));
    seconds += 1'000'000;
    EXPECT_FALSE(Asks(u"http://other.invalid/", kOk));
}

TEST_F(CheckUrl, AQuestionThatFailsDeniesAndIsNotRemembered)
{
    answer = Action::Allow;
    failingClass = kAskActionClass;
    failingId = kAskObjectAction;
    // Denied although the user would allow: without an answer the filter's denial stands.
    Asks(kUrl, kAccessDenied);
    failingClass = 0;
    // The clock has not moved, so a stored denial would suppress this question.
    EXPECT_TRUE(Asks(kUrl, kOk));
}

TEST_F(CheckUrl, AnAnswerThatCannotBeStoredNeverPassesToThePreviousUrl)
{
    EXPECT_TRUE(Asks(kUrl, kAccessDenied));
    host.Hooks().question = [&](cAskObjectAction& question) {
        question.chosenAction = Action::Allow;
        // Set inside the question so that allocations fail from the answer on, when it is about to
        // be stored, and not while the check is being set up.
        host.Hooks().fail = [](host::HostCall call) { return call == host::HostCall::Allocate; };
        return kOk;
    };
    // This URL is longer than the stored one, so that keeping it calls for a new allocation. The
    // user's Allow still counts for the check itself.
    Asks(std::u16string(kUrl) + u"/longer-than-the-first", kOk);
    host.Hooks().fail = nullptr;
    host.Hooks().question = nullptr;
    // If the new Allow had been kept next to the old URL, this check would pass.
    Asks(kUrl, kAccessDenied);
}

TEST_F(CheckUrl, EventsAndQuestionsDescribeTheRequestToItsRequester)
{
    std::vector<cBwatchReportEvent> seen;
    watch = [&](const host::Message& message) {
        // Event and question records can both be read as this type, so both kinds are collected,
        // in the order sent.
        if (const auto* record = message.Record<cInfectedObjectInfo>()) {
            EXPECT_EQ(message.target, host.Task().Requester());
            EXPECT_EQ(seen.emplace_back().assign(*record, false, false), kOk);
        }
    };
    auto request = Request(AskMode::AskUser);
    request.displayText.Assign(u"Sign in");
    request.requester = host.Task().Requester();
    answer = Action::Allow;
    EXPECT_EQ(Check(request), kOk);
    request.displayText.Clear();
    filterResult = kOk;
    EXPECT_EQ(Check(request), kOk);

    const auto words = [](auto... values) { return std::vector{static_cast<std::uint32_t>(values)...}; };
    // The first three records come from the first check: the detection, the question, which has no
    // URL, and the allowance. The last comes from the undecided check, where the URL stands in for
    // the cleared display text.
    const struct
    {
        std::u16string_view displayText;
        std::u16string_view url;
        std::uint64_t hash;
        std::vector<std::uint32_t> words;
    } expected[] = {
        {kUrl, kUrl, 0x9CFADA8104F0BFEF, words(4, 1, 0x200, 0, 0, 0, 0x200, 0)},
        {u"Sign in", u"", 0, words(4, 1, 0x20, 0x10, 0x30, 0x30, 0x20, 0)},
        {u"Sign in", kUrl, 0, words(34, 4, 0x10, 0x10, 0x30, 0x30, 0x10, 1)},
        {kUrl, kUrl, 0, words(1, 4, 0x100, 0x10, 0x30, 0x30, 0x100, 1)},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        const cBwatchReportEvent& e = seen[i];
        EXPECT_TRUE(e.displayText.view() == expected[i].displayText);
        EXPECT_TRUE(e.url.view() == expected[i].url);
        EXPECT_EQ(e.objectHash, expected[i].hash);
        EXPECT_EQ(
            words(e.pid, e.sessionId, e.time, e.objectKind, e.threatKind, e.threatCertainty, e.threatDanger),
            words(kPid, 0, kStartSeconds, 0x10006, 0x46, 1, 1));
        EXPECT_EQ(words(e.detectKind, e.infectedObject, e.defaultAction, e.alternativeAction,
                        e.offeredActions, e.permittedActions, e.chosenAction, e.reportKind),
                  expected[i].words);
    }
}

TEST_F(CheckUrl, ADeniedPageIsRedirectedAndCanBeAllowedFromThere)
{
    auto request = Request();
    EXPECT_EQ(Check(request), kAccessDenied);
    ASSERT_EQ(request.feedback.size(), 1u);
    EXPECT_TRUE(request.feedback[0].name.view() == u"%REDIRECT%");

    CHTTPCustomUrlRequest visit;
    // A visit needs the context that the redirect address leads to; without it the message
    // succeeds and sends no action to the filter.
    EXPECT_EQ(host.Task().Send(kCustomUrlAllowClass, kNoMessageId, visit), kOk) << "it has no context";
    // The visit is answered with kAccessDenied even though it allows the page; the allowance is
    // told by the result record.
    EXPECT_EQ(host.Task().VisitCustomUrl(request.feedback[0].value.view(), visit), kAccessDenied);
    const auto* result = RecordCast<cHTTPCheckUrlRequest>(visit.result.get());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->userAllowed, 1u);
    EXPECT_TRUE(result->allowedUrl.view() == kUrl);
    EXPECT_EQ(actions, whiteListing);

    // Removes the forced denial, so the host's own filter answers and shows that the white-listing
    // reached it.
    host.Hooks().intercept = nullptr;
    EXPECT_EQ(Check(request), kOk);
}

TEST_F(CheckUrl, ADenialStandsWithoutARedirect)
{
    const auto expectNone = [&](cUrlFilteringRequest&& request, const std::string& line) {
        EXPECT_EQ(Check(request), kAccessDenied);
        EXPECT_EQ(request.redirect, 0u);
        const auto trace = TakeTrace();
        EXPECT_EQ(trace.empty() ? "" : trace.back().text, line);
    };
    // Copying into the base type cuts off the derived part, so the cast to the full request fails.
    expectNone(cUrlFilteringRequest(Request()),
               "CF\tBwX\tSetRedirectParams dynamic_cast fail. eIID=55F00D00");
    failingClass = kCustomUrlClass;
    failingId = msg_CUSTOM_URL_GET;
    expectNone(Request(), "CF\tBwX\tmsg_CUSTOM_URL_GET fail: Not ready)");
    failingId = msg_CUSTOM_URL_SET_CTX;
    expectNone(Request(), "CF\tBwX\tmsg_CUSTOM_URL_SET_CTX fail: Not ready)");
    // An interactive host gets no redirect, and that is not a failure, so nothing is traced.
    host.Hooks().interactive = true;
    expectNone(Request(), "");
}

TEST_F(CheckUrl, ARefusedDetectionIsWhiteListed)
{
    const auto approver = Proxy<internal::IVerdictApprover>();
    const uxa::string_t url(kFilterPhishingUrl);
    std::vector<DetectStatus> asked;
    host.Hooks().approval = [&](cBwatchPhishingDetect& detect) {
        EXPECT_TRUE(detect.url.view() == kUrl && detect.pid == kPid);
        asked.push_back(detect.status);
        // The answer 2 is a refusal.
        if (detect.status == DetectStatus::Cloud)
            detect.answer = 2;
        return detect.status == DetectStatus::Heuristic ? kNotReady : kOk;
    };
    bool approved = false;
    EXPECT_EQ(approver->ApproveVerdict(&url, kPid, DetectSourceType{0}, &approved), kOk);
    EXPECT_EQ(approver->ApproveVerdict(&url, kPid, DetectSourceType{1}, &approved), kUnspecifiedError);
    // This is the host's code in decimal: -2147483549 is 0x80000063, the kNotReady returned above.
    EXPECT_EQ(TakeTrace().back().text, "CF\tBwX\tApproveVerdict: exc: sysSendMsg fail: -2147483549");
    // Source type 3 has no status to ask with, so the host is not asked and `asked` ends up with
    // three entries for four calls.
    EXPECT_EQ(approver->ApproveVerdict(&url, kPid, DetectSourceType{3}, &approved), kUnspecifiedError);
    EXPECT_TRUE(approved);
    EXPECT_EQ(actions, Actions{});

    EXPECT_EQ(approver->ApproveVerdict(&url, kPid, DetectSourceType{2}, &approved), kOk);
    EXPECT_FALSE(approved);
    EXPECT_EQ(actions, whiteListing);
    // Source types 0, 1 and 2 become statuses 1, 2 and 3.
    EXPECT_EQ(asked, (std::vector{DetectStatus{1}, DetectStatus{2}, DetectStatus{3}}));
}

TEST_F(CheckUrl, ALateDetectionSucceedsEvenWhenTheHostIsNotTold)
{
    const auto late = Proxy<internal::ILateDetection>();
    const uxa::string_t url(kFilterPhishingUrl);
    const uxa::string_t empty;
    watch = [](const host::Message& message) {
        EXPECT_TRUE(message.Record<cBwatchLateDetection>()->detectedUrl.view() == kUrl);
    };
    EXPECT_EQ(late->ProcessDetection(&empty), kInvalidArgument);
    EXPECT_EQ(late->ProcessDetection(&url), kOk);
    EXPECT_EQ(events, Classes{0x57701BA6});

    failingClass = kAskActionClass;
    EXPECT_EQ(late->ProcessDetection(&url), kOk);
    EXPECT_EQ(TakeTrace().back().text, "CF\tBwX\tCBaitwatch::ProcessDetection fail: sysSendMsg fail");
}

TEST_F(CheckUrl, CallsBackRefuseNullPointers)
{
    const auto approver = Proxy<internal::IVerdictApprover>();
    const auto provider = Proxy<internal::IVerdictContextUrlProvider>();
    uxa::string_t url(kFilterPhishingUrl);
    bool approved = false;
    for (const result_t result : {
             Proxy<internal::IDeterministicUrlAnalyzer>()->GetVerdict(url.c_str(), nullptr),
             Proxy<internal::ILateDetection>()->ProcessDetection(nullptr),
             approver->ApproveVerdict(nullptr, kPid, DetectSourceType::Cloud, &approved),
             approver->ApproveVerdict(&url, kPid, DetectSourceType::Cloud, nullptr),
             provider->CreateVerdictContextUrl(nullptr, &url),
             provider->CreateVerdictContextUrl(&url, nullptr),
         })
        EXPECT_EQ(result, kInvalidArgument);
}

TEST_F(CheckUrl, AContextUrlLeadsToTheAllowanceOfItsUrl)
{
    const auto provider = Proxy<internal::IVerdictContextUrlProvider>();
    const uxa::string_t url(kFilterPhishingUrl);
    uxa::string_t context;
    // An empty URL, unlike a null pointer, is reported by an exception inside the call and so
    // comes back as kUnspecifiedError.
    EXPECT_EQ(provider->CreateVerdictContextUrl(&context, &context), kUnspecifiedError);
    EXPECT_EQ(TakeTrace().back().text, "CF\tBwX\tCreateVerdictContextUrl: exc: invalid argument: url");

    EXPECT_EQ(provider->CreateVerdictContextUrl(&url, &context), kOk);
    CHTTPCustomUrlRequest visit;
    EXPECT_EQ(host.Task().VisitCustomUrl(HostWideString(context.view(), CodePage::Host).view(), visit),
              kAccessDenied);
    // The context was made from a URL alone, so no action for a process comes first, as one does
    // after a redirect.
    EXPECT_EQ(actions.at(0), Actions::value_type(FilterAction::AddToTemporaryWhiteList, kUrl, 0));

    failingClass = kCustomUrlClass;
    failingId = msg_CUSTOM_URL_SET_CTX;
    EXPECT_EQ(provider->CreateVerdictContextUrl(&url, &context), kUnspecifiedError);
    EXPECT_EQ(TakeTrace().back().text,
              "CF\tBwX\tCreateVerdictContextUrl: exc: sysSendMsg msg_CUSTOM_URL_SET_CTX fail: 80000063");
}

} // namespace
