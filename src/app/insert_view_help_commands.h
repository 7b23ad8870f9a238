#pragma once

// The menu commands that finish the menu bar: Insert's markers and labels, View > "Grid
// Settings...", Help > "Help..." and "About Quorvanta", and File > "Save Screenshot...",
// "Export Graph..." and "Print...". Each runs through the window's tool session, its dialogs or
// the common dialogs.

#include <QImage>
#include <QObject>
#include <functional>

#include "dialogs/graph_export.h"

namespace qv {

class Dialogs;
class GridSettingsDialog;
class HelpWindow;
class MainWindow;

class InsertViewHelpCommands : public QObject {
    Q_OBJECT
public:
    // `reportWrite` hears the result of every WorkingFile write of the grid settings dialog.
    InsertViewHelpCommands(MainWindow& window, Dialogs& dialogs, std::function<void(bool written)> reportWrite,
                           QObject* parent = nullptr);

    void HorizontalMarker();
    void VerticalMarker();
    void TextLabel();
    void PointLabel();
    GridSettingsDialog* OpenGridSettings();
    HelpWindow* OpenHelp();
    void About();
    void SaveScreenshot();
    void ExportGraph();
    void Print();

    // Drawn once, when the commands are set up.
    const QImage& helpPage() const { return helpPage_; }

private:
    GraphPicture ShownGraph() const;

    MainWindow& window_;
    Dialogs& dialogs_;
    std::function<void(bool)> reportWrite_;
    QImage helpPage_;
};

}  // namespace qv
