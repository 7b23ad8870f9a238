/*
 * Connects the Insert, grid settings, help, about, screenshot, export and print actions to
 * handlers that pass the work to the window's tool session, the dialogs object or a free function
 * for each command. The constructor also enables every action it connects. Screenshot, export and
 * print first compose the display at once, so they capture what is on screen. The help page image
 * is drawn once in the constructor, and every help window opened later gets that same image.
 */
#include "app/insert_view_help_commands.h"

#include <QAction>

#include "annotations/labels.h"
#include "annotations/markers.h"
#include "app/graph_commands.h"
#include "app/main_window.h"
#include "dialogs/about_box.h"
#include "dialogs/dialogs.h"
#include "dialogs/grid_settings_dialog.h"
#include "dialogs/help_page.h"
#include "dialogs/help_window.h"
#include "dialogs/graph_export.h"
#include "dialogs/graph_print_dialog.h"
#include "dialogs/screenshot.h"
#include "view/compositor.h"
#include "view/painter_surface.h"

namespace qv {

InsertViewHelpCommands::InsertViewHelpCommands(MainWindow& window, Dialogs& dialogs,
                                               std::function<void(bool)> reportWrite, QObject* parent)
    : QObject(parent), window_(window), dialogs_(dialogs), reportWrite_(std::move(reportWrite)),
      helpPage_(DrawHelpPage()) {
    const MainMenu& menu = window_.menu();
    // Pairs each action with a member function so that one loop can connect and enable them all.
    // Grid settings and help return their window pointers, so their signatures do not match this
    // table and they are connected through lambdas instead.
    const std::pair<QAction*, void (InsertViewHelpCommands::*)()> commands[] = {
        {menu.horizontalMarker, &InsertViewHelpCommands::HorizontalMarker},
        {menu.verticalMarker, &InsertViewHelpCommands::VerticalMarker},
        {menu.text, &InsertViewHelpCommands::TextLabel},
        {menu.pointLabel, &InsertViewHelpCommands::PointLabel},
        {menu.about, &InsertViewHelpCommands::About},
        {menu.saveScreenshot, &InsertViewHelpCommands::SaveScreenshot},
        {menu.exportGraph, &InsertViewHelpCommands::ExportGraph},
        {menu.print, &InsertViewHelpCommands::Print},
    };
    for (const auto& [action, command] : commands) {
        connect(action, &QAction::triggered, this, command);
        action->setEnabled(true);
    }
    connect(menu.gridSettings, &QAction::triggered, this, [this] { OpenGridSettings(); });
    connect(menu.help, &QAction::triggered, this, [this] { OpenHelp(); });
    menu.gridSettings->setEnabled(true);
    menu.help->setEnabled(true);
}

void InsertViewHelpCommands::HorizontalMarker() {
    // The colour is asked for through the dialogs only when RunMarker calls this lambda.
    RunMarker(window_.graphCommands().session(), MarkerKind::Horizontal, [this] { return dialogs_.AskColor(); });
}

void InsertViewHelpCommands::VerticalMarker() {
    RunMarker(window_.graphCommands().session(), MarkerKind::Vertical, [this] { return dialogs_.AskColor(); });
}

void InsertViewHelpCommands::TextLabel() { RunTextLabel(window_.graphCommands().session()); }

void InsertViewHelpCommands::PointLabel() { RunPointLabel(window_.graphCommands().session()); }

GridSettingsDialog* InsertViewHelpCommands::OpenGridSettings() {
    // Each call builds a fresh IniFile on the working file and a redraw callback for the dialog it
    // opens. The dialog's writes report to reportWrite_.
    GridSettingsTarget target{window_.gridSettings(),
                              IniFile(window_.workingFile()),
                              window_.evaluator(),
                              dialogs_,
                              [this] { window_.graphCommands().RedrawAxes(); },
                              reportWrite_};
    return qv::OpenGridSettings(&window_, std::move(target));
}

HelpWindow* InsertViewHelpCommands::OpenHelp() { return qv::OpenHelp(&window_, helpPage_); }

void InsertViewHelpCommands::About() { ShowAbout(dialogs_); }

void InsertViewHelpCommands::SaveScreenshot() {
    qv::SaveScreenshot(dialogs_, [this] {
        // Whatever was drawn since the last frame is on screen by now; the file shows it too.
        window_.compositor().ComposeNow();
        return window_.surfaces().picDisplay.Image();
    });
}

}  // namespace qv

namespace qv {

// What the display shows, painted again from the surfaces' logs.
GraphPicture InsertViewHelpCommands::ShownGraph() const {
    // Composed first so that pending drawing is included. The returned painter captures the
    // surfaces by reference, so it draws their state at the time it runs and must not outlive the
    // window.
    window_.compositor().ComposeNow();
    const SurfaceStack& surfaces = window_.surfaces();
    return {surfaces.picDisplay.Width(), surfaces.picDisplay.Height(),
            [&surfaces](PainterSurface& target) { PaintDisplay(target, surfaces); }};
}

void InsertViewHelpCommands::ExportGraph() { qv::ExportGraph(dialogs_, ShownGraph()); }

void InsertViewHelpCommands::Print() { PrintGraphWithDialog(&window_, dialogs_, ShownGraph()); }

}  // namespace qv
