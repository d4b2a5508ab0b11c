// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a recording of 100,000 and of a million rows: a French
// acquisition export (semicolons, decimal commas, CRLF, three columns) and
// a comma CSV with decimal points in scientific notation (an
// oscilloscope's), from memory and from a file; then picking the columns
// and finding the steps.
#include "core/measure/recording.h"
#include "core/measure/steps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using namespace asserv::measure;

std::string acquisitionExport(long rows)
{
    std::string s = "Temps (s);Consigne (V);Vitesse (tr/min)\r\n";
    char line[96];
    for (long i = 0; i < rows; ++i) {
        const double t = i * 1e-3;
        const double u = t >= 0.1 ? 5.0 : 0.0;
        const double y = t >= 0.1 ? 1500.0 * (1 - std::exp(-(t - 0.1) / 0.05)) : 0.0;
        int n = std::snprintf(line, sizeof line, "%.4f;%.1f;%.3f\r\n", t, u, y);
        for (int k = 0; k < n; ++k)
            if (line[k] == '.') line[k] = ',';
        s.append(line, static_cast<std::size_t>(n));
    }
    return s;
}

std::string oscilloscopeCsv(long rows)
{
    std::string s = "x-axis,1,2\nsecond,Volt,Volt\n";
    char line[96];
    for (long i = 0; i < rows; ++i) {
        const double t = -1e-3 + i * 1e-8;
        const int n = std::snprintf(line, sizeof line, "%.6e,%.4e,%.4e\n", t, t > 0 ? 1.0 : 0.0, std::sin(i * 1e-3));
        s.append(line, static_cast<std::size_t>(n));
    }
    return s;
}

void readFromMemory(benchmark::State& state, std::string (*make)(long))
{
    const std::string bytes = make(state.range(0));
    for (auto _ : state) {
        Recording r = readRecording(bytes);
        benchmark::DoNotOptimize(r.columns.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["rows"] = static_cast<double>(state.range(0));
}

void BM_ReadAcquisitionExport(benchmark::State& state) { readFromMemory(state, acquisitionExport); }
BENCHMARK(BM_ReadAcquisitionExport)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReadOscilloscopeCsv(benchmark::State& state) { readFromMemory(state, oscilloscopeCsv); }
BENCHMARK(BM_ReadOscilloscopeCsv)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// From the disk (the page cache, after the first pass) to the signals the
// step finder and the identification take.
void BM_ReadFileAndPick(benchmark::State& state)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("recording_bench_" + std::to_string(::getpid()) + ".csv");
    {
        std::ofstream out(path, std::ios::binary);
        out << acquisitionExport(state.range(0));
    }
    for (auto _ : state) {
        const Recording r = readRecordingFile(path.string());
        const Signals s = pickColumns(r, 1, 3, 2);
        benchmark::DoNotOptimize(s.time.data());
    }
    std::filesystem::remove(path);
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadFileAndPick)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The steps of a recording, found on its input, then on its output alone.
void BM_FindSteps(benchmark::State& state)
{
    const Recording r = readRecording(acquisitionExport(state.range(0)));
    Signals s = pickColumns(r, 1, 3, 2);
    if (state.range(1) == 0) {
        s.hasInput = false;
        s.input.clear();
    }
    for (auto _ : state) {
        const std::vector<Step> steps = findSteps(s);
        benchmark::DoNotOptimize(steps.data());
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FindSteps)->ArgNames({"rows", "input"})->Args({100000, 1})->Args({100000, 0})->Args({1000000, 1})->Args({1000000, 0})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
