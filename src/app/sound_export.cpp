/*
 * Turns one function of a project into a WAV file. A fresh Evaluator takes the --param values, the
 * scene is read with it, and a slot is chosen and compiled. Its parameter sweep over the stored
 * window is rendered as sound, and the bytes are written. Each failure returns false with its
 * reason in error, prefixed with the project name.
 */
#include "app/sound_export.h"

#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <string>

#include "app/project_scene.h"
#include "expr/evaluator.h"
#include "sound/wav_file.h"

namespace qv {

namespace {

// Stores the reason and returns false, so each check can end in a single return.
bool Fail(QString* error, const QString& reason) {
    *error = reason;
    return false;
}

bool Plotted(const FunctionSlot& row) { return row.enabled && !row.fText.empty(); }

// The slot index asked for (1 to 4), or the first one plotted; nothing when there is none.
std::optional<int> ChosenSlot(const ProjectScene& scene, int asked) {
    // An explicit slot is taken as given, 3 giving index 2, even when it is not plotted;
    // ExportSound reports that case.
    if (asked > 0) return asked - 1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (Plotted(scene.functions[static_cast<std::size_t>(slot)])) return slot;
    }
    return std::nullopt;
}

bool WriteFile(const QString& path, const std::string& bytes, QString* error) {
    QSaveFile file(path);
    // QSaveFile writes aside and replaces the target only on commit, so a failed write leaves no
    // partial file.
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.commit();
    if (!written)
        return Fail(error, QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
    return true;
}

}  // namespace

bool IsSoundFile(const QString& output) { return QFileInfo(output).suffix().toLower() == QLatin1String("wav"); }

bool ExportSound(const IniFile& project, const ExportOptions& options, QString* error, bool* usage) {
    Evaluator evaluator;
    if (!ApplyExportParameters(project, options, evaluator, error)) {
        // usage may be null; it is set only for this failure.
        if (usage) *usage = true;
        return false;
    }
    const ProjectScene scene = ReadProjectScene(project, evaluator);
    const QString name = options.project + QStringLiteral(": ");
    if (!scene.window.valid()) return Fail(error, name + QStringLiteral("Invalid Window"));
    const std::optional<int> slot = ChosenSlot(scene, options.slot);
    if (!slot) return Fail(error, name + QStringLiteral("no function is enabled"));
    const QString function = QStringLiteral("F%1").arg(*slot + 1);
    const FunctionSlot& row = scene.functions[static_cast<std::size_t>(*slot)];
    if (!Plotted(row)) return Fail(error, name + function + QStringLiteral(" is not enabled"));
    CompiledCurve curve(evaluator, row.settings.mode, row.fText, row.yText);
    // An empty curve, or a syntax error in its first entry, counts as a syntax error.
    if (curve.empty() || curve.At(0).errorClass == ErrorClass::Syntax) {
        return Fail(error, name + QStringLiteral("Syntax Error in ") + function);
    }
    const std::optional<ParameterSweep> sweep = SweepOf(row.settings, scene.window);
    if (!sweep) return Fail(error, name + function + QStringLiteral(" has no domain inside the window"));
    // The sound is shaped by the stored window, the major grid steps on X and Y, and the sweep's
    // bounds.
    const CurveSoundScene heard{scene.window, scene.grid.xMajor, scene.grid.yMajor, sweep->from, sweep->to};
    const CurveSound sound = RenderCurveSound(curve, heard, options.seconds);
    return WriteFile(options.output, WavBytes(sound.sound), error);
}

}  // namespace qv
