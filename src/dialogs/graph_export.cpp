/*
 * Turns one table of five export choices into the save dialog's filter list, maps a typed name and
 * the chosen filter index back to a path, format and scale, and runs the export. The order is: ask
 * for a file, resolve it, confirm any replacement, write the picture, and report the reason on
 * failure.
 */
#include "dialogs/graph_export.h"

#include <QFileInfo>
#include <array>

namespace qv {

namespace {

struct ExportFilter {
    const char* text;
    PictureFormat format;
    double scale;
};

// The order here is the filter index. Each text ends in '|' so that ExportGraphRequest can join
// them with nothing between.
constexpr std::array<ExportFilter, 5> kFilters{{
    {"PNG Image (*.png)|*.png|", PictureFormat::Png, 1},
    {"PNG Image, 2x (*.png)|*.png|", PictureFormat::Png, 2},
    {"PNG Image, 4x (*.png)|*.png|", PictureFormat::Png, 4},
    {"SVG Drawing (*.svg)|*.svg|", PictureFormat::Svg, 1},
    {"PDF Document (*.pdf)|*.pdf|", PictureFormat::Pdf, 1},
}};

}  // namespace

FileDialogRequest ExportGraphRequest() {
    QString filter;
    for (const ExportFilter& f : kFilters) filter += QString::fromLatin1(f.text);
    return {FileDialogKind::Save, QStringLiteral("Export Graph"), filter, 4};
}

ExportTarget ResolveExportTarget(const QString& typed, int filter) {
    // An index outside 0..4, such as -1 or 5, falls back to entry 0, the 1x PNG.
    const ExportFilter& chosen = kFilters[static_cast<std::size_t>(filter >= 0 && filter < static_cast<int>(kFilters.size()) ? filter : 0)];
    // Example: "plot.png" with filter 2 keeps its name at 4x, but with filter 3 it stays a PNG at
    // 1x.
    if (const std::optional<PictureFormat> format = PictureFormatOf(typed)) {
        // The scale of a PNG filter holds for a typed .png; other filters give 1x.
        return {typed, *format, *format == chosen.format ? chosen.scale : 1};
    }
    // With no known extension, "plot" and filter 4 become "plot.pdf".
    return {typed + QLatin1Char('.') + ExtensionOf(chosen.format), chosen.format, chosen.scale};
}

ExportOutcome ExportGraph(Dialogs& dialogs, const GraphPicture& picture) {
    const ChosenFile chosen = dialogs.AskFileAndFilter(ExportGraphRequest());
    if (chosen.path.isEmpty()) return ExportOutcome::Cancelled;
    const ExportTarget target = ResolveExportTarget(chosen.path, chosen.filter);
    // Declining to replace counts as Cancelled, not Failed.
    if (!ConfirmReplace(dialogs, target.path)) return ExportOutcome::Cancelled;
    QString reason;
    if (WritePicture({target.path, target.format, picture.width, picture.height, target.scale, picture.paint}, &reason)) {
        return ExportOutcome::Saved;
    }
    dialogs.ShowMessage({QStringLiteral("The graph could not be exported to ") + target.path + QStringLiteral(":\n") + reason,
                         ProductName(), MessageIcon::Warning, MessageButtons::Ok});
    return ExportOutcome::Failed;
}

}  // namespace qv
