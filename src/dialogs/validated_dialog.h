#pragma once

// A settings dialog with no OK or Cancel: every way of closing it (the close box, Esc,
// TryClose) validates first. A refused close shows the first failed check's message and keeps
// the dialog open with the entries as typed; an accepted one commits.

#include <QDialog>
#include <QSize>
#include <QString>

namespace qv {

class Dialogs;

class ValidatedDialog : public QDialog {
public:
    // Fills the dialog from the settings it edits.
    virtual void Initialize() = 0;

    // Validates; on success commits and closes. Returns whether the dialog closed.
    bool TryClose();

    // The first failed check's message, or empty when the entries may be committed.
    virtual QString ValidationMessage() const = 0;

protected:
    // A fixed-size tool window over `owner`, in the controls' font.
    ValidatedDialog(QWidget* owner, Dialogs& dialogs, const QString& title, QSize clientSize);

    // Stores the validated entries.
    virtual void Commit() = 0;

    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc closes through validation too

private:
    Dialogs& dialogs_;
};

// The dialog filled and shown without blocking, and `owner` disabled until the dialog commits.
// The dialog deletes itself when it closes.
void OpenOwnedDialog(QWidget* owner, ValidatedDialog* dialog);

// A window just shown raised and made the active one, so that the keyboard reaches it.
void TakeKeyboard(QWidget* window);

}  // namespace qv
