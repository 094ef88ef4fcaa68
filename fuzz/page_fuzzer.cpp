// A page. Where it is cut changes neither its conversion to UTF-8 nor its statistics, log lines or verdict.

#include "ap/html/html_stats_collector.h"
#include "charsets.h"
#include "databases.h"
#include "fuzzer.h"
#include "options.h"
#include "support/captured_log.h"
#include "verdicts.h"

namespace fuzz {
namespace {

// An unknown site, an imitation, an address, and two kinds that are not analysed.
constexpr const char* kPageUrls[] = {"https://site.test/", "http://quillmoorbank.example.x1y2z3.test/",
                                     "http://203.0.113.7/", "http://10.0.0.1/",
                                     "https://quillmoorbank.example/"};

// ICU itself reads this one differently when an escape sequence is cut.
constexpr std::string_view kCutSensitiveCharset = "x11-compound-text";

// A page that is judged twice, as a caller may ask for a verdict before the end.
class Reading
{
public:
    Reading(const char* url, std::uint32_t confidence)
        : m_collector(Starter().web, url), m_checker(Starter().factory->CreateWebChecker(url, confidence))
    {}

    struct Outcome
    {
        ap::PageStats page;
        lex::LexemeStats lexemes;
        Verdict verdict;
        std::vector<std::string> log;
    };

    Outcome Read(const Chunks& chunks)
    {
        for (const auto& chunk : chunks)
            m_checker->AddContent(chunk.data(), chunk.size());
        const Verdict verdict = VerdictOf(*m_checker);

        test::CapturedLog log;
        for (const auto& chunk : chunks)
            m_collector.parseHtml(View(chunk));
        m_collector.FlushParser();
        return {m_collector.Stats(), m_collector.LexemeStats(), verdict, log.Take()};
    }

private:
    ap::HtmlStatsCollector m_collector;
    std::shared_ptr<ap::easy2::WebCheckerI> m_checker;
};

std::string InUtf8(std::string_view page, const PageOptions& options)
{
    if (options.converted % 2 == 0)
        return std::string(page);
    const std::string& charset = Charsets()[options.charset % Charsets().size()];
    std::string text = ConvertPage(charset, Whole(page));
    Expect(ConvertPage(charset, Cut(page, options.cuts)) == text || charset == kCutSensitiveCharset,
           "cuts change no converted text");
    return text;
}

} // namespace

void TestInput(std::string_view input)
{
    const auto options = TakeOptions<PageOptions>(input);
    const std::string text = InUtf8(input, options);
    const std::string_view page = text;
    const std::size_t early = page.size() - std::min<std::size_t>(options.earlyVerdict, page.size());

    const char* url = kPageUrls[options.url % std::size(kPageUrls)];
    Reading uncut(url, options.confidence % kConfidences);
    Reading cut(url, options.confidence % kConfidences);
    for (const std::string_view part : {page.substr(0, early), page.substr(early)}) {
        const Reading::Outcome expected = uncut.Read(Whole(part));
        const Reading::Outcome actual = cut.Read(Cut(part, options.cuts));
        Expect(actual.page == expected.page, "cuts change no page statistics");
        Expect(actual.lexemes == expected.lexemes, "cuts change no lexeme statistics");
        Expect(actual.verdict == expected.verdict, "cuts change no verdict");
        Expect(actual.log == expected.log, "cuts change no log line");
    }
}

} // namespace fuzz
