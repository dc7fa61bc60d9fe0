#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

/// Remembers each benchmark's time (the median when repeated), by its full run name and by
/// its function name, so a bench can print ratios between runs at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const double t = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Iteration) {
                single_[r.run_name.str()] = t;
                single_[r.run_name.function_name] = t;
            } else if (r.aggregate_name == "median") {
                median_[r.run_name.str()] = t;
                median_[r.run_name.function_name] = t;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    /// Milliseconds, or a negative number when it did not run.
    double Time(const std::string& name) const {
        if (auto it = median_.find(name); it != median_.end()) return it->second;
        if (auto it = single_.find(name); it != single_.end()) return it->second;
        return -1.0;
    }

  private:
    std::map<std::string, double> single_;
    std::map<std::string, double> median_;
};
