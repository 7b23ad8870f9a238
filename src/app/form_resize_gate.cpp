/*
 * A minimised resize stops and arms a skip that stops the next resize too; otherwise a disabled
 * window lays out rows only.
 */
#include "app/form_resize_gate.h"

namespace qv {

FormResizeGate::Step FormResizeGate::Next(bool minimised, bool windowEnabled) {
    if (skipNextResize_) {
        skipNextResize_ = false;
        return Step::Stop;
    }
    if (minimised) {
        skipNextResize_ = true;
        return Step::Stop;
    }
    return windowEnabled ? Step::GraphAndRows : Step::RowsOnly;
}

}  // namespace qv
