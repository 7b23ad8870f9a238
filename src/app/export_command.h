#pragma once

// quorvanta --export OUT PROJECT.lvx [--size WIDTHxHEIGHT] [--scale N] [--param NAME=VALUE ...]:
// the project's graph written to a PNG, SVG or PDF file without a window, a display or the
// application folder; --param gives one of the project's parameters another value.
// With OUT ending in .wav [--slot N] [--duration S]: one function's curve written as sound.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "document/ini_file.h"
#include "expr/evaluator.h"
#include "sound/curve_sound.h"
#include "view/plotter.h"

namespace qv {

// The most device pixels a picture may have (width x height after scaling): 2^28, a 1 GB image.
inline constexpr long long kMaxDevicePixels = 1LL << 28;

struct ExportOptions {
    QString output;
    QString project;
    int width = 800, height = 600;  // the graph in logical pixels
    double scale = 1;               // everything drawn this many times larger
    bool reliable = false;          // curves drawn from enclosures (--reliable)
    int slot = 0;                   // a sound's function, 1 to 4; 0: the first one plotted
    double seconds = kDefaultListenSeconds;  // a sound's length
    struct Value {
        std::string name;
        double value = 0;
    };
    std::vector<Value> parameters{};  // --param: the project's parameters given other values
};

// The arguments after "--export"; nullopt with a one-line reason when they do not make a
// request.
std::optional<ExportOptions> ParseExportArguments(const QStringList& arguments, QString* error);

// Gives the evaluator the project's parameters with the command line's values; false with the
// reason when --param names no parameter of the project.
bool ApplyExportParameters(const IniFile& project, const ExportOptions& options, Evaluator& evaluator, QString* error);

// Writes the picture; false with a one-line reason (and no file written) when it cannot, and
// `usage` (when given) set when the reason is the command line's (a --param the project does
// not have). A slot whose text does not evaluate is left out of the picture, and one cut at the
// sample limit drawn in part; `warning` names them, one line each. Needs a QGuiApplication.
bool RunExport(const ExportOptions& options, QString* error, QString* warning, bool* usage = nullptr);

// RunExport of a project already read (`options.project` only names it), each slot drawn in at
// most `maxSamples` parameter steps.
bool ExportProject(const IniFile& project, const ExportOptions& options, QString* error, QString* warning,
                   long long maxSamples = kMaxSlotSamples, bool* usage = nullptr);

}  // namespace qv
