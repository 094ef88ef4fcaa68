/*
 * Checks the statistics drawn from pages and mail parts against small databases that MakeContext
 * loads from memory. Collect runs a page through HtmlStatsCollector, flushes the parser and lets
 * Describe write the fields that are not empty as one line; ExpectStats does so once with the page
 * whole and once byte by byte. Other tests pass strings to the collector to read its word
 * statistics and its log, merge and flatten PageStats directly, or run MailHtmlAnalyzer over mail
 * parts.
 */
#include "ap/cfg/settings.h"
#include "ap/db/org_db.h"
#include "ap/db/share_links.h"
#include "ap/html/html_stats_collector.h"
#include "ap/html/mail_html_analyzer.h"
#include "ap/html/page_stats_handler.h"
#include "ap/lex/load_words_db.h"
#include "packing/dictionary_encoder.h"
#include "support/captured_log.h"
#include "support/memory_file_system.h"

#include <gtest/gtest.h>

namespace ap {
namespace {

CheckerContext MakeContext()
{
    // The expectations below rest on these ids: examplebank is organisation 1, exampleshop 2,
    // exampleads 3 and examplenone 0. The words bank and shop carry the values 1 and 2. Changing
    // an entry here changes the results of many tests.
    test::MemoryFileSystem files{
        {"tlds_v5", "test\ninvalid\n"},
        {"pats_v5", "examplebank:1:test\nexampleshop:2:test\nexampleads:3:test\nexamplenone:0:test\n"},
        {"orgs_db.txt", "1 0 Bank\n\n3 6 Ads\n\n"},
        {"share_links.txt", "exampleshop.test /share  1.2.3.4 /share"},
        {"wlex_db_w", packing::EncodeDictionary("verify 40 0\naccount 70 0\nbank 10 1\nshop 10 2")},
    };
    // The memory file system is destroyed on return, so nothing handed back may still read from
    // it.
    return {std::make_shared<UrlAnalyzer>(MakeUrlAnalyzerDB(files, DefaultSettings())), openOrgDB(files),
            std::make_shared<lex::WordsDB>(lex::LoadWordsDB(files, lex::Dictionary::Web)),
            openShareLinks(files)};
}

// The fields that are not empty, as "map{id:count}" and "counter=value".
std::string Describe(const PageStats& stats)
{
    std::string text;
    const auto map = [&](const std::string& name, const OrgCounts& counts) {
        for (const auto& [id, count] : counts)
            text += " " + name + "{" + std::to_string(id) + ":" + std::to_string(count) + "}";
    };
    const auto counter = [&](const std::string& name, std::uint32_t value) {
        text += value != 0 ? " " + name + "=" + std::to_string(value) : "";
    };
    // The order of these calls fixes the order in the expected strings: the maps come before the
    // counters.
    map("links", stats.a_href_orgs);
    map("mismatch", stats.a_text_mismatch);
    map("images", stats.img_orgs);
    map("forms", stats.forms_orgs);
    map("refs", stats.refs_orgs);
    map("frames", stats.frames_orgs);
    counter("self", stats.a_href_self);
    counter("phish", stats.a_href_phish);
    counter("garbage", stats.a_href_garbage);
    counter("ips", stats.a_href_ips);
    counter("imageIps", stats.img_src_ips);
    counter("remote", stats.forms_remote);
    counter("visible", stats.input_visible);
    counter("password", stats.input_password);
    counter("title", stats.orgs_in_title);
    counter("scripts", stats.scripts_blocks);
    // Each entry begins with a blank, and the first one is cut off here. On an empty text erase(0,
    // 1) does nothing, so empty statistics give "".
    return text.erase(0, 1);
}

std::string Collect(const std::string& page, std::size_t pieceSize = 100'000)
{
    // The address has a user name and a port, yet a form that posts to plain own.invalid must
    // still count as local.
    HtmlStatsCollector collector(MakeContext(), "http://user@own.invalid:81/page");
    test::MemoryFile file(page, pieceSize);
    collector.parseHtml(file);
    // The parser holds back text until a tag or a flush, so the statistics must be read after this
    // call.
    collector.FlushParser();
    return Describe(collector.Stats());
}

void ExpectStats(std::initializer_list<std::pair<std::string, std::string>> cases)
{
    for (const auto& [page, stats] : cases) {
        EXPECT_EQ(Collect(page), stats) << page;
        EXPECT_EQ(Collect(page, 1), stats) << page << " byte by byte";
    }
}

TEST(HtmlStatsCollector, RatesAnchorLinks)
{
    // The scheme may be in capitals, but without one a link is not rated. A known name inside a
    // longer host, as in examplebank.test.evil.invalid, counts as phish. Links to organisations 3
    // and 0 leave no count, nor does the share link of exampleshop, though the share link on a
    // bare address still counts under ips.
    ExpectStats({
        {"<a href=http://examplebank.test><A HREF='HTTPS://examplebank.test/\u00E9'>", "links{1:2}"},
        {"<area href=ftp://exampleshop.test><a href=ftps://exampleshop.test>", "links{2:2}"},
        {"<a href=//examplebank.test><a href=examplebank.test><a src=http://examplebank.test>", ""},
        {"<a href='#top'><area href=#><a href=x#y>", "self=2"},
        {"<a href=http://examplebank.test.evil.invalid>", "phish=1"},
        {"<a href=http://a1b2.invalid>", "garbage=1"},
        {"<a href=http://exampleads.test><a href=http://examplenone.test>", ""},
        {"<a href='http://exampleshop.test/share?u=1'><a href=http://1.2.3.4/share>", "ips=1"},
    });
}

TEST(HtmlStatsCollector, RatesResourcesFormsAndInputs)
{
    // The shortcut icon of a link counts as an image and its stylesheet as a reference, whichever
    // of rel and href comes first; rel=icon alone counts as neither. Script and style blocks
    // without a source both add to scripts, hence 2. The own host is compared with regard to case,
    // so OWN.invalid is remote. An input without a type, or with an empty one, is visible.
    ExpectStats({
        {"<img src=http://examplebank.test><embed src=http://examplebank.test>"
         "<object src=http://1.2.3.4><img src=relative>",
         "images{1:2} imageIps=1"},
        {"<link href=http://examplebank.test REL='Shortcut Icon'><link rel=StyleSheet "
         "href=http://exampleshop.test>"
         "<link rel=icon href=http://examplebank.test><link rel=stylesheet><link "
         "href=http://examplebank.test>",
         "images{1:1} refs{2:1}"},
        {"<script src=http://examplebank.test></script><script></script><style></style>",
         "refs{1:1} scripts=2"},
        {"<iframe src=http://examplebank.test><frame src=http://examplebank.test>", "frames{1:2}"},
        {"<form action=http://examplebank.test><form action=http://exampleads.test>", "forms{1:1}"},
        {"<form action=http://own.invalid/a><form action=/a><form>", ""},
        {"<form action=http://other.invalid><form action=http://OWN.invalid>", "remote=2"},
        {"<input><input type=radio><input type><input type='PASSWORD'>", "visible=4 password=1"},
        {"<input type=hidden><input type=Checkbox><input type=\"submit\">", ""},
    });
}

TEST(HtmlStatsCollector, ComparesAnchorTextsWithTheirLinks)
{
    // The tag in the middle must not split the host, and the blanks around it must not hide it.
    const std::string text = "\n examplebank<b>.test</b> </a>";
    // The host has to begin the anchor text, so "see examplebank.test" is no mismatch. A link to a
    // known organisation excuses the text even if it names another one: exampleshop in the link,
    // examplebank in the text. That link still holds for a later <a> without href or with a
    // relative one, while <a href=#> ends its effect.
    ExpectStats({
        {"<a href=http://other.invalid>" + text, "mismatch{1:1}"},
        {"<A>exampleads.test/x y</A>", "mismatch{3:1}"},
        {"<a>see examplebank.test</a>examplebank.test</a>", ""},
        {"<a href=http://exampleshop.test>" + text + "<a href=relative>" + text, "links{2:1}"},
        {"<a href=http://exampleads.test></a><area href=#><a>" + text, "self=1"},
        {"<a href=http://exampleads.test></a><a href=#>" + text, "mismatch{1:1} self=1"},
    });
}

TEST(HtmlStatsCollector, KeepsOnlyTheStartOfAnEndlessAnchorText)
{
    const std::string host = "examplebank.test";
    // The blanks are counted so that the host ends exactly at the limit. One character more kept
    // would give examplebank.testw and no match. The second anchor shows that the store starts
    // afresh.
    const std::string full = std::string(PageStatsHandler::kMaxAnchorText - host.size(), ' ') + host;
    EXPECT_EQ(Collect("<a>" + full + "would spoil the host</a><a>exampleshop.test</a>"),
              "mismatch{1:1} mismatch{2:1}");
}

TEST(HtmlStatsCollector, CountsTheOrganisationsNamedUpToTheEndOfTheTitle)
{
    // Distinct organisations are counted, so bank named twice adds 1 and shop makes it 2. Text
    // before a title counts too, and so does a second title. The tag name is matched in lower
    // case, so TITLE gives nothing.
    ExpectStats({
        {"<title>Bank, bank and shop</title>", "title=2"},
        {"<title>bank</title>shop", "title=1"},
        {"bank<title></title><title>shop</title>", "title=2"},
        {"<TITLE>bank</TITLE>", ""},
    });
}

TEST(HtmlStatsCollector, MatchesVisibleTextAndGoesOnAfterAFlush)
{
    HtmlStatsCollector collector(MakeContext(), "");
    // "&#86;" is V, and <b> does not end a word, so this reads as "Verify". The <p> ends it, and
    // the value of the title attribute is not text.
    collector.parseHtml("<p title=bank>&#86;er<b>ify</b><p>my acc");
    collector.FlushParser();
    EXPECT_EQ(collector.LexemeStats(), (lex::LexemeStats{2, {0, 40, 0}, {0, 1, 0}, {}, {}, {}, 0}));

    // The flush left "acc" open as an unfinished word. It joins "ount" to make account, which adds
    // the third word and the weight 70.
    collector.parseHtml("ount.");
    collector.FlushParser();
    EXPECT_EQ(collector.LexemeStats(), (lex::LexemeStats{3, {0, 40, 70}, {0, 1, 1}, {}, {}, {}, 0}));
}

TEST(HtmlStatsCollector, LogsWhatItFinds)
{
    HtmlStatsCollector collector(MakeContext(), "");
    // Created after the collector, because the word loader logs a line of its own.
    test::CapturedLog log;
    collector.parseHtml("<a><a href=http://exampleshop.test/share><area href=http://exampleads.test>"
                        "<input type='T\u00E9xt'><script src=s></script><frame src=f>"
                        "<link rel='shortcut icon' href=i><link rel=stylesheet href=c>"
                        "<form action=x><form action=http://examplebank.test><form action=http://a.invalid>");
    // The messages follow the order of the tags. The first <a> has no href and logs nothing, and
    // the shortcut icon goes on as an image, which explains the "<img src> found" after it.
    const std::vector<std::string> expected{
        "<a href> found",
        "it is share link http://exampleshop.test/share",
        "<area href> found",
        "it is banners org http://exampleads.test",
        "<input type=T\u00E9xt found",
        "<script s found",
        "<frame f found",
        "shortcut icon found",
        "<img src> found",
        "stylesheet found",
        "<form action> found",
        "non global url form",
        "<form action> found",
        "known org form found",
        "<form action> found",
        "remote form found",
    };
    EXPECT_EQ(log.Take(), expected);
}

TEST(PageStats, MergesAndFlattensToTwentyFourFeatures)
{
    const PageStats part{
        {{1, 1}, {2, 2}}, {{9, 4}}, {{1, 5}}, {{3, 6}}, {{3, 7}}, {{4, 8}}, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    PageStats stats = part;
    Merge(stats, part);

    // The 99 shows that features are appended and that earlier ones stay.
    std::vector<double> features{99};
    statsToFeatures(stats, features);
    // Merging the part with itself doubles it. Each map gives its sum and its number of
    // organisations, so the links give 2 + 4 = 6 and 2. The pair 58 and 4 covers the maps together
    // without the mismatches: 6 + 10 + 12 + 14 + 16, over the organisations 1 to 4. The ten
    // counters follow.
    EXPECT_EQ(features, (std::vector<double>{99, 6, 2, 8, 1, 10, 1,  12, 1,  14, 1,  16, 1,
                                             58, 4, 2, 4, 6, 8,  10, 12, 14, 16, 18, 20}));
}

TEST(PageStats, TheDominantOrganisationIsTheSmallestOfTheMostFrequent)
{
    // Organisations 5 and 7 tie at 3, and the smaller id wins. An empty map gives 0.
    EXPECT_EQ(DominantOrg({{1, 2}, {5, 3}, {7, 3}}), 5U);
    EXPECT_EQ(DominantOrg({}), 0U);
}

TEST(MailHtmlAnalyzer, ReadsAPartAsHtmlOrAsPlainWords)
{
    // A part is read as HTML if "<" is its first character after ASCII blanks; a no-break space is
    // not such a blank. In "Dear <input> customer" the words are Dear and input, because nothing
    // ends customer. After the stray \xC3 the decoder still holds the six characters "go on.", so
    // both words count only if it is drained at the end.
    const struct
    {
        std::string part;
        std::uint32_t words;
        std::string page;
    } cases[] = {
        {"", 0, ""},
        {" \t\r\n\v\f", 0, ""},
        {"\n  <html><input>Dear <form action=http://own.invalid>", 1, "remote=1 visible=1"},
        {"Dear <input> customer", 2, ""},
        {"\u00A0<input>", 2, ""},
        {"\xC3go on.", 2, ""},
        {"<p>\xC3go on.", 2, ""},
    };
    const CheckerContext context = MakeContext();
    for (const auto& [part, words, page] : cases) {
        for (const std::size_t pieceSize : {1, 1000}) {
            test::MemoryFile file(part, pieceSize);
            const auto analyzer = MailHtmlAnalyzer::Analyze(context, file);
            EXPECT_EQ(analyzer.MailLexemeStats().words, words) << part;
            EXPECT_EQ(Describe(analyzer.MailPageStats()), page) << part;
        }
    }
}

TEST(MailHtmlAnalyzer, CountsTheTextAfterTheLastTag)
{
    // The parser holds this text back, since no tag follows it, so the four words count only if
    // the analyzer flushes it.
    test::MemoryFile file("<p>Verify your account now.");
    EXPECT_EQ(MailHtmlAnalyzer::Analyze(MakeContext(), file).MailLexemeStats(),
              (lex::LexemeStats{4, {0, 40, 70}, {0, 1, 1}, {}, {}, {}, 0}));
}

} // namespace
} // namespace ap
