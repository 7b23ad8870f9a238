#pragma once

// The one switch with which the plotter, the mouse navigation and the tools lock and unlock the
// main window: the window fields, the menus and the function rows ("controls"), the graph, and
// the Plot button. Combinations in use: (false, false, true) while the Plot button runs a plot,
// (false, true, true) while a drag replots, (false, true, false) while a tool runs, and
// (true, true, true) to unlock.

#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

class QAction;
class QLineEdit;

namespace qv {

class BatchedMenuBar;
class FunctionRows;
class ViewWindowFields;

class InterfaceLock {
public:
    // Filled by name (designated initializers): `graph` and `plotButton` share a type.
    struct Parts {
        std::array<QLineEdit*, 4> fields{};  // Xmin, Xmax, Ymin, Ymax
        const ViewWindowFields* windowFields = nullptr;
        // The top-level menus File, Edit, View, Insert, Calculus, Help, and commands whose shortcut
        // works outside them.
        std::vector<QAction*> menus;
        BatchedMenuBar* menuBar = nullptr;  // the bar of the top-level menus: their changes as one
        QWidget* graph = nullptr;
        QWidget* plotButton = nullptr;
        FunctionRows* rows = nullptr;
        QWidget* parameters = nullptr;  // the Parameters panel, locked with the controls
    };

    explicit InterfaceLock(Parts parts) : parts_(std::move(parts)) {}

    void SetInterfaceEnabled(bool controls, bool graph, bool plotButton);

private:
    bool IsControl(const QWidget* widget) const;

    Parts parts_;
    // The control that had the keyboard focus when the controls were locked: it gets it back
    // when they are unlocked, so typing goes on where it stopped.
    QPointer<QWidget> focusBeforeLock_;
};

}  // namespace qv
