#pragma once

// The four slots the plot benchmarks draw on a 1920 x 1000 graph (three rectangular and a polar
// one with step 0.01), and the real main window shown at that graph size with them ticked.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <array>
#include <string>

#include "app/function_row_widgets.h"
#include "app/main_layout.h"
#include "app/main_window.h"
#include "expr/slot_settings.h"

namespace qv::bench {

inline constexpr int kGraphWidth = 1920, kGraphHeight = 1000;

struct SlotCase {
    const char* text;
    PlotMode mode;
};
using FourSlots = std::array<SlotCase, 4>;

inline constexpr FourSlots kPlotSlots{{{"2x^2+3x-1", PlotMode::Rectangular},
                                       {"sin(x)", PlotMode::Rectangular},
                                       {"1/x", PlotMode::Rectangular},
                                       {"1+cos(a)", PlotMode::Polar}}};

// The slot's default settings in its mode; a polar slot runs over a whole turn in steps of 0.01.
inline SlotSettings SettingsOf(const FourSlots& cases, int slot) {
    SlotSettings s = DefaultSlotSettings(slot);
    s.mode = cases[static_cast<std::size_t>(slot)].mode;
    if (s.mode == PlotMode::Polar) {
        s.min = 0;
        s.max = 6.28318530717958;
        s.step = 0.01;
    }
    return s;
}

// The client size whose graph is kGraphWidth x kGraphHeight (the graph takes the client width
// less 10 and the height below its top less the PromptLine and a 5-pixel margin).
inline QSize ClientForGraph() {
    return {kGraphWidth + 10, kGraphHeight + design::kDisplayTop + design::kPromptHeight + 5};
}

// The window shown at the graph size with the slots typed and ticked; false (the benchmark
// skipped) when the platform gave it another size.
inline bool ShowWithSlots(MainWindow& window, const FourSlots& cases, benchmark::State& state) {
    window.show();
    const QSize extra = window.size() - window.centralWidget()->size();
    window.resize(ClientForGraph() + extra);
    QApplication::processEvents();
    const Canvas& plot = window.surfaces().picPlot;
    if (plot.Width() != kGraphWidth || plot.Height() != kGraphHeight) {
        state.SkipWithError(
            ("graph is " + std::to_string(plot.Width()) + " x " + std::to_string(plot.Height())).c_str());
        return false;
    }
    for (int slot = 0; slot < 4; ++slot) {
        window.slotSettings()[slot] = SettingsOf(cases, slot);
        window.functionRows().SetMode(slot, cases[static_cast<std::size_t>(slot)].mode);
        FunctionRow& row = window.functionRows().row(slot);
        row.txtF->setText(QString::fromLatin1(cases[static_cast<std::size_t>(slot)].text));
        row.chkF->setChecked(true);
    }
    state.counters["ratio"] = plot.Scale();
    return true;
}

}  // namespace qv::bench
