#pragma once

// A Relation slot drawn by subdividing the graph: a block proven to hold no point of the relation
// is left, a block proven wholly inside an inequality is tinted, and the rest is cut into four
// until pixels remain. A pixel proven to hold the curve (or part of an inequality's region and
// its boundary) takes the slot's colour; a pixel that cannot be decided takes it too, so no piece
// of the curve is ever missed, and is counted.

#include <cstdint>
#include <string>

#include "expr/interval/relation.h"
#include "expr/slot_settings.h"
#include "view/plotter.h"

namespace qv {

// The light tint of a colour (0x00BBGGRR) that an inequality's region is shaded with.
std::uint32_t RegionTint(std::uint32_t color);

PlotSlotResult PlotRelationSlot(CompiledRelation& relation, const SlotSettings& settings, const PlotTarget& target);

// "R2: 37 pixels could not be decided and are drawn" for slot 1 (0 to 3).
std::string UndecidedPixelsMessage(int slot, long long count);

}  // namespace qv
