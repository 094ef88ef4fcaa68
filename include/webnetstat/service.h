#pragma once

#include "uxa/rtl/serobj.h"
#include "webnetstat/records.h"

#include <algorithm>
#include <cstdint>

namespace webnetstat {

struct IWebNetStatResponseNotify : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x3B05BB42;

    // Called once for each accepted look-up, with a WebNetStatURLsResponse that has one item a URL. The call
    // comes on the service's own thread, possibly before SendAsyncRequest has returned.
    virtual uxa::result_t Notify(uxa::SerObjRef response) = 0;
};

// The host's cloud reputation and statistics service. It keeps nothing of a record but its own copy.
//
// Any thread may call.
struct IWebNetStat2 : uxa::IObject
{
    // The locator knows the service under the first id; the service answers QueryInterface for both.
    static constexpr uxa::iid_t kServiceId = 0x6338CE41;
    static constexpr uxa::iid_t kIid = 0x2408D9B3;

    // Holds a slot of the contract that the module never calls.
    virtual uxa::result_t Reserved3() { return uxa::kNotImplemented; }
    // A WebNetStatURLsRequest with `notify`, or a statistics record without. After a failure no answer
    // follows. The service holds a reference to `notify` until it has answered.
    virtual uxa::result_t SendAsyncRequest(uxa::SerObjRef request, IWebNetStatResponseNotify* notify) = 0;
    // Answers a WebNetStatURLRequest into a WebNetStatURLInfo, which keeps its defaults for an unknown URL.
    virtual uxa::result_t CheckCache(uxa::SerObjRef request, uxa::SerObjRef response) = 0;
    // `notify` is not called afterwards. It may be in its destructor, so it must not be referenced either.
    virtual uxa::result_t CancelRequest(IWebNetStatResponseNotify* notify) = 0;
};

constexpr std::uint32_t kDangerousColor = 1;
constexpr std::uint16_t kPhishingCategory = 16;

inline bool IsPhishing(const WebNetStatURLInfo& info) noexcept
{
    const auto& categories = info.category.categories;
    return info.rate.color == kDangerousColor &&
           std::ranges::find(categories, kPhishingCategory) != categories.end();
}

} // namespace webnetstat
