#pragma once

// What the graph shows, said in words for a screen reader: the kind of graph, the window and
// each function drawn, as the rows name them ("Rectangular graph, x from -5 to 5, y from -3.5
// to 3.5; F1 x^2/4-3, F2 2sin(x)").

#include <QString>
#include <array>

#include "expr/slot_settings.h"
#include "view/view_window.h"

namespace qv {

QString DescribeGraph(const ViewWindow& window, const std::array<FunctionSlot, 4>& rows);

}  // namespace qv
