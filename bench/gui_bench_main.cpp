// The main function of the benchmarks that draw: a Qt application on the offscreen platform
// (unless another is asked for) around Google Benchmark's runner. It is a widget application
// named as the program is, so the benchmarks that build the main window find its settings
// where the program does.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "expr/vector_state.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::ClearUpperVectorHalves();  // as the program does once Qt has started (expr/vector_state.h)
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
