#pragma once

#include "ap/db/file_system.h"
#include "ap/logo/image_data_provider.h"

#include <memory>
#include <utility>
#include <vector>

namespace ap {

struct FoundLogo
{
    std::uint32_t orgId;
    double score;
};

struct LogoFinderResult
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<FoundLogo> logos;
};

// Decodes an image, traces its outlines and groups them into candidate regions. No step turns a region into a
// logo, so all that a search reports is the image's size.
//
// Read-only, and copies share their data: any number of threads may search at once.
class LogoFinder
{
public:
    // Loads "neurobase.neur", "l2o" and "sums_db", in that order.
    explicit LogoFinder(const std::shared_ptr<FileSystemI>& files);

    // A copy without a share in the data: this one must outlive it.
    LogoFinder Borrowed() const noexcept;

    // Leaves the result alone when the image cannot be decoded.
    void find(const std::shared_ptr<logo::ImageDataProviderI>& source, LogoFinderResult& result) const;

private:
    struct DB;

    explicit LogoFinder(std::shared_ptr<const DB> db) noexcept : m_db(std::move(db)) {}

    std::shared_ptr<const DB> m_db;
};

} // namespace ap
