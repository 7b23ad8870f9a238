/*
 * Builds a CompiledCurve from the slot's texts and samples it once at q.
 */
#include "expr/sampling.h"

namespace qv {

SlotPoint SampleSlot(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText, double q) {
    return CompiledCurve(evaluator, mode, fText, yText).At(q);
}

}  // namespace qv
