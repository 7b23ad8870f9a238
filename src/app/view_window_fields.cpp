/*
 * Keeps the four limit fields and the square lock in step with the WorkingFile. window() parses
 * the texts at every call. A focus-out caught by eventFilter runs LeaveField, which evaluates the
 * entry and writes back its standard text. It stores the text only when its pair is in order, and
 * squares Y again after an X edit while the lock is on. Every write goes through report, which
 * turns a refused write into writeFailed with the file's path.
 */
#include "app/view_window_fields.h"

#include <QAction>
#include <QFocusEvent>
#include <QLineEdit>
#include <utility>

#include "document/document_schema.h"
#include "expr/evaluator.h"
#include "expr/number_text.h"

namespace qv {

namespace {

// Indexed by Field, so the order must stay Xmin, Xmax, Ymin, Ymax as in the enum.
constexpr std::array<IniKey, 4> kFieldKeys{working_file::kXmin, working_file::kXmax,
                                           working_file::kYmin, working_file::kYmax};

QString StandardQText(double v) { return QString::fromStdString(StandardText(v)); }

// Opening a menu or switching to another application is not leaving the field: the entry stays
// as typed until the focus moves inside the window.
bool LeavesField(const QFocusEvent& event) {
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

ViewWindowFields::ViewWindowFields(Controls controls, Evaluator& evaluator, IniFile workingFile,
                                   std::function<QSize()> plotSize, QObject* parent)
    : QObject(parent),
      controls_(controls),
      evaluator_(evaluator),
      workingFile_(std::move(workingFile)),
      plotSize_(std::move(plotSize)) {
    for (QLineEdit* field : controls_.fields) {
        field->installEventFilter(this);
    }
}

ViewWindow ViewWindowFields::window() const {
    auto read = [this](Field f) { return ReadLeadingNumber(text(f).toStdString()); };
    return {read(Xmin), read(Xmax), read(Ymin), read(Ymax)};
}

void ViewWindowFields::SetTexts(const std::array<QString, 4>& texts) {
    // Relies on the enum running 0 to 3 to index both the texts and the fields.
    for (int f = Xmin; f <= Ymax; ++f) {
        setText(static_cast<Field>(f), texts[f]);
    }
}

void ViewWindowFields::ShowSquareLock(bool locked) {
    controls_.squareUnits->setChecked(locked);
    // While locked, the Y limits come only from ApplySquareWindow, so the user cannot type into
    // them.
    controls_.fields[Ymin]->setEnabled(!locked);
    controls_.fields[Ymax]->setEnabled(!locked);
}

bool ViewWindowFields::squareLocked() const { return controls_.squareUnits->isChecked(); }

void ViewWindowFields::LeaveField(Field field) {
    emit aboutToStore();
    // The entry is replaced by its value's standard text even when the pair turns out of order;
    // only the store is skipped, and the file keeps its last ordered value. With Xmax 5, typing
    // "2*3" into Xmin shows 6, and 5 > 6 fails, so nothing is stored. Equal limits fail too.
    setText(field, StandardQText(evaluator_.EvaluateNumber(text(field).toStdString())));
    const ViewWindow w = window();
    const bool isX = field == Xmin || field == Xmax;
    const bool inOrder = isX ? w.xmax > w.xmin : w.ymax > w.ymin;
    if (inOrder) {
        storeField(field);
    }
    // A new X range changes the units per pixel, so the Y range has to be squared again.
    if (isX && squareLocked()) {
        ApplySquareWindow();
    }
    emit edited();
}

void ViewWindowFields::SetSquareLock(bool locked) {
    ShowSquareLock(locked);
    // The flag is written before squaring, so the file holds the lock even if the squaring write
    // fails.
    report(workingFile_.writeFlag(working_file::kSquareUnits, locked));
    // Squared in both directions: switching the lock off leaves a square window to edit freely.
    ApplySquareWindow();
    emit edited();
    emit plotRequested();
}

void ViewWindowFields::ToggleSquareLock() { SetSquareLock(!squareLocked()); }

void ViewWindowFields::ResetWindow() {
    SetTexts({QStringLiteral("-5"), QStringLiteral("5"), QStringLiteral("-5"), QStringLiteral("5")});
    StoreWindow();
    // The check mark is cleared first so that the toggle always turns the lock on and goes through
    // SetSquareLock(true). That stores it, squares, and emits edited and plotRequested.
    controls_.squareUnits->setChecked(false);
    ToggleSquareLock();
}

// The four limits go to the file together: a crash between them would leave a window that is
// half the old one and half the new.
void ViewWindowFields::StoreWindow() {
    // One writeTexts call with all four pairs.
    report(workingFile_.writeTexts({{kFieldKeys[Xmin], text(Xmin).toStdString()},
                                    {kFieldKeys[Xmax], text(Xmax).toStdString()},
                                    {kFieldKeys[Ymin], text(Ymin).toStdString()},
                                    {kFieldKeys[Ymax], text(Ymax).toStdString()}}));
}

void ViewWindowFields::ApplySquareWindow() {
    const QSize size = plotSize_();
    // Only the Y limits are taken from the squared window. The X limits stay as typed.
    const ViewWindow squared = SquareWindow(window(), size.width(), size.height());
    setText(Ymin, StandardQText(squared.ymin));
    setText(Ymax, StandardQText(squared.ymax));
    report(workingFile_.writeTexts(
        {{kFieldKeys[Ymin], text(Ymin).toStdString()}, {kFieldKeys[Ymax], text(Ymax).toStdString()}}));
}

bool ViewWindowFields::eventFilter(QObject* watched, QEvent* event) {
    // A FocusOut event is a QFocusEvent, which the cast relies on.
    if (event->type() == QEvent::FocusOut && LeavesField(*static_cast<QFocusEvent*>(event))) {
        for (int f = Xmin; f <= Ymax; ++f) {
            // Finds which of the four fields lost the focus. Any other watched object matches none
            // of them.
            if (watched == controls_.fields[f]) {
                LeaveField(static_cast<Field>(f));
            }
        }
    }
    // Passed on, so the line edit still handles its own focus-out.
    return QObject::eventFilter(watched, event);
}

QString ViewWindowFields::text(Field field) const { return controls_.fields[field]->text(); }

void ViewWindowFields::setText(Field field, const QString& text) {
    QLineEdit* edit = controls_.fields[field];
    edit->setText(text);
    // A long number shows its sign and leading digits, not its tail.
    edit->setCursorPosition(0);
}

void ViewWindowFields::report(bool written) {
    if (!written) {
        emit writeFailed(QString::fromStdString(workingFile_.path()));
    }
}

// One key written, the one that matches the field.
void ViewWindowFields::storeField(Field field) {
    report(workingFile_.writeText(kFieldKeys[field], text(field).toStdString()));
}

}  // namespace qv
