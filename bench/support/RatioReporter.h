#pragma once
// The console table, then chosen figures side by side with their baselines:
// one row per (figure, baseline, counter) with both values and the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Row {
        std::string figure;
        std::string baseline;
        std::string counter;  // "real_time" (ns per iteration) or a counter name such as "bytes_per_second"
        double scale = 1.0;   // shown value = value * scale (1e-6 for MB/s)
        std::string unit;
    };
    explicit RatioReporter(std::vector<Row> rows) : rows_(std::move(rows)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            auto& values = values_[run.benchmark_name()];
            values["real_time"] = run.GetAdjustedRealTime();
            for (const auto& [name, c] : run.counters) values[name] = c.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %12s   %-36s %12s   %s\n", "figure", "value", "against", "value", "ratio");
        for (const auto& row : rows_) {
            const double a = Value(row.figure, row.counter), b = Value(row.baseline, row.counter);
            if (a < 0 || b <= 0) continue;
            std::printf("%-44s %10.2f %s   %-36s %10.2f %s   %.2fx\n", row.figure.c_str(), a * row.scale,
                        row.unit.c_str(), row.baseline.c_str(), b * row.scale, row.unit.c_str(), a / b);
        }
    }

private:
    double Value(const std::string& bench, const std::string& counter) const {
        auto b = values_.find(bench);
        if (b == values_.end()) return -1;
        auto c = b->second.find(counter);
        return c == b->second.end() ? -1 : c->second;
    }
    std::vector<Row> rows_;
    std::map<std::string, std::map<std::string, double>> values_;
};

}  // namespace bench
