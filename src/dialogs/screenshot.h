#pragma once

// File > "Save Screenshot..." (F12): the graph exactly as shown, saved as a 24-bit Windows
// bitmap under the name chosen, as typed (no extension added, an existing file replaced). The
// file is written beside its place and renamed over it, so a failed write leaves no partial
// file; the failure is shown in a message box naming the file and the reason.

#include <QImage>
#include <QString>
#include <functional>

#include "dialogs/dialogs.h"

namespace qv {

FileDialogRequest ScreenshotRequest();

// The image as a 24-bit bitmap at `path`; on failure false, with the reason in `reason`.
bool WriteBitmap(const QImage& image, const QString& path, QString* reason);

enum class ScreenshotOutcome { Cancelled, Saved, Failed };

// Asks for the name, then writes what `display` gives at that moment (picDisplay).
ScreenshotOutcome SaveScreenshot(Dialogs& dialogs, const std::function<QImage()>& display);

}  // namespace qv
