/*
 * Opens containers from memory and loads the starter database once for the process. LoadStarter
 * unpacks it, makes the check factory, and builds one context for web and one for mail from the
 * same packed file, each with its own dictionary.
 */
#include "databases.h"

#include "anti_phishing/file_buffered_read_accessor.h"
#include "anti_phishing_facade/squeezed/squeezed_file.h"
#include "ap/db/org_db.h"
#include "ap/db/packed_file.h"
#include "ap/db/share_links.h"
#include "ap/lex/load_words_db.h"
#include "ap/url/url_analyzer.h"

namespace fuzz {
namespace {

StarterDatabase LoadStarter()
{
    const auto bytes = anti_phishing_facade::LoadSqueezedFile(BAITWATCH_STARTER_DATABASE).value().at(0).data;
    const auto container = OpenContainer(std::string(bytes.begin(), bytes.end()));
    // Comes before the contexts, whose URL analyzers take the settings current at that point.
    const auto factory = ap::easy2::MakeSimpleCheckFactory(container->clone(), ap::easy2::kAllParts);

    const auto files = ap::CreatePackedFile(container);
    const auto context = [&](lex::Dictionary dictionary) {
        return ap::CheckerContext{
            std::make_shared<ap::UrlAnalyzer>(ap::MakeUrlAnalyzerDB(*files, ap::CurrentSettings())),
            ap::openOrgDB(*files), std::make_shared<lex::WordsDB>(lex::LoadWordsDB(*files, dictionary)),
            ap::openShareLinks(*files)};
    };
    return {factory, context(lex::Dictionary::Web), context(lex::Dictionary::Mail), ap::LogoFinder(files)};
}

} // namespace

std::shared_ptr<ap::FileIO> OpenContainer(std::string_view container)
{
    using namespace anti_phishing;
    // The bytes are copied, so the view need not outlive the call.
    return std::make_shared<FileBufferedReadAccessor>(std::make_shared<FileBufferedReaderImpl>(
        std::vector<std::uint8_t>(container.begin(), container.end())));
}

const StarterDatabase& Starter()
{
    // Loaded on the first call; if that throws, the next call tries again.
    static const StarterDatabase kStarter = LoadStarter();
    return kStarter;
}

} // namespace fuzz
