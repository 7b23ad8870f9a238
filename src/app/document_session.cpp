#include "app/document_session.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/app_folder.h"
#include "app/document_history.h"
#include "app/function_row_widgets.h"
#include "app/function_rows.h"
#include "app/graph_commands.h"
#include "app/grid_toggles.h"
#include "app/insert_view_help_commands.h"
#include "app/main_window.h"
#include "app/parameter_controller.h"
#include "app/parameter_panel.h"
#include "app/plot_controller.h"
#include "app/recent_projects.h"
#include "app/shutdown.h"
#include "app/slot_settings_editing.h"
#include "app/startup.h"
#include "app/table_of_values.h"
#include "app/view_window_fields.h"
#include "app/window_placement.h"
#include "app/working_file_loader.h"
#include "dialogs/dialogs.h"
#include "dialogs/function_settings.h"
#include "document/atomic_file.h"

namespace qv {

namespace {

// Whether nothing is drawn on the surface: no curve, result or mark.
bool IsBlank(const Canvas& canvas) {
    const QImage& image = canvas.Image();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) != 0xFFFFFFu) return false;
        }
    }
    return true;
}

}  // namespace

DocumentSession::DocumentSession(MainWindow& window, Dialogs& dialogs, QObject* parent)
    : QObject(parent),
      window_(window),
      dialogs_(dialogs),
      settingsFile_(SettingsFilePath(ApplicationFolder())),
      warning_(dialogs),
      commands_(dialogs, settingsFile_, QString::fromStdString(window.workingFile()),
                {[this] { LoadDocument(); }, [this] { window_.FormResize(); },
                 [this](const QString& caption) { window_.setWindowTitle(caption); }},
                this) {
    ConnectMenu();
    ConnectRows();
    insertViewHelp_ = new InsertViewHelpCommands(
        window_, dialogs_, [this](bool written) { ReportWrite(written, window_.workingFile()); }, this);
    auto warn = [this](const QString& path) { warning_.Report(false, path); };
    connect(&commands_, &ProjectCommands::writeFailed, this, warn);
    connect(&window_.windowFields(), &ViewWindowFields::writeFailed, this, warn);
    connect(&window_.gridToggles(), &GridToggles::writeFailed, this, warn);
    connect(&commands_, &ProjectCommands::plotRequested, this, &DocumentSession::PressPlot);
    ConnectRecentProjects();
    ConnectHistory();
    table_ = new TableOfValues(window_, commands_, dialogs_, this);
    window_.installEventFilter(this);
}

void DocumentSession::ConnectMenu() {
    const MainMenu& menu = window_.menu();
    connect(menu.newProject, &QAction::triggered, &commands_, &ProjectCommands::NewProject);
    connect(menu.openProject, &QAction::triggered, &commands_, &ProjectCommands::OpenProject);
    connect(menu.saveProject, &QAction::triggered, &commands_, &ProjectCommands::SaveProject);
    connect(menu.saveProjectAs, &QAction::triggered, &commands_, &ProjectCommands::SaveProjectAs);
    connect(menu.exit, &QAction::triggered, &window_, &QWidget::close);
    for (QAction* action : {menu.newProject, menu.openProject, menu.saveProject, menu.saveProjectAs, menu.exit}) {
        action->setEnabled(true);
    }
}

void DocumentSession::ConnectRecentProjects() {
    recent_ = new RecentProjectsMenu(*window_.menu().openRecent, settingsFile_, this);
    connect(recent_, &RecentProjectsMenu::openRequested, &commands_, &ProjectCommands::OpenProjectAt);
    connect(recent_, &RecentProjectsMenu::writeFailed, this, [this](const QString& path) { warning_.Report(false, path); });
    connect(&commands_, &ProjectCommands::projectUsed, recent_, &RecentProjectsMenu::Remember);
    connect(&window_, &MainWindow::projectDropped, &commands_, &ProjectCommands::OpenProjectAt);
}

void DocumentSession::ConnectHistory() {
    history_ = new DocumentHistory(window_.workingFile(),
                                   {[this] { RestoreFromHistory(); }, [this] { StorePendingChanges(); },
                                    [this](const QString& path) { warning_.Report(false, path); }},
                                   this);
    auto commit = [this] { history_->Commit(); };
    connect(&window_.rowBehaviour(), &FunctionRows::edited, this, commit);
    connect(&window_.windowFields(), &ViewWindowFields::edited, this, commit);
    connect(&window_.gridToggles(), &GridToggles::edited, this, commit);
    connect(&window_.graphCommands(), &GraphCommands::windowStored, this, commit);
    connect(&window_.parameters(), &ParameterController::changeComplete, this, commit);
    connect(&commands_, &ProjectCommands::documentReplaced, history_, &DocumentHistory::Clear);
    const MainMenu& menu = window_.menu();
    connect(menu.undo, &QAction::triggered, this, [this] {
        if (EditAllowed()) history_->Undo();
    });
    connect(menu.redo, &QAction::triggered, this, [this] {
        if (EditAllowed()) history_->Redo();
    });
    connect(history_, &DocumentHistory::stateChanged, this, [this] {
        window_.menu().undo->setEnabled(history_->canUndo());
        window_.menu().redo->setEnabled(history_->canRedo());
    });
}

void DocumentSession::StorePendingChanges() {
    // A wheel or key step of the graph that has not rested is a change of its own.
    window_.graphCommands().navigation().Rest();
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (window_.isAncestorOf(focus) || window_.parameterPanel().isAncestorOf(focus)))
        focus->clearFocus();
}

bool DocumentSession::EditAllowed() const {
    return window_.isEnabled() && window_.menu().edit->menuAction()->isEnabled();
}

void DocumentSession::RestoreFromHistory() {
    const bool plotShown = !IsBlank(window_.surfaces().picPlot);
    LoadDocument();
    window_.LayoutRows();
    window_.graphCommands().RedrawAxes();
    // After the step has been taken back, not inside it: a plot run yields to the event loop.
    if (plotShown) QTimer::singleShot(0, this, &DocumentSession::PressPlot);
}

void DocumentSession::ConnectRows() {
    window_.rowBehaviour().SetSettingsHandler([this](int slot) { OpenSettings(slot); });
}

void DocumentSession::PressPlot() {
    PlotController& plotter = window_.plotter();
    // A press while a run goes on would cancel it; the requests here only ever start one.
    if (!plotter.plottingActive()) plotter.Plot();
}

void DocumentSession::Start(const std::optional<QString>& projectArgument) {
    RemoveLeftBehindTemporaries(settingsFile_.path());
    RemoveLeftBehindTemporaries(window_.workingFile());
    const WindowGeometry geometry = ReadWindowGeometry(settingsFile_);
    // Fitted before the window is shown, so that its first layout is the one of its real size.
    const QScreen* screen = window_.screen();
    const QRect placed = PlaceWindow(geometry.outer, screen ? screen->availableGeometry() : QRect());
    window_.SetOuterSize(placed.size());
    const QString project = ChooseStartDocument(settingsFile_, QString::fromStdString(window_.workingFile()),
                                                projectArgument, dialogs_,
                                                [this](const QString& path) { warning_.Report(false, path); });
    commands_.SetCurrentProject(project);
    if (!project.isEmpty()) recent_->Remember(project);
    LoadDocument();
    history_->Clear();
    // Shown only now: the first layout of a shown window squares and stores the Y limits when
    // the lock is on, which must be the document's lock, not the empty window's.
    Show(placed.topLeft(), geometry.maximised);
    // The first plot waits until the window is on screen and start-up has returned.
    QTimer::singleShot(1, this, &DocumentSession::PressPlot);
}

void DocumentSession::Show(QPoint outerTopLeft, bool maximised) {
    // For a window, move() places the frame's corner.
    window_.move(outerTopLeft);
    if (maximised) {
        window_.showMaximized();
    } else {
        window_.show();
    }
}

void DocumentSession::LoadDocument() {
    // Loading reads every key of the document: one read of the file serves them all.
    const IniFile workingFile = IniFile::Cached(window_.workingFile(), working_file::AllKeys());
    const DocumentTargets targets{window_.windowFields(), window_.gridToggles(), window_.functionRows(),
                                  window_.gridSettings(), window_.slotSettings(), window_.evaluator()};
    ReportWrite(LoadWorkingFile(workingFile, targets), workingFile.path());
    window_.parameters().Load(workingFile);
}

FunctSettings* DocumentSession::OpenSettings(int slot) {
    return OpenSlotSettings(&window_, slot,
                            {
                                .rows = window_.functionRows(),
                                .settings = window_.slotSettings(),
                                .workingFile = IniFile(window_.workingFile()),
                                .evaluator = window_.evaluator(),
                                .dialogs = dialogs_,
                                .layoutRows = [this] { window_.FormResize(); },
                                .reportWrite = [this](bool written) { ReportWrite(written, window_.workingFile()); },
                            });
}

void DocumentSession::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    const bool written = WriteShutdown(settingsFile_, window_.isMaximized(), window_.frameGeometry().size());
    ReportWrite(written, settingsFile_.path());
}

void DocumentSession::EndOnRequest() {
    Shutdown();
    // A running loop sees this at its next step; exit() leaves the event loop and any nested one
    // (a message box), so nothing is left waiting for an answer.
    window_.pump().requestClose();
    QCoreApplication::exit(0);
}

bool DocumentSession::eventFilter(QObject* watched, QEvent* event) {
    // A settings dialog has committed and closed: its change is one step.
    if (watched == &window_ && event->type() == QEvent::EnabledChange && window_.isEnabled()) {
        history_->Commit();
    }
    if (watched == &window_ && event->type() == QEvent::Close) {
        // A settings dialog is open: it closes first, by committing valid values.
        if (!window_.isEnabled()) {
            event->ignore();
            return true;
        }
        Shutdown();
    }
    return QObject::eventFilter(watched, event);
}

void DocumentSession::ReportWrite(bool written, const std::string& path) {
    warning_.Report(written, QString::fromStdString(path));
}

}  // namespace qv
