#include "bench/generator.h"
#include "bench/peer_parser.h"
#include "bench/require.h"
#include "bench/rows.h"
#include "bench/running_module.h"

#include <future>
#include <memory>

namespace bench {
namespace {

constexpr int kThreads = 8;

// Baited pages, shared by the benchmarks that time them.
class Pages
{
public:
    explicit Pages(std::vector<std::string> pages)
    {
        RunningModule module;
        for (std::string& page : pages) {
            page = module.Baited(std::move(page));
            m_bytes += static_cast<double>(page.size());
        }
        m_pages = std::make_shared<const std::vector<std::string>>(std::move(pages));
    }

    double Bytes() const noexcept { return m_bytes; }

    void Judge(RunningModule& module) const
    {
        for (const std::string& page : *m_pages)
            module.JudgePage(page);
    }

    void Parse() const
    {
        for (const std::string& page : *m_pages)
            Require(ParseWithPeer(page), "libxml2 did not read a page to its end");
    }

private:
    std::shared_ptr<const std::vector<std::string>> m_pages;
    double m_bytes = 0;
};

Table::Benchmark Judging(std::string name, const Pages& pages)
{
    return {std::move(name), [pages](benchmark::State& state) {
                RunningModule module;
                module.LoadDatabase();
                while (state.KeepRunning())
                    pages.Judge(module);
            }};
}

Table::Benchmark Parsing(std::string name, const Pages& pages)
{
    return {std::move(name), [pages](benchmark::State& state) {
                while (state.KeepRunning())
                    pages.Parse();
            }};
}

// An iteration lasts until the slowest thread has done its rounds. The library's own threads would report
// the mean of their times.
Table::Benchmark JudgingOnThreads(const std::string& name, const Pages& pages, int rounds, int threads)
{
    return {name + "/threads:" + std::to_string(threads), [=](benchmark::State& state) {
                RunningModule module;
                module.LoadDatabase();
                const auto work = [&] {
                    for (int round = 0; round < rounds; ++round)
                        pages.Judge(module);
                };
                while (state.KeepRunning()) {
                    std::vector<std::future<void>> workers(threads);
                    for (std::future<void>& worker : workers)
                        worker = std::async(std::launch::async, work);
                    for (std::future<void>& worker : workers)
                        worker.get();
                }
            }};
}

void AddPeerRow(Table& table, const Pages& pages)
{
    table.AddRow("Whole verdict for a page, against libxml2 only parsing it", Goal{Goal::AtLeast, 1.5},
                 {Judging("pages/module", pages), Parsing("pages/libxml2", pages)},
                 [bytes = pages.Bytes()](const Table::Figures& figures) {
                     return CompareRates(bytes / figures[0].seconds, bytes / figures[1].seconds);
                 });
}

void AddThreadRow(Table& table, const char* what, std::optional<Goal> goal, const char* name,
                  const Pages& pages)
{
    // So much work that starting a thread does not show.
    constexpr double kBytesPerThread = 25e6;
    const int rounds = 1 + static_cast<int>(kBytesPerThread / pages.Bytes());
    table.AddRow(what, goal,
                 {JudgingOnThreads(name, pages, rounds, kThreads), JudgingOnThreads(name, pages, rounds, 1)},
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
    std::vector<std::string> copies(kCopies, CutPage(std::move(page), kPageSize));
    std::vector<std::string> joined(1);
    for (const std::string& copy : copies)
        joined.front() += copy;

    const Pages huge(std::move(joined));
    const Pages large(std::move(copies));
    table.AddRow("Time per byte, a 100 MB page against 1 MB", Goal{Goal::AtMost, 1.2},
                 {Judging("page_of_100MB", huge), Judging("pages_of_1MB", large)},
                 [huge, large](const Table::Figures& figures) {
                     return CompareTimes(figures[0].seconds / huge.Bytes(),
                                         figures[1].seconds / large.Bytes());
                 });
}

} // namespace

void AddPageRows(Table& table, const Corpus& corpus)
{
    const Pages pages(corpus.pages);
    AddPeerRow(table, pages);
    AddThreadRow(table, "Pages on 8 threads against 1", Goal{Goal::AtLeast, 6}, "pages", pages);
    AddHugePageRow(table, corpus);
}

void AddSmallPageRows(Table& table)
{
    // Many, so that the processor does not learn one by heart.
    constexpr int kCount = 1000;
    constexpr std::size_t kSizeWithoutBait = 920;

    Generator generator;
    std::vector<std::string> made(kCount);
    for (std::string& page : made)
        page = CutPage(generator.Page(kSizeWithoutBait), kSizeWithoutBait);
    const Pages pages(std::move(made));

    table.AddRow("A session for a 1 KB page", {}, {Judging("small_pages", pages)},
                 [](const Table::Figures& figures) { return Cells{Duration(figures[0].seconds / kCount)}; });
    AddThreadRow(table, "Such sessions on 8 threads against 1", {}, "small_pages", pages);
}

} // namespace bench
