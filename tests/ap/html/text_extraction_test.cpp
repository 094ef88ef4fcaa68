#include "ap/error.h"
#include "ap/html/html_strip_handler.h"
#include "ap/html/utf8_decoder.h"
#include "ap/html/wide_text.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

#include <string>

namespace ap {
namespace {

using namespace std::literals;

TEST(Utf8Decoder, DecodesLenientlyHoweverTheBytesAreCut)
{
    const struct
    {
        std::string bytes;
        std::u16string decoded;
        std::u16string drained;
    } cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC", u"a\u00E9\u20AC", u""},
        {"\xF0\x9F\x98\x80\xF8\x80\x80\x81\x81\xFC\x80\x80\x80\x81\x82", u"\uF600AB", u""},
        {"\xE0\x80\xBC\xED\xA0\x80\xF6\x80\x81\x83", u"<\xD800"s + u"C", u""},
        {"a\xE2\x82", u"a", u""},
        {"\xC3qrstuv", u"", u"qrstuv"},
        {"\xC3qrstuvw", u"qrstuvw", u""},
        {"\xC3qr\xFFstuv", u"qr", u"stuv"},
        {"\xC0\xBC\xC1\xBC\xF5\x80\x81\x81\xFE\x80\x80\x80\x80\x81\x81qr\xC3\xA9", u"", u"qr\u00E9"},
        {std::string(5000, 'a') + "\xC3\xA9" + std::string(5000, 'b'),
         std::u16string(5000, u'a') + u"\u00E9" + std::u16string(5000, u'b'), u""},
    };
    for (const auto& [bytes, decoded, drained] : cases) {
        for (const std::size_t pieceSize : {1, 2, 3, 7, 8, 5001, 100'000}) {
            SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 20)) + " by " + std::to_string(pieceSize));
            std::u16string out;
            const auto sink = [&](std::u16string_view chars) { out += chars; };
            Utf8Decoder decoder;
            for (std::size_t at = 0; at < bytes.size(); at += pieceSize)
                decoder.Decode(bytes.substr(at, pieceSize), sink);
            EXPECT_EQ(std::exchange(out, {}), decoded);
            decoder.Drain(sink);
            EXPECT_EQ(out, drained);
        }
    }
}

TEST(WideToUtf8, ConvertsEverythingButSurrogates)
{
    EXPECT_EQ(WideToUtf8(u"\x7F\u0080\u07FF\u0800\uFFFF"), "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF");
    EXPECT_EQ(WideToUtf8(u"a\U0001F600"), "");
}

// Writes a block end as "|".
struct TextDump : TextHandlerI
{
    void addText(std::u16string_view chars) override { text += WideToUtf8(chars); }
    void endBlock() override { text += "|"; }

    std::string text;
};

void ExpectText(std::initializer_list<std::pair<std::u16string_view, std::string>> cases)
{
    for (const auto& [markup, text] : cases) {
        for (const std::size_t pieceSize : {1, 1000}) {
            TextDump dump;
            HtmlStripHandler strip(&dump);
            HtmlParser parser(&strip);
            for (std::size_t at = 0; at < markup.size(); at += pieceSize) {
                parser.Feed(markup.substr(at, pieceSize));
                parser.Flush();
            }
            EXPECT_EQ(dump.text, text) << WideToUtf8(markup) << " in pieces of " << pieceSize;
        }
    }
}

TEST(HtmlStripHandler, PassesOnWhatAReaderSees)
{
    ExpectText({
        {u"<a>1<B>2<i>3<s>4<u>5<Span>6<font>7<sub>8</SUB></a>", "12345678"},
        {u"<div>a</div>b<sup>c<br/><blockquote><\u0161>", "|a|b|c||||"},
        {u"a<script>b</script>c<style>d</style>e", "a||c||e"},
        {u"<IMG ALT=\"Bank &amp; login\" alt=x><img title=y>", "|\"Bank & login\"||"},
        {u"<META NAME='Description' CONTENT=\"Your account\">", "|\"Your account\"|"},
        {u"<meta name=keywords content=a><meta content=b><meta name=description>", "|||"},
    });
}

TEST(HtmlStripHandler, DecodesOnlyTheReferencesItKnows)
{
    ExpectText({
        {u"&lt;b&gt;&amp;amp;", "<b>&amp;"},
        {u"&AElig;&Alpha;&alpha;&thetasym;&zeta;", "\u00C6\u0391\u03B1\u03D1\u03B6"},
        {u"&nbsp;&quot;&ALPHA;&alph;&zz;&;", "&nbsp;&quot;&ALPHA;&alph;&zz;&;"},
        {u"&#80;&#97;&#121;&#65601;&#000000066;", "PayAB"},
        {u"&#32;&#233;&#x41;&#65x;&#;&#0000000066;", "&#32;&#233;&#x41;&#65x;&#;&#0000000066;"},
        {u"AT&T rocks & rolls", "AT&T rocks & rolls"},
        {u"&x&amp;&&&lt;", "&xamp;<"},
        {u"&abcdefghijk&lt;&abcdefghij&lt;", "&abcdefghijk<&abcdefghijlt;"},
        {u"&a<b>mp;&am<p>p;&lt", "&&am|p;"},
    });
}

TEST(HtmlStripHandler, RefusesANullSink)
{
    EXPECT_EQ(test::Thrown<Error>([] { return HtmlStripHandler(nullptr); }),
              "HtmlSplitHandler: Invalid TextHandlerI ptr");
}

} // namespace
} // namespace ap
