/*
 * Runs a logo search on data that is loaded once and shared by copies. A search decodes the image,
 * records its size and lets the outline finder work through the optimizer into the helper. The
 * detector and the sums travel along in the helper.
 */
#include "ap/logo/logo_finder.h"

#include "ap/borrowed.h"
#include "ap/logo/check_helper.h"
#include "ap/logo/load_gd_image.h"
#include "ap/logo/neuro_detector.h"
#include "ap/logo/outline_optimizer.h"

namespace ap {

struct LogoFinder::DB
{
    explicit DB(FileSystemI& files)
        : detector(logo::MakeNeuroDetector(files)), sums(std::make_shared<SumsDB>(files.open("sums_db")))
    {
        if (!detector)
            throw Error("Failed to load logo detector");
    }

    // Declared first, so its files are opened before sums_db.
    std::shared_ptr<const logo::LogoDetectorI> detector;
    std::shared_ptr<const SumsDB> sums;
};

LogoFinder::LogoFinder(const std::shared_ptr<FileSystemI>& files) : m_db(std::make_shared<DB>(*files)) {}

LogoFinder LogoFinder::Borrowed() const noexcept
{
    return LogoFinder(ap::Borrowed(m_db));
}

void LogoFinder::find(const std::shared_ptr<logo::ImageDataProviderI>& source, LogoFinderResult& result) const
{
    const std::shared_ptr<logo::RowImageProviderI<int>> image = logo::LoadGdImage(source);
    if (!image)
        return;
    result.width = image->width();
    result.height = image->height();

    CheckHelper helper({image, m_db->detector, m_db->sums}, result);
    // Holds bare pointers into the image, which the local shared pointer keeps alive until the run
    // ends.
    const logo::FastPixelMatrix matrix(image.get());
    ::logo::OutlineFinder finder(&matrix, /*dropLargeOutlines=*/true);
    DefaultOutlineOptimizer optimizer(helper);
    finder.run(&optimizer);
}

} // namespace ap
