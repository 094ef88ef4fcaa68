#pragma once

#include "anti_phishing_facade/task/url_filter_service.h"
#include "uxa/rtl/string.h"
#include "velmar/records/url_filtering.h"

// The page that the host shows in place of a denied one, and from which the user may go on all the same. All
// three throw when a record cannot be built.
namespace anti_phishing_facade {

// Makes a denied request lead to that page. What the host refuses is only traced.
void SetRedirectParams(velmar::iObj& task, velmar::cUrlFilteringRequest& request);

// That page's URL, for a detection of a session. Throws on every failure.
velmar::HostWideString GenerateVerdictContextUrl(velmar::iObj& task, const uxa::string_t& url);

// The user chose to go on. kAccessDenied tells the host that the visit is dealt with, and its result filled.
uxa::result_t AllowCustomUrl(velmar::CHTTPCustomUrlRequest& visit, UrlFilterService& filter);

} // namespace anti_phishing_facade
