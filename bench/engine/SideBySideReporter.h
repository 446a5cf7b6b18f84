#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Console output as usual, then one table with the engine and its reference side by side
// for each configuration, from the same run: the fastest repetition of each.
class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    // The configurations in the order the table lists them.
    explicit SideBySideReporter(std::vector<std::string> configurations) : order(std::move(configurations)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintSummary() const;

private:
    struct Figures {
        double nsPerFrame = 0.0;
        double nsPerSectionSample = 0.0;
        double sections = 0.0;
        int count = 0;  // repetitions seen
    };
    // Keyed by configuration ("stereo/44100/512/every"), then by kind ("engine", "reference").
    std::map<std::string, std::map<std::string, Figures>> results;
    std::vector<std::string> order;
};
