/*
 * Checks the way from bytes to the text that a reader sees. Utf8Decoder turns bytes into UTF-16;
 * HtmlStripHandler stands between HtmlParser and a TextHandlerI and hands on text, decoded
 * references and block ends; WideToUtf8 turns UTF-16 back into bytes for comparisons and messages.
 * Decoder and strip handler get their input in pieces of several sizes, and the result must not
 * depend on them. Named references are tried from a table, and then thousands of near misses must
 * come through unchanged.
 */
#include "ap/ascii.h"
#include "ap/error.h"
#include "ap/html/html_strip_handler.h"
#include "ap/html/utf8_decoder.h"
#include "ap/html/wide_text.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
        // In the longest case 5001 cuts between the two bytes of the accented letter, which stands
        // at offset 5000. The pieces of 1 to 3 bytes cut the shorter sequences.
        for (const std::size_t pieceSize : {1, 2, 3, 7, 8, 5001, 100'000}) {
            SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 20)) + " by " + std::to_string(pieceSize));
            std::u16string out;
            const auto sink = [&](std::u16string_view chars) { out += chars; };
            // The decoder carries unfinished bytes from one call to the next, so each round needs
            // a new one.
            Utf8Decoder decoder;
            for (std::size_t at = 0; at < bytes.size(); at += pieceSize)
                decoder.Decode(bytes.substr(at, pieceSize), sink);
            // Compared before draining and emptied by the exchange, so the second check sees just
            // what Drain adds.
            EXPECT_EQ(std::exchange(out, {}), decoded);
            decoder.Drain(sink);
            EXPECT_EQ(out, drained);
        }
    }
}

TEST(WideToUtf8, ConvertsEverythingButSurrogates)
{
    // The codes stand at the edges of the one, two and three byte forms: 0x7F, then 0x80 to 0x7FF,
    // then 0x800 and up.
    EXPECT_EQ(WideToUtf8(u"\x7F\u0080\u07FF\u0800\uFFFF"), "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF");
    // One surrogate empties the whole result, so the "a" before it is lost too. Text that may
    // contain surrogates must therefore be compared in UTF-16.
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
            // The handlers are linked by plain pointers, so the sink is declared first and
            // outlives the strip handler and the parser.
            HtmlStripHandler strip(&dump);
            HtmlParser parser(&strip);
            for (std::size_t at = 0; at < markup.size(); at += pieceSize) {
                parser.Feed(markup.substr(at, pieceSize));
                // Flushing after each piece hands text on in the smallest chunks. At size 1 a
                // reference such as "&lt;" arrives as four calls, and the strip handler has to
                // join them itself.
                parser.Flush();
            }
            EXPECT_EQ(dump.text, text) << WideToUtf8(markup) << " in pieces of " << pieceSize;
        }
    }
}

TEST(HtmlStripHandler, PassesOnWhatAReaderSees)
{
    // Inline tags leave no mark, in either case of letters. Others end a block both when they open
    // and when they close, so <br/> gives two marks, and an unknown name counts as a block as
    // well. Script and style bodies vanish. From an image the first alt is taken with its quotes,
    // and from a meta tag the content, provided that its name is description.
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
    // The result of a decoded reference is not read again, so "&amp;amp;" gives "&amp;". Numbers
    // are cut to 16 bits: 65601 is 65536 + 65 and gives "A". Nine digits are accepted and ten are
    // not; 32 and 233 stay as written. An inline tag may split a reference but a block end breaks
    // it, so "&am<p>p;" stays text. A name of eleven letters is given up, and the "&lt;" behind it
    // is decoded. The open "&lt" at the end is held back.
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

// Each reference as a page writes it, to the character that it stands for.
constexpr std::pair<std::u16string_view, char16_t> kNamedReferences[] = {
    {u"Agrave", 192},  {u"Aacute", 193},   {u"Acirc", 194},  {u"Atilde", 195}, {u"Auml", 196},
    {u"Aring", 197},   {u"AElig", 198},    {u"Ccedil", 199}, {u"Egrave", 200}, {u"Eacute", 201},
    {u"Ecirc", 202},   {u"Euml", 203},     {u"Igrave", 204}, {u"Iacute", 205}, {u"Icirc", 206},
    {u"Iuml", 207},    {u"ETH", 208},      {u"Ntilde", 209}, {u"Ograve", 210}, {u"Oacute", 211},
    {u"Ocirc", 212},   {u"Otilde", 213},   {u"Ouml", 214},   {u"Oslash", 216}, {u"Ugrave", 217},
    {u"Uacute", 218},  {u"Ucirc", 219},    {u"Uuml", 220},   {u"Yacute", 221}, {u"THORN", 222},
    {u"szlig", 223},   {u"agrave", 224},   {u"aacute", 225}, {u"acirc", 226},  {u"atilde", 227},
    {u"auml", 228},    {u"aring", 229},    {u"aelig", 230},  {u"ccedil", 231}, {u"egrave", 232},
    {u"eacute", 233},  {u"ecirc", 234},    {u"euml", 235},   {u"igrave", 236}, {u"iacute", 237},
    {u"icirc", 238},   {u"iuml", 239},     {u"eth", 240},    {u"ntilde", 241}, {u"ograve", 242},
    {u"oacute", 243},  {u"ocirc", 244},    {u"otilde", 245}, {u"ouml", 246},   {u"oslash", 248},
    {u"ugrave", 249},  {u"uacute", 250},   {u"ucirc", 251},  {u"uuml", 252},   {u"yacute", 253},
    {u"thorn", 254},   {u"yuml", 255},     {u"Alpha", 913},  {u"Beta", 914},   {u"Gamma", 915},
    {u"Delta", 916},   {u"Epsilon", 917},  {u"Zeta", 918},   {u"Eta", 919},    {u"Theta", 920},
    {u"Iota", 921},    {u"Kappa", 922},    {u"Lambda", 923}, {u"Mu", 924},     {u"Nu", 925},
    {u"Xi", 926},      {u"Omicron", 927},  {u"Pi", 928},     {u"Rho", 929},    {u"Sigma", 931},
    {u"Tau", 932},     {u"Upsilon", 933},  {u"Phi", 934},    {u"Chi", 935},    {u"Psi", 936},
    {u"Omega", 937},   {u"alpha", 945},    {u"beta", 946},   {u"gamma", 947},  {u"delta", 948},
    {u"epsilon", 949}, {u"zeta", 950},     {u"eta", 951},    {u"theta", 952},  {u"iota", 953},
    {u"kappa", 954},   {u"lambda", 955},   {u"mu", 956},     {u"nu", 957},     {u"xi", 958},
    {u"omicron", 959}, {u"pi", 960},       {u"rho", 961},    {u"sigmaf", 962}, {u"sigma", 963},
    {u"tau", 964},     {u"upsilon", 965},  {u"phi", 966},    {u"chi", 967},    {u"psi", 968},
    {u"omega", 969},   {u"thetasym", 977}, {u"upsih", 978},  {u"piv", 982},    {u"OElig", 338},
    {u"oelig", 339},   {u"Scaron", 352},   {u"scaron", 353}, {u"Yuml", 376},   {u"fnof", 402},
    {u"amp", 38},      {u"lt", 60},        {u"gt", 62},
};

// The text with its block ends as "|", in UTF-16 so that every code shows as it is.
std::u16string Extracted(std::u16string_view markup)
{
    struct : TextHandlerI
    {
        void addText(std::u16string_view chars) override { text += chars; }
        void endBlock() override { text += u'|'; }

        std::u16string text;
    } dump;
    HtmlStripHandler strip(&dump);
    HtmlParser parser(&strip);
    parser.Feed(markup);
    // Without the flush the text after the last reference would stay in the parser.
    parser.Flush();
    return dump.text;
}

TEST(HtmlStripHandler, DecodesEveryNamedLetterAndNoNearMiss)
{
    // A row lost from the table would just go untested, so its size is pinned first, and a wrong
    // size stops the test.
    ASSERT_EQ(std::size(kNamedReferences), 123u);
    // Compares with regard to case. The filter is needed because a change to one name can produce
    // another: beta without its first letter is eta, sigma with an f is sigmaf, and Alpha in lower
    // case is alpha.
    const auto known = [](std::u16string_view name) {
        return std::ranges::find(kNamedReferences, name, &std::pair<std::u16string_view, char16_t>::first) !=
               std::end(kNamedReferences);
    };
    // The symbols, spaces and punctuation among the named references, none of which is part of a word.
    std::vector<std::u16string> nearMisses = {
        u"nbsp",   u"iexcl",  u"cent",   u"pound",  u"curren", u"yen",    u"brvbar", u"sect",   u"uml",
        u"copy",   u"ordf",   u"laquo",  u"not",    u"shy",    u"reg",    u"macr",   u"deg",    u"plusmn",
        u"sup2",   u"sup3",   u"acute",  u"micro",  u"para",   u"middot", u"cedil",  u"sup1",   u"ordm",
        u"raquo",  u"frac14", u"frac12", u"frac34", u"iquest", u"times",  u"divide", u"bull",   u"hellip",
        u"prime",  u"Prime",  u"oline",  u"frasl",  u"weierp", u"image",  u"real",   u"trade",  u"alefsym",
        u"larr",   u"uarr",   u"rarr",   u"darr",   u"harr",   u"crarr",  u"lArr",   u"uArr",   u"rArr",
        u"dArr",   u"hArr",   u"forall", u"part",   u"exist",  u"empty",  u"nabla",  u"isin",   u"notin",
        u"ni",     u"prod",   u"sum",    u"minus",  u"lowast", u"radic",  u"prop",   u"infin",  u"ang",
        u"and",    u"or",     u"cap",    u"cup",    u"int",    u"there4", u"sim",    u"cong",   u"asymp",
        u"ne",     u"equiv",  u"le",     u"ge",     u"sub",    u"sup",    u"nsub",   u"sube",   u"supe",
        u"oplus",  u"otimes", u"perp",   u"sdot",   u"lceil",  u"rceil",  u"lfloor", u"rfloor", u"lang",
        u"rang",   u"loz",    u"spades", u"clubs",  u"hearts", u"diams",  u"quot",   u"circ",   u"tilde",
        u"ensp",   u"emsp",   u"thinsp", u"zwnj",   u"zwj",    u"lrm",    u"rlm",    u"ndash",  u"mdash",
        u"lsquo",  u"rsquo",  u"sbquo",  u"ldquo",  u"rdquo",  u"bdquo",  u"dagger", u"Dagger", u"permil",
        u"lsaquo", u"rsaquo", u"euro",   u"apos"};
    for (const auto& [written, code] : kNamedReferences) {
        const std::u16string name(written);
        // The letters on both sides show that decoding neither eats its neighbours nor ends a
        // block.
        EXPECT_EQ(Extracted(u"a&"s + name + u";b"), u"a"s + code + u"b") << WideToUtf8(name);

        // Names in the wrong case must not match, as ALPHA does not. The conversion is done for
        // ASCII alone, which covers the names in the table.
        std::u16string upper(name), lower(name);
        for (char16_t& ch : upper)
            ch = ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - u'a' + u'A') : ch;
        for (char16_t& ch : lower)
            ch = ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
        // The shortest names have two letters, so cutting one still leaves a name to try: lt gives
        // t and l.
        std::vector<std::u16string> variants = {upper, lower, name.substr(1),
                                                name.substr(0, name.size() - 1)};
        // The range from A to z also holds six punctuation marks, which IsAsciiLetter leaves out;
        // 52 longer names remain for each entry.
        for (char16_t letter = u'A'; letter <= u'z'; ++letter) {
            if (IsAsciiLetter(letter))
                variants.push_back(name + letter);
        }
        for (std::u16string& variant : variants) {
            // The variants are moved from here, which is fine because the list is built anew for
            // the next name.
            if (!variant.empty() && !known(variant))
                nearMisses.push_back(std::move(variant));
        }
    }
    for (const std::u16string& name : nearMisses) {
        // An unknown reference must come back to the letter, with its ampersand and its semicolon.
        const std::u16string written = u"a&" + name + u";b";
        EXPECT_EQ(Extracted(written), written) << WideToUtf8(name);
    }
}

TEST(HtmlStripHandler, RefusesANullSink)
{
    EXPECT_EQ(test::Thrown<Error>([] { return HtmlStripHandler(nullptr); }),
              "HtmlSplitHandler: Invalid TextHandlerI ptr");
}

} // namespace
} // namespace ap
