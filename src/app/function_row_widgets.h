#pragma once

// The controls of the four function rows: the enabled check box, the F label and text inside a
// frame in the slot's colour, the Y label and text of a parametric slot inside a second frame,
// and the settings button. This holds the widgets, their captions by PlotMode and their geometry;
// what typing in a row does belongs to the row behaviour.

#include <QToolButton>
#include <QWidget>
#include <array>
#include <cstdint>

#include "expr/plot_mode.h"
#include "expr/slot_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qv {

// A rectangle outline in one colour, drawn over the controls it surrounds (it takes no input).
class ColourFrame : public QWidget {
public:
    explicit ColourFrame(QWidget* parent);
    void SetColour(std::uint32_t bgr);
    std::uint32_t colour() const { return bgr_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t bgr_ = 0;
};

// The settings button of a row: a picture of three dots that follows the palette's text colour.
class SettingsButton : public QToolButton {
public:
    explicit SettingsButton(QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowDots();
};

struct FunctionRow {
    QCheckBox* chkF = nullptr;
    ColourFrame* boxF = nullptr;
    QLabel* lblF = nullptr;
    QLineEdit* txtF = nullptr;
    ColourFrame* boxP = nullptr;
    QLabel* lblP = nullptr;
    QLineEdit* txtP = nullptr;
    QToolButton* cmdFsettings = nullptr;
    PlotMode mode = PlotMode::Rectangular;  // shown by the row
};

class FunctionRowWidgets {
public:
    static constexpr int kRows = kSlotCount;

    // Creates the rows on `parent` at their design positions, rectangular, in the default colours.
    explicit FunctionRowWidgets(QWidget* parent);

    FunctionRow& row(int i) { return rows_[i]; }
    const FunctionRow& row(int i) const { return rows_[i]; }

    // The F label caption for the PlotMode ("F1(x)=", "r1(a)=", "X1(t)="); the Y parts are
    // shown in parametric mode only. A mode outside the three leaves the row as it is.
    void SetMode(int i, PlotMode mode);
    // The colour of both frames of a row.
    void SetColour(int i, std::uint32_t bgr);
    // Every row laid out for a client width.
    void Layout(int clientWidth);

private:
    void Build(int i, QWidget* parent);

    std::array<FunctionRow, kRows> rows_;
};

}  // namespace qv
