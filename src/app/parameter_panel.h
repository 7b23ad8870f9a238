#pragma once

// View > Parameters: a tool window beside the main window with a row for each named parameter:
// its name, its value, a slider from Min to Max in Step, the range itself, Play/Pause with the
// period of one way there and back, and Remove; Add below. The panel only shows and asks: what
// a change means (the document, the replot, the undo steps) is ParameterController's.

#include <QWidget>
#include <vector>

#include "expr/parameters.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace qv {

class ParameterAnimation;

class ParameterPanel : public QWidget {
    Q_OBJECT
public:
    explicit ParameterPanel(QWidget* owner);

    // The rows rebuilt for these parameters (animations stop).
    void ShowParameters(const std::vector<Parameter>& parameters);
    // A new value in the row's field and slider, without a signal.
    void ShowValue(int index, double value);
    // A line under the rows telling what was refused (empty: none).
    void ShowProblem(const QString& text);
    QString problem() const;
    // Every animation stops, each ending its run.
    void StopAnimations();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    QLineEdit* nameField(int index) const { return row(index).name; }
    QLineEdit* valueField(int index) const { return row(index).value; }
    QSlider* slider(int index) const { return row(index).slider; }
    QLineEdit* minField(int index) const { return row(index).min; }
    QLineEdit* maxField(int index) const { return row(index).max; }
    QLineEdit* stepField(int index) const { return row(index).step; }
    QPushButton* playButton(int index) const { return row(index).play; }
    QLineEdit* periodField(int index) const { return row(index).period; }
    QPushButton* removeButton(int index) const { return row(index).remove; }
    QPushButton* addButton() const { return add_; }
    bool playing(int index) const;

signals:
    // The value moves: a slider dragged or stepped, an animation's frame.
    void valueMoved(int index, double value);
    // A move has ended: the slider released or stepped by a key, an animation paused.
    void valueSettled(int index);
    void valueTyped(int index, const QString& text);
    void nameTyped(int index, const QString& text);
    void rangeTyped(int index, const QString& min, const QString& max, const QString& step);
    void addRequested();
    void removeRequested(int index);
    // The window was closed by its own close button.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Row {
        QLineEdit* name = nullptr;
        QLineEdit* value = nullptr;
        QSlider* slider = nullptr;
        QLineEdit* min = nullptr;
        QLineEdit* max = nullptr;
        QLineEdit* step = nullptr;
        QPushButton* play = nullptr;
        QLineEdit* period = nullptr;
        QPushButton* remove = nullptr;
        ParameterAnimation* animation = nullptr;
        Parameter shown;
    };

    const Row& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
    void AddRow(int index, const Parameter& p);
    void NameRow(Row& r);
    void ClearRows();
    void ConnectRow(int index);
    void SliderMoved(int index, int position);
    void TogglePlay(int index);
    void StopAnimation(int index);
    void SetSliderQuietly(Row& r, double value);

    QGridLayout* grid_ = nullptr;
    QPushButton* add_ = nullptr;
    QLabel* problem_ = nullptr;
    std::vector<Row> rows_;
    std::vector<QWidget*> rowWidgets_;
};

}  // namespace qv
