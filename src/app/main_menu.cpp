/*
 * Builds the menu bar's six top-level menus and returns a MainMenu holding pointers to their
 * actions and submenus, so other code can connect them. Every command is created disabled and does
 * nothing until code elsewhere enables it. The menus belong to the bar and the actions to their
 * menus, so the returned pointers live as long as the bar. Of the top-level menus, only File and
 * Edit are themselves kept in the result.
 */
#include "app/main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace qv {

namespace {

// An empty key sequence leaves the action without a shortcut. Starting disabled keeps the command
// inert until the code that connects it also enables it.
QAction* AddCommand(QMenu& menu, const char* caption, QKeySequence shortcut = {}) {
    QAction* action = menu.addAction(QString::fromUtf8(caption));
    action->setShortcut(shortcut);
    action->setEnabled(false);
    return action;
}

// Check marks start unchecked and disabled, like every command built here.
QAction* AddToggle(QMenu& menu, const char* caption) {
    QAction* action = AddCommand(menu, caption);
    action->setCheckable(true);
    return action;
}

void BuildFileMenu(QMenuBar& bar, MainMenu& m) {
    QMenu& file = *bar.addMenu(QStringLiteral("&File"));
    m.file = &file;
    m.newProject = AddCommand(file, "&New Project", QKeySequence(Qt::CTRL | Qt::Key_N));
    m.openProject = AddCommand(file, "&Open Project...", QKeySequence(Qt::CTRL | Qt::Key_O));
    // The recent-projects submenu is disabled separately because it is a menu, not an action made
    // by AddCommand.
    m.openRecent = file.addMenu(QStringLiteral("Open &Recent"));
    m.openRecent->setEnabled(false);
    file.addSeparator();
    m.saveProject = AddCommand(file, "&Save Project...", QKeySequence(Qt::CTRL | Qt::Key_S));
    m.saveProjectAs = AddCommand(file, "Save Project &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file.addSeparator();
    m.saveScreenshot = AddCommand(file, "Save S&creenshot...", QKeySequence(Qt::Key_F12));
    m.exportGraph = AddCommand(file, "&Export Graph...");
    m.print = AddCommand(file, "&Print...", QKeySequence(QKeySequence::Print));
    file.addSeparator();
    m.exit = AddCommand(file, "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void BuildEditMenu(QMenuBar& bar, MainMenu& m) {
    QMenu& edit = *bar.addMenu(QStringLiteral("&Edit"));
    m.edit = &edit;
    m.undo = AddCommand(edit, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
    m.redo = AddCommand(edit, "&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // setShortcuts replaces the single shortcut AddCommand set, so redo answers to both
    // Ctrl+Shift+Z and Ctrl+Y. The first of the two is the primary one shown in the menu.
    m.redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
}

void BuildViewMenu(QMenuBar& bar, MainMenu& m) {
    QMenu& view = *bar.addMenu(QStringLiteral("&View"));
    m.resetWindow = AddCommand(view, "&Reset Window");
    m.squareUnits = AddToggle(view, "&Lock to Square Units");
    view.addSeparator();
    QMenu& grid = *view.addMenu(QStringLiteral("&Grid"));
    m.gridRect = AddToggle(grid, "&Rectangular");
    m.gridPolar = AddToggle(grid, "&Polar");
    // Grid Settings is added to the View menu itself, after the Grid submenu, not inside it.
    m.gridSettings = AddCommand(view, "Grid &Settings...");
    view.addSeparator();
    m.pointerCoordinates = AddToggle(view, "&Pointer Coordinates");
    m.reliableCurves = AddToggle(view, "Reliable &Curves");
    m.parameters = AddToggle(view, "P&arameters");
}

void BuildInsertMenu(QMenuBar& bar, MainMenu& m) {
    QMenu& insert = *bar.addMenu(QStringLiteral("&Insert"));
    m.horizontalMarker = AddCommand(insert, "&Horizontal Marker");
    m.verticalMarker = AddCommand(insert, "&Vertical Marker");
    m.text = AddCommand(insert, "&Text");
    m.pointLabel = AddCommand(insert, "&Point Label");
}

void BuildCalculusMenu(QMenuBar& bar, MainMenu& m) {
    QMenu& calculus = *bar.addMenu(QStringLiteral("&Calculus"));
    m.slope = AddCommand(calculus, "&dY/dX");
    m.tangent = AddCommand(calculus, "&Tangent Line");
    m.normal = AddCommand(calculus, "&Normal Line");
    m.length = AddCommand(calculus, "&Length");
    QMenu& rect = *calculus.addMenu(QStringLiteral("&Rectangular"));
    m.rectZero = AddCommand(rect, "&Zero");
    m.rectMin = AddCommand(rect, "&Minimum");
    m.rectMax = AddCommand(rect, "Ma&ximum");
    m.rectIntersect = AddCommand(rect, "&Intersection");
    rect.addSeparator();
    m.rectInteg = AddCommand(rect, "Inte&grate");
    m.rectArea = AddCommand(rect, "&Area (unsigned)");
    rect.addSeparator();
    m.plotSlope = AddCommand(rect, "F(x) = &dy/dx");
    m.plotIntegral = AddCommand(rect, "F(x) = Integ&ral(dx)");
    QMenu& polar = *calculus.addMenu(QStringLiteral("&Polar"));
    m.polarArea = AddCommand(polar, "&Area");
    calculus.addSeparator();
    // Under the widget shortcut context set on the next line, the T key triggers only while a
    // widget carrying this action has the focus. Elsewhere the letter is typed as text.
    m.trace = AddCommand(calculus, "Tr&ace", QKeySequence(Qt::Key_T));
    // A plain letter: only where no text is typed.
    m.trace->setShortcutContext(Qt::WidgetShortcut);
    m.tableOfValues = AddCommand(calculus, "Table of &Values...");
    m.listen = AddCommand(calculus, "Listen to &Curve", QKeySequence(Qt::CTRL | Qt::Key_L));
}

void BuildHelpMenu(QMenuBar& bar, MainMenu& m) {
    QMenu& help = *bar.addMenu(QStringLiteral("&Help"));
    m.help = AddCommand(help, "&Help...", QKeySequence(Qt::Key_F1));
    help.addSeparator();
    m.about = AddCommand(help, "&About Quorvanta");
}

}  // namespace

// The calls run in the order the menus appear on the bar from left to right.
MainMenu BuildMainMenu(QMenuBar& bar) {
    MainMenu m;
    BuildFileMenu(bar, m);
    BuildEditMenu(bar, m);
    BuildViewMenu(bar, m);
    BuildInsertMenu(bar, m);
    BuildCalculusMenu(bar, m);
    BuildHelpMenu(bar, m);
    return m;
}

}  // namespace qv
