#pragma once

#include "content_filtering/internal/helpers/sync/locked_object.h"
#include "uxa/rtl/string.h"
#include "uxa/rtl/vector.h"

#include <map>

namespace anti_phishing_facade {

// The URLs of a mail that are news to the cloud. An empty URL throws std::invalid_argument.
//
// Any thread may call.
class StatisticAgregator
{
public:
    void AddUrl(const uxa::string_t& url);
    // Keeps the URL out, whether it is added before or after.
    void MarkAsSkipped(const uxa::string_t& url);
    // In the order of their bytes.
    uxa::vector_t<uxa::string_t> Collect();

private:
    cf::helpers::LockedObject<std::map<uxa::string_t, bool>> m_isReported;
};

} // namespace anti_phishing_facade
