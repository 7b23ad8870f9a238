#include "app/export_command.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "app/project_scene.h"
#include "expr/evaluator.h"
#include "export/picture_file.h"
#include "view/painter_surface.h"

namespace qv {

namespace {

constexpr int kMaxSide = 20000;
constexpr double kMaxScale = 8;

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
    if (!ok || !(scale > 0) || scale > kMaxScale) return false;
    options.scale = scale;
    return true;
}

// "--name value" or "--name=value": the value, advancing past it; nullopt when it is missing.
std::optional<QString> OptionValue(const QStringList& arguments, int& i, const QString& name) {
    const QString& argument = arguments[i];
    if (argument.startsWith(name + QLatin1Char('='))) return argument.mid(name.size() + 1);
    if (i + 1 >= arguments.size()) return std::nullopt;
    return arguments[++i];
}

bool Fail(QString* error, const QString& reason) {
    *error = reason;
    return false;
}

// The project must be a file we can read: a missing one would otherwise read as an empty
// document and give a picture of nothing.
bool Readable(const QString& path, QString* error) {
    QFile file(path);
    if (QFileInfo(path).isDir()) return Fail(error, path + QStringLiteral(": is a folder"));
    if (!file.open(QIODevice::ReadOnly)) return Fail(error, QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString());
    return true;
}

}  // namespace

std::optional<ExportOptions> ParseExportArguments(const QStringList& arguments, QString* error) {
    ExportOptions options;
    QStringList positional;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool size = argument == QLatin1String("--size") || argument.startsWith(QLatin1String("--size="));
        const bool scale = argument == QLatin1String("--scale") || argument.startsWith(QLatin1String("--scale="));
        if (size || scale) {
            const QString name = size ? QStringLiteral("--size") : QStringLiteral("--scale");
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
            positional << argument;
        }
    }
    if (positional.size() != 2) {
        *error = QStringLiteral("--export wants OUT and PROJECT.lvx");
        return std::nullopt;
    }
    options.output = positional[0];
    options.project = positional[1];
    return options;
}

bool RunExport(const ExportOptions& options, QString* error, QString* warning) {
    const std::optional<PictureFormat> format = PictureFormatOf(options.output);
    if (!format) return Fail(error, options.output + QStringLiteral(": unknown picture format (use .png, .svg or .pdf)"));
    if (!Readable(options.project, error)) return false;
    Evaluator evaluator;
    const ProjectScene scene = ReadProjectScene(IniFile(options.project.toStdString()), evaluator);
    if (!scene.window.valid()) return Fail(error, options.project + QStringLiteral(": Invalid Window"));
    QString syntaxErrors;
    PictureRequest request{options.output, *format, options.width, options.height, options.scale,
                           [&](PainterSurface& surface) {
                               syntaxErrors = QString::fromStdString(PaintProjectScene(surface, scene, evaluator));
                           }};
    QString reason;
    if (!WritePicture(request, &reason)) return Fail(error, QStringLiteral("cannot write ") + options.output + QStringLiteral(": ") + reason);
    if (!syntaxErrors.isEmpty()) {
        QStringList names;
        for (const QChar slot : syntaxErrors) names << QStringLiteral("F") + slot;
        *warning = options.project + QStringLiteral(": Syntax Error in ") + names.join(QStringLiteral(", ")) +
                   QStringLiteral("; left out of the picture");
    }
    return true;
}

}  // namespace qv
