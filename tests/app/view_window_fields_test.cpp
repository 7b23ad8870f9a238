/*
 * Tests drive ViewWindowFields on its own, with four QLineEdits and a checkable QAction as its
 * controls, an Evaluator for entries, an IniFile in the fresh config folder for stored limits, and
 * a 400 x 300 graph size. Each test sets texts with SetTexts, types into a field, then calls
 * LeaveField, ResetWindow or a lock method. It then checks the shown texts, which fields are
 * enabled, the lock's checked state, the [window] and [view] values in the file and how often
 * plotRequested fired. With the lock on, the Y limits are rebuilt around their centre so that a Y
 * unit covers as many pixels as an X unit.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QDir>
#include <memory>

#include "app/view_window_fields.h"
#include "app_test_support.h"
#include "expr/evaluator.h"

namespace qv {
namespace {

// The four fields and the lock on their own, on a graph of 400 x 300 pixels.
class ViewWindowFieldsTest : public test::FreshConfigTest {
protected:
    // The base SetUp runs first so that XDG_CONFIG_HOME already names the fresh folder when file_
    // is built from it; the edits and the lock must exist before ViewWindowFields is built,
    // because Controls takes their raw pointers.
    void SetUp() override {
        FreshConfigTest::SetUp();
        file_ = configHome_() + "/temp.tmp";
        for (auto& edit : edits_) {
            edit = std::make_unique<QLineEdit>();
        }
        lock_.setCheckable(true);
        fields_ = std::make_unique<ViewWindowFields>(
            ViewWindowFields::Controls{{edits_[0].get(), edits_[1].get(), edits_[2].get(), edits_[3].get()}, &lock_},
            evaluator_, IniFile(file_), [this] { return graphSize_; });
    }

    std::string configHome_() const { return qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(); }
    QString text(int f) const { return edits_[f]->text(); }
    // A key absent from the [window] section reads as "<missing>", which lets the tests tell a
    // skipped store from a stored value.
    std::string stored(const char* key) const { return Stored(file_, "window", key); }
    void type(ViewWindowFields::Field f, const char* entry) { edits_[f]->setText(QString::fromUtf8(entry)); }

    Evaluator evaluator_;
    std::string file_;
    std::array<std::unique_ptr<QLineEdit>, 4> edits_;
    QAction lock_;
    // The size lambda captures this, so it returns this member at each call.
    QSize graphSize_{400, 300};
    // Declared last, so it is destroyed first, before the edits and the action whose pointers it
    // holds.
    std::unique_ptr<ViewWindowFields> fields_;
};

using F = ViewWindowFields;

TEST_F(ViewWindowFieldsTest, ResetGivesMinusFiveToFiveSquaredAndLocked) {
    // These texts are not in the reset result, so the test shows that every field is overwritten.
    fields_->SetTexts({"1", "2", "3", "4"});
    fields_->ShowSquareLock(false);
    int plots = 0;
    QObject::connect(fields_.get(), &ViewWindowFields::plotRequested, [&plots] { ++plots; });

    fields_->ResetWindow();

    EXPECT_EQ(text(F::Xmin), "-5");
    EXPECT_EQ(text(F::Xmax), "5");
    // X spans 10 units over 400 pixels, which is 0.025 per pixel; 300 pixels then give a Y span of
    // 7.5 around centre 0.
    EXPECT_EQ(text(F::Ymin), "-3.75");
    EXPECT_EQ(text(F::Ymax), "3.75");
    EXPECT_TRUE(lock_.isChecked());
    EXPECT_FALSE(edits_[F::Ymin]->isEnabled());
    EXPECT_FALSE(edits_[F::Ymax]->isEnabled());
    EXPECT_TRUE(edits_[F::Xmin]->isEnabled());
    EXPECT_EQ(stored("Xmin"), "-5");
    EXPECT_EQ(stored("Xmax"), "5");
    EXPECT_EQ(stored("Ymin"), "-3.75");
    EXPECT_EQ(stored("Ymax"), "3.75");
    EXPECT_EQ(Stored(file_, "view", "SquareUnits"), "1");
    // The reset asks for exactly one plot, even though it changes four fields and the lock.
    EXPECT_EQ(plots, 1);
}

TEST_F(ViewWindowFieldsTest, ResetAlsoEndsLockedWhenTheLockWasOn) {
    fields_->ShowSquareLock(true);
    fields_->ResetWindow();
    EXPECT_TRUE(lock_.isChecked());
    EXPECT_EQ(text(F::Ymax), "3.75");
}

TEST_F(ViewWindowFieldsTest, EntriesBecomeStandardTexts) {
    struct Case {
        const char* entry;
        const char* shown;
    };
    const Case cases[] = {
        {"2pi", "6.28318530717958"},
        {"1/4", "0.25"},
        {"-3", "-3"},
        {"2e1", "5.4365636569181"},  // a lower-case e is the constant 2.71828182845905
        {"sqr(", "0"},      // a syntax error reads as 0
        {"", "0"},
        {"1/0", "0"},       // so does a domain error
    };
    fields_->ShowSquareLock(false);
    for (const Case& c : cases) {
        // The texts are set again in each round so that an earlier case cannot leave Ymin or Ymax
        // out of order; with the lock off, Ymax keeps what was typed.
        fields_->SetTexts({"-100", "100", "-100", "100"});
        type(F::Ymax, c.entry);
        fields_->LeaveField(F::Ymax);
        EXPECT_EQ(text(F::Ymax), c.shown) << c.entry;
    }
}

TEST_F(ViewWindowFieldsTest, AnEntryOutOfOrderIsShownButNotStored) {
    fields_->ShowSquareLock(false);
    fields_->SetTexts({"-5", "5", "-5", "5"});
    type(F::Xmin, "-1");
    fields_->LeaveField(F::Xmin);
    ASSERT_EQ(stored("Xmin"), "-1");

    // The entry is evaluated and shown, but it is stored only when min stays below max.
    type(F::Xmin, "10");  // Xmax is 5
    fields_->LeaveField(F::Xmin);
    EXPECT_EQ(text(F::Xmin), "10");
    EXPECT_EQ(stored("Xmin"), "-1");

    type(F::Ymax, "-5");  // equal limits are not in order either
    fields_->LeaveField(F::Ymax);
    EXPECT_EQ(text(F::Ymax), "-5");
    EXPECT_EQ(stored("Ymax"), "<missing>");

    // An upper-case E is read as an exponent, so this gives 20, unlike the lower-case 2e1 above.
    type(F::Ymax, "2E1");
    fields_->LeaveField(F::Ymax);
    EXPECT_EQ(stored("Ymax"), "20");
}

TEST_F(ViewWindowFieldsTest, LeavingAnXFieldWhileLockedSquaresAndStoresY) {
    fields_->ShowSquareLock(true);
    fields_->SetTexts({"-10", "10", "-2", "6"});
    // X becomes -10 to 30, so Y is rebuilt from the new X width while Y keeps its old centre.
    type(F::Xmax, "30");
    fields_->LeaveField(F::Xmax);
    // u = 40 / 400 = 0.1, centre 2: Y spans 30 units.
    EXPECT_EQ(text(F::Ymin), "-13");
    EXPECT_EQ(text(F::Ymax), "17");
    EXPECT_EQ(stored("Xmax"), "30");
    EXPECT_EQ(stored("Ymin"), "-13");
    EXPECT_EQ(stored("Ymax"), "17");
}

TEST_F(ViewWindowFieldsTest, LeavingAYFieldNeverSquares) {
    fields_->ShowSquareLock(true);  // a Y field cannot be reached while locked; the rule holds anyway
    fields_->SetTexts({"-10", "10", "-2", "6"});
    fields_->LeaveField(F::Ymin);
    EXPECT_EQ(text(F::Ymin), "-2");
    EXPECT_EQ(text(F::Ymax), "6");
}

TEST_F(ViewWindowFieldsTest, SwitchingTheLockOffKeepsASquareWindowAndFreesY) {
    fields_->SetTexts({"-10", "10", "-2", "6"});
    fields_->ShowSquareLock(false);
    int plots = 0;
    QObject::connect(fields_.get(), &ViewWindowFields::plotRequested, [&plots] { ++plots; });

    fields_->ToggleSquareLock();
    EXPECT_TRUE(lock_.isChecked());
    // X -10 to 10 gives 20/400 = 0.05 per pixel, so Y spans 15 around centre 2.
    EXPECT_EQ(text(F::Ymin), "-5.5");
    EXPECT_EQ(text(F::Ymax), "9.5");
    EXPECT_EQ(Stored(file_, "view", "SquareUnits"), "1");

    fields_->SetTexts({"0", "40", "-5.5", "9.5"});
    fields_->ToggleSquareLock();
    EXPECT_FALSE(lock_.isChecked());
    EXPECT_TRUE(edits_[F::Ymin]->isEnabled());
    EXPECT_TRUE(edits_[F::Ymax]->isEnabled());
    EXPECT_EQ(text(F::Ymin), "-13");  // squared on the way out too
    EXPECT_EQ(stored("Ymin"), "-13");
    EXPECT_EQ(Stored(file_, "view", "SquareUnits"), "0");
    // Each toggle asks for one plot, so two toggles give two.
    EXPECT_EQ(plots, 2);
}

TEST_F(ViewWindowFieldsTest, TheLockMenuItemDrivesTheToggle) {
    fields_->SetTexts({"-10", "10", "-2", "6"});
    QObject::connect(&lock_, &QAction::triggered, fields_.get(), &ViewWindowFields::SetSquareLock);
    // QAction::trigger flips the checked state before it emits triggered, so SetSquareLock
    // receives true.
    lock_.trigger();  // unchecked -> checked, as a click on the item does
    EXPECT_TRUE(lock_.isChecked());
    EXPECT_FALSE(edits_[F::Ymin]->isEnabled());
    EXPECT_EQ(text(F::Ymax), "9.5");
}

TEST_F(ViewWindowFieldsTest, FocusLeavingAFieldRunsTheRuleButOpeningAMenuDoesNot) {
    fields_->ShowSquareLock(false);
    fields_->SetTexts({"-5", "5", "-5", "5"});
    type(F::Xmax, "2pi");

    // The fields watch the edit's focus-out event. A focus loss to a popup keeps the raw text, so
    // opening a menu does not rewrite the entry.
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(edits_[F::Xmax].get(), &toMenu);
    EXPECT_EQ(text(F::Xmax), "2pi");

    QFocusEvent byTab(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edits_[F::Xmax].get(), &byTab);
    EXPECT_EQ(text(F::Xmax), "6.28318530717958");
    EXPECT_EQ(stored("Xmax"), "6.28318530717958");
}

TEST_F(ViewWindowFieldsTest, AFailedWriteIsReported) {
    // A folder where the WorkingFile should be: no write can succeed.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(file_)));
    QStringList failures;
    QObject::connect(fields_.get(), &ViewWindowFields::writeFailed,
                     [&failures](const QString& path) { failures << path; });
    fields_->ResetWindow();
    ASSERT_FALSE(failures.isEmpty());
    EXPECT_EQ(failures.first().toStdString(), file_);
    // The report does not undo the change: the fields still show the reset window.
    EXPECT_EQ(text(F::Ymax), "3.75");  // the window itself still changes
}

TEST_F(ViewWindowFieldsTest, WindowReadsTheLeadingNumberOfEachText) {
    // window() reads only the leading number of each text and gives 0 when there is none. Here 1e2
    // is read as an exponent, while the same form typed into a field is evaluated with the
    // constant e.
    fields_->SetTexts({"-2.5abc", "", "x", "1e2"});
    const ViewWindow w = fields_->window();
    EXPECT_EQ(w.xmin, -2.5);
    EXPECT_EQ(w.xmax, 0);
    EXPECT_EQ(w.ymin, 0);
    EXPECT_EQ(w.ymax, 100);
}

}  // namespace
}  // namespace qv
