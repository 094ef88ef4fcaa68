// A charset name on the first line, and a mail text. The name means the same for a mail and for a page, the
// converted text is valid UTF-8, and the size of the reads changes neither statistics nor verdict.

#include "anti_phishing_facade/sessions/charset.h"
#include "anti_phishing_facade/sessions/utf8_stream.h"
#include "ap/html/mail_html_analyzer.h"
#include "charsets.h"
#include "databases.h"
#include "fuzzer.h"
#include "options.h"
#include "support/memory_file_system.h"
#include "verdicts.h"

#include <unicode/ustring.h>

#include <optional>

namespace fuzz {
namespace {

using namespace anti_phishing_facade;

template <class Conversion>
std::optional<std::string> UnlessRefused(const Conversion& convert)
try {
    return convert();
} catch (const std::runtime_error&) {
    return std::nullopt;
}

bool IsValidUtf8(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(nullptr, 0, nullptr, text.data(), static_cast<std::int32_t>(text.size()), &status);
    return status != U_INVALID_CHAR_FOUND;
}

// Empty when the mail is refused.
std::optional<std::string> InUtf8(const std::string& charset, std::string_view bytes)
{
    if (charset.empty() || IsUtf8Charset(charset) || bytes.empty())
        return std::string(bytes);

    auto mail = UnlessRefused([&] {
        const ByteBuffer text = ConvertToUtf8(uxa::ByteRange::Of(bytes), charset.c_str());
        return std::string(text.begin(), text.end());
    });
    auto page = UnlessRefused([&] { return ConvertPage(charset, Whole(bytes)); });

    // Only a mail is refused when it converts to nothing, and only a mail loses a zero at its end.
    if (page && page->empty())
        page.reset();
    else if (page && page->ends_with('\0'))
        page->pop_back();
    Expect(mail == page, "a mail and a page convert alike");
    Expect(!mail || IsValidUtf8(*mail), "converted text is valid UTF-8");
    return mail;
}

ap::MailHtmlAnalyzer Analyze(test::MemoryFile part)
{
    return ap::MailHtmlAnalyzer::Analyze(Starter().mail, part);
}

} // namespace

void TestInput(std::string_view input)
{
    const auto options = TakeOptions<MailOptions>(input);
    // The name reaches the module as a C string.
    const std::string_view name = TakeLine(input);
    const auto text = InUtf8(std::string(name.substr(0, name.find('\0'))), input);
    if (!text)
        return;

    test::MemoryFile shortReads(*text, options.readSize + 1);
    const ap::MailHtmlAnalyzer expected = Analyze(test::MemoryFile(*text));
    const ap::MailHtmlAnalyzer actual = Analyze(shortReads);
    Expect(actual.MailPageStats() == expected.MailPageStats(), "short reads change no page statistics");
    Expect(actual.MailLexemeStats() == expected.MailLexemeStats(), "short reads change no lexeme statistics");

    // The last line doubles as a URL of the mail.
    const std::string_view url = input.substr(input.rfind('\n') + 1);
    const auto textFirst = Starter().factory->CreateMailChecker(options.confidence % kConfidences);
    textFirst->AddContent(text->data(), text->size());
    textFirst->AddUrl(url);
    const auto urlFirst = Starter().factory->CreateMailChecker(options.confidence % kConfidences);
    urlFirst->AddUrl(url);
    urlFirst->AddContent(shortReads);
    Expect(VerdictOf(*textFirst) == VerdictOf(*urlFirst), "order and short reads change no verdict");
}

} // namespace fuzz
