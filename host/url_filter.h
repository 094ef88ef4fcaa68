#pragma once

#include "host/url_list.h"
#include "velmar/records/url_filtering.h"

#include <atomic>
#include <set>
#include <shared_mutex>
#include <string>

namespace host {

// The URL-filter service: a list, and above it the exact URLs that the user has allowed. Those hold for every
// process, since a check names none, and go with the host.
//
// Any thread may call.
class UrlFilter
{
public:
    explicit UrlFilter(UrlList list) : m_list(std::move(list)) {}

    // kAccessDenied for a phishing URL. A trusted one gets its reason.
    uxa::result_t Check(velmar::cUrlFilteringRequest& request) const;
    uxa::result_t Act(const velmar::cUrlFltAskAction& action);

private:
    bool IsWhiteListed(std::u16string_view url) const;

    const UrlList m_list;

    // Spares every check the lock for as long as nothing was allowed.
    std::atomic<bool> m_hasWhiteList = false;
    mutable std::shared_mutex m_mutex;
    std::set<std::u16string, std::less<>> m_whiteList;
};

} // namespace host
