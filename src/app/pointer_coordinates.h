#pragma once

// View > Pointer Coordinates: while it is checked and no tool runs, the PromptLine follows the
// pointer over the graph with the world point under it. The line is taken only while it is empty
// or still shows the last read-out, so a message or a tool's result stays until the next one.
// The check mark is kept in the SettingsFile.

#include <QObject>
#include <functional>
#include <string>

#include "document/ini_file.h"
#include "view/view_window.h"

class QAction;
class QWidget;

namespace qv {

class PromptLine;

class PointerCoordinates : public QObject {
    Q_OBJECT
public:
    // Filled by name (designated initializers).
    struct Parts {
        QAction& toggle;  // checkable
        QWidget& graph;
        PromptLine& prompt;
        IniFile settingsFile;
        std::function<ViewWindow()> window;
        std::function<bool()> polarGrid;    // the angle and radius are shown too
        std::function<bool()> toolRunning;  // the PromptLine is the tool's
    };

    explicit PointerCoordinates(Parts parts, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetShown(bool on);
    void ShowAt(double x, double y);
    void Withdraw();

    Parts p_;
    std::string shown_;  // the read-out on the PromptLine, empty when none is
};

}  // namespace qv
