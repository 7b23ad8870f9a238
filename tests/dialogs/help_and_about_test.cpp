#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <memory>

#include "dialogs/about_box.h"
#include "dialogs/help_page.h"
#include "dialogs/help_window.h"
#include "support/gui/keyboard_reach.h"
#include "support/gui/scripted_dialogs.h"

namespace qv {
namespace {

// Rows of the page that hold any ink.
int InkedRows(const QImage& page, int from, int to) {
    int rows = 0;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST(HelpPageTest, TallImageWithTextAllTheWayDownTheVisiblePart) {
    const QImage page = DrawHelpPage();
    EXPECT_EQ(page.size(), QSize(kHelpPageWidth, kHelpPageHeight));
    // Every third of what the window can show carries text; nothing hides in the rows it cannot.
    EXPECT_GT(InkedRows(page, 0, 340), 100);
    EXPECT_GT(InkedRows(page, 340, 680), 100);
    EXPECT_GT(InkedRows(page, 680, 1028), 60);
    EXPECT_EQ(InkedRows(page, 1028, 1036), 0);
}

// The text a screen reader reads in place of the picture: every section and every row, the
// functions by the names typed, the raised and lowered pieces said in words.
TEST(HelpPageTest, TheTextSaysWhatThePictureShows) {
    const QString text = HelpPageText();
    for (const std::string& name : HelpPageFunctionNames()) {
        EXPECT_TRUE(text.contains(QString::fromStdString(name) + "(")) << name;
    }
    const char* expected[] = {"Type expressions anywhere",
                              "Functions",
                              "Operators",
                              "Constants",
                              "Examples",
                              "inverse sine of x: arcsin(x)",
                              "logarithm to base n of x: logn(n,x)",
                              "n-th root of x: root(n,x)",
                              "integer division: \\",
                              "modulus: %",
                              "pi: pi = 3.14159265358979",
                              "2*pi*sin(x)",
                              "(2)(pi)sin(x)",
                              "pi(2sin(x))",
                              "1E8 is 1"};
    for (const char* part : expected) EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    // Nothing of the picture's own drawing (raised minus signs) leaks into the words.
    EXPECT_FALSE(text.contains(QStringLiteral("sin\u22121")));
}

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner_ = std::make_unique<QWidget>();
        owner_->show();
        page_ = DrawHelpPage();
        help_ = OpenHelp(owner_.get(), page_);
    }
    void TearDown() override {
        delete help_.data();
        owner_.reset();
    }
    // Viewport row r shows page row s + r, for every row and column.
    void ExpectPageRowsFrom(int s) {
        const QImage& view = help_->picScrolling().Image();
        ASSERT_EQ(view.size(), QSize(256, 337));
        for (int r = 0; r < view.height(); ++r) {
            for (int x = 0; x < view.width(); ++x) {
                ASSERT_EQ(view.pixel(x, r), page_.pixel(x, s + r)) << "row " << r << " scrolled " << s;
            }
        }
    }

    std::unique_ptr<QWidget> owner_;
    QImage page_;
    QPointer<HelpWindow> help_;
};

TEST_F(HelpWindowTest, OpensAtTheTopWithTheOwnerDisabled) {
    EXPECT_EQ(help_->windowTitle(), "Help");
    EXPECT_FALSE(owner_->isEnabled());
    QScrollBar* bar = help_->VScroll1();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 691);
    EXPECT_EQ(bar->pageStep(), 337);
    EXPECT_EQ(bar->singleStep(), 10);
    EXPECT_EQ(bar->value(), 0);
    ExpectPageRowsFrom(0);
}

TEST_F(HelpWindowTest, ScrollingShowsThePageFromTheScrollPosition) {
    QScrollBar* bar = help_->VScroll1();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);  // a click in the trough
    EXPECT_EQ(bar->value(), 337);
    ExpectPageRowsFrom(337);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // an arrow
    EXPECT_EQ(bar->value(), 347);
    ExpectPageRowsFrom(347);
    bar->setValue(bar->maximum());
    ExpectPageRowsFrom(691);  // rows 691 ... 1027: the page's last 8 rows stay out of view
}

// The page comes first in the Tab chain, carries the text, and the reading keys and the wheel over
// it move the scroll bar; the picture at each position is the same as the scroll bar's.
TEST_F(HelpWindowTest, ThePageIsReadAndScrolledFromTheKeyboardAndTheWheel) {
    QWidget* page = help_->pageView();
    EXPECT_TRUE(page->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(test::AccessibleName(page), "Help page");
    EXPECT_EQ(page->accessibleDescription(), HelpPageText());
    EXPECT_TRUE(test::UnnamedControls(help_.data()).isEmpty());
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int value;
    };
    const Step steps[] = {{Qt::Key_PageDown, Qt::NoModifier, 337}, {Qt::Key_Down, Qt::NoModifier, 347},
                          {Qt::Key_PageDown, Qt::NoModifier, 684}, {Qt::Key_PageDown, Qt::NoModifier, 691},
                          {Qt::Key_Up, Qt::NoModifier, 681},       {Qt::Key_PageUp, Qt::NoModifier, 344},
                          {Qt::Key_Home, Qt::NoModifier, 0},       {Qt::Key_End, Qt::ControlModifier, 691},
                          {Qt::Key_Home, Qt::ControlModifier, 0}};
    for (const Step& step : steps) {
        QKeyEvent press(QEvent::KeyPress, step.key, step.modifiers);
        QApplication::sendEvent(page, &press);
        ASSERT_EQ(help_->VScroll1()->value(), step.value) << step.key;
    }
    ExpectPageRowsFrom(0);
    const QPointF at(50, 50);
    QWheelEvent down(at, page->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(page, &down);
    EXPECT_GT(help_->VScroll1()->value(), 0);
    ExpectPageRowsFrom(help_->VScroll1()->value());
}

TEST_F(HelpWindowTest, ClosingEnablesTheOwnerAgainAndTheNextOpeningStartsAtTheTop) {
    help_->VScroll1()->setValue(500);
    EXPECT_TRUE(help_->close());
    EXPECT_TRUE(owner_->isEnabled());
    help_ = OpenHelp(owner_.get(), page_);
    EXPECT_EQ(help_->VScroll1()->value(), 0);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(help_.data(), &esc);
    EXPECT_TRUE(owner_->isEnabled());
}

TEST(AboutTest, NameVersionCreditsAndTheReviewInvitation) {
    ScriptedDialogs dialogs;
    ShowAbout(dialogs);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const MessageRequest& m = dialogs.messages().front();
    EXPECT_EQ(m.title, "About Quorvanta");
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
    const QStringList lines = m.text.split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "Quorvanta v1.0");
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_TRUE(lines[2].contains("2026"));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_FALSE(lines[4].isEmpty());
    EXPECT_EQ(lines[5], "search for Quorvanta and submit a review.");
}

}  // namespace
}  // namespace qv
