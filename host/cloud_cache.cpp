/*
 * Keeps answers in two sets and looks in the newer one first, so an answer stored again after a
 * swap hides its older copy.
 */
#include "host/cloud_cache.h"

#include <mutex>
#include <utility>

namespace host {

void CloudCache::Store(const webnetstat::WebNetStatURLInfo& answer)
{
    const std::scoped_lock lock(m_mutex);
    if (m_newerSize >= kHalfSize) {
        m_older = std::exchange(m_newer, {});
        m_newerSize = 0;
    }
    // A URL that is already in the newer set keeps its first answer and adds nothing to the size.
    if (m_newer.insert(answer).second)
        m_newerSize += sizeof(answer) + answer.url.size();
}

std::optional<webnetstat::WebNetStatURLInfo> CloudCache::Find(std::string_view url) const
{
    const platform::SharedLock lock(m_mutex);
    for (const Answers* answers : {&m_newer, &m_older}) {
        if (const auto answer = answers->find(url); answer != answers->end())
            return *answer;
    }
    return std::nullopt;
}

} // namespace host
