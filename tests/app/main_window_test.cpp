/*
 * Drives a shown MainWindow on a fresh configuration and checks what a user meets. This covers the
 * menu bar's captions, shortcuts, access letters and check marks, the names a screen reader
 * speaks, and the design positions and fonts of the controls. It also checks how resizing,
 * minimising, an open dialog, the grid items and Reset Window change the layout, the drawing
 * surfaces and the working file. Most layout expectations are computed with LayoutGraph,
 * LayoutFunctionRow and SquareWindow on the actual client size, so they hold whatever frame the
 * platform adds. Helpers turn a menu into one comparable string and count drawn pixels.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "app/graph_widget.h"
#include "app/grid_toggles.h"
#include "app/main_layout.h"
#include "app/main_window.h"
#include "app/view_window_fields.h"
#include "app_test_support.h"
#include "expr/number_text.h"
#include "view/compositor.h"
#include "view/surface_stack.h"
#include "view/view_window.h"

namespace qv {
namespace {

// One menu's items in order: caption without its access letter's "&", shortcut in parentheses,
// "off" when disabled, a check box for checkable items, submenus in braces, "-" for separators.
std::string Describe(const QMenu& menu) {
    std::string out;
    // Items are joined with " | " in menu order. A separator adds only its dash, and a submenu is
    // described by recursion without shortcut, check or off marks of its own.
    for (const QAction* action : menu.actions()) {
        if (!out.empty()) out += " | ";
        if (action->isSeparator()) {
            out += "-";
            continue;
        }
        // The ampersands are removed from a copy of the caption, so the action's own text keeps
        // its access letter.
        out += QString(action->text()).remove(QLatin1Char('&')).toStdString();
        if (action->menu() != nullptr) {
            out += " > {" + Describe(*action->menu()) + "}";
            continue;
        }
        if (!action->shortcut().isEmpty()) {
            // PortableText spells shortcuts the same way on every platform, such as Ctrl+Shift+S,
            // so the expected strings do not depend on where the test runs.
            out += " (" + action->shortcut().toString(QKeySequence::PortableText).toStdString() + ")";
        }
        // The check mark comes before "off", so a disabled checkable item reads as "[ ] off".
        if (action->isCheckable()) out += action->isChecked() ? " [x]" : " [ ]";
        if (!action->isEnabled()) out += " off";
    }
    return out;
}

// Counts each pixel whose value differs from 0xFFFFFF, the value a cleared surface holds in these
// tests. A larger count therefore means more has been drawn.
int NonWhitePixels(const Canvas& canvas) {
    int count = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            count += canvas.Point(x, y) != 0xFFFFFF;
        }
    }
    return count;
}

class MainWindowTest : public test::FreshConfigTest {
protected:
    // The window is shown and the event queue drained before each test. By then the first layout,
    // the squaring of the window and the first write of the working file have already happened,
    // and tests read them directly.
    void SetUp() override {
        FreshConfigTest::SetUp();
        window_ = std::make_unique<MainWindow>();
        window_->show();
        test::ProcessEvents();
    }
    // The window is destroyed before the base class tears down the fresh configuration it was
    // created on.
    void TearDown() override {
        window_.reset();
        FreshConfigTest::TearDown();
    }

    // The central widget's size is the client area that the layout functions are given.
    QSize client() const { return window_->centralWidget()->size(); }
    std::string stored(const char* section, const char* key) const {
        return Stored(window_->workingFile(), section, key);
    }
    // Sets the outer frame size, then lets the resize events that follow run before the test looks
    // at anything.
    void resizeOuter(int width, int height) {
        window_->SetOuterSize({width, height});
        test::ProcessEvents();
    }
    // The Y limits the lock gives -5..5 on the graph as it is now.
    std::pair<std::string, std::string> squaredY(ViewWindow w) const {
        // The expected Y limits are computed from the graph's current pixel size, just as the lock
        // does. The expectation therefore follows whatever size the platform gave the graph, and
        // the text goes through StandardText as the fields do.
        const QSize size = window_->graph()->size();
        const ViewWindow s = SquareWindow(w, size.width(), size.height());
        return {StandardText(s.ymin), StandardText(s.ymax)};
    }

    // A red dot standing for a curve on the plot surface.
    void drawCurveMark() {
        // Only the plot surface gets the dot. Composing at once copies it to the display, and the
        // assertion proves it arrived, so later checks at 10,10 on either surface mean something.
        Canvas& plot = window_->surfaces().picPlot;
        plot.foreColor = 0x0000FF;
        plot.PSet(10, 10);
        window_->compositor().ComposeNow();
        ASSERT_EQ(window_->surfaces().picDisplay.Point(10, 10), 0x0000FFu);
    }

    std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, MenuBarHasEveryCaptionShortcutSeparatorAndCheckMark) {
    const QList<QAction*> menus = window_->menuBar()->actions();
    // Exactly six titles are expected. Each menu is then compared as one Describe string, so an
    // added, moved, renamed, re-enabled or re-checked item changes the text and fails with that
    // menu's title.
    ASSERT_EQ(menus.size(), 6);
    const std::pair<const char*, const char*> expected[] = {
        {"&File",
         "New Project (Ctrl+N) off | Open Project... (Ctrl+O) off | Open Recent > {} | - | "
         "Save Project... (Ctrl+S) off | "
         "Save Project As... (Ctrl+Shift+S) off | - | Save Screenshot... (F12) off | Export Graph... off | "
         "Print... (Ctrl+P) off | - | Exit (Ctrl+Q) off"},
        {"&Edit", "Undo (Ctrl+Z) off | Redo (Ctrl+Shift+Z) off"},
        {"&View",
         "Reset Window | Lock to Square Units [x] | - | Grid > {Rectangular [x] | Polar [ ]} | "
         "Grid Settings... off | - | Pointer Coordinates [ ] | Reliable Curves [ ] | Parameters [ ]"},
        {"&Insert", "Horizontal Marker off | Vertical Marker off | Text off | Point Label off"},
        {"&Calculus",
         "dY/dX | Tangent Line | Normal Line | Length | Rectangular > {Zero | "
         "Minimum | Maximum | Intersection | - | Integrate | Area (unsigned) | - | "
         "F(x) = dy/dx | F(x) = Integral(dx)} | Polar > {Area} | - | Trace (T) | Table of Values... off | Listen to "
         "Curve (Ctrl+L)"},
        {"&Help", "Help... (F1) off | - | About Quorvanta off"},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(menus[i]->text().toStdString(), expected[i].first);
        ASSERT_NE(menus[i]->menu(), nullptr);
        EXPECT_EQ(Describe(*menus[i]->menu()), expected[i].second) << expected[i].first;
    }
}

// Every title and item, also those added later, can be reached from the keyboard: each has an
// access letter, and no two items of one menu share theirs.
void ExpectAccessLetters(const QList<QAction*>& actions, const std::string& where) {
    std::map<QChar, std::string> taken;
    for (const QAction* action : actions) {
        // Separators have no caption and hidden items cannot be reached, so neither needs a
        // letter.
        if (action->isSeparator() || !action->isVisible()) continue;
        const QString text = action->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        const std::string caption = where + " > " + text.toStdString();
        // The caption must hold an '&' that is followed by a character other than a second '&',
        // since "&&" shows a literal ampersand. Being an ASSERT, a failure ends only this call for
        // this level of menu.
        ASSERT_TRUE(amp >= 0 && amp + 1 < text.size() && text[amp + 1] != QLatin1Char('&')) << caption;
        // The letter is lowercased so that "F" and "f" count as the same key.
        const QChar letter = text[amp + 1].toLower();
        // A failed emplace means the letter is already taken, and the message names both items
        // that share it.
        EXPECT_TRUE(taken.emplace(letter, caption).second) << caption << " and " << taken[letter];
        // A submenu is checked with a new map, because its letters only clash among its own items.
        if (action->menu() != nullptr) ExpectAccessLetters(action->menu()->actions(), caption);
    }
}

TEST_F(MainWindowTest, RedoAnswersBothUsualShortcuts) {
    // QList equality compares element by element, so both Ctrl+Shift+Z and Ctrl+Y must be present
    // and in this order.
    EXPECT_EQ(window_->menu().redo->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
}

TEST_F(MainWindowTest, EveryMenuTitleAndItemHasItsOwnAccessLetter) {
    ExpectAccessLetters(window_->menuBar()->actions(), "menu bar");
}

QString AccessibleName(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face == nullptr ? QStringLiteral("<none>") : face->text(QAccessible::Name);
}

TEST_F(MainWindowTest, ControlsCarryTheNamesAScreenReaderSpeaks) {
    const char* const fields[] = {"Xmin", "Xmax", "Ymin", "Ymax"};
    // Only direct children of the central widget are searched. A field counts as labelled when
    // some label carries its caption and has the field as its buddy.
    const auto labels = window_->centralWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(AccessibleName(window_->field(f)), fields[f]);
        const bool hasLabel = std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
            return l->text() == fields[f] && l->buddy() == window_->field(f);
        });
        EXPECT_TRUE(hasLabel) << fields[f];
    }
    EXPECT_EQ(AccessibleName(window_->plotButton()), "Plot");
    // Row 2 is set parametric and row 3 polar so that the F, X and r caption forms are all
    // checked. Every row's Y box must carry its name even where the row hides it.
    window_->functionRows().SetMode(1, PlotMode::Parametric);
    window_->functionRows().SetMode(2, PlotMode::Polar);
    const char* const boxes[] = {"F1(x)", "X2(t)", "r3(a)", "F4(x)"};
    for (int i = 0; i < 4; ++i) {
        const FunctionRow& row = window_->functionRows().row(i);
        const QString n = QString::number(i + 1);
        EXPECT_EQ(AccessibleName(row.txtF), boxes[i]);
        EXPECT_EQ(row.lblF->buddy(), row.txtF);
        EXPECT_EQ(AccessibleName(row.txtP), "Y" + n + "(t)");
        EXPECT_EQ(row.lblP->buddy(), row.txtP);
        EXPECT_EQ(AccessibleName(row.chkF), "Enable F" + n);
        EXPECT_EQ(AccessibleName(row.cmdFsettings), "Settings of F" + n);
    }
}

TEST_F(MainWindowTest, TheWindowShowsTheProgramIcon) {
    const QIcon icon = window_->windowIcon();
    ASSERT_FALSE(icon.isNull());
    // The icon is drawn at 48 by 48 pixels, and each pixel is compared with the top-left one. Both
    // loops stop at the first pixel that differs.
    const QImage image = icon.pixmap(QSize(48, 48)).toImage();
    ASSERT_FALSE(image.isNull());
    // Something is drawn: not every pixel is the same.
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; ++y) {
        for (int x = 0; x < image.width() && !varied; ++x) varied = image.pixel(x, y) != image.pixel(0, 0);
    }
    EXPECT_TRUE(varied);
}

TEST_F(MainWindowTest, OpensAtTheDefaultSizeWithTheControlsAtTheirDesignPlaces) {
    EXPECT_EQ(window_->windowTitle(), "Quorvanta");
    EXPECT_EQ(window_->frameGeometry().size(), QSize(612, 553));
    // The frame includes the window decoration, which varies by platform. The client is the frame
    // less that decoration and, in height, less the menu bar too, which lies outside the central
    // widget.
    const QSize frame = window_->frameGeometry().size() - window_->size();
    EXPECT_EQ(client().width(), 612 - frame.width());
    EXPECT_EQ(client().height(), 553 - frame.height() - window_->menuBar()->height());

    const QRect fields[] = {{40, 8, 89, 17}, {40, 32, 89, 17}, {176, 8, 89, 17}, {176, 32, 89, 17}};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(window_->field(f)->geometry(), fields[f]) << f;
    }
    const auto labels = window_->centralWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // A caption that no label carries returns an empty rectangle, which fails the comparison
    // instead of dereferencing nothing.
    auto labelAt = [&](const char* caption) {
        for (QLabel* l : labels) {
            if (l->text() == caption) return l->geometry();
        }
        return QRect();
    };
    EXPECT_EQ(labelAt("Xmin"), QRect(3, 10, 33, 17));
    EXPECT_EQ(labelAt("Xmax"), QRect(3, 33, 33, 17));
    EXPECT_EQ(labelAt("Ymin"), QRect(139, 10, 33, 17));
    EXPECT_EQ(labelAt("Ymax"), QRect(139, 34, 33, 17));
    EXPECT_EQ(window_->plotButton()->geometry(), QRect(96, 68, 105, 25));
    EXPECT_EQ(window_->plotButton()->text(), "Plot");

    // The graph must match LayoutGraph on the actual client and also start at the fixed corner
    // 5,116.
    const GraphLayout graph = LayoutGraph(client());
    EXPECT_EQ(window_->graph()->geometry(), graph.display);
    EXPECT_EQ(window_->graph()->geometry().topLeft(), QPoint(5, 116));
    const int cw = client().width();
    EXPECT_EQ(window_->promptLine()->geometry(), QRect(0, client().height() - 25, cw, 25));
    // Two one-pixel lines run across the whole client width at its very top, under the menu bar.
    EXPECT_EQ(window_->menuLine(0)->geometry(), QRect(0, 0, cw, 1));
    EXPECT_EQ(window_->menuLine(1)->geometry(), QRect(0, 1, cw, 1));

    // Rows are 24 pixels apart, and the settings button keeps 23 pixels from the right edge. In
    // rectangular mode the Y box and its frame stay hidden.
    for (int i = 0; i < 4; ++i) {
        const FunctionRow& row = window_->functionRows().row(i);
        const FunctionRowGeometry g = LayoutFunctionRow(i, cw, PlotMode::Rectangular);
        EXPECT_EQ(row.chkF->geometry(), QRect(271, 9 + 24 * i, 17, 17));
        EXPECT_EQ(row.lblF->geometry(), QRect(288, 8 + 24 * i, 41, 19));
        EXPECT_EQ(row.txtF->geometry(), g.txtF);
        EXPECT_EQ(row.boxF->geometry(), g.boxF);
        EXPECT_EQ(row.cmdFsettings->geometry(), QRect(cw - 23, 9 + 24 * i, 17, 17));
        EXPECT_EQ(row.lblF->text().toStdString(), "F" + std::to_string(i + 1) + "(x)=");
        EXPECT_FALSE(row.txtP->isVisibleTo(window_.get()));
        EXPECT_FALSE(row.boxP->isVisibleTo(window_.get()));
    }
}

TEST_F(MainWindowTest, FontsAndThePromptLine) {
    const QFont prompt = window_->promptLine()->font();
    EXPECT_EQ(prompt.family(), "Liberation Sans");
    EXPECT_TRUE(prompt.bold());
    EXPECT_DOUBLE_EQ(prompt.pointSizeF(), 12);
    EXPECT_TRUE(window_->promptLine()->isReadOnly());
    EXPECT_DOUBLE_EQ(window_->functionRows().row(0).lblF->font().pointSizeF(), 9.75);
    EXPECT_DOUBLE_EQ(window_->functionRows().row(3).txtF->font().pointSizeF(), 9.75);
    EXPECT_EQ(window_->field(0)->font().family(), "Liberation Sans");
}

// The lock is on from the start, so the Y fields are disabled and already hold -5..5 squared to
// the graph. The same text has been written to the working file.
TEST_F(MainWindowTest, StartsFromAnEmptyDocumentSquaredToTheGraph) {
    EXPECT_EQ(window_->field(0)->text(), "-5");
    EXPECT_EQ(window_->field(1)->text(), "5");
    const auto [ymin, ymax] = squaredY({-5, 5, -5, 5});
    EXPECT_EQ(window_->field(2)->text().toStdString(), ymin);
    EXPECT_EQ(window_->field(3)->text().toStdString(), ymax);
    EXPECT_FALSE(window_->field(2)->isEnabled());
    EXPECT_FALSE(window_->field(3)->isEnabled());
    EXPECT_EQ(stored("window", "Ymin"), ymin);
    EXPECT_EQ(stored("window", "Ymax"), ymax);
}

TEST_F(MainWindowTest, ResizingLaysOutGraphRowsAndPromptAndSquaresTheWindow) {
    // Row 2 is made parametric before the resize, so its split F and Y boxes are laid out at the
    // new width too. Row 1 stays rectangular for comparison.
    window_->functionRows().SetMode(1, PlotMode::Parametric);
    resizeOuter(900, 700);
    ASSERT_EQ(window_->frameGeometry().size(), QSize(900, 700));
    const QSize c = client();
    EXPECT_EQ(window_->graph()->geometry(), LayoutGraph(c).display);
    EXPECT_EQ(window_->promptLine()->geometry(), QRect(0, c.height() - 25, c.width(), 25));
    EXPECT_EQ(window_->menuLine(1)->width(), c.width());

    const FunctionRow& parametric = window_->functionRows().row(1);
    const FunctionRowGeometry g = LayoutFunctionRow(1, c.width(), PlotMode::Parametric);
    EXPECT_EQ(parametric.txtF->geometry(), g.txtF);
    EXPECT_EQ(parametric.txtP->geometry(), g.txtP);
    EXPECT_EQ(parametric.boxP->geometry(), g.boxP);
    EXPECT_TRUE(parametric.txtP->isVisibleTo(window_.get()));
    EXPECT_EQ(parametric.lblF->text(), "X2(t)=");
    EXPECT_EQ(window_->functionRows().row(0).txtF->geometry(), LayoutFunctionRow(0, c.width(), PlotMode::Rectangular).txtF);

    // The lock re-squares -5..5 to the new graph proportions, and the new Ymax is both shown and
    // stored.
    const auto [ymin, ymax] = squaredY({-5, 5, -5, 5});
    EXPECT_EQ(window_->field(3)->text().toStdString(), ymax);
    EXPECT_EQ(stored("window", "Ymax"), ymax);
}

TEST_F(MainWindowTest, AnOrdinaryResizeClearsTheCurvesAndRedrawsTheAxesAtTheNewSize) {
    // A real resize clears the plot surface and resizes the axes and storage surfaces to the
    // graph. It then redraws the axes and composes at once, so the display equals the axes alone.
    drawCurveMark();
    resizeOuter(800, 640);
    const SurfaceStack& s = window_->surfaces();
    EXPECT_EQ(s.picPlot.Point(10, 10), 0xFFFFFFu);
    EXPECT_EQ(QSize(s.picAxes.Width(), s.picAxes.Height()), window_->graph()->size());
    EXPECT_EQ(QSize(s.picStorage2.Width(), s.picStorage2.Height()), window_->graph()->size());
    EXPECT_GT(NonWhitePixels(s.picAxes), 0);
    EXPECT_EQ(s.picDisplay.Image(), s.picAxes.Image());  // composed at once: axes over a clear plot
}

TEST_F(MainWindowTest, TooSmallASizeSnapsBackTo7000Twips) {
    // Both sides below 467 pixels snap up. At 500 by 420 only the height is raised, since 500
    // already passes the minimum.
    resizeOuter(300, 200);
    EXPECT_EQ(window_->frameGeometry().size(), QSize(467, 467));
    EXPECT_EQ(window_->graph()->geometry(), LayoutGraph(client()).display);
    EXPECT_GT(window_->graph()->height(), 0);

    resizeOuter(500, 420);
    EXPECT_EQ(window_->frameGeometry().size(), QSize(500, 467));
}

TEST_F(MainWindowTest, MinimiseAndRestoreLeaveTheLayoutAndTheDocumentAlone) {
    drawCurveMark();
    const QRect graphBefore = window_->graph()->geometry();
    const QString ymaxBefore = window_->field(3)->text();
    // The working file is deleted first, so its absence afterwards shows that neither the minimise
    // nor the restore stored anything. The dot still showing at 10,10 shows nothing was cleared.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(window_->workingFile())));

    window_->showMinimized();
    test::ProcessEvents();
    window_->showNormal();
    test::ProcessEvents();

    EXPECT_EQ(window_->graph()->geometry(), graphBefore);
    EXPECT_EQ(window_->field(3)->text(), ymaxBefore);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(window_->workingFile())));
    EXPECT_EQ(window_->surfaces().picDisplay.Point(10, 10), 0x0000FFu);

    resizeOuter(700, 600);  // an ordinary resize after the restore lays out again
    EXPECT_EQ(window_->graph()->geometry(), LayoutGraph(client()).display);
    // The ordinary resize stores the document again, so the file exists once more.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(window_->workingFile())));
}

TEST_F(MainWindowTest, WhileADialogIsOpenOnlyTheRowsFollowTheWidth) {
    const QRect graphBefore = window_->graph()->geometry();
    // Disabling the window stands for an open dialog. The gate then allows only the rows, so the
    // settings button follows the new width while the graph keeps its old place.
    window_->setEnabled(false);
    resizeOuter(800, 600);
    EXPECT_EQ(window_->graph()->geometry(), graphBefore);
    EXPECT_EQ(window_->functionRows().row(2).cmdFsettings->x(), client().width() - 23);

    window_->setEnabled(true);
    // After re-enabling, FormResize is called directly and lays the graph out for the current
    // client.
    window_->FormResize();
    EXPECT_EQ(window_->graph()->geometry(), LayoutGraph(client()).display);
}

TEST_F(MainWindowTest, GridItemsToggleTheirOwnCheckMarkStoreItAndRedrawTheAxes) {
    drawCurveMark();
    // The rectangular grid alone gives the baseline, and adding the polar grid must draw more on
    // the axes surface.
    const int rectangularOnly = NonWhitePixels(window_->surfaces().picAxes);
    window_->menu().gridPolar->trigger();
    EXPECT_GT(NonWhitePixels(window_->surfaces().picAxes), rectangularOnly);
    // The curves stay: the red dot still shows, whatever grid line it lies on.
    EXPECT_EQ(window_->surfaces().picPlot.Point(10, 10), 0x0000FFu);
    // Masking keeps the upper two bytes of the display pixel. Zero there means those bytes are
    // still zero where the dot lies, as they are in the dot's own colour.
    EXPECT_EQ(window_->surfaces().picDisplay.Point(10, 10) & 0xFFFF00, 0u);
    EXPECT_TRUE(window_->menu().gridPolar->isChecked());
    EXPECT_TRUE(window_->menu().gridRect->isChecked());
    // The toggle is written to the working file at once, as "1" for shown.
    EXPECT_EQ(stored("view", "PolarGrid"), "1");

    // Turning the rectangular grid off and the polar grid off again leaves no grid at all, and
    // both are stored as "0".
    window_->menu().gridRect->trigger();
    window_->menu().gridPolar->trigger();
    EXPECT_FALSE(window_->gridToggles().rectangularShown());
    EXPECT_FALSE(window_->gridToggles().polarShown());
    EXPECT_EQ(stored("view", "RectGrid"), "0");
    EXPECT_EQ(stored("view", "PolarGrid"), "0");
}

TEST_F(MainWindowTest, ResetWindowFromTheMenu) {
    window_->field(0)->setText("-1");
    // Turning the lock off enables the Y fields. The reset can then be seen to turn the lock back
    // on, disable them and square -5..5 again.
    window_->menu().squareUnits->trigger();  // lock off
    ASSERT_TRUE(window_->field(2)->isEnabled());
    window_->menu().resetWindow->trigger();
    EXPECT_EQ(window_->field(0)->text(), "-5");
    EXPECT_TRUE(window_->menu().squareUnits->isChecked());
    EXPECT_FALSE(window_->field(3)->isEnabled());
    EXPECT_EQ(window_->field(3)->text().toStdString(), squaredY({-5, 5, -5, 5}).second);
}

using MainWindowStorageTest = test::FreshConfigTest;

TEST_F(MainWindowStorageTest, AWorkingFileThatCannotBeWrittenIsShownOnThePromptLine) {
    // The WorkingFile's place is taken by a folder.
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quorvanta/temp.tmp";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Creating the window tries its first write and fails. The PromptLine reports it with a pure
    // red background, and the window still opens with its default limits.
    MainWindow window;
    window.show();
    test::ProcessEvents();
    EXPECT_TRUE(window.promptLine()->text().startsWith("Cannot write ")) << window.promptLine()->text().toStdString();
    EXPECT_EQ(window.promptLine()->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(window.field(0)->text(), "-5");
}

}  // namespace
}  // namespace qv
