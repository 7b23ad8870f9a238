// Whole project documents through the window-free export: any bytes are read as a project and
// its graph written as a small PNG, SVG or PDF file, as `quorvanta --export` does. Nothing may
// crash, leak, hang or grow without bound; each slot is held to a few thousand parameter steps
// so that an input costs milliseconds, which leaves the sample limit itself to the tests.
//
// The first byte picks the format and the scale; the rest is the document. The picture is
// written in a memory file system when there is one.

#include <unistd.h>

#include <QGuiApplication>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/export_command.h"
#include "document/ini_file.h"
#include "fuzz_check.h"

namespace {

constexpr long long kFuzzSamples = 4000;

QString OutputPath(const char* extension) {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return QStringLiteral("%1/quorvanta-fuzz-export-%2.%3").arg(folder).arg(getpid()).arg(extension);
}

}  // namespace

// The application sees only the program's name: it would take out of argv the options it knows,
// which libFuzzer reads after this call.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int count = 1;
    static char* arguments[] = {(*argv)[0], nullptr};
    static QGuiApplication app(count, arguments);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kFormats[] = {"png", "svg", "pdf"};
    static const double kScales[] = {1, 0.5, 2, 1.5};
    const std::uint8_t choice = data[0];
    qv::ExportOptions options;
    options.output = OutputPath(kFormats[choice % 3]);
    options.project = QStringLiteral("fuzz.lvx");
    options.width = 64;
    options.height = 48;
    options.scale = kScales[(choice / 3) % 4];
    const qv::IniFile project =
        qv::IniFile::FromBytes("fuzz.lvx", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    QString error, warning;
    const bool written = qv::ExportProject(project, options, &error, &warning, kFuzzSamples);
    // The one refusal a readable document can meet is a window that is not one.
    qv::fuzz::Check(written || error.endsWith(QStringLiteral(": Invalid Window")), "ExportProject",
                    "a refusal other than an invalid window");
    return 0;
}
