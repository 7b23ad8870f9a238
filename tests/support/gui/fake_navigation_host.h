#pragma once

// The window fields as texts, and a record of what the graph's navigation asked of the window.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "expr/number_text.h"
#include "view/navigation.h"

namespace qv::test {

class FakeNavigationHost : public NavigationHost {
public:
    using Texts = std::array<std::string, 4>;

    bool IsActiveWindow() const override { return active; }
    void FocusGraph() override { focused = true; }
    void SetGraphPointer(PointerShape shape) override { pointer = shape; }
    bool SquareUnitsLocked() const override { return locked; }
    // Texts are read in the order xmin, xmax, ymin, ymax, each through ReadLeadingNumber.
    ViewWindow Window() const override {
        return {ReadLeadingNumber(texts[0]), ReadLeadingNumber(texts[1]), ReadLeadingNumber(texts[2]),
                ReadLeadingNumber(texts[3])};
    }
    void ShowXLimits(double min, double max) override {
        texts[0] = StandardText(min);
        texts[1] = StandardText(max);
    }
    void ShowYLimits(double min, double max) override {
        texts[2] = StandardText(min);
        texts[3] = StandardText(max);
    }
    // Each call appends a copy of the current texts, so tests see every stored window in order.
    void StoreWindow() override { stored.push_back(texts); }
    void RedrawAxes() override { ++axes; }
    void ReportInvalidWindow() override { ++invalid; }
    void StopPlotting() override { ++stops; }
    void ReplotEnabledSlots() override {
        // The count rises before the hook runs, so code in duringReplot sees this replot already
        // counted.
        ++replots;
        if (duringReplot) duringReplot();
    }

    Texts texts{"-10", "10", "-10", "10"};
    bool active = true, focused = false, locked = false;
    PointerShape pointer = PointerShape::Default;
    std::vector<Texts> stored;
    int axes = 0, invalid = 0, stops = 0, replots = 0;
    std::function<void()> duringReplot;
};

}  // namespace qv::test
