// Writes the first inputs of every target, from the project's data and the tests' fixtures.
// usage: make-seeds DATA_FOLDER OUTPUT_FOLDER

#include "anti_phishing_facade/squeezed_format.h"
#include "charsets.h"
#include "common/files.h"
#include "options.h"
#include "packing/container_writer.h"
#include "packing/squeezed_writer.h"
#include "png_chunks.h"
#include "support/picture.h"
#include "support/sample_database.h"
#include "verdicts.h"

#include <filesystem>
#include <iostream>
#include <random>

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The seeds of one target.
class Seeds
{
public:
    explicit Seeds(fs::path folder) : m_folder(std::move(folder)) { fs::create_directories(m_folder); }

    void Add(std::string_view input) { tools::WriteFile(m_folder / std::to_string(++m_count), input); }

    template <class Options>
    void Add(std::string_view input, const Options& options)
    {
        Add(std::string(input).append(reinterpret_cast<const char*>(&options), sizeof options));
    }

private:
    fs::path m_folder;
    int m_count = 0;
};

std::string Read(const fs::path& path)
{
    return tools::Input::File(path).ReadRest();
}

constexpr const char* kOwnUrl = "https://www.quillmoorbank.example/images/logo.png";
constexpr const char* kImitatingUrl = "http://quillmoorbank.example.account-check.test/signin";

// The elements and constructs that the example pages lack.
constexpr std::string_view kMarkup =
    "<link rel=stylesheet href='https://quillmoorbank.example/a.css'><style>p{}</style><!-- a -->"
    "<script src=\"https://quillmoorbank.example/a.js\">if (a < b) c = '</p>'; // d\n/* e */</script>"
    "<iframe src=http://203.0.113.7/></iframe><area href=#top><br/>&amp;&#80;&#x61;&nbsp;\xC3\xA9\xE8\xA1\xA8"
    "<a href=http://site.test/>quillmoorbank.example</a><a href=https://www.paypal.com/donate><b>x</b></a>";

void AddPages(Seeds seeds, const fs::path& examples)
{
    std::uint8_t variant = 0;
    for (const std::string& page : {Read(examples / "phishing-page.html"),
                                    Read(examples / "harmless-page.html"), std::string(kMarkup)}) {
        for (std::uint8_t confidence = 0; confidence < kConfidences; ++confidence, ++variant)
            seeds.Add(page, PageOptions{confidence, variant, confidence, confidence, variant, 0});
    }

    // Beyond the tokenizer's limits, which mutations would take long to grow to.
    seeds.Add('<' + std::string(1100, 'a') + " b>c", PageOptions{});
    std::string attributes;
    for (int count = 0; count < 4100; ++count)
        attributes += "a ";
    seeds.Add("<a " + attributes + "href=#>", PageOptions{});
}

void AddMails(Seeds seeds, const fs::path& examples)
{
    for (std::uint8_t confidence = 0; confidence < kConfidences; ++confidence) {
        seeds.Add("utf-8\n" + Read(examples / "phishing-mail.txt") + kImitatingUrl,
                  MailOptions{confidence, 0});
        seeds.Add("\n" + Read(examples / "harmless-mail.txt") + kOwnUrl, MailOptions{confidence, 6});
        seeds.Add("latin1\n" + Read(examples / "phishing-page.html"), MailOptions{confidence, 20});
    }
    for (const std::string& charset : Charsets())
        seeds.Add(charset + "\n<p>\xA4\xA2\x1B$BI=\x1B(B\x0E!!\x0F+AGE-~{!!~}", MailOptions{});
}

void AddUrls(Seeds seeds)
{
    for (const char* url :
         {"https://www.bank.co.uk/logo.png", "http://my-bank.com.check.test/in?next=%2Fbook.com#top",
          "ftp://user:word@0x0A.0.017.1:21/bankbank-co", "http://[2001:db8::1]:8080/ban.com",
          "http://203.0.113.7/comb", "www.a1b2c3.d4.e5.bunk.com"})
        seeds.Add(url);
}

// A blank draft of 8 x 8 pixels.
std::string PngDraft(char colorType, char depth, int channels, bool interlaced)
{
    // The columns and rows of each pass.
    using Passes = std::vector<std::pair<int, int>>;
    std::size_t size = 0;
    for (const auto& [columns, rows] :
         interlaced ? Passes{{1, 1}, {1, 1}, {2, 1}, {2, 2}, {4, 2}, {4, 4}, {8, 4}} : Passes{{8, 8}})
        size += rows * (1 + (columns * channels * depth + 7) / 8);
    return std::string(kPngSignature) +
           PngChunk("IHDR", BigEndian(8) + BigEndian(8) +
                                std::string{depth, colorType, 0, 0, static_cast<char>(interlaced)}) +
           PngChunk("PLTE", "\0\0\0\xFF\xFF\xFF"s) + PngChunk("tRNS", "\0"s) +
           PngChunk(kRawPixelsChunk, std::string(size, '\0')) + PngChunk("IEND", "");
}

void AddImages(Seeds seeds)
{
    test::Picture picture(24, 16);
    picture.Fill(2, 2, 6, 5).Fill(10, 3, 5, 6, 0xC02020);
    for (const bool interlaced : {false, true}) {
        if (interlaced)
            picture.Interlace();
        for (const std::string& file :
             {picture.Png(), picture.Gif(), picture.Jpeg(), PngDraft(0, 1, 1, interlaced),
              PngDraft(0, 16, 1, interlaced), PngDraft(2, 8, 3, interlaced), PngDraft(3, 2, 1, interlaced),
              PngDraft(3, 8, 1, interlaced), PngDraft(4, 8, 2, interlaced), PngDraft(6, 16, 4, interlaced)})
            seeds.Add(file, ImageOptions{});
    }
}

// Any bytes are shapes.
void AddDrawings(Seeds seeds)
{
    std::minstd_rand random;
    for (const std::size_t size : {12, 60, 300}) {
        std::string shapes(size, '\0');
        for (char& byte : shapes)
            byte = static_cast<char>(random());
        seeds.Add(shapes, OutlineOptions{40, 30, 0});
        seeds.Add(shapes, OutlineOptions{150, 90, 1});
    }
}

void AddSqueezedFiles(Seeds seeds)
{
    for (const std::string& records : {packing::SqueezedRecord("a", "abab") + packing::SqueezedRecord("", ""),
                                       packing::SqueezedRecord("bwd.dat", test::SampleDatabase().Pack())}) {
        const std::string file = packing::SqueezeRecords(records);
        seeds.Add(file, SqueezedOptions{SqueezedOptions::kFile});
        seeds.Add(file.substr(sizeof(anti_phishing_facade::squeezed::SqueezedFileHeader)),
                  SqueezedOptions{SqueezedOptions::kBody});
        seeds.Add(records, SqueezedOptions{SqueezedOptions::kRecords});
    }
}

void AddContainers(Seeds seeds)
{
    seeds.Add(packing::PackContainer({}));
    seeds.Add(packing::PackContainer({{"a", "first"}, {"a", "second"}, {"empty", ""}, {"", "nameless"}}));
    seeds.Add(test::SampleDatabase().Pack());
}

void AddNetworks(Seeds seeds)
{
    seeds.Add("1 0 1 5.5 1 1e3\n2\n3 3 0 1 2 3 0 1 2 3 0 1 2\n2 4 0 1 2 3 4 0 -1 2 3\n2 3 0 1 2 3 0 1 -2\n");
    seeds.Add("1 1 2 1 2 1 0\n1\n1 4 0 1 2 3\n1 3 0 1 0\n");
}

void AddDatabaseFiles(Seeds seeds, const fs::path& starter)
{
    const std::string sampleUrl = "http://parcelpost.test/share\n";
    std::uint8_t file = 0;
    for (const auto& [name, content] : test::SampleDatabase().files) {
        for (const bool mail : {false, true}) {
            for (std::uint8_t confidence = 0; confidence < kConfidences; ++confidence)
                seeds.Add(sampleUrl + content, DatabaseOptions{file, mail, confidence, file});
            seeds.Add(kImitatingUrl + "\n"s + Read(starter / name), DatabaseOptions{file, mail, file, file});
        }
        ++file;
    }
}

} // namespace
} // namespace fuzz

int main(int argc, char** argv)
try {
    using namespace fuzz;
    if (argc != 3)
        throw std::runtime_error("usage: make-seeds DATA_FOLDER OUTPUT_FOLDER");
    const fs::path data = argv[1];
    const fs::path output = argv[2];
    AddPages(Seeds(output / "page"), data / "examples");
    AddMails(Seeds(output / "mail"), data / "examples");
    AddUrls(Seeds(output / "url"));
    AddImages(Seeds(output / "image"));
    AddDrawings(Seeds(output / "outline"));
    AddSqueezedFiles(Seeds(output / "squeezed"));
    AddContainers(Seeds(output / "container"));
    AddDatabaseFiles(Seeds(output / "database"), data / "database");
    AddNetworks(Seeds(output / "network"));
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
}
