#pragma once

// Decides what a resize of the main window re-lays. Minimising must not touch the graph, and the
// resize that comes with the next restore is swallowed too, so the window reappears exactly as it
// was, curves included.

namespace qv {

class FormResizeGate {
public:
    enum class Step {
        Stop,          // nothing is laid out
        RowsOnly,      // a dialog is open: only the function rows follow the width
        GraphAndRows,  // the full layout: graph surfaces cleared, resized and redrawn
    };

    Step Next(bool minimised, bool windowEnabled);

    bool skipNextResize() const { return skipNextResize_; }

private:
    bool skipNextResize_ = false;
};

}  // namespace qv
