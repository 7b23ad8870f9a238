/*
 * Drives the four function rows through an event filter installed on each row's F and Y text
 * boxes. A key press is refused, turned into a plot request or moved to another row. A key release
 * clears the error mark and the prompt and re-ticks the row. Leaving a box lower-cases its
 * variable and writes the text to the working file. Check box toggles go through CheckChanged,
 * which unticks an incomplete row and writes the flag; any failed write is reported by writeFailed
 * with the file's path. Each slot's PlotMode is read from the shared settings, so completeness and
 * case rules follow it.
 */
#include "app/function_rows.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "document/document_schema.h"
#include "expr/translator.h"
#include "tools/prompt_line.h"
#include "view/readable_colours.h"

namespace qv {

namespace {

// The background a syntax error leaves on a row's box and label (0x008080FF).
const QColor kSyntaxMark(0xFF, 0x80, 0x80);

// Blanks, "=" and "?" never go into a function text.
bool IsRefused(const QString& typed) {
    // The whole typed text is compared, so only a keystroke typing exactly one of these characters
    // is refused; keys with no text, such as arrows, are not.
    return typed == QLatin1String(" ") || typed == QLatin1String("=") || typed == QLatin1String("?");
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Opening a menu or switching to another application is not leaving the box.
bool LeavesBox(const QFocusEvent& event) {
    // Losing focus for any other reason, such as Tab or a click on another widget, counts as
    // leaving the box.
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

// palette() gives a read-only palette, so a copy is changed by SetReadableColours for the role and
// its text role, then set back on the widget.
void SetBackground(QWidget& widget, QPalette::ColorRole role, const QColor& colour, QPalette::ColorRole text) {
    QPalette palette = widget.palette();
    SetReadableColours(palette, role, colour, text);
    widget.setPalette(palette);
}

}  // namespace

// Each lambda captures i by value, so every connection keeps its own slot number; the working file
// is moved in and owned here.
FunctionRows::FunctionRows(FunctionRowWidgets& widgets, const Settings& settings, IniFile workingFile,
                           PromptLine& prompt, QObject* parent)
    : QObject(parent), widgets_(widgets), settings_(settings), workingFile_(std::move(workingFile)), prompt_(prompt) {
    for (int i = 0; i < kSlotCount; ++i) {
        FunctionRow& row = widgets_.row(i);
        row.txtF->installEventFilter(this);
        row.txtP->installEventFilter(this);
        // toggled also fires when the code itself calls setChecked, so CheckChanged runs after
        // KeyReleased re-ticks a row as well as after a click.
        connect(row.chkF, &QCheckBox::toggled, this, [this, i] { CheckChanged(i); });
        // Comes after `toggled`, and only from the user's own click.
        connect(row.chkF, &QCheckBox::clicked, this, &FunctionRows::edited);
        connect(row.cmdFsettings, &QToolButton::clicked, this, [this, i] {
            // The handler is looked up at click time, so one installed later by SetSettingsHandler
            // applies; before that a click does nothing.
            if (settingsHandler_) settingsHandler_(i);
        });
    }
}

bool FunctionRows::checked(int slot) const { return widgets_.row(slot).chkF->isChecked(); }

std::string FunctionRows::fText(int slot) const { return widgets_.row(slot).txtF->text().toStdString(); }

std::string FunctionRows::yText(int slot) const { return widgets_.row(slot).txtP->text().toStdString(); }

// Example: a parametric slot with F "cos(t)" and an empty Y gives false; a non-parametric slot
// with F "x^2" gives true whatever Y holds.
bool FunctionRows::complete(int slot) const {
    const FunctionRow& row = widgets_.row(slot);
    if (row.txtF->text().isEmpty()) return false;
    return mode(slot) != PlotMode::Parametric || !row.txtP->text().isEmpty();
}

void FunctionRows::NormalizeVariableCase(int slot) {
    const FunctionRow& row = widgets_.row(slot);
    auto normalize = [this, slot](QLineEdit* box) {
        const QString text = QString::fromStdString(qv::NormalizeVariableCase(box->text().toStdString(), mode(slot)));
        // Only a changed text is set back, since setText on a line edit also clears its undo
        // history.
        if (text != box->text()) box->setText(text);
    };
    normalize(row.txtF);
    // The Y box is normalized only for a parametric slot; otherwise its text is left untouched.
    if (mode(slot) == PlotMode::Parametric) normalize(row.txtP);
}

void FunctionRows::MarkSyntaxError(int slot, bool yText) { SetMark(slot, yText, kSyntaxMark); }

void FunctionRows::SetMark(int slot, bool y, const QColor& colour) {
    const FunctionRow& row = widgets_.row(slot);
    // The y flag picks txtP and lblP, otherwise txtF and lblF; the box is coloured through Base,
    // the label through Window.
    SetBackground(*(y ? row.txtP : row.txtF), QPalette::Base, colour, QPalette::Text);
    SetBackground(*(y ? row.lblP : row.lblF), QPalette::Window, colour, QPalette::WindowText);
}

void FunctionRows::SetEnabled(bool enabled) {
    enabled_ = enabled;
    for (int i = 0; i < kSlotCount; ++i) {
        const FunctionRow& row = widgets_.row(i);
        for (QWidget* w : {static_cast<QWidget*>(row.chkF), static_cast<QWidget*>(row.txtF),
                           static_cast<QWidget*>(row.lblF), static_cast<QWidget*>(row.txtP),
                           static_cast<QWidget*>(row.lblP)}) {
            w->setEnabled(enabled);
        }
        // A settings button needs both the unlocked state and an installed handler.
        row.cmdFsettings->setEnabled(enabled && settingsHandler_ != nullptr);
    }
}

void FunctionRows::SetSettingsHandler(std::function<void(int)> handler) {
    settingsHandler_ = std::move(handler);
    // Re-applying the stored state refreshes the settings buttons without changing the lock.
    SetEnabled(enabled_);
}

bool FunctionRows::Contains(const QObject* widget) const {
    for (int i = 0; i < kSlotCount; ++i) {
        // Check boxes carry no event filter and Find knows only the text boxes, so they are
        // matched here first.
        if (widget == widgets_.row(i).chkF) return true;
    }
    return Find(widget).slot >= 0;
}

FunctionRows::Box FunctionRows::Find(const QObject* watched) const {
    for (int i = 0; i < kSlotCount; ++i) {
        if (watched == widgets_.row(i).txtF) return {i, false};
        if (watched == widgets_.row(i).txtP) return {i, true};
    }
    // The default Box has slot -1, which callers read as "not a row's text box".
    return {};
}

bool FunctionRows::eventFilter(QObject* watched, QEvent* event) {
    const Box box = Find(watched);
    if (box.slot < 0) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            // The result goes back to Qt directly: true keeps the key from reaching the box.
            return KeyPressed(box, *static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            // Enter's own release would wipe the message of the plot it has just run (a wrong
            // text fails at the first point, before the key comes up): it is not typing.
            if (!IsEnter(static_cast<QKeyEvent*>(event)->key())) KeyReleased(box);
            break;
        case QEvent::FocusOut:
            if (LeavesBox(*static_cast<QFocusEvent*>(event))) FocusLeft(box);
            break;
        default:
            break;
    }
    // Releases and focus-out are only observed; the box still receives them.
    return QObject::eventFilter(watched, event);
}

// True when the key is used up here.
bool FunctionRows::KeyPressed(Box box, const QKeyEvent& event) {
    // A refused character is eaten here and never reaches the box.
    if (IsRefused(event.text())) return true;
    if (IsEnter(event.key())) {
        emit plotRequested();
        return true;
    }
    const bool down = event.key() == Qt::Key_Down;
    // Up and Down move only from an F box; in a Y box, or for any other key, the box handles the
    // key itself.
    if (box.y || (!down && event.key() != Qt::Key_Up)) return false;
    const int target = box.slot + (down ? 1 : -1);
    // Example: Down in slot 1's F box focuses slot 2's F box; Up in slot 0 goes nowhere but the
    // key is still eaten.
    if (target >= 0 && target < kSlotCount) widgets_.row(target).txtF->setFocus(Qt::OtherFocusReason);
    return true;
}

// Typing in a row removes a syntax error's mark and message, and ticks the row exactly when its
// texts are complete.
void FunctionRows::KeyReleased(Box box) {
    SetMark(box.slot, box.y, Qt::white);
    prompt_.Clear();
    // Setting the tick fires toggled, so CheckChanged writes the flag afterwards.
    widgets_.row(box.slot).chkF->setChecked(complete(box.slot));
}

void FunctionRows::FocusLeft(Box box) {
    // Normalizing first means the text written is the lower-cased one.
    NormalizeVariableCase(box.slot);
    if (box.y) {
        // The key depends on slot and mode, so each mode keeps its own stored text.
        Report(workingFile_.writeText(working_file::ParText(box.slot, mode(box.slot)), yText(box.slot)));
    } else {
        Report(workingFile_.writeText(working_file::FunctionText(box.slot, mode(box.slot)), fText(box.slot)));
    }
    // edited is emitted even when the write has just failed.
    emit edited();
}

// Also runs when the rows set the box themselves; an incomplete row cannot stay ticked.
void FunctionRows::CheckChanged(int slot) {
    QCheckBox* box = widgets_.row(slot).chkF;
    // Unticking here re-enters CheckChanged through toggled, and that nested call also writes the
    // flag.
    if (box->isChecked() && !complete(slot)) box->setChecked(false);
    Report(workingFile_.writeFlag(working_file::SlotEnabled(slot), box->isChecked()));
}

void FunctionRows::Report(bool written) {
    if (!written) emit writeFailed(QString::fromStdString(workingFile_.path()));
}

}  // namespace qv
