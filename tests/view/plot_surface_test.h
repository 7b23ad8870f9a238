#pragma once

// What a slot is drawn with, as the graph holds it: a plot surface (pen AND destination) of
// 200 x 100 pixels over -5..5 both ways, an evaluator and a scripted pump. A column is then
// 0.05 wide and a row 0.1 high; x = 0 is column 100 and y = 0 row 50.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "expr/evaluator.h"
#include "support/gui/scripted_event_pump.h"
#include "surface_test_util.h"
#include "view/canvas.h"
#include "view/plotter.h"

namespace qv::test {

class PlotSurfaceTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    static constexpr std::uint32_t kRed = 0x0000FF;

    PlotSurfaceTest() { plot_.drawMode = DrawMode::MaskPen; }

    // Sizes the surface and sets the window it shows.
    void Show(int width, int height, ViewWindow window) {
        plot_.Resize(width, height);
        window_ = window;
    }

    PlotSlotResult Draw(const std::string& f, const SlotSettings& settings, const std::string& y = "",
                        bool reliable = false) {
        return PlotSlot({f, y, settings}, {plot_, window_, evaluator_, pump_, active_, reliable});
    }

    int Inked() const { return plot_.Width() * plot_.Height() - CountPixels(plot_, kWhite); }

    // Red pixels of column x in rows [y0, y1].
    int RedIn(int x, int y0, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y) n += plot_.Point(x, y) == kRed;
        return n;
    }

    Canvas plot_{200, 100};
    ViewWindow window_{-5, 5, -5, 5};
    Evaluator evaluator_;
    ScriptedEventPump pump_;
    bool active_ = true;
};

}  // namespace qv::test
