#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The median of one benchmark's repetitions.
struct Figure
{
    double seconds = 0; // of wall time, for one iteration
    benchmark::UserCounters counters;
};

struct Goal
{
    enum Bound
    {
        AtLeast,
        AtMost,
    };

    Bound bound;
    double ratio;
};

struct Cells
{
    std::string measured;
    std::optional<double> ratio = {};
};

// Three significant digits and the unit, such as "1.25 ms" or "680 MB".
std::string Duration(double seconds);
std::string Megabytes(double bytes);

Cells CompareTimes(double seconds, double baseSeconds);
Cells CompareRates(double bytesPerSecond, double baseBytesPerSecond);

// The benchmarks, and the rows of the README's table that are computed from them.
class Table : benchmark::ConsoleReporter
{
public:
    using Figures = std::vector<Figure>;

    struct Benchmark
    {
        std::string name;
        std::function<void(benchmark::State&)> body;
    };

    Table() : ConsoleReporter(OO_None) {}

    // `describe` gets the figures in the order of the benchmarks.
    void AddRow(std::string what, std::optional<Goal> goal, const std::vector<Benchmark>& benchmarks,
                std::function<Cells(const Figures&)> describe);

    // Runs the benchmarks and returns the table in Markdown, without the rows that a filter has cut into.
    std::string Measure();

private:
    struct Row
    {
        std::string what;
        std::optional<Goal> goal;
        std::vector<std::string> benchmarks;
        std::function<Cells(const Figures&)> describe;
    };

    void ReportRuns(const std::vector<Run>& runs) override;
    std::string Format(const Row& row) const;

    std::vector<Row> m_rows;
    std::map<std::string, Figure> m_figures;
};

} // namespace bench
