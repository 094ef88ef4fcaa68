#pragma once

#include "platform/critical_section.h"
#include "velmar/records/detections.h"

#include <cstdint>
#include <optional>

namespace anti_phishing_facade {

// The user's last answer, so that the requests of one page do not ask the same question again and again.
//
// Any thread may call.
class UrlAnswerCache
{
public:
    void SetLifetime(std::uint32_t seconds);

    std::optional<velmar::Action> Find(const velmar::HostWideString& url) const;

    // An answer for every URL never expires. Without memory for the URL the cache ends up empty.
    void Store(const velmar::HostWideString& url, velmar::Action answer, bool everyUrl);

private:
    bool Expired() const noexcept;

    mutable platform::CriticalSection m_section;
    std::uint32_t m_storedTime = 0;
    velmar::HostWideString m_url;
    velmar::Action m_answer = velmar::Action::None;
    bool m_everyUrl = false;
    std::int32_t m_lifetime = velmar::cBwatchSettings::kDefaultAnswerCacheSeconds;
};

} // namespace anti_phishing_facade
