/*
 * Times how fast whole pages and mails are read: by the module against libxml2, on eight threads
 * against one, in one huge page against many, and in small sessions. Pages prepares the texts, and
 * Module, MailModule and Peer share a Read method that the benchmark templates call. Reading goes
 * through the texts on one thread, while ReadingOnThreads spreads them over several. The rows then
 * turn seconds into rates or times per item, using the byte counts that Pages keeps.
 */
#include "bench/generator.h"
#include "bench/peer_parser.h"
#include "bench/rows.h"
#include "bench/running_module.h"
#include "uxa/rtl/checked_result.h"

#include <atomic>
#include <future>
#include <memory>

namespace bench {
namespace {

constexpr int kThreads = 8;

// Baited pages, or the texts of baited mails, shared by the benchmarks that time them.
class Pages
{
public:
    using Bait = std::string (RunningModule::*)(std::string);

    // Passes each text through the given method of an untimed module. The bytes are counted
    // afterwards, since the readers get the bait too.
    explicit Pages(std::vector<std::string> pages, Bait bait = &RunningModule::Baited)
    {
        RunningModule module;
        for (std::string& page : pages) {
            page = (module.*bait)(std::move(page));
            m_bytes += static_cast<double>(page.size());
        }
        m_pages = std::make_shared<const std::vector<std::string>>(std::move(pages));
    }

    double Bytes() const noexcept { return m_bytes; }

    const std::vector<std::string>& All() const noexcept { return *m_pages; }

private:
    // Benchmarks hold copies of Pages. Sharing the texts spares them a copy of up to 100 MB each.
    std::shared_ptr<const std::vector<std::string>> m_pages;
    double m_bytes = 0;
};

// The readers. Any thread may call Read.
struct Module
{
    // Readers are made before the timed loop, so loading the database is not part of the figures.
    Module() { running.LoadDatabase(); }

    void Read(std::string_view page) { running.JudgePage(page); }

    RunningModule running;
};

// Hides the Read of its base. That suffices without a virtual method, because the templates are
// given the exact type.
struct MailModule : Module
{
    void Read(std::string_view text) { running.JudgeMailText(text); }
};

struct Peer
{
    void Read(std::string_view page) const
    {
        // A page given up halfway would make libxml2 look faster than it is.
        uxa::Require(ParseWithPeer(page), "libxml2 did not read a page to its end");
    }
};

template <class Reader>
Table::Benchmark Reading(std::string name, const Pages& pages)
{
    const auto body = [pages](benchmark::State& state) {
        Reader reader;
        while (state.KeepRunning()) {
            for (const std::string& page : pages.All())
                reader.Read(page);
        }
    };
    return {std::move(name), body};
}

// An iteration is `rounds` times the pages for each thread, and lasts until the last page is done. The
// threads take them from one queue, as a server's would; with fixed shares the slowest processor would set
// the time.
template <class Reader>
Table::Benchmark ReadingOnThreads(const std::string& name, const Pages& pages, int rounds, int threads)
{
    const auto body = [=](benchmark::State& state) {
        Reader reader;
        const std::vector<std::string>& all = pages.All();
        while (state.KeepRunning()) {
            // Starts at 0 in each iteration. Each increment hands an index to one thread alone,
            // and a thread stops at its first index past the end. With 40 pages, 3 rounds and 8
            // threads the indexes run from 0 to 959.
            std::atomic<std::size_t> next = 0;
            const auto work = [&] {
                for (std::size_t index = next++; index < all.size() * rounds * threads; index = next++)
                    reader.Read(all[index % all.size()]);
            };
            // Declared after the queue and so destroyed before it. Should a reader throw, the
            // futures still wait for their threads while the queue exists.
            std::vector<std::future<void>> workers(threads);
            for (std::future<void>& worker : workers)
                worker = std::async(std::launch::async, work);
            for (std::future<void>& worker : workers)
                worker.get();
        }
    };
    // Keeps these names apart from that of the plain benchmark of the same pages.
    return {name + "/threads:" + std::to_string(threads), body};
}

void AddPeerRow(Table& table, const Pages& pages)
{
    table.AddRow("Whole verdict for a page, against libxml2 only parsing it", Goal{Goal::AtLeast, 1.5},
                 {Reading<Module>("pages/module", pages), Reading<Peer>("pages/libxml2", pages)},
                 [bytes = pages.Bytes()](const Table::Figures& figures) {
                     return CompareRates(bytes / figures[0].seconds, bytes / figures[1].seconds);
                 });
}

template <class Reader>
void AddThreadRow(Table& table, const char* what, std::optional<Goal> goal, const char* name,
                  const Pages& pages)
{
    // So much work that starting a thread does not show.
    constexpr double kBytesPerThread = 25e6;
    // With 10 MB of pages, 25 / 10 is cut to 2, so there are 3 rounds and 30 MB for each thread.
    // The added 1 keeps large corpora from getting no round at all.
    const int rounds = 1 + static_cast<int>(kBytesPerThread / pages.Bytes());
    // Eight threads get eight times the work, so with perfect scaling both benchmarks take equally
    // long. If the eight need 1.25 times as long, the ratio is 8 / 1.25 = 6.4.
    table.AddRow(what, goal,
                 {ReadingOnThreads<Reader>(name, pages, rounds, kThreads),
                  ReadingOnThreads<Reader>(name, pages, rounds, 1)},
                 [bytes = rounds * pages.Bytes()](const Table::Figures& figures) {
                     return CompareRates(kThreads * bytes / figures[0].seconds, bytes / figures[1].seconds);
                 });
}

// The same bytes as one page and as a hundred. A single small page would be read from the processor's cache.
void AddHugePageRow(Table& table, const Corpus& corpus)
{
    constexpr std::size_t kPageSize = 1'000'000;
    constexpr int kCopies = 100;

    std::string page;
    for (std::size_t index = 0; page.size() < kPageSize; ++index)
        page += corpus.pages[index % corpus.pages.size()];
    // CutPage leaves each copy in ordinary text. Otherwise a comment or script left open in one
    // copy would swallow the start of the next.
    std::vector<std::string> copies(kCopies, CutPage(std::move(page), kPageSize));
    std::vector<std::string> joined(1);
    for (const std::string& copy : copies)
        joined.front() += copy;

    // The copies were joined above, before they are moved from below.
    const Pages huge(std::move(joined));
    const Pages large(std::move(copies));
    // If the time grew with the square of the size, the ratio would be near 100.
    table.AddRow("Time per byte, a 100 MB page against 1 MB", Goal{Goal::AtMost, 1.2},
                 {Reading<Module>("page_of_100MB", huge), Reading<Module>("pages_of_1MB", large)},
                 [huge, large](const Table::Figures& figures) {
                     // Each time is divided by its own byte count, as the hundred pages carry a
                     // bait each and the joined one does not.
                     return CompareTimes(figures[0].seconds / huge.Bytes(),
                                         figures[1].seconds / large.Bytes());
                 });
}

} // namespace

void AddPageRows(Table& table, const Corpus& corpus)
{
    // Baits a copy and leaves the corpus as it is.
    const Pages pages(corpus.pages);
    AddPeerRow(table, pages);
    AddThreadRow<Module>(table, "Pages on 8 threads against 1", Goal{Goal::AtLeast, 6}, "pages/module",
                         pages);
    // Processors that share a core, a cache or a power budget hold back any program.
    AddThreadRow<Peer>(table, "The same for libxml2, which shows what the machine allows", {},
                       "pages/libxml2", pages);
    AddHugePageRow(table, corpus);
}

void AddSmallSessionRows(Table& table)
{
    // Many, so that the processor does not learn one by heart.
    constexpr int kCount = 1000;
    // CutPage adds 52 bytes, so a page has at most 972 before the bait, which brings it to about 1
    // KB.
    constexpr std::size_t kSizeWithoutBait = 920;
    constexpr Goal kScaling{Goal::AtLeast, 6};

    Generator generator;
    std::vector<std::string> pages(kCount);
    std::vector<std::string> mails(kCount);
    for (std::size_t index = 0; index < kCount; ++index) {
        pages[index] = CutPage(generator.Page(kSizeWithoutBait), kSizeWithoutBait);
        // Prose runs over the size, so this cuts each mail to exactly 920 bytes.
        mails[index] = generator.Prose(kSizeWithoutBait).substr(0, kSizeWithoutBait);
    }
    // An iteration reads all 1,000 texts, so 20 ms means 20 µs for a session.
    const auto perSession = [](const Table::Figures& figures) {
        return Cells{Duration(figures[0].seconds / kCount)};
    };

    const Pages smallPages(std::move(pages));
    table.AddRow("A session for a 1 KB page", {}, {Reading<Module>("small_pages", smallPages)}, perSession);
    AddThreadRow<Module>(table, "Such sessions on 8 threads against 1", kScaling, "small_pages", smallPages);

    // Mails need their own bait, since they are judged by another method than pages.
    const Pages smallMails(std::move(mails), &RunningModule::BaitedMail);
    table.AddRow("A session for a mail of a sender and 1 KB of text", {},
                 {Reading<MailModule>("small_mails", smallMails)}, perSession);
    AddThreadRow<MailModule>(table, "Such mail sessions on 8 threads against 1", kScaling, "small_mails",
                             smallMails);
}

} // namespace bench
