/*
 * Judges a URL first by what the user has allowed and then by the list, so an allowed URL passes
 * even if it is listed as phishing.
 */
#include "host/url_filter.h"

#include "host/utf8.h"

#include <mutex>

namespace host {

using namespace velmar;

result_t UrlFilter::Check(cUrlFilteringRequest& request) const
{
    if (IsWhiteListed(request.url.view())) {
        request.reason = FilterReason::WhiteListed;
        return kOk;
    }
    const Listing listing = m_list.Find(ToUtf8(request.url.view()));
    request.reason = listing == Listing::Trusted ? FilterReason::Trusted : FilterReason::None;
    return listing == Listing::Phishing ? kAccessDenied : kOk;
}

result_t UrlFilter::Act(const cUrlFltAskAction& action)
{
    // This filter keeps no statistics.
    if (action.action == FilterAction::UpdateWhiteStats)
        return kOk;
    if (action.action != FilterAction::AddToTemporaryWhiteList)
        return kNotSupported;
    const std::scoped_lock lock(m_mutex);
    m_whiteList.emplace(action.url.view());
    // Set once the URL is in, and never reset, as nothing leaves the set. A check that already
    // sees it waits for the lock and finds the URL.
    m_hasWhiteList = true;
    return kOk;
}

bool UrlFilter::IsWhiteListed(std::u16string_view url) const
{
    if (!m_hasWhiteList)
        return false;
    const std::shared_lock lock(m_mutex);
    // Compares the text as it came: another spelling of an allowed URL is not allowed.
    return m_whiteList.contains(url);
}

} // namespace host
