#pragma once

#include "host/core.h"
#include "host/custom_urls.h"
#include "host/hosted_task.h"
#include "host/object_table.h"
#include "host/private_folder.h"
#include "host/url_filter.h"

namespace host {

// Takes each message from the task to its service or hook, once it has held the message to its terms: the
// object it is sent to, and what it carries.
//
// Any thread may call; it has no state of its own.
struct MessageRouter
{
    result_t Deliver(const Message& message) const noexcept;

    Core& core;
    UrlFilter& urlFilter;
    CustomUrls& customUrls;
    ObjectTable& objects;
    const PrivateFolder& folder;
    const HostedTask& task;
};

} // namespace host
