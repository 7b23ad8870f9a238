// The main window used from the keyboard alone and read by a screen reader: the graph in the Tab
// chain, tools answered by typing wherever the focus is, the graph's description and the
// announcements of the PromptLine.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "app/function_rows.h"
#include "app/graph_commands.h"
#include "app/graph_description.h"
#include "app/graph_widget.h"
#include "app/main_window.h"
#include "app/view_window_fields.h"
#include "key_input.h"
#include "shown_window_test.h"
#include "support/gui/keyboard_reach.h"
#include "tools/prompt_line.h"

namespace qv {
namespace {

// A key as a keyboard delivers it: to whatever has the focus, or to the window when nothing has.
void Press(QWidget* window, int key, const QString& text = QString()) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    test::PressKey(target, key, text);
}

void Type(QWidget* window, const QString& text) {
    for (QChar c : text) Press(window, c.isLetter() ? c.toUpper().unicode() : c.unicode(), QString(c));
}

class KeyboardAccessTest : public test::ShownWindowTest {
protected:
    void SetUp() override {
        ShownWindowTest::SetUp();
        if (QApplication::focusWidget() == nullptr) window_->functionRows().row(0).txtF->setFocus();
        if (QApplication::focusWidget() == nullptr) GTEST_SKIP() << "no keyboard focus on this platform";
        window_->windowFields().ShowSquareLock(false);
        window_->windowFields().SetTexts({"-5", "5", "-4", "4"});
    }
    GraphWidget* graph() { return window_->graph(); }
    QLineEdit* txtF(int slot) { return window_->functionRows().row(slot).txtF; }
};

// The trap that was: a row focused, Plot by Enter, a tool from the menu. The lock took the focus
// from the row and gave it to nothing, so the typed answers went nowhere until the mouse moved.
TEST_F(KeyboardAccessTest, AToolStartedFromTheKeyboardIsAnsweredByTyping) {
    txtF(2)->setFocus(Qt::TabFocusReason);
    test::TypeText(txtF(2), "x-1");
    test::PressEnter(txtF(2));
    QWidget* focusAtStart = nullptr;
    pump_.then([&] {
        focusAtStart = QApplication::focusWidget();
        Type(window_.get(), "3");
    });
    pump_.then([&] { Press(window_.get(), Qt::Key_Return, "\r"); });
    for (const char* bound : {"0", "4"}) {
        pump_.then([&, bound] { Type(window_.get(), QString::fromLatin1(bound)); });
        pump_.then([&] { Press(window_.get(), Qt::Key_Return, "\r"); });
    }
    window_->menu().rectZero->trigger();
    EXPECT_EQ(focusAtStart, graph());
    EXPECT_EQ(window_->prompt().Text().rfind("Zero at: X = 1", 0), 0u) << window_->prompt().Text();
    // Unlocked, the focus goes back to the row it was taken from.
    EXPECT_EQ(QApplication::focusWidget(), txtF(2));
}

// Esc cancels, and typing answers, wherever the focus is while a tool waits: on the graph, on the
// PromptLine a reader has tabbed to, or nowhere.
TEST_F(KeyboardAccessTest, EscAndTypedAnswersReachTheToolWhereverTheFocusIs) {
    test::TypeText(txtF(0), "x^2");
    const std::pair<const char*, std::function<void()>> places[] = {
        {"graph", [this] { graph()->setFocus(Qt::TabFocusReason); }},
        {"prompt line", [this] { window_->promptLine()->setFocus(Qt::TabFocusReason); }},
        {"nowhere",
         [] {
             if (QApplication::focusWidget() != nullptr) QApplication::focusWidget()->clearFocus();
         }},
    };
    for (const auto& [place, focus] : places) {
        std::string typed;
        pump_.then([&, focus = focus] {
            focus();
            Type(window_.get(), "7");
        });
        pump_.then([&] {
            typed = window_->prompt().Text();
            Press(window_.get(), Qt::Key_Escape);
        });
        window_->menu().slope->trigger();
        EXPECT_TRUE(typed.ends_with(">: 7")) << place << ": " << typed;
        EXPECT_FALSE(window_->graphCommands().promptState().active) << place;
        EXPECT_EQ(window_->prompt().Text(), "") << place;
        EXPECT_TRUE(window_->plotButton()->isEnabled()) << place;
    }
}

// The frame shows only while the keyboard brought the focus; a click, the pointer or a tool never
// change a pixel of the graph.
TEST_F(KeyboardAccessTest, TheFocusFrameShowsOnlyForFocusFromTheKeyboard) {
    test::TypeText(txtF(0), "x");
    window_->plotButton()->click();
    const QImage drawn = window_->surfaces().picDisplay.Image();
    const auto shown = [this] { return graph()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    graph()->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(graph()->focusFrameShown());
    EXPECT_EQ(shown(), drawn.convertToFormat(QImage::Format_RGB32));
    txtF(0)->setFocus(Qt::TabFocusReason);
    graph()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(graph()->focusFrameShown());
    EXPECT_NE(shown(), drawn.convertToFormat(QImage::Format_RGB32));
    txtF(0)->setFocus(Qt::BacktabFocusReason);
    EXPECT_FALSE(graph()->focusFrameShown());
    EXPECT_EQ(shown(), drawn.convertToFormat(QImage::Format_RGB32));
}

// Tab from the Plot button reaches the graph and then the PromptLine; every control on the way
// has a name.
TEST_F(KeyboardAccessTest, TheGraphIsInTheTabChainAndEveryControlIsNamed) {
    window_->plotButton()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(test::TabChainNames(window_.get(), 2), QStringList({"Graph", "Message"}));
    EXPECT_TRUE(test::UnnamedControls(window_.get()).isEmpty())
        << test::UnnamedControls(window_.get()).join(' ').toStdString();
}

// One announcement per new text: the question, the first position of a pick and the point picked
// (the slope's result); the answers typed are shown, not announced again at every key. (What is announced
// is the PromptLine's accessible description; the event itself is read back over the real bus by
// tests/a11y.)
TEST_F(KeyboardAccessTest, EachNewPromptAndResultIsAnnouncedOnce) {
    test::TypeText(txtF(0), "x^2");
    QStringList said;
    const auto listen = [&] {
        const QString now = window_->prompt().announced();
        if (said.isEmpty() || said.back() != now) said << now;
    };
    const std::pair<int, const char*> keys[] = {
        {Qt::Key_1, "1"},       {Qt::Key_2, "2"}, {Qt::Key_Backspace, ""},
        {Qt::Key_Return, "\r"}, {Qt::Key_2, "2"}, {Qt::Key_Return, "\r"},
    };
    for (const auto& [key, text] : keys) {
        pump_.then([&, key = key, text = text] {
            listen();
            Press(window_.get(), key, QString::fromLatin1(text));
        });
    }
    window_->menu().slope->trigger();
    listen();
    ASSERT_EQ(said.size(), 3) << said.join(" | ").toStdString();
    EXPECT_TRUE(said[0].startsWith("Enter Function Number: [1 to 4] <")) << said[0].toStdString();
    EXPECT_TRUE(said[0].endsWith(">: ")) << said[0].toStdString();
    EXPECT_TRUE(said[1].startsWith("X = ")) << said[1].toStdString();
    EXPECT_TRUE(said[2].startsWith("X = 2.00000000")) << said[2].toStdString();
    EXPECT_EQ(said[2].toStdString(), window_->prompt().Text());
}

TEST_F(KeyboardAccessTest, TheGraphsDescriptionSaysWhatIsDrawn) {
    test::TypeText(txtF(0), "x^2/4-3");
    test::TypeText(txtF(1), "2sin(x)");
    window_->plotButton()->click();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(graph());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "Graph");
    EXPECT_EQ(iface->text(QAccessible::Description),
              "Rectangular graph, x from -5 to 5, y from -4 to 4; F1 x^2/4-3, F2 2sin(x)");
}

struct DescriptionCase {
    const char* name;
    std::array<FunctionSlot, 4> rows;
    const char* description;
};

FunctionSlot Row(int slot, PlotMode mode, const char* f, const char* y = "", bool enabled = true) {
    SlotSettings settings = DefaultSlotSettings(slot);
    settings.mode = mode;
    return {f, y, settings, enabled};
}

TEST(GraphDescriptionTest, KindWindowAndEachFunctionDrawn) {
    constexpr auto R = PlotMode::Rectangular;
    constexpr auto P = PlotMode::Polar;
    constexpr auto T = PlotMode::Parametric;
    const DescriptionCase cases[] = {
        {"nothing drawn",
         {Row(0, R, ""), Row(1, R, "x", "", false), Row(2, R, ""), Row(3, R, "")},
         "Graph, x from -10 to 10, y from -0.5 to 1E+20; no function drawn"},
        {"polar only",
         {Row(0, R, ""), Row(1, P, "1+cos(a)"), Row(2, R, ""), Row(3, R, "")},
         "Polar graph, x from -10 to 10, y from -0.5 to 1E+20; r2 1+cos(a)"},
        {"mixed kinds",
         {Row(0, R, "x"), Row(1, R, ""), Row(2, T, "cos(t)", "sin(t)"), Row(3, R, "")},
         "Graph, x from -10 to 10, y from -0.5 to 1E+20; F1 x, X3 cos(t), Y3 sin(t)"},
        {"parametric without its Y",
         {Row(0, R, ""), Row(1, R, ""), Row(2, T, "cos(t)"), Row(3, R, "")},
         "Graph, x from -10 to 10, y from -0.5 to 1E+20; no function drawn"},
    };
    const ViewWindow window{-10, 10, -0.5, 1e20};
    for (const DescriptionCase& c : cases) {
        EXPECT_EQ(DescribeGraph(window, c.rows).toStdString(), c.description) << c.name;
    }
}

}  // namespace
}  // namespace qv
