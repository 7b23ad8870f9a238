#pragma once

// What the tools that sum between two picked bounds share: the two picks, far-off positions
// made safe to draw, the keep-shading question and the result.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/document_schema.h"
#include "expr/sums.h"
#include "tools/plot_marks.h"
#include "tools/tool_session.h"

namespace qv {

struct Bounds {
    double a = 0, b = 0;
};

// Draws a candidate bound's marks and text; `bound` is "a = " or "b = ".
using BoundPreview = std::function<void(std::string_view bound, double q)>;

// a picked over picStorage, then, its marks kept in picStorage2, b. Typed characters follow
// `typedLabel`, or the bound's own label when it is empty; after a Backspace they follow the
// bound's label. Nothing after Esc, the tool then cancelled.
std::optional<Bounds> PickBounds(ToolSession& session, PickSpan span, const BoundPreview& preview,
                                 std::string_view typedLabel = {});

// "Working..." on the PromptLine, and the watch of a sum run by a tool: before every step the
// pointer kept over the graph, Esc honoured (the tool then cancelled) and a yield; after it
// `draw` with the step's point and term.
SumWatch StartWorking(ToolSession& session, std::function<void(const SlotPoint& p, double term)> draw);

// The point's pixel, limited to 1000 pixels beyond each edge and rounded to whole pixels, so
// that a point far outside draws nothing visible and converts safely.
MarkPixel LimitedPixel(const ViewWindow& w, const Canvas& surface, double x, double y);
double LimitedColumn(const ViewWindow& w, const Canvas& surface, double x);
double LimitedRow(const ViewWindow& w, const Canvas& surface, double y);

// "Keep Shaded Area? [y/n] <k>: " with the answer remembered under `key`: true when the answer
// is exactly "y", "Y", "Yes" or "yes"; otherwise the plot is restored (shading and marks go).
// The answer is stored as given ("exit" after Esc too) and is the next default.
bool AskKeepShading(ToolSession& session, const IniKey& key);

// The run ends with its result on the PromptLine.
void ShowResult(ToolSession& session, const std::string& text);

}  // namespace qv
