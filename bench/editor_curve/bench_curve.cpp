// Cost of the response curve's recomputation: one change (every column again) and an editor's
// open (all 32 indices), at the mono and stereo widths. Beside it, in the same run, the floor of
// that work: a plain loop making the same number of pow, log10 and sqrt calls per column. The
// summary gives an open as a share of one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "CZktovrinEqCurve.h"

namespace {

// A setting with every section at work (no section skipped for a unity gain).
const float kBusy[32] = {0.7f, 0.12f, 1.0f,  0.0f,  0.55f, 0.65f, 1.0f, 0.45f,
                         0.7f, 0.3f,  1.0f,  0.75f, 0.6f,  0.7f,  1.0f, 0.5f,
                         0.6f, 0.4f,  1.0f,  0.0f,  0.78f, 0.6f,  1.0f, 0.9f,
                         0.95f, 1.0f, 0.4f,  0.7f,  1.0f,  0.5f,  0.35f, 1.0f};

CZktovrinEqCurve* MakeCurve(long width)
{
    static const CColor line(255, 0, 0, 255), fill(255, 191, 0, 255);
    auto* curve = new CZktovrinEqCurve(CRect(0, 0, width, 185), 20.0f, 40000.0f, line, fill);
    for (int i = 0; i < 32; ++i)
        curve->setCurve(i, kBusy[i]);
    return curve;
}

void BM_CurveChange(benchmark::State& state)
{
    CZktovrinEqCurve* curve = MakeCurve(state.range(0));
    float v = 0.0f;
    for (auto _ : state) {
        curve->setCurve(CZktovrinEqCurve::kMfGain, v);
        v = v < 1.0f ? v + 0.01f : 0.0f;
        benchmark::DoNotOptimize(curve->getActivePoints()[0]);
    }
    state.SetLabel("curve");
    curve->forget();
}

void BM_CurveOpen(benchmark::State& state)
{
    CZktovrinEqCurve* curve = MakeCurve(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < 32; ++i)
            curve->setCurve(i, kBusy[i]);
        benchmark::DoNotOptimize(curve->getActivePoints()[0]);
    }
    state.SetLabel("curve");
    curve->forget();
}

// One change's unavoidable calls: per column a pow for its frequency and, for each of the
// eleven section magnitudes and the fill, two square roots and a logarithm.
void BM_MathFloorChange(benchmark::State& state)
{
    const long width = state.range(0);
    double acc = 0.0;
    for (auto _ : state) {
        for (long x = 0; x < width; ++x) {
            const double f = std::pow(10.0, 1.30103 + x * 3.30103 / width);
            for (int s = 0; s < 12; ++s) {
                const double w = f / (100.0 + 700.0 * s);
                const double c = 1.0 - w * w;
                acc += std::log10(std::sqrt(w * w * 4.0 + c * c) / std::sqrt(w * w + c * c));
            }
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetLabel("math floor");
}

void BM_MathFloorOpen(benchmark::State& state)
{
    const long width = state.range(0);
    double acc = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < 32; ++i) {
            for (long x = 0; x < width; ++x) {
                const double f = std::pow(10.0, 1.30103 + x * 3.30103 / width);
                for (int s = 0; s < 12; ++s) {
                    const double w = f / (100.0 + 700.0 * s + i);
                    const double c = 1.0 - w * w;
                    acc += std::log10(std::sqrt(w * w * 4.0 + c * c) / std::sqrt(w * w + c * c));
                }
            }
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetLabel("math floor");
}

BENCHMARK(BM_CurveChange)->Arg(373)->Arg(538);
BENCHMARK(BM_MathFloorChange)->Arg(373)->Arg(538);
BENCHMARK(BM_CurveOpen)->Arg(373)->Arg(538)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MathFloorOpen)->Arg(373)->Arg(538)->Unit(benchmark::kMicrosecond);

// The console report, then the curve beside the floor for each kind and width.
class Summary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const std::string name = run.benchmark_name();
            const bool open = name.find("Open") != std::string::npos;
            const std::string width = name.substr(name.find('/') + 1);
            const double ns = run.GetAdjustedRealTime()
                * (open && run.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
            auto& row = rows[std::string(open ? "open" : "change") + " / " + width];
            (run.report_label == "curve" ? row.curve : row.floor) = ns;
        }
    }
    void PrintSummary() const
    {
        std::printf("\n%-16s %14s %14s %8s %14s\n", "run / columns", "curve", "math floor", "ratio",
                    "of a frame");
        for (const auto& [key, row] : rows)
            std::printf("%-16s %11.1f us %11.1f us %8.2f %13.2f%%\n", key.c_str(), row.curve / 1e3,
                        row.floor / 1e3, row.floor > 0 ? row.curve / row.floor : 0.0,
                        100.0 * row.curve / 16.667e6);
    }

private:
    struct Row {
        double curve = 0.0;
        double floor = 0.0;
    };
    std::map<std::string, Row> rows;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Summary reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
