/*
 * Runs the built command-line program as a separate process and checks its exit status, output and
 * error text. The fixture writes sample databases, pages, mails and lists into the program's
 * folder, and its Run adds the default database and lists to the arguments. Most tests describe
 * runs as a table of cases for Expect; those about memory, traces, signals or lost output look at
 * an Outcome themselves. The last test leaves the fixture aside and runs the README's example
 * against the built library and starter database.
 */
#include "common/files.h"
#include "packing/squeezed_writer.h"
#include "support/sample_database.h"
#include "tools/program.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>

namespace test {
namespace {

using namespace std::string_view_literals;
using testing::HasSubstr;
using testing::StartsWith;

// Exit statuses. In a run over several inputs an error outranks phishing, and phishing outranks
// clean.
constexpr int kClean = 0, kPhishing = 1, kError = 2;

// GoogleTest makes a new fixture for each test, so files that one test adds or damages do not
// reach the next.
class Baitwatch : public testing::Test
{
protected:
    // One run and all that it must yield. The error text may be left out, which means that it must
    // be empty.
    struct Case
    {
        Arguments arguments;
        int status;
        std::string out;
        std::string err = {};
    };

    Baitwatch()
    {
        // The braces stand for a default SampleDatabase, which is the full sample and not an empty
        // one.
        WriteDatabase("sample.db", {});
        m_program.Write("bad.html", kPhishingPage.html);
        m_program.Write("good.html", kHarmlessPage.html);
        m_program.Write("mail.html", kPhishingMail.html);
        m_program.Write("mail.txt", kPhishingMail.plain);
        m_program.Write("filter", "phishing listed.invalid # a host\ntrusted ours.invalid\n");
        // The byte order mark in front must be skipped, or the first word would not be read as
        // "phishing". The list holds a full URL and a bare host; the mail test uses the host as a
        // sender's domain.
        m_program.Write("cloud", "\uFEFFphishing http://rated.invalid/\nphishing sender.invalid\n");
    }

    void WriteDatabase(const char* name, const SampleDatabase& database) const
    {
        m_program.Write(name, packing::SqueezeDatabase(database.Pack()));
    }

    // With the fixture's database and lists, unless the arguments name others.
    Outcome Run(Arguments arguments, std::string_view input = {}) const
    {
        for (const auto& [option, file] :
             {std::pair("--db", "sample.db"), {"--filter", "filter"}, {"--cloud", "cloud"}}) {
            // Defaults go right after the command, so there must be at least one argument. An
            // option counts as given only when it stands alone as "--db"; the form "--db=file"
            // would not be noticed here.
            if (std::ranges::count(arguments, option) == 0)
                arguments.insert(arguments.begin() + 1, {option, file});
        }
        return m_program.Run(arguments, input);
    }

    void Expect(const std::vector<Case>& cases, std::string_view input = {}) const
    {
        // Each case is a run of its own with the same input. The error text is compared whole, so
        // a stray warning fails the case, and a failed case does not stop the later ones.
        for (const Case& expected : cases) {
            SCOPED_TRACE(testing::PrintToString(expected.arguments));
            const Outcome outcome = Run(expected.arguments, input);
            EXPECT_EQ(outcome.status, expected.status);
            EXPECT_EQ(outcome.out, expected.out);
            EXPECT_EQ(outcome.err, expected.err);
        }
    }

    const Program m_program{"baitwatch"};
};

TEST_F(Baitwatch, JudgesEachPageOnItsOwn)
{
    const std::string url = kPhishingPage.url;
    const std::string bad = "phishing\theuristic\tbad.html\t143.65\tExample Bank 26\n";
    WriteDatabase("silent.db", SampleDatabase().Drop("cfg.txt"));
    std::string utf16;
    // The page is plain ASCII, so a zero byte after each character makes it UTF-16LE: "A" becomes
    // 41 00.
    for (const char c : kPhishingPage.html)
        utf16 += {c, '\0'};

    // The default level 2 gives (100 + 10 + 0.5) * 1.3 = 143.65, and chunks of one byte must not
    // change it. Chunks of 7 bytes cut the two-byte characters of the UTF-16 input in half.
    // Without cfg.txt the weight and target are still reported, but the verdict is clean. The last
    // three cases are settled by the lists: a trusted host clears even the phishing page.
    Expect({{{"page", "--url", url, "bad.html", "good.html"}, kPhishing, bad + "clean\t-\tgood.html\t-\t-\n"},
            {{"page", "--url", url, "--chunk", "1", "--mode", "heuristic", "bad.html"}, kPhishing, bad},
            {{"page", "--url", url, "--level", "1", "--charset", "UTF-16LE", "--chunk", "7", "-"},
             kPhishing,
             "phishing\theuristic\t-\t272\tExample Bank 26\n"},
            {{"page", "--url", url, "--db", "silent.db", "bad.html"},
             kClean,
             "clean\t-\tbad.html\t143.65\tExample Bank 26\n"},
            {{"page", "--url", url, "--mode", "cloud", "bad.html"}, kClean, "clean\t-\tbad.html\t-\t-\n"},
            {{"page", "--url", "http://ours.invalid/", "bad.html"}, kClean, "clean\t-\tbad.html\t-\t-\n"},
            {{"page", "--url", "http://listed.invalid/", "-"}, kPhishing, "phishing\tfilter\t-\t-\t-\n"},
            {{"page", "--url", "http://rated.invalid/", "-"}, kPhishing, "phishing\tcloud\t-\t-\t-\n"}},
           utf16);
}

TEST_F(Baitwatch, NeverHoldsAPageWhole)
{
    // 32 << 10 KiB is 32 MiB; the second shift by 10 below turns it into bytes for resize_file,
    // which fills the rest with zeros. The comment is never closed, so it runs to the end of the
    // page.
    constexpr long kKibibytes = 32 << 10;
    m_program.Write("huge.html", "<!--");
    std::filesystem::resize_file(m_program.Folder() / "huge.html", kKibibytes << 10);

    const Outcome small = Run({"page", "--url", kHarmlessPage.url, "good.html"});
    const Outcome huge = Run({"page", "--url", kHarmlessPage.url, "huge.html"});
    EXPECT_EQ(huge.status, kClean);
    // Subtracting the small run cancels what the program and its database need anyway. The 32 MiB
    // page may then cost less than 16 MiB more.
    EXPECT_LT(huge.peakKibibytes - small.peakKibibytes, kKibibytes / 2);
}

TEST_F(Baitwatch, JudgesAMailFromItsPieces)
{
    const std::string url = kPhishingMail.url;
    // One interlaced pixel, of which libpng warns, with a filter that does not exist.
    m_program.Write("broken.png", "\x89PNG\r\n\x1A\n"
                                  "\0\0\0\x0DIHDR\0\0\0\1\0\0\0\1\x08\0\0\0\1\x4D\x79\xAB\xC3"
                                  "\0\0\0\x0AIDAT\x78\x9C\xE3\x64\0\0\0\x14\0\x0A\x60\xA2\x03\xF2"
                                  "\0\0\0\0IEND\xAE\x42\x60\x82"sv);
    // The two texts together reach 200 / 250 + 1.36 = 2.16, with the second one read from standard
    // input. The broken image must neither stop the mail nor let a warning through to the error
    // text. Further cases find phishing by the second of two URLs, by the sender's domain in the
    // cloud list, and with options written with an equals sign, even an empty one.
    Expect({{{"mail", "--text", "mail.html", "--text", "-", "--url", url, "--image", "broken.png"},
             kPhishing,
             "phishing\theuristic\tmail\t2.16\tExample Bank 26\n"},
            // Without a look-up in the cloud the module sends no record.
            {{"mail", "--text", "mail.txt", "--url", url, "--mode", "heuristic"},
             kPhishing,
             "phishing\theuristic\tmail\t-\t-\n"},
            {{"mail", "--url", url, "--url", "listed.invalid"}, kPhishing, "phishing\tfilter\tmail\t-\t-\n"},
            {{"mail", "--from", "Bank <a@sender.invalid>", "--text", "mail.txt", "--url", url},
             kPhishing,
             "phishing\tcloud\tmail\t-\t-\n"},
            {{"mail", "--charset=", "--url=listed.invalid"}, kPhishing, "phishing\tfilter\tmail\t-\t-\n"},
            {{"mail", "--text", "mail.txt"}, kClean, "clean\t-\tmail\t-\t-\n"}},
           kPhishingMail.plain);
}

TEST_F(Baitwatch, JudgesUrlsFromArgumentsAndLines)
{
    // A "-" is replaced by the lines of standard input, at its place among the arguments. The byte
    // order mark, carriage returns and blank lines are dropped, and the last line counts without a
    // line end. Control characters are escaped in the output, also U+009B with its two bytes, so
    // that a URL cannot break the row or its tabs; é stays as it is.
    Expect({{{"url", "[a,b]", "-", "x\ty\n\x1B\xC2\x9B é"},
             kPhishing,
             "clean\t-\t[a,b]\t-\t-\n"
             "phishing\tfilter\thttp://www.listed.invalid/\t-\t-\n"
             "phishing\tcloud\thttp://rated.invalid/\t-\t-\n"
             "clean\t-\tx\\ty\\n\\x1b\\xc2\\x9b é\t-\t-\n"}},
           "\uFEFFhttp://www.listed.invalid/\r\n\r\n  \n\nhttp://rated.invalid/");

    // Cut at the zero byte, the line would be the trusted host ours.invalid and pass as clean, so
    // it must be an error. The sv suffix keeps the zero in the input; a plain literal would end
    // there.
    Expect({{{"url", "-"},
             kError,
             "error\t-\tours.invalid\\x00@listed.invalid\t-\t-\n",
             "baitwatch: cannot judge the URL ours.invalid: a zero byte follows\n"}},
           "ours.invalid\0@listed.invalid\n"sv);
}

TEST_F(Baitwatch, ReportsWhatItCannotJudgeAndGoesOn)
{
    // Each failed input still gets its row, and the later ones are judged: bad.html is phishing,
    // yet the status is that of an error. A mail is one item, so a single unreadable piece makes
    // the whole mail an error. An empty URL is refused, while the "a" after it is judged.
    Expect({{{"page", "--url", "listed.invalid", "missing", "tmp", "bad.html"},
             kError,
             "error\t-\tmissing\t-\t-\nerror\t-\ttmp\t-\t-\nphishing\tfilter\tbad.html\t-\t-\n",
             "baitwatch: cannot read missing: No such file or directory\n"
             "baitwatch: cannot read tmp: Is a directory\n"},
            {{"page", "--url", "a", "--charset", "klingon", "-"},
             kError,
             "error\t-\t-\t-\t-\n",
             "baitwatch: unknown charset klingon\n"},
            {{"mail", "--charset", "ibm-37,swaplfnl", "--text", "mail.txt"},
             kError,
             "error\t-\tmail\t-\t-\n",
             "baitwatch: unknown charset ibm-37,swaplfnl\n"},
            {{"mail", "--image", "missing"},
             kError,
             "error\t-\tmail\t-\t-\n",
             "baitwatch: cannot read missing: No such file or directory\n"},
            {{"url", "--trace", "0", "", "a"},
             kError,
             "error\t-\t\t-\t-\nclean\t-\ta\t-\t-\n",
             "baitwatch: cannot judge the URL : GetVerdictDeterministic: url is 0 or empty\n"}});
}

TEST_F(Baitwatch, NamesABadDatabaseOrListAndTheCause)
{
    std::string damaged = m_program.Read("sample.db");
    // One changed bit at the very end is enough for the checksum to fail.
    damaged.back() ^= 1;
    m_program.Write("damaged.db", damaged);
    WriteDatabase("faulty.db", SampleDatabase().Replace("tlds_v5", "test\nno good\n"));
    // It could yield the 4 GiB that it declares, but its first token is a match before the start.
    std::string failing(60 << 20, '\0');
    failing.replace(0, 4, "\2\0\xFE\xFF");
    m_program.Write("huge.db", packing::WithSqueezedHeader(failing, UINT32_MAX));
    m_program.Write("list", "# fine\nfishing a.invalid\n");

    // The option, the file given to it, and a part of the expected message. As the option is among
    // the arguments, Run adds no default for it.
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"--db", "missing.db", "No such file or directory"},
        {"--db", "bad.html", "is not squeezed file"},
        {"--db", "damaged.db", "CRC check failed"},
        {"--db", "faulty.db", "Error parsing tlds_v5 on line 2"},
        {"--db", "huge.db", "Error: fatal error"},
        {"--db", "/dev/zero", "(Invalid argument)"},
        {"--db", m_program.Folder().string(), "(Is a directory)"},
        {"--filter", "list", R"(line 2: "fishing")"},
        {"--cloud", "missing", "No such file or directory"},
    };
    for (const auto& [option, file, cause] : cases) {
        const Outcome outcome = Run({"url", "--trace", "0", option, file, "a", "b"});
        EXPECT_EQ(outcome.status, kError) << file;
        // Far below the 4 GiB that the large file declares, also with a sanitizer's shadow memory.
        EXPECT_LT(outcome.peakKibibytes, 1 << 20) << file;
        // Each URL gets its error row, but the cause is told once, in a single line, and not again
        // for every URL.
        EXPECT_EQ(outcome.out, "error\t-\ta\t-\t-\nerror\t-\tb\t-\t-\n");
        EXPECT_THAT(outcome.err, AllOf(StartsWith("baitwatch: "), HasSubstr(file), HasSubstr(cause)));
        EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
    }
    // The argument holds a real tab, while the raw string looks for a backslash and a "t": names
    // are escaped in messages as well.
    EXPECT_THAT(Run({"url", "--db", "a\tb", "c"}).err,
                HasSubstr(R"(a\tb: Error: failed to open file "a\tb")"));
}

TEST_F(Baitwatch, TracesUpToTheGivenLevel)
{
    const auto trace = [&](const char* level) { return Run({"url", "--trace", level, "a\nb"}).err; };
    // The line break in the URL shows up escaped, so a traced record stays on one line. The cloud
    // check appears at 700 but not yet at 500.
    EXPECT_THAT(trace("500"), AllOf(HasSubstr("\nCF\tBwX\tRequest URLFLT: a\\nb\n"),
                                    Not(HasSubstr("CheckWithCloudAnalyzer"))));
    EXPECT_THAT(trace("700"), HasSubstr("CheckWithCloudAnalyzer"));
}

TEST_F(Baitwatch, WrongUsageAndLostOutputAreErrors)
{
    // These runs go past the fixture's Run, which would add options and cannot take an empty list.
    // They cover a missing command, a missing URL, and values out of range, such as chunk 0 or
    // level 4 where levels are 1 to 3. Nothing may reach standard output.
    for (const Arguments& arguments : std::vector<Arguments>{{},
                                                             {"url"},
                                                             {"page", "good.html"},
                                                             {"page", "--url", "a", "--chunk", "0", "-"},
                                                             {"url", "--level", "4", "a"},
                                                             {"url", "--trace", "-1", "a"},
                                                             {"url", "--mode", "filter", "a"}}) {
        const Outcome outcome = m_program.Run(arguments);
        EXPECT_EQ(outcome.status, kError) << testing::PrintToString(arguments);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, HasSubstr("--help"));
    }
    EXPECT_THAT(m_program.Run({"page", "--uri", "a"}).err, HasSubstr("unexpected argument --uri"));
    // Asking for help succeeds although the command's other arguments are missing.
    EXPECT_EQ(m_program.Run({"mail", "--help"}).status, kClean);

    // The third argument is where standard output goes. On Linux /dev/full can be opened, but
    // every write to it fails for lack of space.
    const Outcome outcome = m_program.Run({"url", "a"}, "", "/dev/full");
    EXPECT_EQ(outcome.status, kError);
    EXPECT_EQ(outcome.err, "baitwatch: cannot write standard output: No space left on device\n");
}

// Opening a named pipe waits for its other end, so each step finds the program at a known place. Every run
// checks that TMPDIR is left empty.
TEST_F(Baitwatch, LeavesNothingWhenItIsStoppedOrItsReaderGoes)
{
    const std::filesystem::path page = m_program.Folder() / "page", out = m_program.Folder() / "out";
    // Without the pipes the streams below would create plain files and wait for nobody, so the
    // test must stop here if they cannot be made.
    ASSERT_EQ(mkfifo(page.c_str(), S_IRWXU), 0);
    ASSERT_EQ(mkfifo(out.c_str(), S_IRWXU), 0);
    // The first "page" is the command, the last one the pipe.
    const Arguments arguments = {"page", "--url", "a", "page"};

    const Outcome stopped = m_program.Run(arguments, "", nullptr, [&](pid_t program) {
        // Opening returns once the program has opened the page to read it. The writer stays open
        // past the signal; closed earlier, it would end the page and the program might finish
        // first.
        const std::ofstream writer(page);
        for (const auto& folder : std::filesystem::directory_iterator(m_program.Folder() / "tmp"))
            std::ofstream(folder.path() / "bwd.dat") << "as during a load";
        // The folders now hold a file, so they can only go if their content is removed too.
        kill(program, SIGTERM);
    });
    // A negative status stands for death by that signal, so the program must clean up and still
    // end by SIGTERM.
    EXPECT_EQ(stopped.status, -SIGTERM);

    const Outcome unread = m_program.Run(arguments, "", "out", [&](pid_t) {
        // The order matters: the reader of the output is gone before the page ends, so the verdict
        // meets a pipe without a reader. The program must report that as an error and not die of
        // SIGPIPE.
        std::ifstream(out).close();
        std::ofstream(page).close();
    });
    EXPECT_EQ(unread.status, kError);
    EXPECT_EQ(unread.err, "baitwatch: cannot write standard output: Broken pipe\n");
}

// The README must hold the example's source word for word, so a change to one needs the same
// change in the other.
TEST(Readme, ShowsAnExampleThatWorks)
{
    const auto read = [](const std::string& name) {
        return tools::Input::File(BAITWATCH_SOURCE_DIR "/" + name).ReadRest();
    };
    EXPECT_THAT(read("README.md"), HasSubstr("```cpp\n" + read("tools/example/main.cpp") + "```"));

    const Program example("baitwatch-example");
    const Arguments arguments = {BAITWATCH_BUILD_DIR "/lib/libbaitwatch.so",
                                 BAITWATCH_BUILD_DIR "/share/baitwatch/starter.db"};
    // The page goes in through standard input; the arguments name the library and the database.
    EXPECT_EQ(example.Run(arguments, read("data/examples/phishing-page.html")).out, "phishing\n");
    EXPECT_EQ(example.Run(arguments, read("data/examples/harmless-page.html")).out, "clean\n");
}

} // namespace
} // namespace test
