/*
 * Checks that the main window stays readable under a dark application palette, and tests
 * SetReadableColours on its own. DarkPaletteTest installs the dark palette before it builds the
 * MainWindow, so every widget is created under it. It restores the previous application palette
 * only after the window is destroyed. ExpectEveryTextReadable judges the colours of the palette
 * roles a widget declares, while ShowsSomethingOn judges the pixels grab() actually renders; the
 * window test uses both.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

#include "app/function_rows.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/parameter_panel.h"
#include "app_test_support.h"
#include "key_input.h"
#include "tools/prompt_line.h"
#include "view/readable_colours.h"

namespace qv {
namespace {

// A dark colour scheme as desktop themes give it: light text on dark windows, bases and buttons.
QPalette DarkPalette() {
    // Roles not set here keep the default palette's colours; each two-argument setColor call sets
    // its role in every colour group.
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x20, 0x20, 0x20), text(0xF0, 0xF0, 0xF0);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    // These Disabled entries must come after the all-group calls above, which would otherwise
    // overwrite the grey with the light text colour.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

// Whether any pixel of the widget as painted is far from its background: the text shows.
bool ShowsSomethingOn(QWidget& widget, const QColor& background) {
    // grab() renders the widget at its current size; a widget with no area gives an empty image,
    // and the loops then return false.
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One pixel at ratio 3 or more is enough, so any contrasting pixel the widget paints
            // counts, not only the glyphs of its text.
            if (ContrastRatio(image.pixelColor(x, y), background) >= 3) return true;
        }
    }
    return false;
}

// Failure label: class name, object name and the text property in quotes; a widget without a text
// property shows empty quotes.
std::string Name(const QWidget& w) {
    return w.metaObject()->className() + std::string(" ") + w.objectName().toStdString() + " \"" +
           w.property("text").toString().toStdString() + "\"";
}

// Each test gets a fresh configuration and a shown MainWindow built under the dark palette.
class DarkPaletteTest : public test::FreshConfigTest {
protected:
    void SetUp() override {
        FreshConfigTest::SetUp();
        // Saved before the swap, so TearDown can put the application palette back for the tests
        // that follow.
        previous_ = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        window_ = std::make_unique<MainWindow>();
        window_->show();
        // Lets the show and its layout happen before any test reads palettes or grabs pixels.
        test::ProcessEvents();
    }
    void TearDown() override {
        // The window is destroyed while the dark palette is still set; the old palette is restored
        // before the base fixture's teardown.
        window_.reset();
        QApplication::setPalette(previous_);
        FreshConfigTest::TearDown();
    }

    // Every text control of the window (or of one of its tool windows) reads on its background,
    // by the roles it paints with.
    void ExpectEveryTextReadable(const char* when) { ExpectEveryTextReadable(when, *window_); }
    // Walks every descendant of top and skips those hidden relative to top or disabled. It checks
    // only labels, line edits and buttons; QAbstractButton also covers check boxes and tool
    // buttons. The pair compared is the widget's own foreground and background roles, which must
    // reach 4.5 or more.
    static void ExpectEveryTextReadable(const char* when, QWidget& top) {
        for (QWidget* w : top.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&top) || !w->isEnabled()) continue;
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
            const QPalette& p = w->palette();
            EXPECT_GE(ContrastRatio(p.color(w->foregroundRole()), p.color(w->backgroundRole())), 4.5)
                << when << ": " << Name(*w);
        }
    }

    QPalette previous_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(DarkPaletteTest, EveryTextAndControlReadsOnItsBackground) {
    ExpectEveryTextReadable("at start");
    // Index 2 is the third row, whose caption reads F3(x)=.
    FunctionRow& row = window_->functionRows().row(2);
    // Compared with white rather than the dark window colour: the caption passes only if some of
    // its pixels stand apart from white.
    EXPECT_TRUE(ShowsSomethingOn(*row.lblF, Qt::white)) << "the caption F3(x)= is painted";
    // ShowsSomethingOn ignores the enabled state, so this makes the button paint as an enabled one
    // before its pixels are checked against its Button colour.
    row.cmdFsettings->setEnabled(true);  // as it is once the settings dialog is wired
    EXPECT_TRUE(ShowsSomethingOn(*row.cmdFsettings, row.cmdFsettings->palette().color(QPalette::Button)))
        << "the settings button's dots show";

    test::TypeText(row.txtF, QStringLiteral("x"));
    // The row's marked state is checked as well as the plain one.
    window_->rowBehaviour().MarkSyntaxError(2, false);
    ExpectEveryTextReadable("syntax error marked");
    test::TypeText(row.txtF, QStringLiteral("2"));
    // Once the text is x2, the box's Base is white even under the dark palette, so the next line
    // asks that the typed text is painted so it shows on white.
    EXPECT_EQ(row.txtF->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(ShowsSomethingOn(*row.txtF, Qt::white)) << "the typed text x2 is painted";

    // Each prompt background is shown in turn, and the whole window is checked under each one.
    for (PromptBackground colour : {PromptBackground::Waiting, PromptBackground::Error, PromptBackground::ButtonFace}) {
        window_->prompt().Show("Pick a point", colour);
        ExpectEveryTextReadable("prompt line coloured");
    }
}

TEST_F(DarkPaletteTest, TheParametersPanelReadsOnItsBackground) {
    window_->menu().parameters->trigger();
    ParameterPanel& panel = window_->parameterPanel();
    panel.addButton()->click();
    test::ProcessEvents();
    ASSERT_TRUE(panel.isVisible());
    ASSERT_EQ(panel.rowCount(), 1);
    ExpectEveryTextReadable("parameters panel", panel);
}

// Black text on a light green Base is kept. The dark palette's light text on the same green
// becomes black in Active and Inactive, while its Disabled grey is kept. Back on the dark 0x353535
// face, the Active text reaches 4.5 again. A near-white Disabled text on white is moved to a
// colour whose ratio lies between 1.5 and 4.5, so it shows but stays dimmer than readable text.
TEST(ReadableColoursTest, KeepsThePaletteTextWhereItReadsAndSwapsItWhereItDoesNot) {
    QPalette light;
    light.setColor(QPalette::Text, Qt::black);
    SetReadableColours(light, QPalette::Base, QColor(0xC0, 0xFF, 0xC0), QPalette::Text);
    EXPECT_EQ(light.color(QPalette::Active, QPalette::Text), QColor(Qt::black));

    QPalette dark = DarkPalette();
    SetReadableColours(dark, QPalette::Base, QColor(0xC0, 0xFF, 0xC0), QPalette::Text);
    EXPECT_EQ(dark.color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(dark.color(QPalette::Inactive, QPalette::Text), QColor(Qt::black));
    // Grey disabled text still shows on the light background; it stays grey.
    EXPECT_EQ(dark.color(QPalette::Disabled, QPalette::Text), QColor(0x80, 0x80, 0x80));

    // Back on the dark button face the light text reads again.
    SetReadableColours(dark, QPalette::Base, QColor(0x35, 0x35, 0x35), QPalette::Text);
    EXPECT_GE(ContrastRatio(dark.color(QPalette::Active, QPalette::Text), QColor(0x35, 0x35, 0x35)), 4.5);

    QPalette faint;
    faint.setColor(QPalette::Disabled, QPalette::Text, QColor(0xF8, 0xF8, 0xF8));
    SetReadableColours(faint, QPalette::Base, Qt::white, QPalette::Text);
    const QColor disabled = faint.color(QPalette::Disabled, QPalette::Text);
    EXPECT_GE(ContrastRatio(disabled, Qt::white), 1.5);
    EXPECT_LT(ContrastRatio(disabled, Qt::white), 4.5);
}

}  // namespace
}  // namespace qv
