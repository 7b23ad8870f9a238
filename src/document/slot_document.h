#pragma once

// A FunctionSlot read from a document: its settings and its texts, with the keys and defaults
// a document load applies.

#include <string>

#include "document/ini_file.h"
#include "expr/evaluator.h"
#include "expr/slot_settings.h"

namespace qv {

// The whole widths a slot can have: the settings dialog takes a width strictly between 0 and 10,
// which rounds to 0 ... 10. A stored width outside reads as the nearer end; the text stays.
inline constexpr int kMinSlotWidth = 0;
inline constexpr int kMaxSlotWidth = 10;

// Updates `settings` of `slot` as loading a document does: colour, plot style, width and mode
// always; then the domain of the mode read (min, max, and `restricted` for rectangular or `step`
// for polar and parametric), the domain texts evaluated as typed entries ("2pi"). Fields of other
// modes keep their values; a mode outside the three changes nothing beyond the first four fields.
void LoadSlotSettings(const IniFile& file, int slot, Evaluator& evaluator, SlotSettings& settings);

// Writes the slot's mode as the number the document keeps; false when the write failed.
bool StoreSlotMode(const IniFile& file, int slot, PlotMode mode);

// The slot of that PlotMode with the F text and the Y text stored for it in the mode; its other
// settings are the defaults and it is not enabled.
FunctionSlot ReadSlotTexts(const IniFile& file, int slot, PlotMode mode);

// The whole slot as a document holds it, for a reader without a window (a project painted or
// tabulated): its settings, the texts of its mode with the variable letter's case made plain,
// and enabled when its box is ticked and its texts are complete.
FunctionSlot ReadFunctionSlot(const IniFile& file, int slot, Evaluator& evaluator);

}  // namespace qv
