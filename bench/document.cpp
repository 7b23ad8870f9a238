// Sampling a slot (translation and evaluation on every call, as the tools do it) and storing
// one key into a WorkingFile of realistic size.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/document_schema.h"
#include "document/ini_store.h"
#include "document/ini_text.h"
#include "expr/evaluator.h"
#include "expr/sampling.h"

namespace {

void SampleSlotRectangular(benchmark::State& state) {
    qv::Evaluator evaluator;
    double q = -5.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::SampleSlot(evaluator, qv::kRectangular, "2x^2+3x-1", "", q));
        q += 0.005;
        if (q > 5.0) q = -5.0;
    }
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SampleSlotRectangular);

// The lower bound of the same work: the polynomial in C++.
void NativePolynomial(benchmark::State& state) {
    double q = -5.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(2 * q * q + 3 * q - 1);
        q += 0.005;
        if (q > 5.0) q = -5.0;
    }
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(NativePolynomial);

// A WorkingFile holding every key of the schema, with function texts filled in as a user
// would leave them.
std::string RealisticWorkingFile() {
    std::string text;
    for (const qv::IniKey& key : qv::working_file::AllKeys()) {
        text = qv::ini::WithValue(text, key.section, key.name(), key.fallback);
    }
    for (int slot = 0; slot < qv::kSlotCount; ++slot) {
        const qv::IniKey f = qv::working_file::FunctionText(slot, 1);
        text = qv::ini::WithValue(text, f.section, f.name(), "2x^2+3x-1");
    }
    return text;
}

// In the system's temporary folder, on the same kind of disk as the program's own folder. The
// file is rewritten, flushed to the disk and renamed on every write.
void WriteIniValueIntoWorkingFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::string path = (folder / "temp.tmp").string();
    { std::ofstream(path, std::ios::binary) << RealisticWorkingFile(); }
    const qv::IniKey key = qv::working_file::kXmin;
    const std::string name = key.name();
    int round = 0;
    for (auto _ : state) {
        // A different value each time: an unchanged value is not written at all.
        if (!qv::WriteIniValue(path, key.section, name, std::to_string(-5 - (round++ % 1000)))) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.counters["writes/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["file bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove_all(folder);
}
BENCHMARK(WriteIniValueIntoWorkingFile)->UseRealTime();

// The part of a write that is ours and not the disk's: finding the key and building the text.
void EditWorkingFileText(benchmark::State& state) {
    const std::string text = RealisticWorkingFile();
    for (auto _ : state) benchmark::DoNotOptimize(qv::ini::WithValue(text, "window", "Xmin", "-7"));
    state.counters["edits/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EditWorkingFileText);

}  // namespace

BENCHMARK_MAIN();
