#include "baitwatch/judge.h"

#include "anti_phishing_facade/charset_name.h"
#include "baitwatch/signals.h"
#include "common/files.h"
#include "host/utf8.h"
#include "uxa/rtl/result_text.h"

#include <unicode/ucnv.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace tools {
namespace {

using namespace anti_phishing_facade;

[[noreturn]] void Fail(std::string_view action, std::string_view thing, std::string_view cause)
{
    throw std::runtime_error("cannot " + std::string(action) + ' ' + std::string(thing) + ": " +
                             std::string(cause));
}

host::UrlList ReadList(const std::string& path)
{
    std::string text = Input::File(path).ReadRest();
    DropByteOrderMark(text);
    try {
        return host::UrlList(text);
    } catch (const std::runtime_error& error) {
        Fail("read the list", path, error.what());
    }
}

// The module looks at the charset only when there is text left to judge, and then does not name it.
void RequireKnownCharset(const std::string& charset)
{
    if (charset.empty())
        return;
    UErrorCode status = U_ZERO_ERROR;
    if (!IsPlainCharsetName(charset) ||
        !icu::LocalUConverterPointer(ucnv_open(charset.c_str(), &status)).isValid())
        throw std::runtime_error("unknown charset " + charset);
}

// A line begins with "CF" and the name of a component, each followed by a tab. Later tabs may be a path's.
std::string_view WithoutTracePrefix(std::string_view line)
{
    constexpr std::string_view kFirstPrefix = "CF\t";
    return line.starts_with(kFirstPrefix) ? line.substr(line.find('\t', kFirstPrefix.size()) + 1) : line;
}

// A session without a request record sends no statistics.
template <class Request>
Request OwnRequest()
{
    Request request;
    request.pid = getpid();
    return request;
}

} // namespace

Judge::Judge(const Options& options)
    : m_options(options), m_host{ReadList(options.filterList), ReadList(options.cloudList)}
{
    RemoveWhenInterrupted(m_host.TemporaryFolder());
    RequireKnownCharset(options.charset);
    m_host.Hooks().traceLevel = std::max(options.traceLevel, uxa::kTraceError);
    m_host.Hooks().trace = [this](uxa::trace_level_t level, std::string_view line) { OnTrace(level, line); };
    // Otherwise the source of a mail's verdict would depend on which thread is faster.
    m_host.Cloud().SetManner(host::CloudService::Manner::Early);

    m_host.Load(options.module);
    Check(m_host.Start(options.database), "start", options.module);
    m_pages = m_host.Task().GetProxy<IHttpSessionFactory>();
    m_mails = uxa::QueryInterface<IMailSessionFactory>(m_pages.get());
    const auto analyzers = uxa::QueryInterface<IPlainUrlAnalyzerFactory>(m_pages.get());
    Check(m_mails && analyzers ? uxa::kOk : uxa::kNotFound, "reach", options.module);

    // The module reads its database at the first request.
    const auto request = OwnRequest<PlainUrlRequestInfo>();
    Check(analyzers->CreateAnalyzer(&request, options.mode, m_urls.put()), "load the database",
          options.database);
}

Finding Judge::Examine(const std::string& subject)
{
    // An object that failed half-way may have left a record behind.
    m_host.Cloud().TakeStatistics();
    TakeFailureLine();

    if (m_options.command == Command::Page)
        return WithStatistics(JudgePage(subject));
    return WithStatistics(m_options.command == Command::Mail ? JudgeMail() : JudgeUrl(subject));
}

Verdict Judge::JudgePage(const std::string& path)
{
    const auto check = [&](uxa::result_t result) { Check(result, "judge", path); };
    Input input = Input::FileOrStandardInput(path);
    Verdict verdict;

    // A page session reads only the cloud's cache, which a browser fills by asking about the URL first.
    if (m_options.mode != AnalysisMode::Heuristic)
        check(m_urls->GetVerdict(m_options.pageUrl.c_str(), &verdict));

    auto request = OwnRequest<HttpRequestInfo>();
    request.charset.assign(m_options.charset);
    uxa::objptr_t<IHttpSession> session;
    check(m_pages->CreateSession(m_options.pageUrl.c_str(), m_options.level, &request, m_options.mode,
                                 session.put()));

    const auto buffer = std::make_unique_for_overwrite<char[]>(m_options.chunkSize);
    while (const std::size_t count = input.Read({buffer.get(), m_options.chunkSize})) {
        const auto chunk = uxa::ByteRange::Of({buffer.get(), count});
        check(session->AppendHtml(&chunk));
    }
    check(session->EndOfData());
    check(session->GetVerdict(&verdict));
    return verdict;
}

Verdict Judge::JudgeMail()
{
    const MailPieces& mail = m_options.mail;
    const auto read = [&](const std::string& path) {
        return m_host.CreateStream(Input::FileOrStandardInput(path).ReadRest());
    };

    const auto request = OwnRequest<MailRequestInfo>();
    uxa::objptr_t<IMailSession> session;
    Check(m_mails->CreateMailAnalysisSession(m_options.level, &request, m_options.mode, session.put()),
          "judge", "the mail");
    if (mail.from)
        Check(session->SetObjectOrigin(mail.from->c_str()), "judge the sender", *mail.from);
    for (const std::string& url : mail.urls)
        Check(session->AddUrl(url.c_str()), "judge the URL", url);
    for (const std::string& path : mail.textFiles)
        Check(session->AddText(m_options.charset.c_str(), read(path).get()), "judge", path);
    for (const std::string& path : mail.imageFiles) {
        // libpng prints warnings that the module cannot intercept.
        const SilencedLibraries silenced;
        Check(session->AddImage(read(path).get()), "judge", path);
    }

    Verdict verdict;
    Check(session->GetVerdict(&verdict), "judge", "the mail");
    return verdict;
}

Verdict Judge::JudgeUrl(const std::string& url)
{
    // The module would judge only what comes before it.
    if (const std::size_t zero = url.find('\0'); zero != std::string::npos)
        Fail("judge the URL", url.substr(0, zero), "a zero byte follows");
    Verdict verdict;
    Check(m_urls->GetVerdict(url.c_str(), &verdict), "judge the URL", url);
    return verdict;
}

Finding Judge::WithStatistics(Verdict verdict)
{
    // A mail's record may be sent from the cloud's thread.
    m_host.Cloud().WaitUntilIdle();
    const host::CloudStatistics statistics = m_host.Cloud().TakeStatistics();
    const auto from = [&](const auto& record) {
        return Finding{verdict, record.weight, std::string(record.target.view())};
    };
    if (!statistics.pages.empty())
        return from(statistics.pages.front());
    if (!statistics.mails.empty())
        return from(statistics.mails.front());
    return {verdict, std::nullopt, {}};
}

void Judge::OnTrace(uxa::trace_level_t level, std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (level <= m_options.traceLevel)
        PrintTrace(line);
    const std::scoped_lock lock(m_failureMutex);
    if (level <= uxa::kTraceError && m_failureLine.empty())
        m_failureLine = line;
}

std::string Judge::TakeFailureLine()
{
    const std::scoped_lock lock(m_failureMutex);
    return std::exchange(m_failureLine, {});
}

void Judge::Check(uxa::result_t result, std::string_view action, std::string_view thing)
{
    if (uxa::Succeeded(result))
        return;
    const std::string line = TakeFailureLine();
    if (line.empty())
        Fail(action, thing, host::ToUtf8(uxa::ResultCodeText(result)));
    Fail(action, thing, WithoutTracePrefix(line));
}

} // namespace tools
