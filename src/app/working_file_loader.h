#pragma once

// LoadWorkingFile: the one routine that turns the WorkingFile into the state of the main window
// (window limits, grid check marks and settings, the four function rows) and of the slots.

#include <array>
#include <functional>

#include "document/document_schema.h"
#include "document/ini_file.h"
#include "expr/slot_settings.h"

namespace qv {

class Evaluator;
class FunctionRowWidgets;
class GridToggles;
class ViewWindowFields;
struct GridSettings;

// What a document is loaded into.
struct DocumentTargets {
    ViewWindowFields& fields;
    GridToggles& grid;
    FunctionRowWidgets& rows;
    GridSettings& gridSettings;
    std::array<SlotSettings, kSlotCount>& slotSettings;
    Evaluator& evaluator;
};

// The twenty grid keys; units and flags read strictly, texts as stored.
GridSettings ReadGridSettings(const IniFile& workingFile);

// Fills the targets from the file; every missing key takes its default. Loading writes back
// the enabled flags (an incomplete row is stored unticked) and, with square units on, the
// squared Y limits. Returns whether those writes all worked.
bool LoadWorkingFile(const IniFile& workingFile, const DocumentTargets& targets);

}  // namespace qv
