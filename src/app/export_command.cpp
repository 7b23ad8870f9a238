/*
 * Turns the command-line arguments after --export into an ExportOptions and carries out that
 * request without a window. ParseExportArguments walks the arguments once, sending each option
 * through OptionValue and a small parser that both checks and stores the value. It then checks the
 * whole request against the kind of output and the picture-size limit. RunExport chooses picture
 * or sound by the output's extension, reads the project bytes once and hands them to ExportSound
 * or ExportProject. ExportProject builds an Evaluator with the command line's parameter values,
 * paints the scene through WritePicture and turns what the paint reported into per-slot warnings.
 */
#include "app/export_command.h"

#include <QRegularExpression>
#include <cmath>

#include "app/project_scene.h"
#include "app/sound_export.h"
#include "document/file_kind.h"
#include "document/parameter_document.h"
#include "export/picture_file.h"
#include "expr/evaluator.h"
#include "view/painter_surface.h"

namespace qv {

namespace {

// Each side of --size may be at most this many logical pixels, even though the pattern lets up to
// five digits through.
constexpr int kMaxSide = 20000;
// The upper bound of --scale; zero and below are refused separately by the parser.
constexpr double kMaxScale = 8;

// Accepts exactly WIDTHxHEIGHT, with either case of x and nothing around it: "640x480" sets 640
// and 480, "30000x10" matches the pattern but fails the side limit, and "0x10" fails the lower
// bound. On any failure the options are left untouched.
bool ParseSize(const QString& text, ExportOptions& options) {
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return false;
    const int width = match.captured(1).toInt(), height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
    options.width = width;
    options.height = height;
    return true;
}

bool ParseScale(const QString& text, ExportOptions& options) {
    bool ok = false;
    const double scale = text.toDouble(&ok);
    // The negated comparison also turns away NaN, which compares false with everything; "0.5" is
    // taken, while "0" and "9" are not.
    if (!ok || !(scale > 0) || scale > kMaxScale) return false;
    options.scale = scale;
    return true;
}

// "--name value" or "--name=value": the value, advancing past it; nullopt when it is missing.
std::optional<QString> OptionValue(const QStringList& arguments, int& i, const QString& name) {
    // For "--size=640x480" the value is the text after the equals sign. For "--size 640x480" it is
    // the next argument, and i moves onto it so the caller's loop skips it. The next argument is
    // taken whatever it looks like, even one starting with "--".
    const QString& argument = arguments[i];
    if (argument.startsWith(name + QLatin1Char('='))) return argument.mid(name.size() + 1);
    if (i + 1 >= arguments.size()) return std::nullopt;
    return arguments[++i];
}

bool ParseSlot(const QString& text, ExportOptions& options) {
    bool ok = false;
    const int slot = text.toInt(&ok);
    // Slot numbers are one-based, from 1 up to kSlotCount; text that is not an integer fails
    // through ok.
    if (!ok || slot < 1 || slot > kSlotCount) return false;
    options.slot = slot;
    return true;
}

bool ParseDuration(const QString& text, ExportOptions& options) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!ok || !(seconds >= kMinListenSeconds && seconds <= kMaxListenSeconds)) return false;
    options.seconds = seconds;
    return true;
}

// An option of one kind of output given for the other is refused: it would be ignored.
bool CheckOptionsFitOutput(const ExportOptions& options, const QStringList& given, QString* error) {
    // Only the names collected in `given` are checked, and the parser collects just --size,
    // --scale, --slot and --duration, so --param and --reliable pass for either output. With
    // "out.png --slot 2", sound is false and soundOption is true, so the request is refused.
    const bool sound = IsSoundFile(options.output);
    for (const QString& name : given) {
        const bool soundOption = name == QLatin1String("--slot") || name == QLatin1String("--duration");
        if (soundOption != sound) {
            *error = name + (sound ? QStringLiteral(" is for pictures, not for a .wav sound")
                                   : QStringLiteral(" is for a .wav sound, not for pictures"));
            return false;
        }
    }
    return true;
}

// "--param NAME=VALUE": the name checked, the value a numeric entry; nullopt with the reason.
std::optional<ExportOptions::Value> ParseParameter(const QString& text, QString* error) {
    const auto split = SplitParameterAssignment(text.toStdString());
    const QString shown = QStringLiteral("--param ") + text + QStringLiteral(": ");
    if (!split) {
        *error = QStringLiteral("--param needs NAME=VALUE, not ") + text;
        return std::nullopt;
    }
    // The name is checked before the value is evaluated, so a bad name is reported even when the
    // value would be fine.
    if (const std::string problem = ParameterNameProblem(split->name); !problem.empty()) {
        *error = shown + QString::fromStdString(problem);
        return std::nullopt;
    }
    Evaluator evaluator;
    const EvalResult value = evaluator.EvaluateNumberResult(split->valueText);
    // A successful evaluation is not enough: an empty value text, or one that NamesOnlyKnownWords
    // refuses, is turned down as well.
    if (!value.ok() || split->valueText.empty() || !NamesOnlyKnownWords(split->valueText)) {
        *error = shown + QStringLiteral("the value is not a number");
        return std::nullopt;
    }
    return ExportOptions::Value{split->name, value.value};
}

// Sets the reason and yields false, so a caller can report and return in one statement.
bool Fail(QString* error, const QString& reason) {
    *error = reason;
    return false;
}

QString UnknownFormat(const QString& output) {
    return output + QStringLiteral(": unknown picture format (use .png, .svg or .pdf, or .wav for sound)");
}

// The project is read once, whole: a missing one would otherwise read as an empty document and
// give a picture of nothing, and a pipe gives its bytes only once. A device is refused.
std::optional<IniFile> ReadProject(const QString& path, QString* error) {
    DocumentBytes read = ReadDocumentBytes(path.toStdString());
    if (!read.bytes) {
        Fail(error,
             QStringLiteral("cannot read ") + path + QStringLiteral(": ") + QString::fromStdString(read.refusal));
        return std::nullopt;
    }
    // The bytes read once are moved into the IniFile, so the file is never opened a second time.
    return IniFile::FromBytes(path.toStdString(), std::move(*read.bytes));
}

// The picture's size in device pixels must be at least one pixel each way, and small enough to
// be held: SVG and PDF have the same limit, so that one command line works for every format.
bool CheckPictureSize(const ExportOptions& options, QString* error) {
    // The limit applies to device pixels after rounding. 800x600 at scale 0.001 rounds to 1x1 and
    // passes; at 0.0005 both sides round to 0 and fail. 20000x20000 at scale 1 gives 400,000,000
    // pixels, above kMaxDevicePixels, and fails.
    const double width = std::round(options.width * options.scale), height = std::round(options.height * options.scale);
    if (width < 1 || height < 1) {
        *error = QStringLiteral("--scale %1 makes the picture smaller than one pixel").arg(options.scale);
        return false;
    }
    // The product is compared as a double, so two large sides cannot overflow an integer.
    if (width * height > static_cast<double>(kMaxDevicePixels)) {
        *error = QStringLiteral("--size and --scale make a picture of %1 x %2 pixels, more than %3 in all")
                     .arg(width, 0, 'f', 0)
                     .arg(height, 0, 'f', 0)
                     .arg(kMaxDevicePixels);
        return false;
    }
    return true;
}

}  // namespace

bool ApplyExportParameters(const IniFile& project, const ExportOptions& options, Evaluator& evaluator, QString* error) {
    // Starts from the project's own parameters, so any that the command line does not name keep
    // their stored values.
    std::vector<Parameter> parameters = ReadParameters(project).parameters;
    for (const ExportOptions::Value& given : options.parameters) {
        const auto at = FindParameter(parameters, given.name);
        if (!at) {
            *error = QStringLiteral("--param ") + QString::fromStdString(given.name) + QStringLiteral(": ") +
                     options.project + QStringLiteral(" has no parameter \"") + QString::fromStdString(given.name) +
                     QStringLiteral("\"");
            return false;
        }
        // Values are applied in command-line order, so two --param options for the same name leave
        // the later value.
        parameters[*at].value = given.value;
    }
    evaluator.SetParameters(std::move(parameters));
    return true;
}

std::optional<ExportOptions> ParseExportArguments(const QStringList& arguments, QString* error) {
    ExportOptions options;
    QStringList positional, given;
    // Each option is recognised in both the "--name value" and the "--name=value" spelling; a
    // repeated option overwrites its earlier value.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool size = argument == QLatin1String("--size") || argument.startsWith(QLatin1String("--size="));
        const bool scale = argument == QLatin1String("--scale") || argument.startsWith(QLatin1String("--scale="));
        const bool slot = argument == QLatin1String("--slot") || argument.startsWith(QLatin1String("--slot="));
        const bool duration =
            argument == QLatin1String("--duration") || argument.startsWith(QLatin1String("--duration="));
        const bool param = argument == QLatin1String("--param") || argument.startsWith(QLatin1String("--param="));
        if (argument == QLatin1String("--reliable")) {
            options.reliable = true;
        } else if (slot || duration) {
            const QString name = slot ? QStringLiteral("--slot") : QStringLiteral("--duration");
            // The name is recorded before its value is read, so that CheckOptionsFitOutput can
            // later refuse it for the wrong kind of output.
            given << name;
            const std::optional<QString> value = OptionValue(arguments, i, name);
            if (!value) {
                *error = name + QStringLiteral(" needs a value");
                return std::nullopt;
            }
            if (slot && !ParseSlot(*value, options)) {
                *error = QStringLiteral("--slot wants a function number, 1 to 4: ") + *value;
                return std::nullopt;
            }
            if (duration && !ParseDuration(*value, options)) {
                *error = QStringLiteral("--duration wants seconds, %1 to %2: ")
                             .arg(kMinListenSeconds)
                             .arg(kMaxListenSeconds) +
                         *value;
                return std::nullopt;
            }
        } else if (param) {
            const std::optional<QString> value = OptionValue(arguments, i, QStringLiteral("--param"));
            if (!value) {
                *error = QStringLiteral("--param needs NAME=VALUE");
                return std::nullopt;
            }
            const auto parsed = ParseParameter(*value, error);
            if (!parsed) return std::nullopt;
            // --param is not added to `given`, so it is accepted for pictures and sounds alike.
            options.parameters.push_back(*parsed);
        } else if (size || scale) {
            const QString name = size ? QStringLiteral("--size") : QStringLiteral("--scale");
            given << name;
            const std::optional<QString> value = OptionValue(arguments, i, name);
            if (!value) {
                *error = name + QStringLiteral(" needs a value");
                return std::nullopt;
            }
            if (size && !ParseSize(*value, options)) {
                *error = QStringLiteral("--size wants WIDTHxHEIGHT, each 1 to %1: ").arg(kMaxSide) + *value;
                return std::nullopt;
            }
            if (scale && !ParseScale(*value, options)) {
                *error = QStringLiteral("--scale wants a number above 0, at most 8: ") + *value;
                return std::nullopt;
            }
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            *error = QStringLiteral("unknown option ") + argument;
            return std::nullopt;
        } else {
            // A lone "-" is not treated as an option, because the option test needs more than one
            // character, so it ends up here as a positional argument.
            positional << argument;
        }
    }
    // Exactly two positional arguments are required, OUT first and PROJECT second, wherever the
    // options sit among them.
    if (positional.size() != 2) {
        *error = QStringLiteral("--export wants OUT and PROJECT.lvx");
        return std::nullopt;
    }
    options.output = positional[0];
    options.project = positional[1];
    // These checks wait for the loop to end: whether an option fits depends on OUT, known only
    // now, and the pixel limit needs both the final size and the final scale.
    if (!CheckOptionsFitOutput(options, given, error)) return std::nullopt;
    if (!CheckPictureSize(options, error)) return std::nullopt;
    return options;
}

bool RunExport(const ExportOptions& options, QString* error, QString* warning, bool* usage) {
    // The format first: a wrong name is told before the project is read.
    const bool sound = IsSoundFile(options.output);
    // A .wav output skips the picture-format check; any other output must name a known picture
    // format.
    if (!sound && !PictureFormatOf(options.output)) return Fail(error, UnknownFormat(options.output));
    const std::optional<IniFile> project = ReadProject(options.project, error);
    if (!project) return false;
    // The project already read is passed on, so neither path reads it again.
    if (sound) return ExportSound(*project, options, error, usage);
    return ExportProject(*project, options, error, warning, kMaxSlotSamples, usage);
}

bool ExportProject(const IniFile& project, const ExportOptions& options, QString* error, QString* warning,
                   long long maxSamples, bool* usage) {
    const std::optional<PictureFormat> format = PictureFormatOf(options.output);
    // Checked again because a caller can reach ExportProject with a project already read, skipping
    // RunExport's check.
    if (!format) return Fail(error, UnknownFormat(options.output));
    Evaluator evaluator;
    if (!ApplyExportParameters(project, options, evaluator, error)) {
        // usage is set only here, where the failure is a --param the project lacks; an invalid
        // Window or a failed write leaves it alone.
        if (usage) *usage = true;
        return false;
    }
    const ProjectScene scene = ReadProjectScene(project, evaluator);
    if (!scene.window.valid()) return Fail(error, options.project + QStringLiteral(": Invalid Window"));
    ScenePainted painted;
    // painted is filled only when WritePicture runs this callback, and it is read only after
    // WritePicture has returned true.
    const auto paint = [&](PainterSurface& surface) {
        painted = PaintProjectScene(surface, scene, evaluator, maxSamples, options.reliable);
    };
    PictureRequest request{options.output, *format, options.width, options.height, options.scale, paint};
    QString reason;
    if (!WritePicture(request, &reason)) return Fail(error, QStringLiteral("cannot write ") + options.output + QStringLiteral(": ") + reason);
    // All warnings go into one string, one per line, and warning is set to an empty string when
    // there are none.
    QStringList warnings;
    if (!painted.syntaxErrors.empty()) {
        QStringList names;
        // Each entry is the slot's digit character, so '2' gives "F2", and all the names share one
        // warning line.
        for (const char slot : painted.syntaxErrors) names << QStringLiteral("F") + QLatin1Char(slot);
        warnings << options.project + QStringLiteral(": Syntax Error in ") + names.join(QStringLiteral(", ")) +
                        QStringLiteral("; left out of the picture");
    }
    for (const char slot : painted.cut) {
        warnings << options.project + QStringLiteral(": ") +
                        QString::fromStdString(CutSlotMessage(slot - '1', maxSamples));
    }
    *warning = warnings.join(QLatin1Char('\n'));
    return true;
}

}  // namespace qv
