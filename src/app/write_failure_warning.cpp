/*
 * Shows a single warning per object, for the first failed write. warned_ is never cleared, so
 * later failures and all successful writes show nothing.
 */
#include "app/write_failure_warning.h"

#include "dialogs/dialogs.h"

namespace qv {

void WriteFailureWarning::Report(bool written, const QString& path) {
    if (written || warned_) return;
    warned_ = true;
    dialogs_.ShowMessage({QStringLiteral("Your changes could not be written to \"") + path +
                              QStringLiteral("\".\r\nThey may be lost when the program ends. "
                                             "Check that the folder is writable and the disk is not full."),
                          ProductName(), MessageIcon::Warning, MessageButtons::Ok});
}

}  // namespace qv
