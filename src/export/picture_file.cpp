/*
 * Writes a picture file through a QSaveFile. WritePicture refuses special files, opens the save
 * file and hands it to the writer for the format. Each writer builds its paint device on that file
 * and calls Paint, which draws the scaled picture and ends the painter. Any failure sets the
 * reason and discards the temporary file, and commit renames it over the target.
 */
#include "export/picture_file.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

#include "document/file_kind.h"
#include "export/png_encoder.h"
#include "view/painter_surface.h"

namespace qv {

namespace {

// The vector formats count 96 units to the inch, as the screen's graph does.
constexpr int kVectorResolution = 96;

// Each side is rounded half away from zero: 401 x 1.5 = 601.5 becomes 602.
QSize ScaledSize(const PictureRequest& r) {
    return {static_cast<int>(std::lround(r.width * r.scale)), static_cast<int>(std::lround(r.height * r.scale))};
}

// Paints the graph on a painter whose device is the scaled picture.
bool Paint(QPainter& painter, const PictureRequest& r, QString* reason) {
    // A painter built on a device that could not begin painting is inactive, and nothing can be
    // drawn on it.
    if (!painter.isActive()) {
        *reason = QStringLiteral("the picture could not be started");
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The paint code works in logical pixels, so the scale is applied here and the surface is
    // given the unscaled size.
    painter.scale(r.scale, r.scale);
    {
        PainterSurface surface(painter, r.width, r.height);
        r.paint(surface);
    }
    // end() finishes the device's output, so its result is the writer's result.
    return painter.end();
}

// The file's name as the picture's title: it comes from outside and goes into XML (SVG) and into
// the document information of a PDF, so characters that have no place there are dropped and the
// SVG's markup characters escaped.
QString TitleText(const QString& path) {
    const QString name = QFileInfo(path).completeBaseName();
    QString title;
    // A high surrogate followed by a low one is kept as a pair. Lone surrogates, control
    // characters, DEL and U+FFFE/U+FFFF are dropped, so "a\tb" becomes "ab".
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            title += c;
            title += name[++i];
            continue;
        }
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate() || c.unicode() >= 0xFFFE) continue;
        title += c;
    }
    return title;
}

bool WritePng(QSaveFile& file, const PictureRequest& r, QString* reason) {
    const QSize size = ScaledSize(r);
    // RGB32 has no alpha. The fill makes anything the painting leaves untouched white.
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        *reason = QStringLiteral("an image of %1 x %2 pixels does not fit in memory").arg(size.width()).arg(size.height());
        return false;
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!Paint(painter, r, reason)) return false;
    if (!WritePngImage(image, file)) {
        *reason = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the image could not be encoded");
        return false;
    }
    return true;
}

bool WriteSvg(QSaveFile& file, const PictureRequest& r, QString* reason) {
    const QSize size = ScaledSize(r);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    // A view box equal to the size makes one SVG user unit one pixel of the scaled picture.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kVectorResolution);
    // Only the SVG title is escaped as markup; the PDF title below takes the plain text.
    svg.setTitle(TitleText(r.path).toHtmlEscaped());
    svg.setDescription(QStringLiteral("Graph drawn by Quorvanta"));
    QPainter painter(&svg);
    return Paint(painter, r, reason);
}

bool WritePdf(QSaveFile& file, const PictureRequest& r, QString* reason) {
    const QSize size = ScaledSize(r);
    QPdfWriter pdf(&file);
    pdf.setResolution(kVectorResolution);
    pdf.setCreator(QStringLiteral("Quorvanta"));
    pdf.setTitle(TitleText(r.path));
    // One page the size of the picture, without margins: 96 pixels are 72 points.
    const QPageSize page(QSizeF(size.width() * 0.75, size.height() * 0.75), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&pdf);
    return Paint(painter, r, reason);
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
    // The suffix is the text after the last dot, so "graph.PNG" is a PNG and "a.tar.pdf" is a PDF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::Png;
    if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

QString ExtensionOf(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png: return QStringLiteral("png");
        case PictureFormat::Svg: return QStringLiteral("svg");
        case PictureFormat::Pdf: return QStringLiteral("pdf");
    }
    // Reached only for a value outside the three enumerators; it gives an empty string.
    return {};
}

bool WritePicture(const PictureRequest& request, QString* reason) {
    // A device or a FIFO under the name would be replaced by a regular file.
    if (const std::optional<std::string> refusal = ReplaceRefusal(request.path.toStdString())) {
        *reason = QString::fromStdString(*refusal);
        return false;
    }
    QSaveFile file(request.path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    bool painted = false;
    switch (request.format) {
        case PictureFormat::Png: painted = WritePng(file, request, reason); break;
        case PictureFormat::Svg: painted = WriteSvg(file, request, reason); break;
        case PictureFormat::Pdf: painted = WritePdf(file, request, reason); break;
    }
    // A writer can report success while the device has recorded a failed write, so the file's
    // error state is checked as well.
    if (painted && file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        painted = false;
    }
    if (!painted) {
        // The temporary file is removed and any existing file keeps its content.
        file.cancelWriting();
        return false;
    }
    // Commit renames the finished temporary file over the target. If it fails, the old file stays.
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

}  // namespace qv
