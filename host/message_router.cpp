/*
 * Holds each message to one row of a fixed table, then gives it to a service or hook. Deliver runs
 * Route inside Serve. Route finds the row, compares the target with the row's addressee, checks
 * the form of the payload and then its content, offers the message to the intercept hook, and last
 * calls the row's serve function. The order matters, because the content and serve functions use
 * the data or context without checking that it is there or of the right type. What a message
 * changes is kept in the services that the router refers to, or in the message itself.
 */
#include "host/message_router.h"

#include "host/readings.h"
#include "uxa/rtl/checked_result.h"

#include <algorithm>
#include <string>

namespace host {
namespace {

using namespace velmar;

// Whom a message must be sent to. The requester is that of the check that the task is being given on the same
// thread, and the task when the check names none.
enum class Addressee
{
    UrlFilter,
    Task,
    TaskManager,
    Requester,
};

// What travels with a message besides its class and id.
enum class Payload
{
    Record,       // of one exact type, as the data, with the record length and no context
    Byte,         // preset to 0, with the length 1 and no context
    StringObject, // as the context, without data
};

// A message is matched by class and id, and by record type where rows share both. The serve
// function comes last, after every check, and only if the intercept hook gave no result.
struct Term
{
    message_class_t messageClass;
    message_id_t id;
    Addressee to;
    Payload payload;
    // 0 in the rows that carry no record, which is also what RecordTypeOf gives for a message
    // without one.
    record_id_t recordType;
    // Checks what the message carries, beyond its type.
    void (*content)(const Core& core, const Message& message);
    result_t (*serve)(const MessageRouter& router, const Message& message);
};

// Dereferences without a null check, so it may be used only after RequirePayload has found a
// record of the row's type.
template <class T>
T& RecordIn(const Message& message)
{
    return *RecordCast<T>(RecordOf(message.data, message.length));
}

// Late detections are held to kClientText, the other URLs checked here to kHostText.
void RequireReading(const Core& core, const HostWideString& text, CodePage codePage, std::string_view what)
{
    core.Require(readings::NarrowEncodingOf(text.view()) == codePage,
                 [&] { return std::string(what) + " was not read in the encoding that it must be sent in"; });
}

// The contents of the messages that say more than their type.

void CheckOfUrl(const Core& core, const Message& message)
{
    RequireReading(core, RecordIn<cUrlFilteringRequest>(message).url, readings::kHostText, "A checked URL");
}

void WhiteListing(const Core& core, const Message& message)
{
    const auto action = static_cast<std::uint32_t>(RecordIn<cUrlFltAskAction>(message).action);
    // Only 1 and 3 pass; 0, 2 and 4, for example, are refused.
    core.Require(action == 3 || action == 1, "An ask-action that neither white-lists nor counts");
}

void PageRequest(const Core& core, const Message& message)
{
    const auto& page = RecordIn<CHTTPCustomUrlGenerateRequest>(message);
    RequireReading(core, page.url, readings::kHostText, "A denied page's URL");
    core.Require(page.replyClass == 0xF58A5188, "A page whose visit would not come back to the task");
}

void PageContext(const Core& core, const Message& message)
{
    // A page context has to meet all the terms of a page request as well, and its own are checked
    // after those.
    PageRequest(core, message);
    const auto* check = RecordIn<CHTTPCustomUrlGenerateRequest>(message).context.get();
    // A static_cast checks nothing at run time, so a null context or a record of another type must
    // be refused before the cast below.
    core.Require(check && check->getIID() == 0xBF870500, "A page whose context is not an HTTP check");
    RequireReading(core, static_cast<const cUrlFilteringRequest*>(check)->url, readings::kHostText,
                   "A page context's URL");
}

void LateDetection(const Core& core, const Message& message)
{
    RequireReading(core, RecordIn<cBwatchLateDetection>(message).detectedUrl, readings::kClientText,
                   "A late detection's URL");
}

void Approval(const Core& core, const Message& message)
{
    const auto& detect = RecordIn<cBwatchPhishingDetect>(message);
    RequireReading(core, detect.url, readings::kHostText, "A detection's URL");
    const auto status = static_cast<std::uint32_t>(detect.status);
    // Status 0 and status 4 are both refused.
    core.Require(status >= 1 && status <= 3, "A detection of no source");
    // The answer arrives as 1 and the hook may change it. Without an approval hook Approve returns
    // kOk and leaves the record alone, so the detection stays approved.
    core.Require(detect.answer == 1, "A detection that is not approved until the host says otherwise");
}

void Mode(const Core& core, const Message& message)
{
    // RequirePayload has already found exactly one byte here. TellMode later writes the
    // interactive setting over it.
    core.Require(*static_cast<const std::uint8_t*>(message.data) == 0, "A mode that is not preset to 0");
}

// What the host does with them.

template <class T>
result_t Ask(const std::function<result_t(T&)>& hook, const Message& message)
{
    // The hook gets the sender's own record, not a copy, so it can write its answer there. Without
    // a hook the record stays as it came and the message succeeds.
    return hook ? hook(RecordIn<T>(message)) : kOk;
}

result_t CheckUrl(const MessageRouter& router, const Message& message)
{
    return router.urlFilter.Check(RecordIn<cUrlFilteringRequest>(message));
}

result_t Act(const MessageRouter& router, const Message& message)
{
    return router.urlFilter.Act(RecordIn<cUrlFltAskAction>(message));
}

result_t Question(const MessageRouter& router, const Message& message)
{
    return Ask(router.core.hooks.question, message);
}

result_t Approve(const MessageRouter& router, const Message& message)
{
    return Ask(router.core.hooks.approval, message);
}

result_t Announce(const MessageRouter& router, const Message& message)
{
    // The hook gets the whole message because rows with three different record types end here, and
    // it can tell them apart by class and record. It has no result to give, so an announcement is
    // answered with kOk.
    if (router.core.hooks.event)
        router.core.hooks.event(message);
    return kOk;
}

result_t GeneratePage(const MessageRouter& router, const Message& message)
{
    router.customUrls.Generate(RecordIn<CHTTPCustomUrlGenerateRequest>(message));
    return kOk;
}

result_t RememberPage(const MessageRouter& router, const Message& message)
{
    router.customUrls.SetContext(RecordIn<CHTTPCustomUrlGenerateRequest>(message));
    return kOk;
}

result_t TellMode(const MessageRouter& router, const Message& message)
{
    *static_cast<std::uint8_t*>(message.data) = router.core.hooks.interactive;
    return kOk;
}

result_t ExpandString(const MessageRouter& router, const Message& message)
{
    // The string object named as the context is both input and output: its text is replaced by the
    // expanded text. The reference is used without the table's lock, so the object must stay open
    // until this is done.
    std::u16string& text = router.objects.TextOf(message.context);
    text = router.folder.Expand(text);
    return kOk;
}

// Every message that a module may send. The host's own copy of the ids, which a change on the module's side
// does not change.
constexpr Term kTerms[] = {
    {0x50C8F364, 0xFCD262A3, Addressee::UrlFilter, Payload::Record, 0x55F00D00, CheckOfUrl, CheckUrl},
    // The URL filter's ask-action, which the host takes as a message of its action id.
    {0x57701BA6, 0, Addressee::UrlFilter, Payload::Record, 0x55F00400, WhiteListing, Act},
    {0x99B66813, 0x967256E1, Addressee::Task, Payload::Record, 0xFBD0100, PageRequest, GeneratePage},
    {0x99B66813, 0xEA975360, Addressee::Task, Payload::Record, 0xFBD0100, PageContext, RememberPage},
    {0x57701BA6, 0xF0800, Addressee::Requester, Payload::Record, 0xF0800, nullptr, Question},
    {0x57701BA6, 0, Addressee::Task, Payload::Record, 0xFB80200, LateDetection, Announce},
    {0xBFCA8487, 0, Addressee::Requester, Payload::Record, 0xFB80100, nullptr, Announce},
    {0x10F87D4C, 0, Addressee::Requester, Payload::Record, 0xFB80100, nullptr, Announce},
    {0xE532519D, 0, Addressee::Requester, Payload::Record, 0xFB80100, nullptr, Announce},
    {0xEB3C8145, 0, Addressee::Requester, Payload::Record, 0xF0500, nullptr, Announce},
    {0x14E3BF80, 0, Addressee::Task, Payload::Record, 0xFB80300, Approval, Approve},
    {0xF1F532D2, 0x46268BBA, Addressee::TaskManager, Payload::Byte, 0, Mode, TellMode},
    {0x7CF3D716, 0x4EED86CA, Addressee::Task, Payload::StringObject, 0, nullptr, ExpandString},
};

// Stands where a byte count would and marks the data as a record.
constexpr std::uint32_t kRecordLengthTerm = 0xFFFFFFFF;

void RequireOf(const Core& core, const Message& message, bool met, std::string_view what)
{
    // The class and id come first in the text, so that a violation can be traced to its row.
    core.Require(met, [&] {
        return "Message " + uxa::HexText(message.messageClass) + ':' + uxa::HexText(message.id) + ": " +
               std::string(what);
    });
}

record_id_t RecordTypeOf(const Message& message)
{
    const cSerializable* record = RecordOf(message.data, message.length);
    return record ? record->getIID() : 0;
}

// Of the terms for its class and id, those for its record, if any are.
const Term& TermOf(const Core& core, const Message& message)
{
    // Class and id alone decide whether a message is known at all. The record type only chooses
    // between rows that share them.
    const auto matches = [&](const Term& term) {
        return term.messageClass == message.messageClass && term.id == message.id;
    };
    const Term* found = std::ranges::find_if(kTerms, matches);
    RequireOf(core, message, found != std::end(kTerms), "not one that a module may send");
    // Class 0x57701BA6 with id 0 first finds the ask-action row, for the URL filter. If the record
    // is of type 0xFB80200, the search goes on to the late detection row, for the task.
    const Term* exact = std::find_if(found, std::end(kTerms), [&](const Term& term) {
        return matches(term) && term.recordType == RecordTypeOf(message);
    });
    // A record that fits no row gets the first row for its class and id, so it is refused later,
    // by the check of the target or of the record type, and not as an unknown message.
    return exact != std::end(kTerms) ? *exact : *found;
}

const iObj* AddresseeOf(const MessageRouter& router, Addressee to)
{
    switch (to) {
    case Addressee::UrlFilter:
        return router.task.UrlFilterService();
    case Addressee::TaskManager:
        return router.task.Manager();
    case Addressee::Requester:
        // Without a requester on this thread, control leaves the switch and the task is the
        // addressee, as for Addressee::Task.
        if (const iObj* requester = HostedTask::RequesterOfTheCheck())
            return requester;
        break;
    case Addressee::Task:
        break;
    }
    return router.core.task.load();
}

void RequirePayload(const MessageRouter& router, const Term& term, const Message& message)
{
    const Core& core = router.core;
    switch (term.payload) {
    case Payload::Record:
        // The context must be null, as the data alone carries the record.
        RequireOf(core, message, message.data && message.length == kRecordLengthTerm && !message.context,
                  "not a record alone");
        RequireOf(core, message, RecordTypeOf(message) == term.recordType, "a record of another type");
        break;
    case Payload::Byte:
        RequireOf(core, message, message.data && message.length == 1 && !message.context,
                  "not one byte alone");
        break;
    case Payload::StringObject:
        RequireOf(core, message, !message.data && message.length == 0, "data besides its string object");
        // Called for its check alone: it fails unless the context is an open string object.
        router.objects.TextOf(message.context);
        break;
    }
}

result_t Route(const MessageRouter& router, const Message& message)
{
    const Core& core = router.core;
    const Term& term = TermOf(core, message);
    const iObj* addressee = AddresseeOf(router, term.to);
    // The addressee can be null, for instance while there is no task. It is tested first, so that
    // a null target does not count as a match.
    RequireOf(core, message, addressee && message.target == addressee, "sent to another object");
    RequirePayload(router, term, message);
    if (term.content)
        term.content(core, message);

    // The hook sees only messages that have passed every check. A result from it replaces the
    // serving: if it returns kOk for an approval without touching the record, the answer stays 1.
    // An empty optional lets the message go on.
    if (core.hooks.intercept) {
        if (const std::optional<result_t> result = core.hooks.intercept(message))
            return *result;
    }
    return term.serve(router, message);
}

} // namespace

// An exception that got past Serve would end the program here, because the function is noexcept.
result_t MessageRouter::Deliver(const Message& message) const noexcept
{
    return core.Serve(HostCall::SendMessage, [&] { return Route(*this, message); });
}

} // namespace host
