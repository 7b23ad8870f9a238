#pragma once

// The main window: owns the controls, the evaluator and the objects that carry the behaviour,
// and forwards the window's events to them. Geometry rules live in main_layout, the window
// fields in ViewWindowFields, the grid check marks in GridToggles.

#include <QMainWindow>
#include <memory>
#include <string>

#include "app/form_resize_gate.h"
#include "app/function_row_widgets.h"
#include "app/function_rows.h"
#include "app/main_menu.h"
#include "document/ini_file.h"
#include "expr/evaluator.h"
#include "expr/slot_settings.h"
#include "view/event_pump.h"
#include "view/grid_settings.h"
#include "view/surface_stack.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;

namespace qv {

class AudioSinkOutput;
class BatchedMenuBar;
class Compositor;
class GraphCommands;
class SoundOutput;
class GraphWidget;
class GridToggles;
class InterfaceLock;
class ParameterController;
class ParameterPanel;
class PlotController;
class PromptLine;
class ViewWindowFields;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The WorkingFile is "temp.tmp" in the application folder. Long loops yield through `pump`
    // (tests pass a scripted one); without one the window uses the event loop's own.
    explicit MainWindow(EventPump* pump = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    const MainMenu& menu() const { return menu_; }
    ViewWindowFields& windowFields() { return *fields_; }
    GridToggles& gridToggles() { return *grid_; }
    FunctionRowWidgets& functionRows() { return rows_; }
    FunctionRows& rowBehaviour() { return *rowBehaviour_; }
    PlotController& plotter() { return *plotter_; }
    // View > Parameters: the panel and what its changes do.
    ParameterPanel& parameterPanel() { return *parameterPanel_; }
    ParameterController& parameters() { return *parameters_; }
    // Mouse navigation of the graph and the calculus tools.
    GraphCommands& graphCommands() { return *graphCommands_; }
    InterfaceLock& interfaceLock() { return *lock_; }
    PromptLine& prompt() { return *prompt_; }
    EventPump& pump() { return pump_; }
    Evaluator& evaluator() { return evaluator_; }
    GridSettings& gridSettings() { return gridSettings_; }
    // Where Calculus > Listen to Curve (and anything else that sounds) plays.
    SoundOutput& soundOutput();
    // Each slot's settings beside its row; loaded with the document, changed by its dialog.
    std::array<SlotSettings, 4>& slotSettings() { return slotSettings_; }
    SurfaceStack& surfaces() { return surfaces_; }
    Compositor& compositor() { return *compositor_; }
    const std::string& workingFile() const { return workingFile_.path(); }

    QLineEdit* field(int index) const { return fieldEdits_[index]; }
    QPushButton* plotButton() const { return cmdPlot_; }
    GraphWidget* graph() const { return picDisplay_; }
    QLineEdit* promptLine() const { return txtMessage_; }
    QFrame* menuLine(int index) const { return linMenu_[index]; }

    // Sizes the window so that its outer size (frame included, where the window system draws
    // one) is `outer`. The frame is often only known once the window is shown; the size is
    // then set again.
    void SetOuterSize(QSize outer);

    // Re-lays the window for its current size (the resize rule, also run by later commands).
    void FormResize();
    // Only the function rows laid out again (a slot's mode changed); the graph stays as it is.
    void LayoutRows();

signals:
    // A project file dropped on the window while Open Project could run.
    void projectDropped(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A loop running inside a handler (a plot run) ends at its next step.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A move to a screen of another device pixel ratio lays the graph out again at that ratio.
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void BuildWindowFields(QWidget* client);
    void BuildMenuLines(QWidget* client);
    void ConnectCommands();
    void BuildPlotting();
    void BuildGraphCommands();
    void BuildParameters();
    void ShowDocumentDefaults();
    void LayoutGraphArea();
    void RedrawAxes();
    void ShowWriteFailure(const QString& path);
    // The project a drag carries, when the window would open it now; empty otherwise.
    QString AcceptableDrop(const QMimeData& mime) const;

    std::unique_ptr<EventPump> ownPump_;
    EventPump& pump_;
    Evaluator evaluator_;
    IniFile workingFile_;
    SurfaceStack surfaces_;
    GridSettings gridSettings_;
    std::array<SlotSettings, 4> slotSettings_{DefaultSlotSettings(0), DefaultSlotSettings(1), DefaultSlotSettings(2),
                                              DefaultSlotSettings(3)};
    std::unique_ptr<Compositor> compositor_;  // watches surfaces_, so it goes first
    BatchedMenuBar* menuBar_ = nullptr;
    MainMenu menu_;
    QWidget* client_;  // the central widget: every position of the layout is in it
    std::array<QLabel*, 4> fieldLabels_{};
    std::array<QLineEdit*, 4> fieldEdits_{};
    std::array<QFrame*, 2> linMenu_{};
    QPushButton* cmdPlot_ = nullptr;
    FunctionRowWidgets rows_;
    std::unique_ptr<PromptLine> prompt_;
    FunctionRows* rowBehaviour_ = nullptr;
    std::unique_ptr<InterfaceLock> lock_;
    PlotController* plotter_ = nullptr;
    ParameterPanel* parameterPanel_ = nullptr;
    ParameterController* parameters_ = nullptr;
    GraphCommands* graphCommands_ = nullptr;
    AudioSinkOutput* audio_ = nullptr;
    GraphWidget* picDisplay_ = nullptr;
    QLineEdit* txtMessage_ = nullptr;
    ViewWindowFields* fields_ = nullptr;
    GridToggles* grid_ = nullptr;
    FormResizeGate resizeGate_;
    QSize requestedOuterSize_;
    bool shownOnce_ = false;
};

}  // namespace qv
