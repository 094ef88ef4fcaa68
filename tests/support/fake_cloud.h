#pragma once

#include "support/fake_services.h"
#include "webnetstat/service.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace test {

// A cloud that the test answers for, on any thread and with any record. Unlike the local host's it keeps no
// reference to a notify object, so a test sees what the module alone keeps alive.
class FakeCloud : public Scoped<webnetstat::IWebNetStat2>
{
public:
    uxa::result_t QueryInterface(uxa::iid_t iid, void** object) override
    {
        return reachable ? Scoped::QueryInterface(iid == kServiceId ? kIid : iid, object)
                         : uxa::kInterfaceNotSupported;
    }

    uxa::result_t SendAsyncRequest(uxa::SerObjRef request,
                                   webnetstat::IWebNetStatResponseNotify* notify) override
    {
        if (notify)
            asker = notify;
        else
            statistics.push_back(request.row->typeId);
        return sendResult;
    }

    uxa::result_t CheckCache(uxa::SerObjRef, uxa::SerObjRef response) override
    {
        *static_cast<webnetstat::WebNetStatURLInfo*>(response.record) = cached;
        return uxa::kOk;
    }

    uxa::result_t CancelRequest(webnetstat::IWebNetStatResponseNotify* notify) override
    {
        cancelled.push_back(notify);
        return uxa::kOk;
    }

    static webnetstat::WebNetStatURLInfo Item(const char* url, std::uint32_t color, std::uint16_t category)
    {
        webnetstat::WebNetStatURLInfo item{url, {color}, {}};
        item.category.categories.push_back(category);
        return item;
    }

    uxa::result_t Answer(std::initializer_list<webnetstat::WebNetStatURLInfo> items) const
    {
        webnetstat::WebNetStatURLsResponse response;
        for (const auto& item : items)
            response.items.push_back(item);
        return asker->Notify(uxa::MakeSerObjRef(response));
    }

    bool reachable = true;
    uxa::result_t sendResult = uxa::kOk;
    webnetstat::WebNetStatURLInfo cached;

    webnetstat::IWebNetStatResponseNotify* asker = nullptr;
    std::vector<std::uint32_t> statistics; // by type id
    std::vector<webnetstat::IWebNetStatResponseNotify*> cancelled;
};

} // namespace test
