#pragma once

#include "velmar/records/url_filtering.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string_view>

namespace host {

// The custom-URL service: it names the pages that are shown in place of denied ones, and remembers what each
// was made for. No such page is ever served.
//
// Any thread may call.
class CustomUrls
{
public:
    // Followed by a number that counts from 1.
    static constexpr std::string_view kPrefix = "http://blocked.invalid/";
    // Every detection makes a page, so the oldest ones are forgotten.
    static constexpr std::size_t kMaxPages = 256;

    void Generate(velmar::CHTTPCustomUrlGenerateRequest& request);
    void SetContext(const velmar::CHTTPCustomUrlGenerateRequest& request);

    // The request that last gave the page its context.
    std::optional<velmar::CHTTPCustomUrlGenerateRequest> Find(std::u16string_view generatedUrl) const;
    void Clear() noexcept;

private:
    // The newest first. A list, so that pages are copied and destroyed outside the lock.
    using Pages = std::list<velmar::CHTTPCustomUrlGenerateRequest>;

    std::atomic<std::uint64_t> m_generated = 0;
    mutable std::mutex m_mutex;
    Pages m_pages;
};

} // namespace host
