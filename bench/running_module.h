#pragma once

#include "anti_phishing_facade/factories.h"
#include "host/local_host.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct Mail
{
    std::string sender;
    std::vector<std::string> urls;
    std::vector<std::string> texts;
    std::vector<std::string> images;
};

// The module in the local host, with the baitwatch program's defaults. Each function is a whole session from
// its creation to its release, and throws when a call fails.
//
// "Clean" is also what a session says that has skipped its page, so whatever is timed must end in a
// detection.
//
// A process has one at a time. Any thread may call JudgePage and JudgeMailText.
class RunningModule
{
public:
    // A URL that only the cloud knows as phishing.
    static constexpr const char* kCloudListedUrl = "https://prize-draw.test/claim/form?ticket=4417";
    static constexpr const char* kSender = "news@letters.site.test";
    // Counts against a page or a mail each time it stands there.
    static constexpr std::string_view kBait = "<p>card pin.</p>";

    explicit RunningModule(const std::filesystem::path& database = BAITWATCH_STARTER_DATABASE);

    // Otherwise the first session pays for it.
    void LoadDatabase() { OpenPage(nullptr); }

    // The page with just so much bait at its end that it is detected. A harmless page then is detected only
    // if it is analysed to its last line.
    std::string Baited(std::string page);

    // Both throw unless the heuristic detects the page. The weight costs a statistics record.
    void JudgePage(std::string_view page);
    double WeighPage(std::string_view page);

    // Also waits until the cloud has answered for every URL.
    anti_phishing_facade::Verdict JudgeMail(const Mail& mail);

    // A mail of only a sender and this text, which asks the cloud nothing. The first appends bait until the
    // mail is detected, and the second throws unless it is.
    std::string BaitedMail(std::string text);
    void JudgeMailText(std::string_view text);
    anti_phishing_facade::Verdict JudgeUrl(const char* url);

private:
    using PageSession = uxa::objptr_t<anti_phishing_facade::IHttpSession>;
    using MailSession = uxa::objptr_t<anti_phishing_facade::IMailSession>;

    PageSession OpenPage(const anti_phishing_facade::HttpRequestInfo* request);
    MailSession OpenMail();

    host::LocalHost m_host;
    uxa::objptr_t<anti_phishing_facade::IHttpSessionFactory> m_pages;
    uxa::objptr_t<anti_phishing_facade::IMailSessionFactory> m_mails;
    uxa::objptr_t<anti_phishing_facade::IPlainUrlAnalyzerFactory> m_urls;
};

} // namespace bench
