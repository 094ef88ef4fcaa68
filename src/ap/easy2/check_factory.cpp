/*
 * Loads the databases of a container once and builds any number of checkers over them.
 * MakeSimpleCheckFactory opens the container, has SimpleCheckFactory load the common databases and
 * the parts that the flags ask for, and then publishes the settings. A checker is made as a
 * HoldingFactory, which owns one share in the factory and gets borrowed pointers to the data. A
 * result maker chosen by the confidence does its scoring.
 */
#include "ap/easy2/check_factory.h"

#include "ap/borrowed.h"
#include "ap/cfg/cfg_file_system.h"
#include "ap/db/org_db.h"
#include "ap/db/packed_file.h"
#include "ap/db/share_links.h"
#include "ap/easy2/mail_checker.h"
#include "ap/easy2/mail_results.h"
#include "ap/easy2/neural_results.h"
#include "ap/easy2/web_checker.h"
#include "ap/easy2/web_results.h"
#include "ap/error.h"
#include "ap/lex/load_words_db.h"
#include "ap/url/url_analyzer.h"

#include <optional>

namespace ap::easy2 {
namespace {

// The members of these two stand in the order in which they are loaded.
struct MailCheckData
{
    LogoFinder logoFinder;
    CheckerContext context;
    std::shared_ptr<const EasyResultCheckerI> network;
};

struct WebCheckData
{
    CheckerContext context;
    std::shared_ptr<const EasyResultCheckerI> network;
};

// A checker keeps its factory, and with it every database, so what it is given only borrows them.
CheckerContext Borrowed(const CheckerContext& context) noexcept
{
    return {ap::Borrowed(context.urlAnalyzer), ap::Borrowed(context.orgDb), ap::Borrowed(context.lexemes),
            ap::Borrowed(context.shareLinks)};
}

WebCheckData Borrowed(const WebCheckData& web) noexcept
{
    return {Borrowed(web.context), ap::Borrowed(web.network)};
}

MailCheckData Borrowed(const MailCheckData& mail) noexcept
{
    return {mail.logoFinder.Borrowed(), Borrowed(mail.context), ap::Borrowed(mail.network)};
}

// Takes a copy of the context, so that mail and web share the other databases and differ only in
// their words.
CheckerContext WithLexemes(CheckerContext context, FileSystemI& files, lex::Dictionary dictionary)
{
    context.lexemes = std::make_shared<lex::WordsDB>(lex::LoadWordsDB(files, dictionary));
    return context;
}

// Callers pass borrowed data, so the maker holds no share in the databases either.
// kConfidenceSimple has no case of its own and takes the default, as an unknown value such as 7
// does.
std::unique_ptr<ResultMakerI> MakeResultMaker(const WebCheckData& web, std::uint32_t confidence)
{
    switch (confidence) {
    case kConfidenceNeural:
        return std::make_unique<WebRelaibleResult>(web.context.orgDb, web.network);
    case kConfidenceMiddle:
        return std::make_unique<WebMiddleResult>(web.context.orgDb);
    default:
        return std::make_unique<WebSimpleResult>(web.context.orgDb);
    }
}

// Here the default is the neural scoring, so both 0 and 7 end there.
std::unique_ptr<ResultMakerI> MakeResultMaker(const MailCheckData& mail, std::uint32_t confidence)
{
    switch (confidence) {
    case kConfidenceSimple:
        return std::make_unique<MailSimpleResult>(mail.context.orgDb);
    case kConfidenceMiddle:
        return std::make_unique<MailMiddleResult>(mail.context.orgDb);
    default:
        return std::make_unique<CommonRelaibleResult>(mail.context.orgDb, mail.network);
    }
}

// A base, so that the factory comes before the checker and goes after it.
struct FactoryShare
{
    std::shared_ptr<const CheckFactoryI> factory;
};

// The only share in the factory that a session takes.
template <class Checker>
class HoldingFactory final : FactoryShare, public Checker
{
public:
    template <class... Args>
    explicit HoldingFactory(std::shared_ptr<const CheckFactoryI> share, Args&&... args)
        : FactoryShare{std::move(share)}, Checker(std::forward<Args>(args)...)
    {}
};

using SimpleWebChecker = HoldingFactory<BaseWebChecker>;
using SimpleMailChecker = HoldingFactory<BaseMailChecker>;

// Must be owned by a shared_ptr, since the create methods call shared_from_this. The data is set
// in the constructor alone, and those methods only read it.
class SimpleCheckFactory final : public CheckFactoryI, public std::enable_shared_from_this<SimpleCheckFactory>
{
public:
    // The order of loading decides which of several damaged files is reported.
    SimpleCheckFactory(const std::shared_ptr<CfgFileSystemI>& files, std::uint32_t flags,
                       std::shared_ptr<const void> keepAlive)
        : m_keepAlive(std::move(keepAlive))
    {
        CheckerContext shared;
        // The settings come from the container itself, because they are not in force until the
        // build is over.
        shared.urlAnalyzer = std::make_shared<UrlAnalyzer>(MakeUrlAnalyzerDB(*files, files->settings()));
        shared.orgDb = openOrgDB(*files);
        shared.shareLinks = openShareLinks(*files);
        // With kSharedPart alone neither branch runs, and both create methods return an empty
        // pointer.
        if (flags & kMailPart) {
            // Items in braces are evaluated from left to right, so the logos load first, then the
            // mail words, then the network.
            m_mail = MailCheckData{LogoFinder(files), WithLexemes(shared, *files, lex::Dictionary::Mail),
                                   MakeMailNeuroChecker(*files)};
        }
        if (flags & kWebPart) {
            m_web =
                WebCheckData{WithLexemes(shared, *files, lex::Dictionary::Web), MakeWebNeuroChecker(*files)};
        }
    }

    std::shared_ptr<WebCheckerI> CreateWebChecker(std::string_view pageUrl,
                                                  std::uint32_t confidence) const override
    {
        if (!m_web)
            return nullptr;
        // These pointers count nothing. They stay valid in the checker because of the share from
        // shared_from_this that it gets along with them.
        const WebCheckData web = Borrowed(*m_web);
        return std::make_shared<SimpleWebChecker>(shared_from_this(), pageUrl, web.context,
                                                  MakeResultMaker(web, confidence));
    }

    std::shared_ptr<MailCheckerI> CreateMailChecker(std::uint32_t confidence) const override
    {
        if (!m_mail)
            return nullptr;
        MailCheckData mail = Borrowed(*m_mail);
        // The maker takes its pointers out of the mail data, so it is built before that data is
        // moved from.
        auto maker = MakeResultMaker(mail, confidence);
        return std::make_shared<SimpleMailChecker>(shared_from_this(), std::move(mail.context),
                                                   std::move(mail.logoFinder), std::move(maker));
    }

    std::shared_ptr<BaseChecker> CreateUnsupportedChecker() const override
    {
        throw Error("Not implemented in QRT-2012");
    }

private:
    // First, so that it goes last: what the checkers' sessions use outlives the engine that made them.
    std::shared_ptr<const void> m_keepAlive;
    // The owning pointers stay here, and checkers get borrowed ones.
    std::optional<MailCheckData> m_mail;
    std::optional<WebCheckData> m_web;
};

} // namespace

std::shared_ptr<const CheckFactoryI> MakeSimpleCheckFactory(std::shared_ptr<FileIO> container,
                                                            std::uint32_t flags,
                                                            std::shared_ptr<const void> keepAlive)
{
    // Only known bits count: 8 is refused as empty, while 9 passes as kMailPart.
    if ((flags & kAllParts) == 0)
        throw Error("Empty flags for creating CheckFactory");
    const auto files = createCfgFileSystem(CreatePackedFile(std::move(container)));
    auto factory = std::make_shared<SimpleCheckFactory>(files, flags, std::move(keepAlive));
    // Comes last, as otherwise a damaged database would leave new settings in force without a
    // factory to go with them.
    PublishSettings(files->settings());
    return factory;
}

} // namespace ap::easy2
