// A URL on the first line, and one file to put into the sample database. A database is either refused without
// a trace in the settings, or judges pages, mails and URLs alike however they are cut.

#include "chunks.h"
#include "databases.h"
#include "fuzzer.h"
#include "options.h"
#include "packing/container_writer.h"
#include "packing/dictionary_encoder.h"
#include "support/sample_database.h"
#include "verdicts.h"

#include <boost/variant/get.hpp>

#include <optional>
#include <stdexcept>

namespace fuzz {
namespace {

using namespace ap::easy2;

// A dictionary is given as text, in which a mutation means something. Bytes that are no text stand as they
// are.
std::string AsStored(const std::string& name, std::string_view content)
try {
    return name.ends_with("lex_db_w") ? packing::EncodeDictionary(content) : std::string(content);
} catch (const std::invalid_argument&) {
    return std::string(content);
}

std::string ContainerWith(std::size_t position, std::string_view content)
{
    static const auto kSample = [] {
        std::vector<packing::ContainerFile> files;
        for (const auto& [name, text] : test::SampleDatabase().files)
            files.push_back({name, AsStored(name, text)});
        return files;
    }();
    auto files = kSample;
    packing::ContainerFile& file = files[position % files.size()];
    file.bytes = AsStored(file.name, content);
    return packing::PackContainer(files);
}

// Empty for a database that is refused. Any other exception would mean that a count or a length was believed.
std::shared_ptr<const CheckFactoryI> Load(const std::string& container, FactoryFlags part)
try {
    return MakeSimpleCheckFactory(OpenContainer(container), part);
} catch (const std::runtime_error&) {
    return nullptr;
} catch (const boost::bad_get&) {
    return nullptr;
}

// Empty where rules and a network do not fit each other, which shows only when they are asked.
std::optional<Verdict> Judge(BaseChecker& checker, std::uint32_t confidence)
try {
    return VerdictOf(checker);
} catch (const std::runtime_error&) {
    Expect(confidence == kConfidenceNeural, "only a network fails to judge");
    return std::nullopt;
}

std::optional<Verdict> JudgePage(const CheckFactoryI& factory, std::uint32_t confidence, const Chunks& page)
{
    const auto checker = factory.CreateWebChecker(test::kPhishingPage.url, confidence);
    for (const auto& chunk : page)
        checker->AddContent(chunk.data(), chunk.size());
    return Judge(*checker, confidence);
}

void JudgeMail(const CheckFactoryI& factory, std::uint32_t confidence, std::string_view url,
               std::string_view text)
{
    const auto checker = factory.CreateMailChecker(confidence);
    for (const std::string_view part : {test::kPhishingMail.html, test::kPhishingMail.plain, text})
        checker->AddContent(part.data(), part.size());
    checker->AddUrl(test::kPhishingMail.url);
    checker->AddUrl(url);
    Judge(*checker, confidence);
}

} // namespace

void TestInput(std::string_view input)
{
    const auto options = TakeOptions<DatabaseOptions>(input);
    const std::string url(TakeLine(input));

    constexpr std::int64_t kEarlierStamp = -7;
    ap::Settings earlier;
    earlier.dbStamp = kEarlierStamp;
    ap::PublishSettings(earlier);
    const FactoryFlags part = options.mail % 2 != 0 ? kMailPart : kWebPart;
    const auto factory = Load(ContainerWith(options.file, input), part);
    if (!factory)
        return Expect(ap::CurrentSettings().dbStamp == kEarlierStamp,
                      "a refused database changes no setting");

    // The file itself is the text in which its words and phrases are sure to occur.
    constexpr std::size_t kMaxText = 512;
    const std::string text = url + ' ' + std::string(input.substr(0, kMaxText));
    const std::uint32_t confidence = options.confidence % kConfidences;
    if (part == kMailPart)
        return JudgeMail(*factory, confidence, url, text);

    const std::string page =
        std::string(test::kPhishingPage.html) + "<a href='" + url + "'>" + url + "</a>" + text;
    Expect(JudgePage(*factory, confidence, Cut(page, options.cuts)) ==
               JudgePage(*factory, confidence, Whole(page)),
           "cuts change no verdict");
}

} // namespace fuzz
