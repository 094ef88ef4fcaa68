/*
 * Builds the records by which a URL check reports a detection, reports its outcome or asks the
 * user, and sends each as a message. Two helpers fill the parts that the records have in common:
 * what was detected and which actions are on offer. A question is answered in the record that was
 * sent, and the answer goes into the cache, which is consulted before asking again.
 */
#include "anti_phishing_facade/task/check_events.h"

#include "anti_phishing_facade/task/unix_time.h"

namespace anti_phishing_facade {
namespace {

using namespace velmar;

// Class, kind and action have to agree in a report, so they are chosen together.
struct ReportForm
{
    message_class_t messageClass;
    DetectKind kind;
    Action action;
};

ReportForm FormOf(RequestOutcome outcome)
{
    if (outcome == RequestOutcome::Deny)
        return {kReportDeniedClass, DetectKind::Denied, Action::Deny};
    if (outcome == RequestOutcome::Allow)
        return {kReportAllowedClass, DetectKind::Allowed, Action::Allow};
    // Also takes any value that is neither Deny nor Allow.
    return {kReportUndecidedClass, DetectKind::Undecided, Action::Undecided};
}

iObj& ReceiverOf(cTask& task, const cUrlFilteringRequest& request)
{
    return request.requester ? *request.requester : task;
}

// The threat fields are the same for every kind, even for an allowed URL; only detectKind tells
// the cases apart. The time is that of building the record.
void DescribeDetection(cInfectedObjectInfo& record, DetectKind kind, const cUrlFilteringRequest& request)
{
    record.pid = request.pid;
    record.sessionId = 0;
    record.objectKind = cObjectInfo::kUrlObject;
    record.detectKind = kind;
    record.threatKind = cDetectObjectInfo::kPhishingThreat;
    record.threatCertainty = cDetectObjectInfo::kCertain;
    record.threatDanger = cDetectObjectInfo::kHighDanger;
    record.time = UnixSecondsNow();
}

void DescribeChoice(cAskObjectAction& record, Action action, const cUrlFilteringRequest& request)
{
    record.displayText = request.displayText.empty() ? request.url : request.displayText;
    record.defaultAction = action;
    record.alternativeAction = Action::Allow;
    record.offeredActions = Action::AllowOrDeny;
    record.permittedActions = Action::AllowOrDeny;
    // Preset to the default, so a receiver that leaves the record alone has in effect chosen it.
    // For a question that means Deny.
    record.chosenAction = action;
}

} // namespace

result_t SendDetectEvent(cTask& task, const cUrlFilteringRequest& request, UrlHasher& hasher)
{
    cInfectedObjectInfo event;
    // Without a hash nothing is sent, and the caller gets the hasher's failure.
    if (const result_t result = hasher.HashUrlMd5(request.url, event.objectHash); Failed(result))
        return result;
    DescribeDetection(event, DetectKind::Detected, request);
    event.displayText = request.url;
    event.url = request.url;
    return ReceiverOf(task, request).sysSendMsg(kDetectClass, kNoMessageId, event);
}

result_t SendReportEvent(cTask& task, const cUrlFilteringRequest& request, RequestOutcome outcome)
{
    const ReportForm form = FormOf(outcome);
    cBwatchReportEvent event;
    DescribeDetection(event, form.kind, request);
    // The report carries a choice as well as a detection. For Deny, the default and chosen actions
    // are both Deny, with Allow as the alternative.
    DescribeChoice(event, form.action, request);
    event.url = request.url;
    event.infectedObject = cInfectedObjectInfo::kReported;
    event.reportKind = cBwatchReportEvent::kUrlReport;
    return ReceiverOf(task, request).sysSendMsg(form.messageClass, kNoMessageId, event);
}

bool AskUserAboutUrl(cTask& task, const cUrlFilteringRequest& request, UrlAnswerCache& answers)
{
    // A cached Deny returns false here without a message.
    if (const auto answer = answers.Find(request.url))
        return answer == Action::Allow;

    cAskObjectAction question;
    DescribeDetection(question, DetectKind::Detected, request);
    DescribeChoice(question, Action::Deny, request);
    // A question that could not be delivered falls back to the default, Deny, and returns false.
    // Nothing is stored, so the next check of the URL asks again.
    if (Failed(ReceiverOf(task, request).sysSendMsg(kAskActionClass, kAskObjectAction, question)))
        return question.defaultAction == Action::Allow;

    // The receiver has written its answer into the question by now. An answer meant for every URL
    // is marked as such in the cache.
    answers.Store(request.url, question.chosenAction, question.applyToAll == cAskObjectAction::kForEveryUrl);
    return question.chosenAction == Action::Allow;
}

} // namespace anti_phishing_facade
