// quorvanta --export of a four-slot project (the rectangular 2x^2+3x-1, sin(x) and 1/x and the
// polar 1+cos(a) with step 0.01) at the default size of 800 x 600: read the project, paint the
// axes and the four slots on the painter back end, and write the file, as SVG, as PDF and as a
// PNG at 4x (3200 x 2400 pixels).

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/export_command.h"
#include "document/document_schema.h"
#include "document/ini_file.h"

namespace {

namespace wf = qv::working_file;

void WriteProject(const QString& path) {
    qv::IniFile f(path.toStdString());
    const char* texts[] = {"2x^2+3x-1", "sin(x)", "1/x"};
    for (int slot = 0; slot < 3; ++slot) {
        f.writeText(wf::FunctionText(slot, qv::PlotMode::Rectangular), texts[slot]);
        f.writeText(wf::SlotEnabled(slot), "1");
    }
    f.writeText(wf::SlotMode(3), "2");
    f.writeText(wf::FunctionText(3, qv::PlotMode::Polar), "1+cos(a)");
    f.writeText(wf::PolarMin(3), "0");
    f.writeText(wf::PolarMax(3), "2pi");
    f.writeText(wf::PolarStep(3), "0.01");
    f.writeText(wf::SlotEnabled(3), "1");
}

void BM_Export(benchmark::State& state, const char* extension, double scale) {
    QTemporaryDir dir;
    const QString project = dir.path() + "/four.lvx";
    WriteProject(project);
    const qv::ExportOptions options{dir.path() + "/four." + extension, project, 800, 600, scale};
    QString error, warning;
    for (auto _ : state) {
        if (!qv::RunExport(options, &error, &warning)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(QFile(options.output).size());
}
BENCHMARK_CAPTURE(BM_Export, svg, "svg", 1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Export, pdf, "pdf", 1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Export, png4x, "png", 4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
