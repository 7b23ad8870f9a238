#pragma once

// The menu bar of the main window: every caption, access letter, separator, shortcut and check
// mark. The commands are plain actions; the main window connects the ones that work and leaves
// the rest disabled until the code behind them exists.

class QAction;
class QMenu;
class QMenuBar;

namespace qv {

struct MainMenu {
    // File
    QMenu* file = nullptr;
    QAction* newProject = nullptr;
    QAction* openProject = nullptr;
    QMenu* openRecent = nullptr;  // filled with the recent projects
    QAction* saveProject = nullptr;
    QAction* saveProjectAs = nullptr;
    QAction* saveScreenshot = nullptr;
    QAction* exportGraph = nullptr;
    QAction* print = nullptr;
    QAction* exit = nullptr;
    // Edit
    QMenu* edit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    // View
    QAction* resetWindow = nullptr;
    QAction* squareUnits = nullptr;  // mnuViewSquare, checkable
    QAction* gridRect = nullptr;     // mnuGridRect, checkable
    QAction* gridPolar = nullptr;    // mnuPolarGrid, checkable
    QAction* gridSettings = nullptr;
    QAction* pointerCoordinates = nullptr;  // checkable
    QAction* reliableCurves = nullptr;      // checkable
    QAction* parameters = nullptr;          // checkable: the Parameters panel shown
    // Insert
    QAction* horizontalMarker = nullptr;
    QAction* verticalMarker = nullptr;
    QAction* text = nullptr;
    QAction* pointLabel = nullptr;
    // Calculus
    QAction* slope = nullptr;
    QAction* tangent = nullptr;
    QAction* normal = nullptr;
    QAction* length = nullptr;
    QAction* rectZero = nullptr;
    QAction* rectMin = nullptr;
    QAction* rectMax = nullptr;
    QAction* rectIntersect = nullptr;
    QAction* rectInteg = nullptr;
    QAction* rectArea = nullptr;
    QAction* plotSlope = nullptr;
    QAction* plotIntegral = nullptr;
    QAction* polarArea = nullptr;
    QAction* trace = nullptr;  // its shortcut T works while the graph has the focus
    QAction* tableOfValues = nullptr;
    QAction* listen = nullptr;  // Listen to Curve
    // Help
    QAction* help = nullptr;
    QAction* about = nullptr;
};

// Fills an empty menu bar. Every command starts disabled; the check marks start cleared.
MainMenu BuildMainMenu(QMenuBar& bar);

}  // namespace qv
