#include "anti_phishing_facade/task/url_answer_cache.h"

#include "anti_phishing_facade/task/unix_time.h"

#include <mutex>

namespace anti_phishing_facade {

using namespace velmar;

void UrlAnswerCache::SetLifetime(std::uint32_t seconds)
{
    const std::scoped_lock lock(m_section);
    m_lifetime = static_cast<std::int32_t>(seconds);
}

std::optional<Action> UrlAnswerCache::Find(const HostWideString& url) const
{
    const std::scoped_lock lock(m_section);
    if (m_answer != Action::None && (m_everyUrl || (!Expired() && m_url.Matches(url.view()))))
        return m_answer;
    return std::nullopt;
}

void UrlAnswerCache::Store(const HostWideString& url, Action answer, bool everyUrl)
{
    const std::scoped_lock lock(m_section);
    m_everyUrl = everyUrl;
    // The answer must never be left beside the previous URL.
    m_answer = Succeeded(m_url.Store(url.view())) ? answer : Action::None;
    m_storedTime = UnixSecondsNow();
}

bool UrlAnswerCache::Expired() const noexcept
{
    return static_cast<std::int32_t>(UnixSecondsNow() - m_storedTime) >= m_lifetime;
}

} // namespace anti_phishing_facade
