#include "anti_phishing_facade/sessions/statistic_agregator.h"

#include <stdexcept>

namespace anti_phishing_facade {

void StatisticAgregator::AddUrl(const uxa::string_t& url)
{
    if (url.empty())
        throw std::invalid_argument("StatisticAgregator::AddUrl: url is empty");
    m_isReported.Lock()->try_emplace(url, true);
}

void StatisticAgregator::MarkAsSkipped(const uxa::string_t& url)
{
    if (url.empty())
        throw std::invalid_argument("StatisticAgregator::MarkAsSkipped: url is empty");
    m_isReported.Lock()->insert_or_assign(url, false);
}

uxa::vector_t<uxa::string_t> StatisticAgregator::Collect()
{
    uxa::vector_t<uxa::string_t> urls;
    const auto entries = m_isReported.Lock();
    for (const auto& [url, isReported] : *entries) {
        if (isReported)
            urls.push_back(url);
    }
    return urls;
}

} // namespace anti_phishing_facade
