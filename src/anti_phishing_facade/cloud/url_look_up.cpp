/*
 * Builds the request of a look-up and unpacks its answer in two steps: AsLookUpResponse checks and
 * casts the untyped record, then OnlyItemOf takes its single item. Both give references into the
 * response, which must outlive them.
 */
#include "anti_phishing_facade/cloud/url_look_up.h"

#include "uxa/rtl/checked_result.h"

#include <stdexcept>
#include <string>

namespace anti_phishing_facade::internal {

using webnetstat::WebNetStatURLsResponse;

webnetstat::WebNetStatURLsRequest MakeLookUpRequest(const char* url)
{
    webnetstat::WebNetStatURLsRequest request;
    request.urls.push_back(url);
    return request;
}

const WebNetStatURLsResponse& AsLookUpResponse(const uxa::SerObjRef& response)
{
    // Tested first, because the type check below reads through row.
    if (!response.record || !response.row)
        throw std::invalid_argument("invalid argument: response is invalid");
    // The static_cast below relies on this comparison alone.
    if (response.row->typeId != WebNetStatURLsResponse::kTypeId)
        throw std::invalid_argument(
            "invalid argument: response (expected serId: " + uxa::HexText(WebNetStatURLsResponse::kTypeId) +
            ", actual: " + uxa::HexText(response.row->typeId) + ")");
    return *static_cast<const WebNetStatURLsResponse*>(response.record);
}

const webnetstat::WebNetStatURLInfo& OnlyItemOf(const WebNetStatURLsResponse& response)
{
    // Also keeps items[0] from reading an empty list.
    if (response.items.size() != 1)
        throw std::runtime_error("items size is " + std::to_string(response.items.size()));
    return response.items[0];
}

} // namespace anti_phishing_facade::internal
