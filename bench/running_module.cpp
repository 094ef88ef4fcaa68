/*
 * Runs whole sessions against the loaded module, each from its creation to a verdict. The
 * constructor starts the module and takes three factories from it; the Open functions create
 * sessions, the Judge functions fill them and ask for the verdict, and a failed call throws
 * through Check. Baited and BaitedMail prepare input that ends in a detection, which JudgePage and
 * JudgeMailText then demand of a new session.
 */
#include "bench/running_module.h"

#include "bench/chunks.h"
#include "uxa/rtl/checked_result.h"

#include <unistd.h>

#include <iostream>

namespace bench {
namespace {

using namespace anti_phishing_facade;

constexpr std::uint32_t kProtectionLevel = 2;
constexpr const char* kPageUrl = "https://www.site.test/news/2024/05/an-article.html";
constexpr const char* kFilterList = "phishing parcel-fees.test\ntrusted intranet.example\n";
constexpr const char* kCloudList = "phishing prize-draw.test\n";

void Check(uxa::result_t result)
{
    uxa::Require(uxa::Succeeded(result), "a call of the module failed");
}

void Append(IHttpSession& session, std::string_view bytes)
{
    ForEachChunk(bytes, [&](std::string_view chunk) {
        const auto range = uxa::ByteRange::Of(chunk);
        Check(session.AppendHtml(&range));
    });
}

template <class Session>
Verdict VerdictOf(Session& session)
{
    Verdict verdict;
    Check(session.GetVerdict(&verdict));
    return verdict;
}

// The comparison is with one exact verdict: a clean page throws, and so does one detected from
// another source, such as the cloud. The verdict is asked only after the end of the data.
void RequireDetection(IHttpSession& session, std::string_view page)
{
    Append(session, page);
    Check(session.EndOfData());
    uxa::Require(VerdictOf(session) == Verdict(DetectSource::Heuristic),
                 "a page was not analysed to its end");
}

} // namespace

RunningModule::RunningModule(const std::filesystem::path& database)
    : m_host(host::UrlList(kFilterList), host::UrlList(kCloudList))
{
    // Set before Load and Start, so that their trace lines reach stderr too.
    m_host.Hooks().trace = [](uxa::trace_level_t, std::string_view line) { std::cerr << line << '\n'; };
    m_host.Load(BAITWATCH_MODULE);
    Check(m_host.Start(database));
    // The factories are declared after m_host and so are released before it is destroyed.
    m_pages = m_host.Task().GetProxy<IHttpSessionFactory>();
    m_mails = uxa::QueryInterface<IMailSessionFactory>(m_pages.get());
    m_urls = uxa::QueryInterface<IPlainUrlAnalyzerFactory>(m_pages.get());
    uxa::Require(m_pages && m_mails && m_urls, "the module gave no proxy");
}

std::string RunningModule::Baited(std::string page)
{
    // Far more than any prose takes to outweigh.
    const std::size_t sizeLimit = 2 * page.size() + 100 * kBait.size();
    // One session stays open for the search, and the page gets the same bait as the session, so
    // both hold the same bytes when it is detected. A page that is detected at once comes back
    // unchanged. With the 16 bytes of kBait, a page of 10,000 bytes has a limit of 21,600, which
    // is reached after 725 baits.
    const PageSession session = OpenPage(nullptr);
    Append(*session, page);
    while (!VerdictOf(*session).detected) {
        uxa::Require(page.size() < sizeLimit, "no bait gets a page detected");
        Append(*session, kBait);
        page += kBait;
    }
    return page;
}

void RunningModule::JudgePage(std::string_view page)
{
    RequireDetection(*OpenPage(nullptr), page);
}

double RunningModule::WeighPage(std::string_view page)
{
    HttpRequestInfo request;
    request.pid = getpid();
    RequireDetection(*OpenPage(&request), page);
    const host::CloudStatistics statistics = m_host.Cloud().TakeStatistics();
    uxa::Require(statistics.pages.size() == 1, "a detection sent no statistics");
    return statistics.pages.front().weight;
}

Verdict RunningModule::JudgeMail(const Mail& mail)
{
    const MailSession session = OpenMail();
    Check(session->SetObjectOrigin(mail.sender.c_str()));
    for (const std::string& url : mail.urls)
        Check(session->AddUrl(url.c_str()));
    for (const std::string& text : mail.texts)
        Check(session->AddText(nullptr, m_host.CreateStream(text).get()));
    for (const std::string& image : mail.images)
        Check(session->AddImage(m_host.CreateStream(image).get()));
    // Taken before the wait, so the result is what the session said at this point, whatever the
    // cloud still answers.
    const Verdict verdict = VerdictOf(*session);
    m_host.Cloud().WaitUntilIdle();
    return verdict;
}

Verdict RunningModule::JudgeUrl(const char* url)
{
    uxa::objptr_t<IPlainUrlAnalyzer> analyzer;
    Check(m_urls->CreateAnalyzer(nullptr, AnalysisMode::Both, analyzer.put()));
    Verdict verdict;
    Check(analyzer->GetVerdict(url, &verdict));
    return verdict;
}

std::string RunningModule::BaitedMail(std::string text)
{
    const std::size_t sizeLimit = 2 * text.size() + 100 * kBait.size();
    const MailSession session = OpenMail();
    Check(session->SetObjectOrigin(kSender));
    Check(session->AddText(nullptr, m_host.CreateStream(text).get()));
    // The session gets each bait as a text of its own, but the returned string is one text with
    // the bait at its end. JudgeMailText passes it as that single text and checks the verdict
    // anew.
    while (!VerdictOf(*session).detected) {
        uxa::Require(text.size() < sizeLimit, "no bait gets a mail detected");
        Check(session->AddText(nullptr, m_host.CreateStream(kBait).get()));
        text += kBait;
    }
    return text;
}

void RunningModule::JudgeMailText(std::string_view text)
{
    const MailSession session = OpenMail();
    Check(session->SetObjectOrigin(kSender));
    Check(session->AddText(nullptr, m_host.CreateStream(text).get()));
    uxa::Require(VerdictOf(*session) == Verdict(DetectSource::Heuristic),
                 "a mail was not analysed to its end");
}

RunningModule::MailSession RunningModule::OpenMail()
{
    MailSession session;
    Check(m_mails->CreateMailAnalysisSession(kProtectionLevel, nullptr, AnalysisMode::Both, session.put()));
    return session;
}

RunningModule::PageSession RunningModule::OpenPage(const HttpRequestInfo* request)
{
    PageSession session;
    Check(m_pages->CreateSession(kPageUrl, kProtectionLevel, request, AnalysisMode::Both, session.put()));
    return session;
}

} // namespace bench
