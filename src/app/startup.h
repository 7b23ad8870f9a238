#pragma once

// The decisions of start-up that do not need a window: the window geometry to restore, and
// which document to open (with the crash-recovery question).

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "document/ini_file.h"

namespace qv {

class Dialogs;

// A project path given on the command line counts only when it ends with "lvx", letter case
// included: "sine.lvx" is taken, "SINE.LVX" is not.
bool IsProjectArgument(const QString& argument);

// Why a project path given on the command line cannot be opened ("no such file", ...), or empty
// when it can. The start ignores such a path; this is what the program tells on standard error.
QString ProjectArgumentProblem(const QString& argument);

struct WindowGeometry {
    QSize outer;  // pixels
    bool maximised = false;
};

// The window size stored in twips (15 to a pixel) and the state ("2" maximised). The size is as
// stored, only kept within what a whole number can hold; PlaceWindow fits it to the screen.
WindowGeometry ReadWindowGeometry(const IniFile& settingsFile);

// The question asked when the last run did not end through shutdown.
QString RecoveryQuestion();

// Crash check and document choice. Asks the recovery question when the last run did not end
// properly (Yes keeps the WorkingFile, No deletes it); otherwise takes the project named on the
// command line or, without one, the last opened project. A usable project is copied over the
// WorkingFile and its path returned; otherwise the last-opened entry is emptied and the result
// is empty. A copy or delete that fails is reported and the WorkingFile used as it is.
// `writeFailed` is called with the path of any key write that fails.
QString ChooseStartDocument(const IniFile& settingsFile, const QString& workingFile,
                           const std::optional<QString>& projectArgument, Dialogs& dialogs,
                           const std::function<void(const QString&)>& writeFailed);

}  // namespace qv
