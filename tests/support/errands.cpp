/*
 * Runs whole requests against the module, for a page, a mail or a plain address, and holds a table
 * of such requests with the verdict expected of each. Caller gets a factory from the proxy, makes
 * a session, feeds it and asks for the verdict, noting the first failure on the way. The rows of
 * the table share the cloud's cache, so their first run has to keep the order. The rest serves
 * tests that change the database: it sends the updater's message, and makes two databases that can
 * be told apart by one page each.
 */
#include "support/errands.h"

#include "packing/squeezed_writer.h"
#include "support/picture.h"
#include "velmar/records/updates.h"

#include <unistd.h>

namespace test {
namespace {

using namespace anti_phishing_facade;
using uxa::objptr_t;
using uxa::QueryInterface;

// Whether the call succeeded.
template <class Call>
bool Step(Outcome& outcome, Call call) noexcept
{
    // Only the first failure is stored, as later ones are often its consequences. If CreateSession
    // succeeds and both AppendHtml and GetVerdict fail, the outcome holds the result of
    // AppendHtml.
    const uxa::result_t result = call();
    if (uxa::Failed(result) && uxa::Succeeded(outcome.failure))
        outcome.failure = result;
    return uxa::Succeeded(result);
}

// With a process id the module sends statistics.
template <class Request>
Request OwnRequest()
{
    Request request;
    request.hostIp = "2001:db8:85a3::8a2e:370:7334";
    request.pid = getpid();
    return request;
}

const std::string kImage = Picture(24, 24).Fill(4, 4, 12, 9).Png();

constexpr Verdict kClean;
constexpr Verdict kByFilter(DetectSource::Deterministic);
constexpr Verdict kByEngine(DetectSource::Heuristic);
constexpr Verdict kByCloud(DetectSource::Cloud);
constexpr const char* kFilterUrl = HostedModule::kFilterPhishingUrl;
constexpr const char* kCloudUrl = HostedModule::kCloudPhishingUrl;
constexpr const char* kUnknownUrl = HostedModule::kUnknownUrl;

// The row "URL, cloud" stands before the rows that name the cache, which ask about the same
// address and count on its answer being kept. A new row that needs a cached answer belongs after
// the one that fetches it.
constexpr Errand kErrands[] = {
    {"URL, filter", kByFilter, [](const Caller& caller) { return caller.Url(kFilterUrl); }},
    {"URL, cloud", kByCloud, [](const Caller& caller) { return caller.Url(kCloudUrl); }},
    {"URL, cache", kByCloud, [](const Caller& caller) { return caller.Url(kCloudUrl, ClientType::Web); }},
    {"URL, clean", kClean, [](const Caller& caller) { return caller.Url(kUnknownUrl, ClientType::Web); }},
    {"page, filter", kByFilter, [](const Caller& caller) { return caller.Page(kFilterUrl, "<p>"); }},
    {"page, cache", kByCloud, [](const Caller& caller) { return caller.Page(kCloudUrl, "<p>"); }},
    {"page, engine", kByEngine,
     [](const Caller& caller) { return caller.Page(kPhishingPage.url, kPhishingPage.html, "windows-1251"); }},
    {"page, clean", kClean,
     [](const Caller& caller) { return caller.Page(kHarmlessPage.url, kHarmlessPage.html); }},
    {"mail, filter", kByFilter, [](const Caller& caller) { return caller.Mail(kHarmlessMail, kFilterUrl); }},
    {"mail, cloud", kByCloud, [](const Caller& caller) { return caller.Mail(kHarmlessMail, kCloudUrl); }},
    {"mail, engine", kByEngine,
     [](const Caller& caller) { return caller.Mail(kPhishingMail, kPhishingMail.url); }},
    {"mail, clean", kClean,
     [](const Caller& caller) { return caller.Mail(kHarmlessMail, kHarmlessMail.url); }},
};

} // namespace

Outcome Caller::Page(const char* url, std::string_view html, const char* charset) const
{
    auto request = OwnRequest<HttpRequestInfo>();
    request.charset = charset;
    Outcome outcome;
    objptr_t<IHttpSession> page;
    // Without a session there is nothing to call, so this failure alone ends the request early.
    // The later steps run whatever came before them.
    if (!Step(outcome, [&] {
            return QueryInterface<IHttpSessionFactory>(m_proxy)->CreateSession(
                url, m_level, &request, AnalysisMode::Both, page.put());
        }))
        return outcome;

    // Feeds the page in pieces of m_chunkSize bytes, the last one shorter: 10 bytes in chunks of 4
    // go as 4, 4 and 2. An empty page appends nothing, and a chunk size of 0 would never finish.
    // The cuts fall anywhere, also within a tag or a character.
    for (std::size_t done = 0; done < html.size(); done += m_chunkSize) {
        const auto chunk = uxa::ByteRange::Of(html.substr(done, m_chunkSize));
        Step(outcome, [&] { return page->AppendHtml(&chunk); });
    }
    Step(outcome, [&] { return page->EndOfData(); });
    Step(outcome, [&] { return page->GetVerdict(&outcome.verdict); });
    uxa::string_t contextUrl;
    // The details are asked for only after a detection. If GetVerdict failed, the verdict may
    // still be the default one, and this step is then skipped.
    if (outcome.verdict.detected)
        Step(outcome, [&] { return page->GetVerdictInfo(&contextUrl); });
    return outcome;
}

Outcome Caller::Mail(const SampleMail& sample, const char* url) const
{
    const auto request = OwnRequest<MailRequestInfo>();
    // The streams are made outside Step, so an exception from making them reaches the caller. They
    // are declared before the session and therefore outlive this function's reference to it.
    const auto html = m_host.CreateStream(sample.html);
    const auto plain = m_host.CreateStream(sample.plain);
    const auto image = m_host.CreateStream(kImage);
    Outcome outcome;
    objptr_t<IMailSession> mail;
    if (!Step(outcome, [&] {
            return QueryInterface<IMailSessionFactory>(m_proxy)->CreateMailAnalysisSession(
                m_level, &request, AnalysisMode::Both, mail.put());
        }))
        return outcome;

    Step(outcome, [&] { return mail->SetObjectOrigin("news@some-unknown-sender.invalid"); });
    Step(outcome, [&] { return mail->AddText("latin1", html.get()); });
    Step(outcome, [&] { return mail->AddText(nullptr, plain.get()); });
    Step(outcome, [&] { return mail->AddImage(image.get()); });
    Step(outcome, [&] { return mail->AddUrl(url); });
    Step(outcome, [&] { return mail->GetVerdict(&outcome.verdict); });
    return outcome;
}

Outcome Caller::Url(const char* url, ClientType client) const
{
    auto request = OwnRequest<PlainUrlRequestInfo>();
    request.client = client;
    Outcome outcome;
    objptr_t<IPlainUrlAnalyzer> analyzer;
    uxa::string_t contextUrl;
    // The verdict is asked for only if the analyzer was made; otherwise the outcome keeps the
    // default verdict beside the failure.
    if (Step(outcome, [&] {
            return QueryInterface<IPlainUrlAnalyzerFactory>(m_proxy)->CreateAnalyzer(
                &request, AnalysisMode::Both, analyzer.put());
        }))
        Step(outcome, [&] { return analyzer->GetVerdictEx(url, &outcome.verdict, &contextUrl); });
    return outcome;
}

std::span<const Errand> Errands()
{
    return kErrands;
}

uxa::result_t AnnounceDatabase(HostedModule& module)
{
    using namespace velmar;
    cUpdatedFileList list;
    list.component.Assign(cUpdatedFileList::kBaitwatchComponent);
    // The list carries the file's name without its folder.
    list.files.Append({HostWideString(module.databasePath.filename().u16string()), FileStatus::Modified});
    // The noexcept lambda covers the sending alone: an exception out of Send ends the program,
    // while one from building the list above still passes to the caller.
    return
        [&]() noexcept { return module.host.Task().Send(kUpdaterClass, pm_COMPONENT_PREINSTALLED, list); }();
}

std::array<std::string, 2> Editions()
{
    // Each edition is the sample database with one more line in one file, so the two differ in a
    // single word and agree on whatever does not contain it.
    const auto knowing = [](const char* word) {
        SampleDatabase database;
        database.files.at("wlex_db_w") += word;
        return packing::SqueezeDatabase(database.Pack());
    };
    return {knowing("first 99 26\n"), knowing("second 99 26\n")};
}

Outcome JudgePageOfEdition(const Caller& caller, bool second)
{
    // The page repeats the word that only one edition has, three times, under an address that the
    // table expects to be clean. The verdict thus depends on which edition is in use.
    return caller.Page(kUnknownUrl, second ? "<input type=password> second second second"
                                           : "<input type=password> first first first");
}

} // namespace test
