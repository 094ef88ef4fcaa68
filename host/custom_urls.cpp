/*
 * Numbers new pages and keeps the requests they were made for. Generate only names a page; Find
 * knows it once SetContext has stored it, and where an address was stored twice, the later request
 * is found.
 */
#include "host/custom_urls.h"

#include "host/readings.h"

#include <string>

namespace host {

using namespace velmar;

void CustomUrls::Generate(CHTTPCustomUrlGenerateRequest& request)
{
    // A page is shown to the client that was denied, so its address is a client's text.
    request.generatedUrl.Assign(std::string(kPrefix) + std::to_string(++m_generated), readings::kClientText);
}

void CustomUrls::SetContext(const CHTTPCustomUrlGenerateRequest& request)
{
    Pages aside(1, request);
    const std::scoped_lock lock(m_mutex);
    m_pages.splice(m_pages.begin(), aside);
    // At 257 pages the last one moves to `aside`, which is destroyed after the lock is released.
    if (m_pages.size() > kMaxPages)
        aside.splice(aside.begin(), m_pages, std::prev(m_pages.end()));
}

std::optional<CHTTPCustomUrlGenerateRequest> CustomUrls::Find(std::u16string_view generatedUrl) const
{
    const std::scoped_lock lock(m_mutex);
    for (const CHTTPCustomUrlGenerateRequest& page : m_pages) {
        if (page.generatedUrl.view() == generatedUrl)
            return page;
    }
    return std::nullopt;
}

void CustomUrls::Clear() noexcept
{
    const std::scoped_lock lock(m_mutex);
    m_pages.clear();
}

} // namespace host
