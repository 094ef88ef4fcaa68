#pragma once

#include "ap/easy2/url_score_stats.h"

// What the neural networks see of a page or a mail. Stored rules and networks depend on the order.
namespace ap::easy2 {

std::vector<double> WebFeatures(const UrlScoreStats& stats);
std::vector<double> MailFeatures(const UrlScoreStats& stats);

// The lengths of those vectors, which are the same for all statistics.
std::uint32_t WebFeatureCount();
std::uint32_t MailFeatureCount();

} // namespace ap::easy2
