#pragma once

// Insert > "Horizontal Marker" and "Vertical Marker": one line across the whole graph, placed
// with the pointer or at a typed coordinate, then given a colour, a width and a style on the
// PromptLine. The last answers of each kind are the next run's defaults. The line is drawn on
// picPlot only and is not part of the document.

#include <cstdint>
#include <functional>

#include "document/document_schema.h"
#include "tools/tool_session.h"

namespace qv {

using settings_file::MarkerKind;

// The widest pen a marker is drawn with: wider answers are stored as given but drawn this wide,
// so that a mistyped width cannot make a single stroke cover millions of pixels.
inline constexpr int kWidestMarkerPen = 100;

enum class MarkerStyle { Solid = 0, Dotted = 1, Dashed = 2 };

// The colour dialog, answering a colour 0x00BBGGRR.
using AskColorFn = std::function<std::uint32_t()>;

void RunMarker(ToolSession& session, MarkerKind kind, const AskColorFn& askColor);

// The marker line at pixel `at` (a row for a horizontal marker, a column for a vertical one)
// in the surface's pen colour: solid with the given pen width, dots of `width` pixels every
// 3 * width, or dashes 6 * width long every 9 * width, along the whole surface.
void DrawMarkerLine(Canvas& plot, MarkerKind kind, double at, int width, MarkerStyle style);

}  // namespace qv
