#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// A small but complete database, and pages and mails whose weights under it are known. Link
// `sample_database`.
namespace test {

// The files by name. The two dictionaries are kept as UTF-8 and encoded when they are packed.
struct SampleDatabase
{
    static constexpr std::int64_t kStamp = 20240131;
    // What every detection below names.
    static constexpr std::string_view kTarget = "Example Bank 26";

    // Its "cfg.txt" sets the stamp and makes detections loud, and leaves every weight at its default.
    SampleDatabase();

    // Later statements win over the earlier ones.
    SampleDatabase& Configure(std::string_view statements);
    SampleDatabase& Replace(const std::string& name, std::string content);
    SampleDatabase& Drop(const std::string& name);

    // The container.
    std::string Pack() const;

    std::map<std::string, std::string> files;
};

// At protection levels 1, 2 and 3.
struct SampleWeights
{
    float simple;
    float middle;
    float neural;

    constexpr float AtLevel(std::uint32_t level) const
    {
        return level == 1 ? simple : level == 2 ? middle : neural;
    }
};

struct SamplePage
{
    const char* url;
    std::string_view html;
    SampleWeights weights;
};

struct SampleMail
{
    std::string_view html;
    std::string_view plain;
    const char* url;
    SampleWeights weights;
};

// Each network watches two signs. With both it answers 0.9, which is phishing of that weight; with neither it
// answers 0.2, which is harmless with weight 0.8. For a page they are a password input and a remote form, for
// a mail a heavily imitating URL and a phrase.

// The words weigh 10 + 20 + 35 = 65, the logo 10, the password input 19 and the link to the bank 1 + 5. The
// remote form, the link to the page itself and the factor for the imitating URL differ by level:
// (100 + 35 + 1) * 2 and (100 + 10 + 0.5) * 1.3.
inline constexpr SamplePage kPhishingPage = {"http://examplebank.test.evil.invalid/login",
                                             R"(<html><head><title>ExampleBank</title></head><body>
<img src="http://examplebank.test/logo.png"><p>Verify your password.</p>
<form action="http://collect.invalid/post"><input name="user"><input type="password"></form>
<a href="http://examplebank.test/help">Help</a> <a href="#top">Top</a></body></html>)",
                                             {272, 143.65f, 0.9f}};

// The words weigh 10 + 35 and the link 1, divided by 1.2 or 1.5 as there is no password input.
inline constexpr SamplePage kHarmlessPage = {"http://blog.invalid/advice",
                                             R"(<html><head><title>ExampleBank</title></head><body>
<p>Never give your password away.</p><a href="http://examplebank.test/help">Help</a></body></html>)",
                                             {38.33333f, 30.66667f, 0.8f}};

// The words weigh 40 + 70 + 10 + 40, the phrase 50 and the URL 1.36. Level 1 drops the URL's fraction:
// 210 / 150 + 1. Level 2 drops the light word: 200 / 250 + 1.36.
inline constexpr SampleMail kPhishingMail = {"<p>Verify your account now.",
                                             "ExampleBank asks you to verify it.\n",
                                             kPhishingPage.url,
                                             {2.4f, 2.16f, 0.9f}};

// The words weigh 10 + 70: 80 / 150, and without the light word 70 / 250.
inline constexpr SampleMail kHarmlessMail = {"<p>News from ExampleBank.",
                                             "Account fees stay the same.\n",
                                             "http://examplebank.test/news",
                                             {0.533333f, 0.28f, 0.8f}};

} // namespace test
