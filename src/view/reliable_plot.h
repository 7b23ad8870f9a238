#pragma once

// Curves drawn from enclosures instead of samples: each pixel column of a rectangular slot (each
// parameter step of a polar or parametric one) is cut into pieces until the range of values over
// each piece fits a pixel, and every pixel a piece can reach is drawn. A pole or a jump is never
// bridged: a piece that may jump is cut down to a sliver and only the values on either side of
// it are drawn. A spike narrower than a column still reaches its pixels; a fast oscillation fills
// the band it sweeps; where the text has no value nothing is drawn.

#include "expr/interval/interval_curve.h"
#include "expr/slot_settings.h"
#include "view/plotter.h"

namespace qv {

PlotSlotResult PlotReliableSlot(IntervalCurve& curve, const SlotSettings& settings, const PlotTarget& target,
                                long long maxSamples);

}  // namespace qv
