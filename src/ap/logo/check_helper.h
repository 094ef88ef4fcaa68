#pragma once

#include "ap/db/sums_db.h"
#include "ap/error.h"
#include "ap/logo/logo_detector.h"
#include "ap/logo/logo_finder.h"
#include "ap/logo/outline_grouper.h"

#include <utility>

namespace ap {

// What there is to judge a group of outlines by. Nothing judges one.
struct OutlineAvgChecker
{
    static constexpr double kLowFactor = 0.8;
    static constexpr double kHighFactor = 1.5;

    OutlineAvgChecker(std::shared_ptr<logo::RowImageProviderI<int>> rows,
                      std::shared_ptr<const logo::LogoDetectorI> logoDetector,
                      std::shared_ptr<const SumsDB> logoSums)
        : image(std::move(rows)), detector(std::move(logoDetector)), sums(std::move(logoSums))
    {
        if (!image)
            throw Error("OutlineAvgChecker(): NULL img");
        width = image->width();
        height = image->height();
    }

    std::shared_ptr<logo::RowImageProviderI<int>> image;
    std::shared_ptr<const logo::LogoDetectorI> detector;
    std::shared_ptr<const SumsDB> sums;
    std::uint32_t width;
    std::uint32_t height;
};

// The last handler of a logo search: the groups of one image, with their checker and the caller's result.
//
// Serves one scan, on one thread.
struct CheckHelper final : ::logo::OutlineGrouper
{
    CheckHelper(OutlineAvgChecker avgChecker, LogoFinderResult& searchResult)
        : OutlineGrouper(avgChecker.width, avgChecker.height),
          checker(std::move(avgChecker)),
          result(searchResult)
    {}

    OutlineAvgChecker checker;
    LogoFinderResult& result;
};

} // namespace ap
