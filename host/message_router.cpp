#include "host/message_router.h"

namespace host {
namespace {

using namespace velmar;

template <class T>
T& Required(const Message& message)
{
    if (T* record = message.Record<T>())
        return *record;
    throw HostError("Wrong record", kInvalidArgument);
}

template <class T>
result_t Ask(const std::function<result_t(T&)>& hook, const Message& message)
{
    T& record = Required<T>(message);
    return hook ? hook(record) : kOk;
}

result_t Announce(const Hooks& hooks, const Message& message)
{
    if (hooks.event)
        hooks.event(message);
    return kOk;
}

result_t ServeCustomUrl(CustomUrls& customUrls, const Message& message)
{
    auto& request = Required<CHTTPCustomUrlGenerateRequest>(message);
    if (message.id == msg_CUSTOM_URL_GET)
        customUrls.Generate(request);
    else if (message.id == msg_CUSTOM_URL_SET_CTX)
        customUrls.SetContext(request);
    else
        return kHostNotFound;
    return kOk;
}

result_t TellMode(const Hooks& hooks, const Message& message)
{
    if (message.id != kIsInteractiveMode)
        return kHostNotFound;
    if (!message.data || message.length != sizeof(std::uint8_t))
        return kInvalidArgument;
    *static_cast<std::uint8_t*>(message.data) = hooks.interactive;
    return kOk;
}

result_t ExpandString(const MessageRouter& router, const Message& message)
{
    if (message.id != kExpandString)
        return kHostNotFound;
    std::u16string& text = router.objects.TextOf(message.context);
    text = router.folder.Expand(text);
    return kOk;
}

result_t Route(const MessageRouter& router, const Message& message)
{
    const Hooks& hooks = router.core.hooks;
    switch (message.messageClass) {
    case kUrlFilterClass:
        if (message.id != kCheckUrl)
            return kHostNotFound;
        return router.urlFilter.Check(Required<cUrlFilteringRequest>(message));
    case kAskActionClass:
        if (const auto* action = message.Record<cUrlFltAskAction>())
            return router.urlFilter.Act(*action);
        return message.id == kAskObjectAction ? Ask(hooks.question, message) : Announce(hooks, message);
    case kApproveDetectClass:
        return Ask(hooks.approval, message);
    case kDetectClass:
    case kReportDeniedClass:
    case kReportAllowedClass:
    case kReportUndecidedClass:
        return Announce(hooks, message);
    case kCustomUrlClass:
        return ServeCustomUrl(router.customUrls, message);
    case kProductModeClass:
        return TellMode(hooks, message);
    case kEnvironmentClass:
        return ExpandString(router, message);
    default:
        return kHostNotFound;
    }
}

} // namespace

result_t MessageRouter::Deliver(const Message& message) const noexcept
{
    return core.Serve(HostCall::SendMessage, [&] {
        if (core.hooks.intercept) {
            if (const std::optional<result_t> result = core.hooks.intercept(message))
                return *result;
        }
        return Route(*this, message);
    });
}

} // namespace host
