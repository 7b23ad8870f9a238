// Sampling a slot (translation and evaluation on every call, as the tools do it), storing one
// key into a WorkingFile of realistic size, and loading and editing two large documents.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/document_schema.h"
#include "document/ini_file.h"
#include "document/ini_store.h"
#include "document/ini_text.h"
#include "expr/evaluator.h"
#include "expr/sampling.h"

namespace {

void SampleSlotRectangular(benchmark::State& state) {
    qv::Evaluator evaluator;
    double q = -5.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::SampleSlot(evaluator, qv::PlotMode::Rectangular, "2x^2+3x-1", "", q));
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
        const qv::IniKey f = qv::working_file::FunctionText(slot, qv::PlotMode::Rectangular);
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

// Large documents, as files left by scripts or by years of use can be: one function text of
// 10 MB, or 200 000 lines of keys nobody reads (3.4 MB) before the document's own keys.
enum class BigDocument { OneHugeValue, ManyLines };

std::string BigDocumentText(BigDocument kind) {
    std::string text = "[FunctInput]\n";
    if (kind == BigDocument::OneHugeValue) {
        text += "Function01=";
        for (int i = 0; i < 5'000'000; ++i) text += "x+";
        text += "1\n";
    } else {
        char line[32];
        for (int i = 0; i < 200'000; ++i) {
            std::snprintf(line, sizeof line, "Junk%06d=x^2+1\n", i);
            text += line;
        }
    }
    return text + RealisticWorkingFile();
}

// A folder in the system's temporary folder holding one document, removed at the end.
class DocumentFolder {
public:
    explicit DocumentFolder(const std::string& text) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        std::ofstream(path(), std::ios::binary) << text;
    }
    ~DocumentFolder() { std::filesystem::remove_all(folder_); }
    std::string path() const { return (folder_ / "temp.tmp").string(); }

private:
    std::filesystem::path folder_;
};

// What loading a document reads: every key of the schema, through one IniFile.
void ReadEveryKey(const qv::IniFile& file) {
    for (const qv::IniKey& key : qv::working_file::AllKeys()) benchmark::DoNotOptimize(file.readText(key));
}

// Loading: every key read through the cached access the window's load uses, and, as the
// measure of what the cache saves, through the plain access that reads the file for each key.
void LoadBigDocument(benchmark::State& state, BigDocument kind, bool cached) {
    const DocumentFolder folder(BigDocumentText(kind));
    for (auto _ : state) ReadEveryKey(cached ? qv::IniFile::Cached(folder.path()) : qv::IniFile(folder.path()));
    state.counters["keys"] = static_cast<double>(qv::working_file::AllKeys().size());
    state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(folder.path())) / 1e6;
}
BENCHMARK_CAPTURE(LoadBigDocument, OneHugeValue_cached, BigDocument::OneHugeValue, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadBigDocument, ManyLines_cached, BigDocument::ManyLines, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadBigDocument, OneHugeValue_uncached, BigDocument::OneHugeValue, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(LoadBigDocument, ManyLines_uncached, BigDocument::ManyLines, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Storing one edit (a function text leaving its box), file flushed and renamed as always.
void EditBigDocument(benchmark::State& state, BigDocument kind) {
    const DocumentFolder folder(BigDocumentText(kind));
    const qv::IniFile file(folder.path());
    const qv::IniKey key = qv::working_file::FunctionText(1, qv::PlotMode::Rectangular);
    int round = 0;
    for (auto _ : state) {
        if (!file.writeText(key, "sin(x)+" + std::to_string(round++ % 1000))) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(EditBigDocument, OneHugeValue, BigDocument::OneHugeValue)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EditBigDocument, ManyLines, BigDocument::ManyLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
