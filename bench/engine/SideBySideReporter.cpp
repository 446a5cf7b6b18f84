/*
 * Passes every batch to the console report, then files each iteration run by its configuration and
 * its kind, the name's text before the first slash. For each pair it keeps the figures of the
 * repetition fastest per frame. PrintSummary walks the configurations in the order given at
 * construction and prints the engine beside the reference, with the ratio of their costs per
 * section-sample.
 */
#include "SideBySideReporter.h"

#include <cstdio>

namespace {
// Gives 0 for a counter the run did not set, such as time_per_section_sample when no section runs.
double CounterOr(const benchmark::UserCounters& c, const char* name)
{
    const auto it = c.find(name);
    return it == c.end() ? 0.0 : it->second.value;
}
}  // namespace

void SideBySideReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Skips errored runs, such as a benchmark skipped in set-up, and aggregate rows such as
        // the mean or median.
        if (run.error_occurred || run.run_type != Run::RT_Iteration)
            continue;
        // Names are kind/variant/rate/block/settings (the library may append more fields).
        std::string name = run.run_name.function_name;
        const size_t slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string config = name.substr(slash + 1);
        // The fastest repetition: on a shared machine the others only add what else ran.
        Figures& f = results[config][name.substr(0, slash)];
        // The counters hold seconds per unit, so multiplying by 1e9 gives nanoseconds.
        const double frame = CounterOr(run.counters, "time_per_frame") * 1e9;
        // A count of 0 marks the first repetition, whose zeroed figures must not win the
        // comparison.
        if (f.count == 0 || frame < f.nsPerFrame) {
            f.nsPerFrame = frame;
            f.nsPerSectionSample = CounterOr(run.counters, "time_per_section_sample") * 1e9;
        }
        // Sections are overwritten on every repetition, since the set-up is the same each time.
        f.sections = CounterOr(run.counters, "sections");
        ++f.count;
    }
}

void SideBySideReporter::PrintSummary() const
{
    std::printf("\n%-26s %8s | %10s %10s | %12s %12s | %7s\n", "configuration", "sections", "eng ns/fr",
                "ref ns/fr", "eng ns/sec-s", "ref ns/sec-s", "eng/ref");
    for (const std::string& key : order) {
        const auto found = results.find(key);
        if (found == results.end())
            continue;
        const auto& config = *found;
        const auto eng = config.second.find("engine");
        const auto ref = config.second.find("reference");
        // A configuration missing either kind, for example one filtered out, prints no row.
        if (eng == config.second.end() || ref == config.second.end())
            continue;
        const Figures& e = eng->second;
        const Figures& r = ref->second;
        std::printf("%-26s %8.0f | %10.1f %10.1f |", key.c_str(), e.sections, e.nsPerFrame, r.nsPerFrame);
        if (e.sections > 0.0) {
            const double es = e.nsPerSectionSample;
            const double rs = r.nsPerSectionSample;
            // An eng/ref figure below 1.0 means the engine spends less per section-sample than the
            // reference.
            std::printf(" %12.3f %12.3f | %7.3f\n", es, rs, es / rs);
        } else {
            // No section runs: only the cost per frame compares.
            std::printf(" %12s %12s | %7s\n", "-", "-", "-");
        }
    }
    std::printf("fastest of the repetitions of each; target: eng/ref <= 1.0 (cost per section-sample;\n"
                "the reference runs the same sections as a pipelined SSE2 cascade and nothing else)\n");
}
