/*
 * Feeds markup to HtmlParser in pieces of several sizes and compares the events it reports,
 * written as one string, with literal expectations. ExpectEvents sends a case through Events,
 * which builds a fresh EventDump and parser, feeds the pieces and flushes, so a case passes when
 * the cuts between pieces leave no trace in the events. The expectations fix how malformed tags
 * are read as much as how correct ones are. Later tests cover flushing, size limits, refused null
 * handlers and Unquote.
 */
#include "ap/error.h"
#include "ap/html/html_parser.h"
#include "ap/html/twin_html_handler.h"
#include "ap/html/wide_text.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

#include <string>

namespace ap {
namespace {

using namespace std::literals;

// Writes the events as "open(name key:value)", "close(name)" and "[text]".
struct EventDump : HtmlParser_ParserImpl::Handler
{
    void open(std::u16string_view name, Attributes attributes) override
    {
        // The colon is written even for an attribute without a value, so "<br />" shows as
        // "open(br :)": one attribute whose name and value are both empty.
        events += "open(" + WideToUtf8(name);
        for (const Attribute& attribute : attributes)
            events += " " + WideToUtf8(attribute.name) + ":" + WideToUtf8(attribute.value);
        events += ")";
    }
    void close(std::u16string_view name) override { events += "close(" + WideToUtf8(name) + ")"; }
    void text(std::u16string_view chars) override { events += "[" + WideToUtf8(chars) + "]"; }

    std::string events;
};

std::string Events(std::u16string_view markup, std::size_t pieceSize)
{
    EventDump dump;
    HtmlParser parser(&dump);
    // pieceSize must not be 0, or the loop would not advance. The last piece may be shorter, since
    // substr stops at the end of the markup.
    for (std::size_t at = 0; at < markup.size(); at += pieceSize)
        parser.Feed(markup.substr(at, pieceSize));
    parser.Flush();
    return dump.events;
}

std::u16string Wide(std::string_view ascii)
{
    // Widens byte by byte without decoding, so it is right for ASCII alone; a UTF-8 sequence would
    // become several characters.
    return {ascii.begin(), ascii.end()};
}

void ExpectEvents(std::initializer_list<std::pair<std::string, std::string>> cases)
{
    for (const auto& [markup, events] : cases) {
        // Pieces of 1 cut inside each token, while 100'000 exceeds the longest case, about 30,000
        // characters, and so feeds it whole.
        for (const std::size_t pieceSize : {1, 2, 7, 1000, 100'000})
            EXPECT_EQ(Events(Wide(markup), pieceSize), events) << markup << " in pieces of " << pieceSize;
    }
}

TEST(HtmlParser, ReadsTagsAndComments)
{
    // A comment is read as a tag that ends at the first ">", so " b -->" comes out as text. A
    // slash directly before ">" closes the tag, but in "<a/ >" it belongs to the name. A quote
    // left open hides the ">", and the tag is then not reported even after the flush.
    ExpectEvents({
        {"a<P>b</P x=y>c", "[a]open(P)[b]close(P)[c]"},
        {"<br/><br /></b/>", "open(br)close(br)open(br :)close(br)close(b)"},
        {"<></>< a><a/ >", "open()close()open( a:)open(a/)"},
        {"<<a>>", "open(<a)[>]"},
        {"<!-- a > b -->", "open(!--)[ b -->]"},
        {"<!--><!- a>", "open(!--)open(!- a:)"},
        {"a<b c='>", "[a]"},
    });
}

TEST(HtmlParser, ReadsAttributes)
{
    // Values keep their quotes. A blank before "=" ends the name, so "b = c" gives b without a
    // value and then a nameless attribute with the value c, while "d= e" gives d:e. A second "="
    // starts the value again: x?y=z leaves z.
    ExpectEvents({
        {"<a\tb=\"1 > '2'\"\nc='\"'\v\fD\re=f>", R"(open(a b:"1 > '2'" c:'"' D: e:f))"},
        {"<a b = c d= e f=>", "open(a b: :c d:e f:)"},
        {"<a href=x?y=z>", "open(a href:z)"},
        {"<img src=a/><img src='a/'><img src='a'/>",
         "open(img src:a)close(img)open(img src:'a/')open(img src:'a')close(img)"},
        {R"(<a t=ab"cd>)", "open(a t:cd)"},
        {R"(<a t="x"y="z" u="v"">)", R"(open(a t:"z" u:))"},
        {"<a t=ab'c d'e>", "open(a t:ab'c d'e)"},
        {R"(<a t="x\"y\\" u=\v>)", R"(open(a t:"x"y\" u:\v))"},
        {"<a b=><c d>", "open(a b:)open(c d:)"},
    });
}

TEST(HtmlParser, SkipsScriptAndStyleBodies)
{
    ExpectEvents({
        {R"(<SCRIPT>x="</script>'\"";y='</a>';</SCRIPT>z)", "open(SCRIPT)close(SCRIPT)[z]"},
        {"<style a>1<2/3<</b c>more", "open(style a:)close(style)[more]"},
        {"<script/>a<scripts>b", "open(script)close(script)[a]open(scripts)[b]"},
        {"<script>/*/ </a> \" **/ </a>b", "open(script)close(script)[b]"},
        {"<script>/**//</a>\n*</a>*/</a>b", "open(script)close(script)[b]"},
        {"<script>// it's </scr\n</a>b", "open(script)close(script)[b]"},
        {"<script>// x <</SCRIPT>y</p>b", "open(script)close(script)[b]"},
        {"<script>'</script>", "open(script)"},
    });
}

TEST(HtmlParser, CutsLongTextAndNamesButNotValues)
{
    const auto letters = [](std::size_t count) { return std::string(count, 'x'); };
    const std::string run = "[" + letters(1024) + "]";
    // Text is handed on in runs of 1024, so 3000 letters give 1024 + 1024 + 952. A name keeps its
    // first 1024 letters and loses the rest, but a value of 30,000 stays whole.
    ExpectEvents({
        {"<p>" + letters(3000) + "</p>", "open(p)" + run + run + "[" + letters(952) + "]close(p)"},
        {letters(1024) + "<p>", run + "open(p)"},
        {"<" + letters(1500) + " a=b>", "open(" + letters(1024) + " a:b)"},
        {"<" + letters(1500) + "/>", "open(" + letters(1024) + ")"},
        {"<a b=c d='" + letters(30'000) + "' e>", "open(a b:c d:'" + letters(30'000) + "' e:)"},
    });
}

TEST(HtmlParser, TakesNoWideCharacterForMarkup)
{
    // The low or the high byte of each is "<", ">", a blank or a quote.
    const std::u16string wide = u"\u013C\u3C00\uFF3E\u0120\u8022\u013C\u3C00\uFF3E\u0120\u8022";
    const std::string narrow = WideToUtf8(wide + wide);
    EXPECT_EQ(Events(wide + wide + u"<a " + wide + wide + u">", 100),
              "[" + narrow + "]open(a " + narrow + ":)");
}

TEST(HtmlParser, HoldsTextBackUntilFlushed)
{
    EventDump dump;
    HtmlParser parser(&dump);
    parser.Feed(u"ab");
    parser.Feed(u'c');
    EXPECT_EQ(dump.events, "");

    // The first flush releases "abc", and the "<" after it releases "d". The second flush falls
    // inside the tag "<b " and must neither report it early nor lose it.
    for (const std::u16string_view more : {u"d<b ", u"e>"}) {
        parser.Flush();
        parser.Feed(more);
    }
    EXPECT_EQ(dump.events, "[abc][d]open(b e:)");
}

TEST(HtmlParser, DropsAttributesBeyondItsLimitsAndReadsOn)
{
    std::string many;
    std::string kept;
    for (std::size_t i = 0; i < AttributeCollector::kMaxAttributes; ++i) {
        many += " k=v";
        kept += " k:v";
    }
    // The attribute past the limit is dropped but still parsed, so the ">" inside its quotes does
    // not end the tag, and the next tag starts with an empty list.
    EXPECT_EQ(Events(Wide("<a" + many + " late='>' x=y/><b c=d>"), 1000),
              "open(a" + kept + ")close(a)open(b c:d)");

    const std::string huge(AttributeCollector::kMaxCharacters, 'x');
    const std::string events = Events(Wide("<a k='" + huge + "\\'>'/><b c=d>"), 1000);
    // The name and the opening quote count towards the limit: 1 + 1 + (kMaxCharacters - 2) letters
    // fill it. EXPECT_TRUE keeps a failure from printing both huge strings.
    EXPECT_TRUE(events == "open(a k:'" + huge.substr(2) + ")close(a)open(b c:d)");
}

TEST(HtmlParser, RefusesNullHandlers)
{
    using Twin = TwinHtmlHandler<EventDump, EventDump>;
    EventDump dump;
    EXPECT_EQ(test::Thrown<Error>([] { return HtmlParser(nullptr); }), "HtmlParser(): null handler");
    EXPECT_EQ(test::Thrown<Error>([&] { return Twin(nullptr, &dump); }),
              "TwinHtmlHandler: first handler is invalid");
    EXPECT_EQ(test::Thrown<Error>([&] { return Twin(&dump, nullptr); }),
              "TwinHtmlHandler: second handler is invalid");
}

TEST(Attributes, UnquoteNeedsAMatchingPair)
{
    EXPECT_EQ(Unquote(u"\"x\""), u"x"sv);
    EXPECT_EQ(Unquote(u"''"), u""sv);
    // A lone quote has no partner, "'x\"" mixes two kinds, and the equal ends of "xax" are not
    // quotes.
    for (const std::u16string_view unchanged : {u"", u"'", u"'x\"", u"xax"})
        EXPECT_EQ(Unquote(unchanged), unchanged);
}

} // namespace
} // namespace ap
