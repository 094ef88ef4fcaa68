/*
 * Registers benchmarks with Google Benchmark, collects their figures and formats the Markdown
 * table. AddRow only registers; Measure runs them with the table itself as the reporter, so
 * ReportRuns fills m_figures by benchmark name before Format looks the figures up row by row. The
 * names must therefore differ across all rows.
 */
#include "bench/table.h"

#include <iomanip>
#include <sstream>

namespace bench {
namespace {

std::string Rounded(double value)
{
    std::ostringstream text;
    // The decimals follow from the value before rounding: 1.25, 12.3 and 680, but 9.996 becomes
    // 10.00.
    text << std::fixed << std::setprecision(value < 10 ? 2 : value < 100 ? 1 : 0) << value;
    return text.str();
}

std::string Describe(const Goal& goal, double ratio)
{
    const bool atLeast = goal.bound == Goal::AtLeast;
    const bool met = atLeast ? ratio >= goal.ratio : ratio <= goal.ratio;
    std::ostringstream text;
    text << (atLeast ? "at least " : "at most ") << goal.ratio << (met ? "" : ": **missed**");
    return text.str();
}

} // namespace

std::string Duration(double seconds)
{
    // Exactly a microsecond is already "1.00 µs", and there is no unit above ms: 2.5 s gives "2500
    // ms".
    if (seconds < 1e-6)
        return Rounded(seconds * 1e9) + " ns";
    return seconds < 1e-3 ? Rounded(seconds * 1e6) + " µs" : Rounded(seconds * 1e3) + " ms";
}

std::string Megabytes(double bytes)
{
    return Rounded(bytes / 1e6) + " MB";
}

Cells CompareTimes(double seconds, double baseSeconds)
{
    return {Duration(seconds) + " against " + Duration(baseSeconds), seconds / baseSeconds};
}

Cells CompareRates(double bytesPerSecond, double baseBytesPerSecond)
{
    return {Megabytes(bytesPerSecond) + "/s against " + Megabytes(baseBytesPerSecond) + "/s",
            bytesPerSecond / baseBytesPerSecond};
}

void Table::AddRow(std::string what, std::optional<Goal> goal, const std::vector<Benchmark>& benchmarks,
                   std::function<Cells(const Figures&)> describe)
{
    Row row{std::move(what), goal, {}, std::move(describe)};
    for (const Benchmark& added : benchmarks) {
        benchmark::RegisterBenchmark(added.name.c_str(), added.body)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
        row.benchmarks.push_back(added.name);
    }
    m_rows.push_back(std::move(row));
}

std::string Table::Measure()
{
    benchmark::RunSpecifiedBenchmarks(this);
    std::string table = "| What | Measured | Ratio | Goal |\n|---|---|---|---|\n";
    for (const Row& row : m_rows)
        table += Format(row);
    return table;
}

// The console gets the median and, to show how quiet the machine was, the coefficient of variation.
void Table::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        const bool isFigure = run.repetitions == 1 || run.aggregate_name == "median";
        if (isFigure) {
            // The adjusted time is for one iteration, in the run's unit: 250 µs divided by 1e6 is
            // 0.00025 s.
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // function_name lacks the suffix that UseRealTime adds to the full name, so it equals
            // the name that AddRow kept.
            m_figures[run.run_name.function_name] = {seconds, run.counters};
        }
        if (isFigure || run.aggregate_name == "cv")
            ConsoleReporter::ReportRuns({run});
    }
}

std::string Table::Format(const Row& row) const
{
    Figures figures;
    for (const std::string& name : row.benchmarks) {
        const auto figure = m_figures.find(name);
        if (figure == m_figures.end())
            return {};
        figures.push_back(figure->second);
    }
    const Cells cells = row.describe(figures);
    // value() throws for a goal without a ratio, so a row with a goal needs a `describe` that
    // gives one.
    return "| " + row.what + " | " + cells.measured + " | " + (cells.ratio ? Rounded(*cells.ratio) : "") +
           " | " + (row.goal ? Describe(*row.goal, cells.ratio.value()) : "") + " |\n";
}

} // namespace bench
