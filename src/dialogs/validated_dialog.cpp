#include "dialogs/validated_dialog.h"

#include <QCloseEvent>

#include "dialogs/dialogs.h"
#include "dialogs/fonts.h"

namespace qv {

ValidatedDialog::ValidatedDialog(QWidget* owner, Dialogs& dialogs, const QString& title, QSize clientSize)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setWindowTitle(title);
    setFont(ControlFont());
    setFixedSize(clientSize);
}

bool ValidatedDialog::TryClose() { return close(); }

void ValidatedDialog::reject() { close(); }

void ValidatedDialog::closeEvent(QCloseEvent* event) {
    const QString message = ValidationMessage();
    if (!message.isEmpty()) {
        dialogs_.ShowMessage({message, ProductName(), MessageIcon::Stop, MessageButtons::Ok});
        event->ignore();
        return;
    }
    Commit();
    event->accept();
    // The keyboard goes back to the owner, also where no window manager hands it back.
    if (QWidget* owner = parentWidget()) owner->activateWindow();
}

void OpenOwnedDialog(QWidget* owner, ValidatedDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Initialize();
    dialog->show();
    owner->setEnabled(false);
    // A window keeps its own enabled state: it stays usable while its owner is disabled.
    dialog->setEnabled(true);
    TakeKeyboard(dialog);
}

// The dialog is transient for its owner (its parent); a window manager that leaves the focus on
// the owner, now disabled, would send Esc and typing nowhere.
void TakeKeyboard(QWidget* window) {
    window->raise();
    window->activateWindow();
}

}  // namespace qv
