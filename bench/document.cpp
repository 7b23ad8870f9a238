// Sampling a slot (translation and evaluation on every call, as the tools do it), storing one
// key into a WorkingFile of realistic size, and loading and editing large documents.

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

// The same samples of a slot compiled once, as the plotter and the tools take them.
void SampleSlotCompiled(benchmark::State& state) {
    qv::Evaluator evaluator;
    qv::CompiledCurve curve(evaluator, qv::PlotMode::Rectangular, "2x^2+3x-1");
    double q = -5.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::SampleSlot(curve, q));
        q += 0.005;
        if (q > 5.0) q = -5.0;
    }
    state.counters["samples/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SampleSlotCompiled);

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
// 10 MB or 100 MB, or lines of keys nobody reads (200 000 lines, 3.4 MB, or 5.26 million lines,
// 100 MB) before the document's own keys.
enum class BigDocument { OneHugeValue, ManyLines, OneHugeValue100MB, ManyLines100MB };

std::string BigDocumentText(BigDocument kind) {
    std::string text = "[FunctInput]\n";
    const auto hugeValue = [&](int pairs) {
        text.reserve(text.size() + 2 * static_cast<std::size_t>(pairs) + 16);
        text += "Function01=";
        for (int i = 0; i < pairs; ++i) text += "x+";
        text += "1\n";
    };
    const auto manyLines = [&](int lines, const char* format) {
        char line[32];
        for (int i = 0; i < lines; ++i) {
            std::snprintf(line, sizeof line, format, i);
            text += line;
        }
    };
    switch (kind) {
        case BigDocument::OneHugeValue:
            hugeValue(5'000'000);
            break;
        case BigDocument::ManyLines:
            manyLines(200'000, "Junk%06d=x^2+1\n");
            break;
        case BigDocument::OneHugeValue100MB:
            hugeValue(50'000'000);
            break;
        case BigDocument::ManyLines100MB:
            manyLines(5'260'000, "Junk%07d=x^2+1\n");
            break;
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

// How the keys are read: as the window's load does (a cache indexing the schema's keys), through
// a cache indexing every key of the file, and through the plain access that reads the file for
// each key (the measure of what a cache saves).
enum class Access { Loading, EveryKeyIndexed, Uncached };

qv::IniFile FileFor(const std::string& path, Access access) {
    switch (access) {
        case Access::Loading:
            return qv::IniFile::Cached(path, qv::working_file::AllKeys());
        case Access::EveryKeyIndexed:
            return qv::IniFile::Cached(path);
        case Access::Uncached:
            break;
    }
    return qv::IniFile(path);
}

void LoadBigDocument(benchmark::State& state, BigDocument kind, Access access) {
    const DocumentFolder folder(BigDocumentText(kind));
    for (auto _ : state) ReadEveryKey(FileFor(folder.path(), access));
    state.counters["keys"] = static_cast<double>(qv::working_file::AllKeys().size());
    state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(folder.path())) / 1e6;
}
BENCHMARK_CAPTURE(LoadBigDocument, OneHugeValue_loading, BigDocument::OneHugeValue, Access::Loading)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadBigDocument, ManyLines_loading, BigDocument::ManyLines, Access::Loading)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadBigDocument, OneHugeValue100MB_loading, BigDocument::OneHugeValue100MB, Access::Loading)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadBigDocument, ManyLines100MB_loading, BigDocument::ManyLines100MB, Access::Loading)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadBigDocument, OneHugeValue_everyKey, BigDocument::OneHugeValue, Access::EveryKeyIndexed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadBigDocument, ManyLines_everyKey, BigDocument::ManyLines, Access::EveryKeyIndexed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadBigDocument, OneHugeValue100MB_everyKey, BigDocument::OneHugeValue100MB, Access::EveryKeyIndexed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadBigDocument, ManyLines100MB_everyKey, BigDocument::ManyLines100MB, Access::EveryKeyIndexed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(LoadBigDocument, OneHugeValue_uncached, BigDocument::OneHugeValue, Access::Uncached)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(LoadBigDocument, ManyLines_uncached, BigDocument::ManyLines, Access::Uncached)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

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
BENCHMARK_CAPTURE(EditBigDocument, OneHugeValue100MB, BigDocument::OneHugeValue100MB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(EditBigDocument, ManyLines100MB, BigDocument::ManyLines100MB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
