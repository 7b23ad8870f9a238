#include "dialogs/screenshot.h"

#include <QSaveFile>

#include "document/file_kind.h"

namespace qv {

FileDialogRequest ScreenshotRequest() {
    return {FileDialogKind::Save, QStringLiteral("Save Screenshot"), QStringLiteral("Bitmap Image (*.bmp)|*.bmp|"), 4};
}

bool WriteBitmap(const QImage& image, const QString& path, QString* reason) {
    // A device or a FIFO under the name would be replaced by a regular file.
    if (const std::optional<std::string> refusal = ReplaceRefusal(path.toStdString())) {
        *reason = QString::fromStdString(*refusal);
        return false;
    }
    // The temporary file beside the target is removed when anything fails before the rename.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    // 24 bits a pixel: the surfaces have no alpha worth keeping.
    if (!image.convertToFormat(QImage::Format_RGB888).save(&file, "BMP")) {
        *reason = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the image could not be encoded");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

ScreenshotOutcome SaveScreenshot(Dialogs& dialogs, const std::function<QImage()>& display) {
    const QString path = dialogs.AskFileName(ScreenshotRequest());
    if (path.isEmpty()) return ScreenshotOutcome::Cancelled;
    QString reason;
    if (WriteBitmap(display(), path, &reason)) return ScreenshotOutcome::Saved;
    dialogs.ShowMessage({QStringLiteral("The screenshot could not be saved to ") + path + QStringLiteral(":\n") + reason,
                         ProductName(), MessageIcon::Warning, MessageButtons::Ok});
    return ScreenshotOutcome::Failed;
}

}  // namespace qv
