/*
 * Builds a window with three range fields above a table view, a problem line, and Save and Close
 * buttons. Refresh reads the slots and view window through the Source callbacks and fills the
 * fields from the window's default range while followsWindow_ is still set. It then reads the
 * fields into a range and gives the model either a computed table or an empty one with the problem
 * shown. Leaving a field, by Return or by losing focus after an edit, turns its text into a
 * standard number and refreshes. An event filter on the fields and the table catches focus-out and
 * Ctrl+C, and the current row's parameter goes out as rowSelected.
 */
#include "dialogs/table_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialogs.h"
#include "dialogs/fonts.h"
#include "dialogs/value_table_model.h"
#include "document/atomic_file.h"
#include "document/file_kind.h"
#include "expr/evaluator.h"
#include "expr/number_text.h"
#include "expr/table_text.h"

namespace qv {

namespace {

// Both arrays are indexed like fields_, in the order start, step, rows; the ampersands give the
// labels their Alt keys, and setBuddy moves them to the field.
constexpr std::array<const char*, 3> kFieldCaptions{"&Start:", "S&tep:", "&Rows:"};
constexpr std::array<const char*, 3> kFieldNames{"Start", "Step", "Rows"};

// An empty reason gives "." rather than an empty text, which is why problem() tests the label's
// visibility and not its text.
QString Sentence(const std::string& reason) {
    QString text = QString::fromStdString(reason);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

// The table's current cell told to a screen reader as the focus, with the cell's own text (its
// column, value and parameter), whenever it moves while the table has the keyboard. A cell made
// current by a refresh while the user works elsewhere is not announced.
class ValueTableView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    // The base runs first so the view keeps its own handling. Announcing only while the table has
    // focus keeps a Refresh that restores the current index from speaking while the user is in a
    // field.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QAbstractItemView::currentChanged(current, previous);
        if (current.isValid() && hasFocus()) Announce(current);
    }

private:
    // Any step may give null where no accessible table is offered; the announcement is then
    // dropped rather than sent without a child.
    void Announce(const QModelIndex& index) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(this);
        QAccessibleTableInterface* table = face != nullptr ? face->tableInterface() : nullptr;
        QAccessibleInterface* cell = table != nullptr ? table->cellAt(index.row(), index.column()) : nullptr;
        if (cell == nullptr) return;
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(face->indexOfChild(cell));
        QAccessible::updateAccessibility(&event);
    }
};

// The suffix test ignores case, so "data.CSV" stays as typed, while "data" becomes "data.csv" and
// "data.txt" becomes "data.txt.csv".
QString WithCsvSuffix(const QString& path) {
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) return path;
    return path + QStringLiteral(".csv");
}

}  // namespace

// The controls must exist before Refresh, which reads the fields and fills the model. Because
// followsWindow_ starts true, the first Refresh fills the fields from the view window.
TableWindow::TableWindow(Source source, Evaluator& evaluator, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(std::move(source)), evaluator_(evaluator), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Table of Values"));
    setFont(ControlFont());
    BuildControls();
    resize(640, 440);
    Refresh();
}

TableWindow::~TableWindow() = default;

void TableWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* range = new QHBoxLayout;
    // Each lambda captures f by value, which ties the field to its caption, its name and its
    // LeaveField index.
    for (std::size_t f = 0; f < fields_.size(); ++f) {
        auto* label = new QLabel(QString::fromLatin1(kFieldCaptions[f]), this);
        auto* edit = new QLineEdit(this);
        edit->setAccessibleName(QString::fromLatin1(kFieldNames[f]));
        label->setBuddy(edit);
        range->addWidget(label);
        range->addWidget(edit, 1);
        fields_[f] = edit;
        // Typing makes the range the user's own: it no longer follows the view window.
        connect(edit, &QLineEdit::textEdited, this, [this] { followsWindow_ = false; });
        connect(edit, &QLineEdit::returnPressed, this, [this, f] { LeaveField(static_cast<int>(f)); });
        // The filter adds a re-read on focus-out to the Return handling above.
        edit->installEventFilter(this);
    }
    layout->addLayout(range);

    model_ = new ValueTableModel(this);
    view_ = new ValueTableView(this);
    view_->setModel(model_);
    view_->setAccessibleName(QStringLiteral("Table of values"));
    view_->verticalHeader()->setVisible(false);
    // Row height follows the font, with 6 pixels to spare around the text.
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    view_->installEventFilter(this);
    // The parameter is taken from the model's table for the new row. An invalid index, as after a
    // model reset, sends nothing.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) emit rowSelected(model_->table().parameters[static_cast<std::size_t>(current.row())]);
    });
    layout->addWidget(view_, 1);

    problem_ = new QLabel(this);
    problem_->setVisible(false);
    layout->addWidget(problem_);

    auto* buttons = new QHBoxLayout;
    saveCsv_ = new QPushButton(QStringLiteral("Save as &CSV..."), this);
    connect(saveCsv_, &QPushButton::clicked, this, &TableWindow::SaveCsv);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(saveCsv_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void TableWindow::ShowRange(double from, double step, int rows) {
    // Start and step are given as standard number text and rows as a plain integer. The cursor at
    // 0 keeps the front of a long number in view.
    const std::array<std::string, 3> texts{StandardText(from), StandardText(step), std::to_string(rows)};
    for (std::size_t f = 0; f < fields_.size(); ++f) {
        fields_[f]->setText(QString::fromStdString(texts[f]));
        fields_[f]->setCursorPosition(0);
    }
}

void TableWindow::Refresh() {
    // The slots are read once, so the default range and the computed table use the same functions.
    const std::array<FunctionSlot, kSlotCount> functions = source_.functions();
    if (followsWindow_) {
        const ViewWindow window = source_.window();
        const TableRange start = DefaultTableRange(functions, window.xmin, window.xmax);
        ShowRange(start.from, start.step, start.rows);
    }
    // Each field gives its leading number, and ReadTableRange judges the three together. When they
    // make no table, Save is disabled and the model gets an empty table.
    auto read = [this](int f) { return ReadLeadingNumber(fields_[static_cast<std::size_t>(f)]->text().toStdString()); };
    const TypedTableRange typed = ReadTableRange(read(0), read(1), read(2));
    problem_->setText(Sentence(typed.problem));
    problem_->setVisible(!typed.problem.empty());
    saveCsv_->setEnabled(typed.problem.empty());

    // The current index is taken before SetTable, because the reset clears it. It is put back only
    // if its row and column still exist: row 30 is dropped when the rows fall to 20.
    const QModelIndex current = view_->currentIndex();
    model_->SetTable(typed.problem.empty() ? ComputeValueTable(functions, typed.range, evaluator_) : ValueTable{});
    // Whole numbers, never cut: the widest text of the first rows sets each column.
    view_->resizeColumnsToContents();
    if (current.isValid() && current.row() < model_->rowCount() && current.column() < model_->columnCount()) {
        view_->setCurrentIndex(model_->index(current.row(), current.column()));
    }
}

QString TableWindow::problem() const { return problem_->isVisible() ? problem_->text() : QString(); }

// As a view window field: the entry becomes its number's standard text, 0 when it cannot be read.
void TableWindow::LeaveField(int field) {
    // The text is evaluated as an expression, so "pi/8" becomes its number's standard text.
    // Refresh then recomputes with the new entry.
    QLineEdit* edit = fields_[static_cast<std::size_t>(field)];
    edit->setText(QString::fromStdString(StandardText(evaluator_.EvaluateNumber(edit->text().toStdString()))));
    edit->setCursorPosition(0);
    Refresh();
}

void TableWindow::CopySelection() {
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    // The bounds start at the first selected cell and grow around the rest. For example, cells
    // (2,1) and (4,3) give 3 lines of 3 cells each.
    int top = selected.front().row(), bottom = top, left = selected.front().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    // A cell inside the selection's bounds but not selected stays empty, so columns keep lining up.
    std::vector<std::vector<std::string>> lines(static_cast<std::size_t>(bottom - top + 1),
                                                std::vector<std::string>(static_cast<std::size_t>(right - left + 1)));
    // Each selected cell lands at its offset from the top-left corner of the bounds.
    for (const QModelIndex& index : selected) {
        lines[static_cast<std::size_t>(index.row() - top)][static_cast<std::size_t>(index.column() - left)] =
            model_->CellText(index.row(), index.column()).toStdString();
    }
    QApplication::clipboard()->setText(QString::fromStdString(TabSeparated(lines)));
}

void TableWindow::SaveCsv() {
    const QString chosen = dialogs_.AskFileName(
        {FileDialogKind::Save, QStringLiteral("Save as CSV"), QStringLiteral("CSV File (*.csv)|*.csv|"), 4});
    if (chosen.isEmpty()) return;
    const QString path = WithCsvSuffix(chosen);
    // The question is asked after the suffix is added, so it names the file that will actually be
    // written; a refusal writes nothing.
    if (!ConfirmReplace(dialogs_, path)) return;
    const std::string target = path.toStdString();
    std::string reason;
    // A refusal from ReplaceRefusal becomes the reason shown, and no write is tried. Otherwise the
    // model's current table is written.
    if (const std::optional<std::string> refusal = ReplaceRefusal(target)) {
        reason = *refusal;
    } else if (!ReplaceFileAtomically(target, CommaSeparated(TableLines(model_->table())))) {
        reason = "the file could not be written";
    }
    // An empty reason means the file was written.
    if (reason.empty()) return;
    dialogs_.ShowMessage({QStringLiteral("The table could not be saved to ") + path + QStringLiteral(":\n") +
                              QString::fromStdString(reason),
                          ProductName(), MessageIcon::Warning, MessageButtons::Ok});
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only Ctrl+C (or the platform's copy keys) on the table is taken. Returning true keeps the
    // view's own copy from running as well.
    if (watched == view_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopySelection();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        for (std::size_t f = 0; f < fields_.size(); ++f) {
            // Only an entry the user typed is read again; a field merely passed through stays.
            if (watched == fields_[f] && fields_[f]->isModified()) {
                // The flag is cleared before LeaveField, so one edit is read only once even if
                // focus moves again.
                fields_[f]->setModified(false);
                LeaveField(static_cast<int>(f));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TableWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Esc closes the window; Esc with modifiers goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace qv
