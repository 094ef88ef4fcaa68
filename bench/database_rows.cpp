/*
 * Adds the table rows that show how the module's speed depends on the size of its database.
 * AddDatabaseRows grows three databases from the corpus. The page builders plant a known number of
 * patterns or entries among ordinary links and words. Weighing and Loading wrap such pages and
 * databases in benchmarks, which run only when the table is measured. Each timed module is also
 * checked by the weight that it gives a page, so a lookup that finds nothing cannot pass for a
 * fast one.
 */
#include "bench/generator.h"
#include "bench/grown_database.h"
#include "bench/memory_watch.h"
#include "bench/rows.h"
#include "bench/running_module.h"
#include "uxa/rtl/checked_result.h"

#include <memory>

namespace bench {
namespace {

using Database = std::shared_ptr<const GrownDatabase>;

// One link in 5 is planted, which makes 20,000 / 5 = 4,000. The other 16,000 come from the corpus.
constexpr std::size_t kLinks = 20'000;
constexpr std::size_t kLinksPerHit = 5;
// One word in 10 is replaced by an entry, which makes 200,000 / 10 = 20,000 hits.
constexpr std::size_t kWords = 200'000;
constexpr std::size_t kWordsPerHit = 10;

// With a password input no weight is divided, and beside an organisation's image each link to one counts.
// The bait has the page detected, and so weighed, without any of that.
constexpr std::string_view kOpening =
    "<input type=password><img src=https://www.quillmoorbank.example/logo.png><p>card pin, card pin.</p>";
constexpr double kOwnersLinkWeight = 6;

// The links of the corpus, among them imitations and owners' links by turns, from all over the database.
std::string PageOfLinks(const Corpus& corpus, const GrownDatabase& database, std::string_view attribute)
{
    constexpr std::size_t kTokenSize = 24;
    // Made afresh for each page. Two pages from the same database thus get the same patterns and
    // tokens, and differ only in the attribute's name.
    Generator generator;
    std::string page(kOpening);
    for (std::size_t index = 0; index < kLinks; ++index) {
        page.append("<a ").append(attribute).append("=\"");
        if (index % kLinksPerHit == 0) {
            // Index 0 gives an imitation, index 5 an owner's link, index 10 an imitation again.
            const bool imitates = index / kLinksPerHit % 2 == 0;
            page.append("https://www.").append(generator.OneOf(database.Patterns()));
            page.append(imitates ? ".com.account-check.test" : ".com");
            page.append("/customers/signin?session=").append(generator.Token(kTokenSize));
        } else {
            // The corpus starts over when its links run out. It must hold at least one.
            page += corpus.links[index % corpus.links.size()];
        }
        page += "\">";
    }
    return page;
}

// The text of the corpus, strewn with entries from all over the database.
std::string PageOfText(const Corpus& corpus, const GrownDatabase& database)
{
    Generator generator;
    std::string page(kOpening);
    for (std::size_t index = 0; index < kWords; ++index) {
        page += index % kWordsPerHit == 0 ? generator.OneOf(database.Entries())
                                          : corpus.words[index % corpus.words.size()];
        // Keeps an entry apart from the word that follows it.
        page += ' ';
    }
    return page;
}

// The weight proves that what was planted in the page has been found.
Table::Benchmark Weighing(const std::string& name, const Database& database, std::string page,
                          double leastWeight)
{
    return {name + '/' + std::to_string(database->Patterns().size()),
            [database, page = std::move(page), leastWeight](benchmark::State& state) {
                // Made and loaded before the first KeepRunning, which starts the clock, so the
                // time is that of weighing alone.
                RunningModule module(database->Path());
                module.LoadDatabase();
                while (state.KeepRunning())
                    uxa::Require(module.WeighPage(page) >= leastWeight, "patterns or words were not found");
            }};
}

// Times LoadDatabase alone, with a new module in each iteration, and notes the memory that it
// takes as two counters.
Table::Benchmark Loading(const Database& database)
{
    return {"loading/" + std::to_string(database->Patterns().size()), [database](benchmark::State& state) {
                const std::string lastEntry = std::string(kOpening) + database->Entries().back() + ' ';
                while (state.KeepRunning()) {
                    // The clock stands still while the module is made, checked and destroyed. The
                    // inner block ends before the clock resumes, which keeps the destructor out of
                    // the time.
                    state.PauseTiming();
                    {
                        // The module comes before the watch, so what it takes up before loading is
                        // not counted.
                        RunningModule module(database->Path());
                        const MemoryWatch memory;
                        state.ResumeTiming();
                        module.LoadDatabase();
                        state.PauseTiming();
                        // Both counters are read before the page is weighed, since the memory for
                        // weighing would otherwise count as the database's.
                        state.counters["peak"] = static_cast<double>(memory.Peak());
                        state.counters["kept"] = static_cast<double>(memory.Kept());
                        // The last entry alone brings 10,000. Going beyond that takes both the
                        // entry and the bait in the opening.
                        uxa::Require(module.WeighPage(lastEntry) > GrownDatabase::kEntryWeight,
                                     "a database was not read to its end");
                    }
                    // KeepRunning expects a running clock, also when it ends the loop.
                    state.ResumeTiming();
                }
            }};
}

// Callers reach the rating only through a page or a mail. So the same page is also timed with an attribute
// that means nothing, and that time is taken off.
void AddUrlRow(Table& table, const Corpus& corpus, const Database& large, const Database& small)
{
    // 20,000 / 5 / 2 = 2,000 links, which at 6 each must bring a weight of at least 12,000.
    constexpr std::size_t kOwnersLinks = kLinks / kLinksPerHit / 2;
    const auto rated = [&](const Database& database) {
        return Weighing("links", database, PageOfLinks(corpus, *database, "href"),
                        kOwnersLinks * kOwnersLinkWeight);
    };
    // The order matters to the function below, which takes the third figure as the time to
    // subtract from the other two. "note" is as long as "href", so the small database's two pages
    // are equal in size.
    table.AddRow("Rating one URL, 100,000 patterns against 100", Goal{Goal::AtMost, 3},
                 {rated(large), rated(small),
                  Weighing("unrated_links", small, PageOfLinks(corpus, *small, "note"), 0)},
                 [](const Table::Figures& figures) {
                     const auto perUrl = [&](const Figure& figure) {
                         return (figure.seconds - figures[2].seconds) / kLinks;
                     };
                     return CompareTimes(perUrl(figures[0]), perUrl(figures[1]));
                 });
}

void AddTextRow(Table& table, const Corpus& corpus, const Database& large, const Database& small)
{
    // 0.999 * 20,000 * 10,000 = 199,800,000. The prose may thus take off up to 200,000, the weight
    // of 20 entries.
    constexpr std::size_t kHits = kWords / kWordsPerHit;
    // Phrases of ordinary prose weigh a little against a page.
    constexpr double kLeastWeight = 0.999 * kHits * GrownDatabase::kEntryWeight;
    const auto matched = [&](const Database& database) {
        return Weighing("text", database, PageOfText(corpus, *database), kLeastWeight);
    };
    table.AddRow("Matching one word of text, 100,000 words against 100", Goal{Goal::AtMost, 3},
                 {matched(large), matched(small)}, [](const Table::Figures& figures) {
                     return CompareTimes(figures[0].seconds / kWords, figures[1].seconds / kWords);
                 });
}

void AddLoadingRow(Table& table, const Database& large, const Database& medium)
{
    // Gives the time with the memory kept and the peak in brackets.
    const auto describe = [](const Figure& figure) {
        return Duration(figure.seconds) + " (" + Megabytes(figure.counters.at("kept")) + ", " +
               Megabytes(figure.counters.at("peak")) + " at the peak)";
    };
    // Ten times the entries may take up to 15 times as long, which leaves room for slower access
    // to larger structures but not for quadratic growth.
    table.AddRow("Loading 100,000 patterns and words against 10,000", Goal{Goal::AtMost, 15},
                 {Loading(large), Loading(medium)}, [describe](const Table::Figures& figures) {
                     return Cells{describe(figures[0]) + " against " + describe(figures[1]),
                                  figures[0].seconds / figures[1].seconds};
                 });
}

} // namespace

void AddDatabaseRows(Table& table, const Corpus& corpus)
{
    // The benchmarks hold their own references, so the databases outlive this function.
    const auto small = std::make_shared<const GrownDatabase>(corpus, 100);
    const auto medium = std::make_shared<const GrownDatabase>(corpus, 10'000);
    const auto large = std::make_shared<const GrownDatabase>(corpus, 100'000);
    AddUrlRow(table, corpus, large, small);
    AddTextRow(table, corpus, large, small);
    AddLoadingRow(table, large, medium);
}

} // namespace bench
