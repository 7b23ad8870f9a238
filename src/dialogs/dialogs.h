#pragma once

// The common dialogs and message boxes the program asks the user through. Callers see only this
// interface: the program's opens Qt dialogs, the tests answer with a scripted one of their own.

#include <QString>
#include <cstdint>

class QWidget;

namespace qv {

enum class FileDialogKind { Open, Save };

// A file dialog as a caller sets it up. `filter` is written the way callers store it,
// "Lumivex Project (*.lvx)|*.lvx|"; `flags` records the caller's dialog flags (4: no read-only
// check box), which the Qt dialog needs no setting for, as it never shows such a box.
struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString filter;
    int flags = 0;
};

// A file name and the filter the user had chosen with it (0 for the first of the request's).
struct ChosenFile {
    QString path;
    int filter = 0;
};

enum class MessageIcon { None, Stop, Question, Warning, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The chosen path exactly as chosen or typed (no extension added, no overwrite question);
    // empty when the user cancelled.
    virtual QString AskFileName(const FileDialogRequest& request) = 0;

    // The same, with the filter chosen (for commands that write more than one format).
    virtual ChosenFile AskFileAndFilter(const FileDialogRequest& request) { return {AskFileName(request), 0}; }

    // A colour 0x00BBGGRR, always: cancelling gives the colour the dialog held before, which is
    // the last colour chosen in the run (black before the first).
    virtual std::uint32_t AskColor() = 0;

    // A modal message box; the answer is the button pressed.
    virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
};

// The product's own message box title.
inline QString ProductName() { return QStringLiteral("Quorvanta"); }

// Whether a command that saves to `path` may go on: yes when nothing is there, else the answer to
// "NAME already exists. Do you want to replace it?".
bool ConfirmReplace(Dialogs& dialogs, const QString& path);

// The Qt filter text for a stored filter: "Lumivex Project (*.lvx)|*.lvx|" shows as
// "Lumivex Project (*.lvx)"; several pairs become several lines.
QString QtFilterFor(const QString& storedFilter);

// Dialogs opened on screen, centred on `parent`.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}

    QString AskFileName(const FileDialogRequest& request) override;
    ChosenFile AskFileAndFilter(const FileDialogRequest& request) override;
    std::uint32_t AskColor() override;
    MessageAnswer ShowMessage(const MessageRequest& request) override;

private:
    QWidget* parent_;
    std::uint32_t lastColor_ = 0;
};

}  // namespace qv
