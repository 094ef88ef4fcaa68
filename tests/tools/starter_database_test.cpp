/*
 * Checks the starter database by running the program on pages, mails and addresses and matching
 * its tab-separated verdicts. The fixture repeats its cases at three protection levels: Page and
 * Mail pass the text through standard input, and Imitates and Passes describe the two verdicts
 * expected. The last test reads the word lists directly, then looks for signs that the other
 * sources were loaded to their end.
 */
#include "common/files.h"
#include "tools/program.h"

#include <gmock/gmock.h>

#include <sstream>

namespace test {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

std::string Data(const std::string& name)
{
    return tools::Input::File(BAITWATCH_SOURCE_DIR "/data/" + name).ReadRest();
}

std::string Repeat(const std::string& text, int count)
{
    // Counts down to 0, so the count must not be negative: Repeat("ab", 2) is "ab" + ("ab" + "").
    return count == 0 ? "" : text + Repeat(text, count - 1);
}

// The parameter is the protection level.
class StarterDatabase : public testing::TestWithParam<const char*>
{
protected:
    std::string Page(const char* url, const std::string& html) const
    {
        return m_program.Run({"page", "--level", GetParam(), "--url", url, "-"}, html).out;
    }

    std::string Mail(const std::string& text, const std::vector<std::string>& urls) const
    {
        Arguments arguments = {"mail", "--level", GetParam(), "--text", "-"};
        // Two addresses become "--url A --url B", one flag for each.
        for (const std::string& url : urls)
            arguments.insert(arguments.end(), {"--url", url});
        return m_program.Run(arguments, text).out;
    }

    static auto Imitates(const std::string& name)
    {
        // The name goes into the pattern unescaped, so it must hold no regex characters. The whole
        // output has to match, so a further line after the verdict fails.
        return MatchesRegex("phishing\theuristic\t[^\t]+\t[0-9.]+\t" + name + " [0-9]+\n");
    }

    // Not even a silent detection, which would show its weight.
    static auto Passes() { return MatchesRegex("clean\t-\t[^\t]+\t-\t-\n"); }

    const Program m_program{"baitwatch"};
};

TEST_P(StarterDatabase, FlagsTheExamplesAndPassesTheirTwins)
{
    EXPECT_THAT(Page("https://site.test/", Data("examples/phishing-page.html")), Imitates("Quillmoor Bank"));
    EXPECT_THAT(Page("https://site.test/", Data("examples/harmless-page.html")), Passes());
    // The bank's name only leads the host here; the domain itself is account-check.test. The
    // harmless mail links to the bank's own host instead.
    EXPECT_THAT(
        Mail(Data("examples/phishing-mail.txt"), {"http://quillmoorbank.example.account-check.test/"}),
        Imitates("Quillmoor Bank"));
    EXPECT_THAT(Mail(Data("examples/harmless-mail.txt"), {"https://www.quillmoorbank.example/"}), Passes());
}

TEST_P(StarterDatabase, JudgesACopiedSignInPageByItsAddress)
{
    // Title, logo and six help links all point to the real site, while the form posts to a
    // relative address. The page stays the same in every case below, so its own address alone
    // decides the verdict.
    const std::string copy = "<title>Log in to your PayPal account</title>"
                             "<img src=https://www.paypalobjects.com/logo.png>"
                             "<form action=next.php><input name=mail><input type=password></form>" +
                             Repeat("<a href=https://www.paypal.com/help>Help</a>", 6);
    EXPECT_THAT(Page("https://www.paypal.com/signin", copy), Passes());
    // Covers a look-alike domain, a bare IP address and two well-known hosts where users publish
    // their own pages. The good name of such a host must not excuse the copy.
    for (const char* url : {"https://paypal-secure.test/", "http://203.0.113.9/",
                            "https://sites.google.com/view/paypal", "https://forms.office.com/paypal"})
        EXPECT_THAT(Page(url, copy), Imitates("PayPal")) << url;
}

TEST_P(StarterDatabase, PassesHonestLookAlikes)
{
    const std::string form = "<form action=https://id.test/><input><input type=password><input></form>";
    EXPECT_THAT(Page("https://townbank.test/", form + "Your account has been locked. Verify your identity."),
                Passes());
    // The brand's address stands only in the query, as in a sign-in redirect, and the host is
    // sso.test.
    EXPECT_THAT(Page("https://sso.test/?next=https://www.dropbox.com/", form + "Use your Google account"),
                Passes());
    // A shop that shows a payment logo, asks for a card and links 20 times to one other site has
    // many traits of a copy, yet must pass.
    EXPECT_THAT(Page("https://shop.test/purchase-complete",
                     form + "<img src=https://www.paypalobjects.com/logo.png alt=PayPal> Card number, CVV" +
                         Repeat("<a href=https://www.facebook.com/shop>Follow us</a>", 20)),
                Passes());
    EXPECT_THAT(Page("https://news.test/quillmoorbank-warns", Data("examples/harmless-page.html")), Passes());

    // As a plain and an HTML part would.
    EXPECT_THAT(
        Mail(Repeat("Dear customer, we saw unusual activity. Verify your identity within 24 hours. ", 2),
             {"https://www.paypal.com/"}),
        Passes());
    const std::string tracker = "https://click.test/?to=a@gmail.com&u=https%3A%2F%2Fwww.";
    EXPECT_THAT(Mail("Our offers. Click here, and pay with PayPal.\n",
                     {tracker + "amazon.com", tracker + "facebook.com", tracker + "paypal.com"}),
                Passes());
}

INSTANTIATE_TEST_SUITE_P(Level, StarterDatabase, testing::Values("1", "2", "3"));

// The loaders pass over these slips, or stop at them, without failing.
TEST(StarterSources, AreReadWhole)
{
    for (const char* name : {"database/lex_db_w", "database/wlex_db_w"}) {
        std::istringstream lines(Data(name));
        // A row is one or more lower-case words, joined by a digit from 1 to 9 in brackets, then
        // two numbers of which the first may be negative. "click(3)here -2 1" fits; an empty line
        // does not.
        for (std::string line; std::getline(lines, line);)
            EXPECT_THAT(line, MatchesRegex(R"([a-z0-9]+(\([1-9]\)[a-z0-9]+)* -?[0-9]+ [0-9]+)")) << name;
    }

    // Walmart is the last organisation.
    const Program program("baitwatch");
    // A hit on the last entry shows that loading did not stop before it.
    const Outcome outcome = program.Run({"mail", "--trace", "500", "--url", "walmart.com.site.test", "--url",
                                         "203.0.113.9", "--level", "3", "--text", "-"},
                                        "Enter your card PIN.");
    EXPECT_THAT(outcome.out, HasSubstr("\tWalmart "));
    EXPECT_THAT(outcome.err, Not(HasSubstr("Unknown TLD")));
    EXPECT_EQ(program.Run({"url", "parcel-fees.test", "prize-draw.test"}).out,
              "phishing\tfilter\tparcel-fees.test\t-\t-\nphishing\tcloud\tprize-draw.test\t-\t-\n");
}

} // namespace
} // namespace test
