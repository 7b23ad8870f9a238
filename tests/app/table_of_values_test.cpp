// The Table of Values window in the real main window: the same table as quorvanta-calc
// --table-of, its range fields, following the document, copying, saving as CSV and what a screen
// reader hears of its current cell.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "app/table_of_values.h"
#include "app/view_window_fields.h"
#include "dialogs/function_settings.h"
#include "dialogs/table_window.h"
#include "dialogs/value_table_model.h"
#include "key_input.h"
#include "session_fixture.h"
#include "support/case_name.h"

namespace qv {
namespace {

using test::Bytes;
using test::WriteBytes;

QString Example(const char* name) { return QStringLiteral(QV_SOURCE_DIR "/docs/examples/") + QLatin1String(name); }

struct CalcOutput {
    int exitCode = -1;
    QByteArray out;
};

CalcOutput RunCalc(const QStringList& args) {
    QProcess calc;
    calc.start(QStringLiteral(QV_CALC_PATH), args);
    calc.waitForFinished(60000);
    return {calc.exitCode(), calc.readAllStandardOutput()};
}

class TableOfValuesTest : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(files_.isValid());
    }

    TableWindow& open() {
        TableWindow* table = session_->tableOfValues().Open();
        test::ProcessEvents();
        return *table;
    }

    // The table as the window shows it: the headings, then each row, fields joined by tabs.
    static QByteArray Shown(const TableWindow& table) {
        const ValueTableModel& model = table.model();
        QByteArray text;
        for (int row = -1; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                if (column > 0) text += '\t';
                text += (row < 0 ? model.Heading(column) : model.CellText(row, column)).toUtf8();
            }
            text += '\n';
        }
        return text;
    }

    static void Enter(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        test::TypeText(field, text);
        test::PressEnter(field);
        test::ProcessEvents();
    }

    QString file(const char* name) const { return files_.path() + QLatin1Char('/') + QLatin1String(name); }
    const FunctionRow& row(int i) { return window_->functionRows().row(i); }

    QTemporaryDir files_;
};

struct ExampleCase {
    const char* name;
    const char* file;
};

class TableOfAnExampleTest : public TableOfValuesTest, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(TableOfAnExampleTest, TheWindowAndTheCommandLineGiveTheSameTable) {
    const QString project = Example(GetParam().file);
    start(project);
    TableWindow& table = open();
    ASSERT_EQ(table.problem(), "");
    ASSERT_EQ(table.model().rowCount(), 21);
    EXPECT_EQ(Shown(table), RunCalc({QStringLiteral("--table-of"), project}).out);

    // A range of the user's, and the file the window saves beside the command line's CSV.
    Enter(table.startField(), QStringLiteral("-pi"));
    Enter(table.stepField(), QStringLiteral("pi/7"));
    Enter(table.rowsField(), QStringLiteral("15"));
    ASSERT_EQ(table.model().rowCount(), 15);
    const QStringList range{QStringLiteral("--table-of"), project,
                            QStringLiteral("--from"),     QStringLiteral("-pi"),
                            QStringLiteral("--step"),     QStringLiteral("pi/7"),
                            QStringLiteral("--rows"),     QStringLiteral("15")};
    EXPECT_EQ(Shown(table), RunCalc(range).out);
    dialogs_.answerFileName(file("table"));
    table.SaveCsv();
    EXPECT_EQ(Bytes(file("table.csv")), RunCalc(range + QStringList{QStringLiteral("--csv")}).out);
}

INSTANTIATE_TEST_SUITE_P(Examples, TableOfAnExampleTest,
                         ::testing::Values(ExampleCase{"Rectangular", "rectangular.lvx"},
                                           ExampleCase{"Polar", "polar.lvx"},
                                           ExampleCase{"Parametric", "parametric.lvx"}),
                         testing::CaseName());

TEST_F(TableOfValuesTest, FollowsTheFunctionsTheirModesAndTheViewWindow) {
    start(Example("rectangular.lvx"));
    TableWindow& table = open();
    ASSERT_EQ(table.model().Heading(1), "F1(x)");
    ASSERT_EQ(table.model().CellText(0, 0), "-6");

    // A text typed in a row shows at once; a text that cannot be read says so.
    row(0).txtF->setText(QStringLiteral("x+1"));
    test::ProcessEvents();
    EXPECT_EQ(table.model().CellText(0, 1), "-5");
    row(0).txtF->setText(QStringLiteral("x+"));
    test::ProcessEvents();
    EXPECT_EQ(table.model().CellText(0, 1), "syntax error");
    // 1/x at 0, the middle row of -6..6.
    EXPECT_EQ(table.model().CellText(10, 0), "0");
    EXPECT_EQ(table.model().CellText(10, 3), "undefined");

    // A box unticked takes its column away.
    row(1).chkF->click();
    test::ProcessEvents();
    EXPECT_EQ(table.model().columnCount(), 3);

    // The first slot turned polar by its settings dialog: its columns and the domain's range.
    row(0).cmdFsettings->click();
    test::ProcessEvents();
    auto* dialog = window_->findChild<FunctSettings*>();
    ASSERT_NE(dialog, nullptr);
    dialog->optPolar()->click();
    dialog->txtMin()->setText(QStringLiteral("0"));
    dialog->txtMax()->setText(QStringLiteral("2pi"));
    ASSERT_TRUE(dialog->TryClose());
    test::ProcessEvents();
    // A polar slot reads its own text, empty until one is typed.
    EXPECT_EQ(table.model().Heading(0), "x");
    test::TypeText(row(0).txtF, QStringLiteral("2"));  // typed, so the row ticks itself
    test::ProcessEvents();
    ASSERT_EQ(table.model().Heading(0), "x/a");
    EXPECT_EQ(table.model().Heading(2), "x1(a)");
    EXPECT_EQ(table.stepField()->text(), "0.314159265358979");

    // The view window drives the range of rectangular slots until the user types a range.
    row(0).chkF->click();
    window_->field(0)->setText(QStringLiteral("-2"));
    window_->windowFields().LeaveField(ViewWindowFields::Xmin);
    test::ProcessEvents();
    EXPECT_EQ(table.startField()->text(), "-2");
    EXPECT_EQ(table.stepField()->text(), "0.4");
    Enter(table.stepField(), QStringLiteral("1"));
    window_->field(0)->setText(QStringLiteral("-3"));
    window_->windowFields().LeaveField(ViewWindowFields::Xmin);
    test::ProcessEvents();
    EXPECT_EQ(table.startField()->text(), "-2");
    EXPECT_EQ(table.model().CellText(1, 0), "-1");
}

TEST_F(TableOfValuesTest, RangeFieldsTakeExpressionsAndExplainARangeWithoutRows) {
    start(Example("rectangular.lvx"));
    TableWindow& table = open();
    Enter(table.startField(), QStringLiteral("0"));
    Enter(table.stepField(), QStringLiteral("pi/4"));
    EXPECT_EQ(table.stepField()->text(), "0.785398163397448");
    EXPECT_EQ(table.model().CellText(4, 0), "3.14159265358979");

    Enter(table.rowsField(), QStringLiteral("many"));
    EXPECT_EQ(table.rowsField()->text(), "0");
    EXPECT_EQ(table.problem(), "The number of rows must be from 1 to 100000.");
    EXPECT_EQ(table.model().rowCount(), 0);
    Enter(table.rowsField(), QStringLiteral("3"));
    Enter(table.stepField(), QStringLiteral("0"));
    EXPECT_EQ(table.problem(), "The step must not be 0.");
    Enter(table.stepField(), QStringLiteral("-1"));
    EXPECT_EQ(table.problem(), "");
    EXPECT_EQ(table.model().CellText(2, 0), "-2");
}

TEST_F(TableOfValuesTest, CtrlCCopiesTheSelectedCellsAsTabSeparatedLines) {
    start(Example("rectangular.lvx"));
    TableWindow& table = open();
    Enter(table.startField(), QStringLiteral("0"));
    Enter(table.stepField(), QStringLiteral("2"));
    QTableView* view = table.view();
    QItemSelectionModel* selection = view->selectionModel();
    const QAbstractItemModel* model = view->model();
    selection->select(QItemSelection(model->index(1, 0), model->index(2, 1)), QItemSelectionModel::ClearAndSelect);
    selection->select(model->index(1, 3), QItemSelectionModel::Select);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    QCoreApplication::sendEvent(view, &copy);
    // 2^2/4-3 = -2 and 4^2/4-3 = 1; 1/2 in the last column; the cells between stay empty.
    EXPECT_EQ(QApplication::clipboard()->text(), "2\t-2\t\t0.5\n4\t1\t\t\n");
}

TEST_F(TableOfValuesTest, SaveAsCsvAddsTheSuffixAndAsksBeforeReplacing) {
    start(Example("rectangular.lvx"));
    TableWindow& table = open();
    Enter(table.rowsField(), QStringLiteral("2"));
    const QByteArray expected =
        "x,F1(x),F2(x),F3(x)\r\n-6,6,0.558830996397852,-0.166666666666667\r\n"
        "-5.4,4.29,1.54552897511197,-0.185185185185185\r\n";
    dialogs_.answerFileName(file("values"));
    table.SaveCsv();
    ASSERT_EQ(dialogs_.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs_.fileRequests()[0].title, "Save as CSV");
    EXPECT_EQ(dialogs_.fileRequests()[0].filter, "CSV File (*.csv)|*.csv|");
    EXPECT_EQ(Bytes(file("values.csv")), expected);
    EXPECT_FALSE(QFile::exists(file("values")));

    // An existing file: No keeps it, Yes replaces it; a typed ".CSV" is kept as typed.
    WriteBytes(file("kept.CSV"), "old");
    dialogs_.answerFileName(file("kept.CSV"));
    dialogs_.answerMessage(MessageAnswer::No);
    table.SaveCsv();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].text, "kept.CSV already exists.\nDo you want to replace it?");
    EXPECT_EQ(Bytes(file("kept.CSV")), "old");
    dialogs_.answerFileName(file("kept.CSV"));
    dialogs_.answerMessage(MessageAnswer::Yes);
    table.SaveCsv();
    EXPECT_EQ(Bytes(file("kept.CSV")), expected);
    EXPECT_EQ(QDir(files_.path()).entryList(QDir::Files).size(), 2);  // nothing left beside them

    // A folder under the name is never replaced: the user is told, nothing is written.
    QDir(files_.path()).mkdir(QStringLiteral("folder.csv"));
    dialogs_.answerFileName(file("folder.csv"));
    dialogs_.answerMessage(MessageAnswer::Yes);
    table.SaveCsv();
    ASSERT_EQ(dialogs_.messages().size(), 4u);
    EXPECT_TRUE(dialogs_.messages()[3].text.startsWith("The table could not be saved to " + file("folder.csv")));
    EXPECT_TRUE(QFileInfo(file("folder.csv")).isDir());
}

// What a screen reader reads: the table's focused child is the current cell, and its text names
// the column and the row's parameter. (The focus event itself is sent only while an assistive
// technology is connected, which the offscreen platform never is.)
TEST_F(TableOfValuesTest, TheCurrentCellReachesAScreenReaderAndMovesATrace) {
    start(Example("polar.lvx"));
    TableWindow& table = open();
    std::vector<double> selected;
    QObject::connect(&table, &TableWindow::rowSelected, [&selected](double q) { selected.push_back(q); });
    QTableView* view = table.view();

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->tableInterface(), nullptr);
    QAccessibleInterface* cell = face->tableInterface()->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "r1(a) = 4 at a = 0");

    table.activateWindow();
    view->setFocus();
    test::ProcessEvents();
    ASSERT_TRUE(view->hasFocus());
    view->setCurrentIndex(view->model()->index(0, 2));
    test::PressKey(view, Qt::Key_Down);
    QAccessibleInterface* focused = face->focusChild();
    ASSERT_NE(focused, nullptr);
    // 4cos(3a) at a = 2pi/20, times cos(a).
    EXPECT_EQ(focused->text(QAccessible::Name), "x1(a) = 2.23606797749979 at a = 0.314159265358979");
    EXPECT_TRUE(focused->state().focused);

    ASSERT_FALSE(selected.empty());
    EXPECT_DOUBLE_EQ(selected.back(), 0.314159265358979);
}

}  // namespace
}  // namespace qv
