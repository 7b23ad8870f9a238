#pragma once

// One FunctionSlot: its texts and the state that lives beside them, and the answer of
// SampleSlot.

#include <array>
#include <cstdint>
#include <string>

#include "expr/error_table.h"
#include "expr/translator.h"

namespace qv {

// The number of function slots (rows) of a document.
inline constexpr int kSlotCount = 4;

// The built-in colour of each slot (0x00BBGGRR): red, blue, green, purple.
inline constexpr std::array<std::uint32_t, kSlotCount> kDefaultSlotColors = {0x0000FFu, 0xFF0000u, 0x00C000u,
                                                                             0xC000C0u};

// `min`, `max` and `step` describe the current `mode` only; the other modes' values stay in the
// document until the mode changes. `restricted` matters in rectangular mode and `step` in the
// other two; each keeps its last value while unused.
struct SlotSettings {
    PlotMode mode = PlotMode::Rectangular;
    bool connected = true;  // line segments between points; false plots dots
    int width = 2;          // pixels
    int restricted = 0;     // 1: rectangular plot limited to [min, max]
    double min = 0.0;
    double max = 0.0;
    double step = 0.1;
    std::uint32_t color = kDefaultSlotColors[0];
};

// The settings of a slot in a new document.
inline SlotSettings DefaultSlotSettings(int slot) {
    SlotSettings settings;
    if (slot >= 0 && slot < static_cast<int>(kDefaultSlotColors.size())) {
        settings.color = kDefaultSlotColors[static_cast<std::size_t>(slot)];
    }
    return settings;
}

// One slot as it stands: what a plot, a tool run or an exported scene reads of a row. The texts
// are compiled into a CompiledCurve (expr/compiled_curve.h) by whoever evaluates them.
struct FunctionSlot {
    std::string fText;  // F text (X(t) in parametric mode)
    std::string yText;  // Y text, parametric mode only
    SlotSettings settings;
    bool enabled = false;
};

// Where a slot's curve lies at a parameter. x and y are 0 unless `errorClass` is None.
struct SlotPoint {
    double x = 0.0;
    double y = 0.0;
    ErrorClass errorClass = ErrorClass::None;
};

}  // namespace qv
