#include "SideBySideReporter.h"

#include <cstdio>

namespace {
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
        if (run.error_occurred || run.run_type != Run::RT_Iteration)
            continue;
        // Names are kind/variant/rate/block/... (the library may append more fields).
        const std::string name = run.run_name.function_name;
        const size_t slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string config = name.substr(slash + 1);
        if (results.find(config) == results.end())
            order.push_back(config);
        Figures& f = results[config][name.substr(0, slash)];
        f.nsPerFrame += CounterOr(run.counters, "time_per_frame") * 1e9;
        f.realTimeFactor += CounterOr(run.counters, "rt_factor");
        f.nsPerSectionSample += CounterOr(run.counters, "time_per_section_sample") * 1e9;
        f.sections = CounterOr(run.counters, "sections");
        ++f.count;
    }
}

void SideBySideReporter::PrintSummary() const
{
    std::printf("\n%-18s %8s | %10s %9s %12s | %12s %7s | %12s %7s\n", "configuration", "sections",
                "eng ns/fr", "eng RTx", "eng ns/sec-s", "ref ns/sec-s", "eng/ref", "pair ns/sec-s",
                "eng/pr");
    for (const std::string& key : order) {
        const auto& config = *results.find(key);
        const auto eng = config.second.find("engine");
        const auto ref = config.second.find("reference");
        if (eng == config.second.end() || ref == config.second.end())
            continue;
        const double n = eng->second.count, m = ref->second.count;
        const double engSection = eng->second.nsPerSectionSample / n;
        const double refSection = ref->second.nsPerSectionSample / m;
        std::printf("%-18s %8.0f | %10.1f %9.1f %12.3f | %12.3f %7.3f |", config.first.c_str(),
                    eng->second.sections, eng->second.nsPerFrame / n, eng->second.realTimeFactor / n,
                    engSection, refSection, engSection / refSection);
        const auto pair = config.second.find("reference_paired");
        if (pair != config.second.end()) {
            const double pairSection = pair->second.nsPerSectionSample / pair->second.count;
            std::printf(" %12.3f %7.3f\n", pairSection, engSection / pairSection);
        } else {
            std::printf(" %12s %7s\n", "-", "-");
        }
    }
    std::printf("target: eng/ref <= 1.3 (cost per section-sample)\n");
}
