/*
 * Builds the main window's controls, menus and behaviour objects, and routes the window's events
 * (resize, minimise, screen change, drag and drop, close) into one layout-and-redraw path. The
 * constructor's steps run in a fixed order because each reads pointers an earlier one set: fields_
 * and grid_ exist before the plot controller, the lock before the plotter, and the plotter before
 * the graph commands and parameters. Resizes go through FormResize, which asks resizeGate_ whether
 * to lay out the graph and rows, the rows only, or nothing. Laying out the graph resizes the
 * surfaces, re-squares a locked window and redraws the axes, which the compositor pushes into
 * picDisplay_.
 */
#include "app/main_window.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QWindowStateChangeEvent>

#include "app/app_folder.h"
#include "app/audio_sink_output.h"
#include "app/batched_menu_bar.h"
#include "app/graph_commands.h"
#include "app/graph_widget.h"
#include "app/grid_toggles.h"
#include "app/interface_lock.h"
#include "app/main_layout.h"
#include "app/parameter_controller.h"
#include "app/parameter_panel.h"
#include "app/plot_controller.h"
#include "app/pointer_coordinates.h"
#include "app/project_commands.h"
#include "app/reliable_curves.h"
#include "app/view_window_fields.h"
#include "dialogs/fonts.h"
#include "document/document_schema.h"
#include "tools/listen_tool.h"
#include "tools/prompt_line.h"
#include "view/axes.h"
#include "view/compositor.h"

namespace qv {

namespace {

// The four field arrays are indexed together by one loop in BuildWindowFields, 0 to 3 as Xmin,
// Xmax, Ymin, Ymax, so their orders must match.
constexpr std::array<const char*, 4> kFieldCaptions{"Xmin", "Xmax", "Ymin", "Ymax"};
constexpr std::array<QRect, 4> kFieldLabelGeometry{design::kLabelXmin, design::kLabelXmax,
                                                    design::kLabelYmin, design::kLabelYmax};
constexpr std::array<QRect, 4> kFieldGeometry{design::kTxtXmin, design::kTxtXmax, design::kTxtYmin,
                                               design::kTxtYmax};
// The texts the fields hold before a document is loaded into them.
constexpr std::array<const char*, 4> kDesignFieldTexts{"-10", "10", "-10", "10"};

// A one-pixel line in a system colour, the two lines that set the menu bar off the client area.
QFrame* MakeSystemLine(QWidget* parent, QPalette::ColorRole role, int y) {
    auto* line = new QFrame(parent);
    // Full client width for now; LayoutGraphArea later shortens it to layout.menuLineEnd.
    line->setGeometry(0, y, parent->width(), 1);
    // Without background filling, a frame with no shape paints nothing and the colour set below
    // would not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, parent->palette().color(role));
    line->setPalette(palette);
    return line;
}

// The program's icon, built into the program so that it shows wherever the program runs from.
QIcon ProgramIcon() { return QIcon(QStringLiteral(":/quorvanta/quorvanta.svg")); }

}  // namespace

// ownPump_ is declared before pump_, so when no pump is passed, *ownPump_ already exists when
// pump_ binds to it; with a pump passed, ownPump_ stays null and the window owns no pump.
MainWindow::MainWindow(EventPump* pump, QWidget* parent)
    : QMainWindow(parent),
      ownPump_(pump == nullptr ? std::make_unique<EventPump>() : nullptr),
      pump_(pump == nullptr ? *ownPump_ : *pump),
      evaluator_(false),
      workingFile_(WorkingFilePath(ApplicationFolder())),
      compositor_(std::make_unique<Compositor>(surfaces_)),
      client_(new QWidget(this)),
      rows_(client_) {
    setWindowTitle(QStringLiteral("Quorvanta"));
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    setCentralWidget(client_);
    menuBar_ = new BatchedMenuBar(this);
    setMenuBar(menuBar_);
    // BuildMainMenu leaves every action disabled; the build steps below enable only the actions
    // they wire.
    menu_ = BuildMainMenu(*menuBar_);
    BuildControls();
    ConnectCommands();
    // The panel is created before BuildPlotting because the interface lock is handed it there.
    parameterPanel_ = new ParameterPanel(this);
    BuildPlotting();
    BuildGraphCommands();
    BuildParameters();
    // Runs after ConnectCommands and the build steps, since it writes into fields_ and grid_.
    ShowDocumentDefaults();
    evaluator_.InstallScriptPrelude();
    // Set before the window is shown, when the frame may not be known yet; showEvent repeats it
    // once the real frame exists.
    SetOuterSize(kDefaultOuterSize);
}

// surfaces_ is a member and is destroyed before the base class deletes picDisplay_, its child, so
// the graph is detached from the surface image first.
MainWindow::~MainWindow() { picDisplay_->SetImage(nullptr); }

void MainWindow::BuildControls() {
    client_->setFont(ControlFont());
    BuildMenuLines(client_);
    BuildWindowFields(client_);
    cmdPlot_ = new QPushButton(QStringLiteral("Plot"), client_);
    cmdPlot_->setGeometry(design::kCmdPlot);
    picDisplay_ = new GraphWidget(client_);
    picDisplay_->move(design::kDisplayLeft, design::kDisplayTop);
    picDisplay_->setAccessibleName(QStringLiteral("Graph"));
    picDisplay_->SetImage(&surfaces_.picDisplay.Image());
    // qOverload picks the region overload of update, so only the part the compositor reports is
    // repainted.
    connect(compositor_.get(), &Compositor::Composed, picDisplay_, qOverload<const QRegion&>(&QWidget::update));
    txtMessage_ = new QLineEdit(client_);
    txtMessage_->setReadOnly(true);
    txtMessage_->setFont(PromptLineFont());
    txtMessage_->setAccessibleName(QStringLiteral("Message"));
    // After the graph in the Tab chain: a reader reaches the questions right after the graph.
    setTabOrder(picDisplay_, txtMessage_);
    // The prompt wraps txtMessage_ and must exist here, since every later build step passes
    // *prompt_ on.
    prompt_ = std::make_unique<PromptLine>(*txtMessage_);
}

void MainWindow::BuildPlotting() {
    rowBehaviour_ = new FunctionRows(rows_, slotSettings_, workingFile_, *prompt_, this);
    // The menu bar's top-level actions, one per menu, so locking them shuts whole menus.
    const QList<QAction*> menus = menuBar()->actions();
    std::vector<QAction*> locked(menus.begin(), menus.end());
    // Trace's shortcut lives on the graph, outside the menus: locked with them, so that a T typed
    // into a running tool's prompt is text.
    locked.push_back(menu_.trace);
    // Built before PlotController and GraphCommands because both take *lock_; it receives every
    // control a running plot or tool may need to shut.
    lock_ = std::make_unique<InterfaceLock>(InterfaceLock::Parts{
        .fields = fieldEdits_,
        .windowFields = fields_,
        .menus = std::move(locked),
        .menuBar = menuBar_,
        .graph = picDisplay_,
        .plotButton = cmdPlot_,
        .rows = rowBehaviour_,
        .parameters = parameterPanel_,
    });
    // The two callbacks lead back into this window, so the plotter redraws axes and composes
    // through the same path a resize uses.
    plotter_ = new PlotController({
                                      .fields = *fields_,
                                      .rows = *rowBehaviour_,
                                      .settings = slotSettings_,
                                      .lock = *lock_,
                                      .prompt = *prompt_,
                                      .promptBox = txtMessage_,
                                      .plotButton = cmdPlot_,
                                      .pointerOwner = this,
                                      .surfaces = surfaces_,
                                      .evaluator = evaluator_,
                                      .pump = pump_,
                                      .drawAxes = [this] { RedrawAxes(); },
                                      .composeNow = [this] { compositor_->ComposeNow(); },
                                  },
                                  this);
    // Three sources start the same plot: the Plot button, the function rows and the view window
    // fields.
    connect(cmdPlot_, &QPushButton::clicked, plotter_, &PlotController::Plot);
    connect(rowBehaviour_, &FunctionRows::plotRequested, plotter_, &PlotController::Plot);
    connect(fields_, &ViewWindowFields::plotRequested, plotter_, &PlotController::Plot);
    connect(rowBehaviour_, &FunctionRows::writeFailed, this, &MainWindow::ShowWriteFailure);
    // After each plot the graph is told its description changed.
    connect(plotter_, &PlotController::plotted, picDisplay_, &GraphWidget::NotifyDescriptionChanged);
}

void MainWindow::BuildGraphCommands() {
    // GraphCommands receives menu_ and wires the actions it handles itself.
    graphCommands_ = new GraphCommands(
        {
            .window = *this,
            .graph = *picDisplay_,
            .fields = *fields_,
            .fieldEdits = fieldEdits_,
            .rows = *rowBehaviour_,
            .settings = slotSettings_,
            .lock = *lock_,
            .plotter = *plotter_,
            .prompt = *prompt_,
            .promptBox = *txtMessage_,
            .surfaces = surfaces_,
            .pump = pump_,
            .evaluator = evaluator_,
            .settingsFile = SettingsFilePath(ApplicationFolder()),
            .redrawAxes = [this] { RedrawAxes(); },
        },
        menu_, this);
    audio_ = new AudioSinkOutput(this);
    connect(menu_.listen, &QAction::triggered, this,
            [this] { RunListenToCurve(graphCommands_->session(), *audio_, gridSettings_); });
    // Enabled here because BuildMainMenu starts every action disabled.
    menu_.listen->setEnabled(true);
    // Each step of a trace is heard as a short tone of its point (silently nothing without a device).
    connect(graphCommands_, &GraphCommands::tracedPointChanged, this,
            [this](int, double, const SlotPoint& point) { PlayPointTone(*audio_, point, fields_->window()); });
    // Created with this window as parent and no pointer kept; Qt's parent ownership deletes it.
    // Its lambdas read fields_, grid_ and graphCommands_ each time they are called, not when it is
    // built.
    new PointerCoordinates({
                               .toggle = *menu_.pointerCoordinates,
                               .graph = *picDisplay_,
                               .prompt = *prompt_,
                               .settingsFile = IniFile(SettingsFilePath(ApplicationFolder())),
                               .window = [this] { return fields_->window(); },
                               .polarGrid = [this] { return grid_->polarShown(); },
                               .toolRunning = [this] { return graphCommands_->promptState().active; },
                           },
                           this);
    // Owned the same way, through its parent.
    new ReliableCurves(*menu_.reliableCurves, IniFile(SettingsFilePath(ApplicationFolder())), *plotter_, this);
}

SoundOutput& MainWindow::soundOutput() { return *audio_; }

void MainWindow::BuildParameters() {
    // A parameter change draws through the plotter's DrawParameterFrame, not through a full Plot.
    parameters_ = new ParameterController(
        {
            .panel = *parameterPanel_,
            .toggle = *menu_.parameters,
            .evaluator = evaluator_,
            .workingFile = workingFile_,
            .prompt = *prompt_,
            .drawFrame = [this] { plotter_->DrawParameterFrame(); },
        },
        this);
    menu_.parameters->setEnabled(true);
    // Write failures from the parameters show on the prompt line like the other objects' write
    // failures.
    connect(parameters_, &ParameterController::writeFailed, this, &MainWindow::ShowWriteFailure);
}

void MainWindow::BuildMenuLines(QWidget* client) {
    // A dark line at y = 0 with a light line right below at y = 1.
    linMenu_[0] = MakeSystemLine(client, QPalette::Dark, 0);
    linMenu_[1] = MakeSystemLine(client, QPalette::Light, 1);
}

void MainWindow::BuildWindowFields(QWidget* client) {
    // Each label is the buddy of its edit, and the edit's accessible name is the label's caption.
    for (int f = 0; f < 4; ++f) {
        auto* label = new QLabel(QString::fromLatin1(kFieldCaptions[f]), client);
        label->setGeometry(kFieldLabelGeometry[f]);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fieldLabels_[f] = label;
        auto* edit = new QLineEdit(QString::fromLatin1(kDesignFieldTexts[f]), client);
        edit->setGeometry(kFieldGeometry[f]);
        edit->setAccessibleName(label->text());
        label->setBuddy(edit);
        fieldEdits_[f] = edit;
    }
    // An explicit Tab chain, Xmin to Xmax to Ymin to Ymax.
    setTabOrder(fieldEdits_[0], fieldEdits_[1]);
    setTabOrder(fieldEdits_[1], fieldEdits_[2]);
    setTabOrder(fieldEdits_[2], fieldEdits_[3]);
}

void MainWindow::ConnectCommands() {
    // The size getter reads picDisplay_ when called, so the fields always see the graph's current
    // size.
    fields_ = new ViewWindowFields({fieldEdits_, menu_.squareUnits}, evaluator_, workingFile_,
                                   [this] { return picDisplay_->size(); }, this);
    // Toggling either grid mark redraws the axes through the callback.
    grid_ = new GridToggles(menu_.gridRect, menu_.gridPolar, workingFile_, [this] { RedrawAxes(); }, this);
    connect(fields_, &ViewWindowFields::writeFailed, this, &MainWindow::ShowWriteFailure);
    connect(grid_, &GridToggles::writeFailed, this, &MainWindow::ShowWriteFailure);

    connect(menu_.resetWindow, &QAction::triggered, fields_, &ViewWindowFields::ResetWindow);
    // The action has already flipped its check mark when `triggered` arrives.
    connect(menu_.squareUnits, &QAction::triggered, fields_, &ViewWindowFields::SetSquareLock);
    // Only these four View commands are enabled here; other actions are enabled where they are
    // wired.
    for (QAction* action : {menu_.resetWindow, menu_.squareUnits, menu_.gridRect, menu_.gridPolar}) {
        action->setEnabled(true);
    }
}

// An empty document's state, until documents are loaded into the window.
void MainWindow::ShowDocumentDefaults() {
    // An IniKey's fallback text turned into a QString.
    auto fallback = [](const IniKey& key) { return QString::fromUtf8(key.fallback.data(), key.fallback.size()); };
    fields_->SetTexts({fallback(working_file::kXmin), fallback(working_file::kXmax),
                       fallback(working_file::kYmin), fallback(working_file::kYmax)});
    // A check mark starts shown only when its key's fallback text is exactly "1".
    grid_->Show(working_file::kRectGrid.fallback == "1", working_file::kPolarGrid.fallback == "1");
    // Squared by the first layout, once the graph has its size.
    fields_->ShowSquareLock(working_file::kSquareUnits.fallback == "1");
}

void MainWindow::SetOuterSize(QSize outer) {
    // Kept so showEvent can apply it again once the real frame is known.
    requestedOuterSize_ = outer;
    // The frame's extra size is subtracted from the outer size. Example: frame 816x639 around a
    // client 800x600 gives 16x39; an outer size of 800x600 then resizes the client to 784x561.
    resize(outer - (frameGeometry().size() - size()));
}

void MainWindow::FormResize() {
    // Stop returns at once; GraphAndRows lays out the graph and falls through to the rows, and
    // RowsOnly lays out the rows alone.
    switch (resizeGate_.Next(isMinimized(), isEnabled())) {
        case FormResizeGate::Step::Stop:
            return;
        case FormResizeGate::Step::GraphAndRows:
            LayoutGraphArea();
            [[fallthrough]];
        case FormResizeGate::Step::RowsOnly:
            rows_.Layout(client_->width());
            return;
    }
}

void MainWindow::LayoutRows() { rows_.Layout(client_->width()); }

void MainWindow::LayoutGraphArea() {
    const QSize outer = frameGeometry().size();
    const QSize snapped = ApplyMinimumOuterSize(outer);
    // Only when the minimum outer size changed the size; otherwise no second resize is asked for.
    if (snapped != outer) {
        // Brings another resize; this pass still lays out the size there is now.
        SetOuterSize(snapped);
    }
    // The plot surface is cleared; this method redraws only the axes, at its end.
    surfaces_.picPlot.Cls();
    const GraphLayout layout = LayoutGraph(client_->size());
    picDisplay_->setGeometry(layout.display);
    // A surface keeps at least one pixel, so drawing never meets an empty image. The surfaces
    // are drawn at the screen's resolution; their sizes and every position on them stay logical.
    surfaces_.Resize(std::max(1, layout.display.width()), std::max(1, layout.display.height()),
                     picDisplay_->devicePixelRatioF());
    for (QFrame* line : linMenu_) {
        line->resize(layout.menuLineEnd, 1);
    }
    txtMessage_->setGeometry(layout.prompt);
    // Applied before the axes are drawn, so they match the squared window.
    if (fields_->squareLocked()) {
        fields_->ApplySquareWindow();
    }
    RedrawAxes();
}

void MainWindow::RedrawAxes() {
    // The axes depend on three flags: rectangular grid, polar grid and square lock.
    const GridMenu menu{grid_->rectangularShown(), grid_->polarShown(), fields_->squareLocked()};
    DrawAxes(surfaces_, fields_->window(), gridSettings_, menu, evaluator_);
    // Composed at once rather than later, so picDisplay_ receives the new axes right away.
    compositor_->ComposeNow();
}

void MainWindow::ShowWriteFailure(const QString& path) {
    prompt_->Show((QStringLiteral("Cannot write ") + path).toStdString(), PromptBackground::Error);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only on the first show: by then the frame is known, so the requested outer size is applied
    // again if it came out different.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (frameGeometry().size() != requestedOuterSize_) {
            SetOuterSize(requestedOuterSize_);
        }
    }
}

// Other drops, and drops while a plot, a tool or a dialog has the window, are refused quietly.
QString MainWindow::AcceptableDrop(const QMimeData& mime) const {
    // Empty when the window is disabled, or when the File menu or Open Project is disabled.
    if (!isEnabled() || !menu_.file->menuAction()->isEnabled() || !menu_.openProject->isEnabled()) return QString();
    return DroppedProject(mime);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Accepted only when the drag carries a project the window would open now.
    if (!AcceptableDrop(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    // Checked again because the window's state may change between the drag entering and the drop.
    const QString path = AcceptableDrop(*event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    emit projectDropped(path);
}

bool MainWindow::event(QEvent* event) {
    // The base class handles the event first; a screen change causes a relayout only when the
    // graph's pixel ratio differs from the surfaces' scale, for example a move from a 1.0 to a 2.0
    // screen.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::ScreenChangeInternal && picDisplay_->devicePixelRatioF() != surfaces_.picPlot.Scale()) {
        FormResize();
    }
    return handled;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The pump is told first, so a loop running inside a handler sees the request.
    pump_.requestClose();
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    // Minimising and restoring come without a resize of their own; they pass through the resize
    // rule as the moments it has to know about.
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimised = change->oldState().testFlag(Qt::WindowMinimized);
    // Only a change into or out of minimised passes to FormResize; other state changes are ignored
    // here.
    if (wasMinimised != isMinimized()) {
        FormResize();
    }
}

}  // namespace qv
