#pragma once

// The main window as a running tool sees it: the window limits, the function rows, the
// interface lock, the graph's pointer and the pointer confinement.

#include <string>

#include "expr/slot_settings.h"
#include "view/navigation.h"
#include "view/view_window.h"

namespace qv {

class ToolHost {
public:
    virtual ~ToolHost() = default;

    // The window as the four fields read now.
    virtual ViewWindow Window() const = 0;
    // One function row as it stands when a tool reads it.
    virtual FunctionSlot Slot(int slot) const = 0;
    // The row's F text box and label take the syntax-error colour until the row is edited.
    virtual void MarkSlotSyntaxError(int slot) = 0;
    // Window fields, menus, rows; the graph; the Plot button.
    virtual void SetInterfaceEnabled(bool controls, bool graph, bool plotButton) = 0;
    virtual void SetGraphPointer(PointerShape shape) = 0;
    // Keeps the screen pointer over the graph (every round of a waiting loop).
    virtual void ConfineCursor() = 0;
};

}  // namespace qv
