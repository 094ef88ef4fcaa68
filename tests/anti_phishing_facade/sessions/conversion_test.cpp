/*
 * Checks the two ways in which text of a foreign charset becomes UTF-8: piece by piece for a page,
 * through PageConverter and a sink, and in one go for a mail text, through CreateUtf8IIO. Page
 * tests go through ConvertPage. Mail tests share a fixture whose source is read and whose factory
 * hands out the stream that receives the result. The fake streams record what is done to them and
 * can be told to fail, so a test sets them up before the call and looks into them after it.
 */
#include "anti_phishing_facade/sessions/page_converter.h"
#include "anti_phishing_facade/sessions/utf8_stream.h"
#include "support/allocation_peak.h"
#include "support/fake_stream.h"
#include "support/thrown.h"

namespace anti_phishing_facade {
namespace {

using namespace std::string_literals;
using test::FakeStream;

// Feeds one converter in chunks, the last of them cut short by substr. chunkSize must not be 0, or
// the loop never advances. Flush has to come last: it gives out the replacement for a character
// whose end never came, such as the lone \xCA that ends the GBK case.
std::string ConvertPage(const char* charset, std::string_view bytes, std::size_t chunkSize)
{
    std::string text;
    const auto sink = [&](const uxa::ByteRange& piece) {
        text += piece.view();
        return uxa::kOk;
    };
    PageConverter converter(charset);
    for (std::size_t done = 0; done < bytes.size(); done += chunkSize)
        converter.ConvertChunkToUtf8(uxa::ByteRange::Of(bytes.substr(done, chunkSize)), sink);
    converter.Flush(sink);
    return text;
}

TEST(PageConverter, WhereThePageIsCutMakesNoDifference)
{
    const struct
    {
        const char* charset;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"Shift_JIS", "a\x95\x5C\x8E\xA6<", "a表示<"},
        {"ISO-2022-JP", "a\x1B$BI=<(\x1B(B<", "a表示<"},
        {"UTF-16", "\xFF\xFE\x3D\xD8\x00\xDE\0\0<\0\0\0"s, "😀\0<\0"s},
        {"GBK", "\xB1\xED\xCA", "表\uFFFD"},
        {"utf8", "\xE8\xA1<\xE8\xA1\xA8\xE8", "\uFFFD<表\uFFFD"},
    };
    for (const auto& page : cases) {
        // Sizes from 1 to the whole length put a cut at each inner position: between the two bytes
        // of 表 in Shift_JIS, inside the escape sequences of ISO-2022-JP and between the surrogates
        // of the emoji.
        for (std::size_t chunkSize = 1; chunkSize <= page.bytes.size(); ++chunkSize)
            EXPECT_EQ(ConvertPage(page.charset, page.bytes, chunkSize), page.text)
                << page.charset << chunkSize;
    }
}

TEST(PageConverter, AHugeChunkComesOutWholeUnlessTheSinkFails)
{
    // In windows-1252 the byte 0x80 is the euro sign, three bytes in UTF-8, so 1,200,000 bytes
    // grow to 3,600,000.
    const std::string euros(1'200'000, '\x80');
    std::string expected;
    for (std::size_t count = euros.size(); count != 0; --count)
        expected += "€";
    EXPECT_TRUE(ConvertPage("windows-1252", euros, euros.size()) == expected);

    int calls = 0;
    // Only the first call fails. A converter that went on after it would raise calls to 2 and
    // could end with kOk.
    const auto failing = [&](const uxa::ByteRange&) { return ++calls == 1 ? uxa::kMediaError : uxa::kOk; };
    EXPECT_EQ(PageConverter("windows-1252").ConvertChunkToUtf8(uxa::ByteRange::Of(euros), failing),
              uxa::kMediaError);
    EXPECT_EQ(calls, 1);
}

TEST(Charsets, PathsAndOptionsAreUnknownNames)
{
    // ICU would accept all but the first.
    for (const char* charset : {"no-such-charset", "../latin1", "..\\latin1", "ibm-37,swaplfnl"}) {
        const std::string expected = "ConvertToUtf8: ucnv_convert(1) fail";
        EXPECT_EQ(test::Thrown([&] { ConvertPage(charset, "a", 1); }), expected) << charset;
        EXPECT_EQ(test::Thrown([&] { ConvertToUtf8(uxa::ByteRange::Of("a"), charset); }), expected)
            << charset;
    }
}

struct MailText : testing::Test
{
    struct Factory : test::Scoped<uxa::ITemporaryIoFactory>
    {
        uxa::result_t Create(uxa::IIO** created) override
        {
            *created = uxa::objptr_t<uxa::IIO>(&stream).detach();
            return uxa::kOk;
        }

        FakeStream stream;
    } factory;
    // In windows-1251 the first three bytes are При; two zeros follow, of which the conversion
    // drops one.
    FakeStream source{"\xCF\xF0\xE8\0\0"s};
};

TEST_F(MailText, IsConvertedWholeAndLosesOneTrailingZero)
{
    source.position = 2;
    EXPECT_EQ(CreateUtf8IIO(&source, &factory, "windows-1251").get(), &factory.stream);
    EXPECT_EQ(factory.stream.bytes, "При\0"s);
    EXPECT_EQ(factory.stream.position, 0u);
}

TEST_F(MailText, IsHandedOnWhenThereIsNothingToConvert)
{
    // The null factory shows that no new stream is asked for: a conversion would throw "ioFactory
    // is null".
    for (const char* charset : std::initializer_list<const char*>{nullptr, "", "UTF-8", "Utf8"})
        EXPECT_EQ(CreateUtf8IIO(&source, nullptr, charset).get(), &source);
    EXPECT_EQ(source.position, 0u);
    FakeStream empty;
    EXPECT_EQ(CreateUtf8IIO(&empty, nullptr, "windows-1251").get(), &empty);
}

TEST_F(MailText, IsReadWholeUpToSomeMebibytesAndBeyondCostsWhatTheStreamYields)
{
    constexpr std::uint32_t kWhole = 16 << 20;
    // A period of 17 does not divide a power of two, so a block at a wrong offset of that kind
    // shows up. The loop ends at 41,943,046 bytes, which leaves 8,388,614 for the third read after
    // two of 16 MiB.
    const std::string pattern = "abcdefghijklmnopq";
    std::string large;
    while (large.size() < 5 * kWhole / 2)
        large += pattern;
    const struct
    {
        std::string bytes;
        std::optional<std::uint64_t> claimedSize;
        std::vector<std::uint32_t> reads;
        std::size_t mostCost;
    } cases[] = {
        {"\xCF\xF0", {}, {2}, 256},
        {large.substr(0, kWhole), {}, {kWhole}, kWhole + kWhole / 8},
        {large,
         {},
         {kWhole, kWhole, static_cast<std::uint32_t>(large.size()) - 2 * kWhole},
         3 * large.size()},
        // A stream that claims more than it has fails at its first short read.
        {std::string(189, 'a'), 0xFFFFFFFF, {kWhole}, kWhole + kWhole / 8},
        {large, 0xFFFFFFFF, {kWhole, kWhole, 2 * kWhole}, 3 * large.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes.size()) + " bytes");
        source.bytes = c.bytes;
        source.claimedSize = c.claimedSize;
        source.reads.clear();
        const test::AllocationPeak peak;
        const std::string thrown = test::Thrown([&] {
            const ByteBuffer text = CreateBufferFrom(&source);
            EXPECT_TRUE(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()) == c.bytes);
        });
        // The measure sees the buffer, which holds at least what came.
        EXPECT_GE(peak.Bytes(), c.bytes.size());
        EXPECT_LT(peak.Bytes(), c.mostCost);
        // The claimed 4 GiB never become one request: after two reads of 16 MiB the third asks for
        // 32 MiB, as much as has come by then.
        EXPECT_EQ(source.reads, c.reads);
        EXPECT_EQ(thrown, c.claimedSize ? "CreateBufferFrom: Read returned wrong buffer size"
                                        : "(nothing was thrown)");
    }
}

TEST_F(MailText, AFailureNamesItsStepAndKeepsNoReference)
{
    const std::tuple<FakeStream*, const char*, const char*> cases[] = {
        {&source, "GetSize", "CreateBufferFrom: stream GetSize fail"},
        {&source, "Seek", "CreateBufferFrom: stream Seek fail"},
        {&source, "Read", "CreateBufferFrom: stream Read fail"},
        {&factory.stream, "SetSize", "CreateTempIo: setsize IO fail"},
        {&factory.stream, "Write", "CreateTempIo: write IO fail"},
        {&factory.stream, "Seek", "CreateTempIo: stream Seek fail"},
    };
    for (const auto& [stream, operation, text] : cases) {
        stream->failing = operation;
        EXPECT_EQ(test::Thrown([&] { CreateUtf8IIO(&source, &factory, "latin1"); }), text);
        // Without the reset the first row's GetSize failure would come up again in the next rows.
        stream->failing = {};
    }
    EXPECT_EQ(test::Thrown([&] { CreateUtf8IIO(&source, nullptr, "latin1"); }),
              "CreateTempIo: ioFactory is null");
    EXPECT_EQ(test::Thrown([&] { CreateUtf8IIO(nullptr, &factory, ""); }), "CreateUtf8IIO: stream is null");
}

} // namespace
} // namespace anti_phishing_facade
