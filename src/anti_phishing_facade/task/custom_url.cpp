#include "anti_phishing_facade/task/custom_url.h"

#include "velmar/trace.h"

#include <stdexcept>
#include <utility>

namespace anti_phishing_facade {
namespace {

using namespace velmar;
using uxa::kTraceError;

result_t RequestPage(iObj& task, CHTTPCustomUrlGenerateRequest& page, const HostWideString& deniedUrl)
{
    page.url = deniedUrl;
    page.replyClass = kCustomUrlAllowClass;
    return task.sysSendMsg(kCustomUrlClass, msg_CUSTOM_URL_GET, page);
}

// The context comes back with the visit.
result_t SetContext(iObj& task, CHTTPCustomUrlGenerateRequest& page, const cHTTPCheckUrlRequest& check)
{
    page.context.AssignAs<cHTTPCheckUrlRequest>(check);
    return task.sysSendMsg(kCustomUrlClass, msg_CUSTOM_URL_SET_CTX, page);
}

} // namespace

void SetRedirectParams(iObj& task, cUrlFilteringRequest& request)
{
    auto* const check = RecordCast<cHTTPCheckUrlRequest>(&request);
    if (!check) {
        HostTrace<"SetRedirectParams dynamic_cast fail. eIID=%08X">(&task, kTraceError,
                                                                    cUrlFilteringRequest::eIID);
        return;
    }

    CHTTPCustomUrlGenerateRequest page;
    if (const result_t result = RequestPage(task, page, check->url); Failed(result)) {
        HostTrace<"msg_CUSTOM_URL_GET fail: %terr)">(&task, kTraceError, result);
        return;
    }
    if (const result_t result = SetContext(task, page, *check); Failed(result)) {
        HostTrace<"msg_CUSTOM_URL_SET_CTX fail: %terr)">(&task, kTraceError, result);
        return;
    }

    cHTTPCheckFeedBack redirect;
    redirect.name.Assign(cHTTPCheckFeedBack::kRedirect);
    redirect.value = std::move(page.generatedUrl);
    check->feedback.Append(std::move(redirect));
    check->redirect = 1;
    HostTrace<"SetRedirectParams done">(&task, uxa::kTraceNotice);
}

HostWideString GenerateVerdictContextUrl(iObj& task, const uxa::string_t& url)
{
    if (url.empty())
        throw std::invalid_argument("invalid argument: url");

    cHTTPCheckUrlRequest check;
    check.url.Assign(url.view(), CodePage::Host);
    CHTTPCustomUrlGenerateRequest page;
    ThrowIfFailed(RequestPage(task, page, check.url), "sysSendMsg fail");
    ThrowIfFailed(SetContext(task, page, check), "sysSendMsg msg_CUSTOM_URL_SET_CTX fail");
    return std::move(page.generatedUrl);
}

result_t AllowCustomUrl(CHTTPCustomUrlRequest& visit, UrlFilterService& filter)
{
    const auto* const check = RecordCast<cHTTPCheckUrlRequest>(visit.context.get());
    cHTTPCheckUrlRequest* allowed = nullptr;
    if (!check || Failed(ResultOf([&] { allowed = &visit.result.AssignAs<cHTTPCheckUrlRequest>(*check); })))
        return kOk;

    allowed->allowedUrl = allowed->url;
    allowed->userAllowed = 1;
    filter.Allow(allowed->url, allowed->pid);
    return kAccessDenied;
}

} // namespace anti_phishing_facade
