#pragma once

// What the derivative and running-integral curves share besides their loops: their pen
// colours, derived from the slot's, and the row a value is drawn at.

#include <cstdint>

namespace qv {

// Each channel of the slot's colour (0x00BBGGRR) at three quarters, remainder dropped: darker.
std::uint32_t DerivativeColour(std::uint32_t slotColour);

// Each channel halfway to 255, remainder dropped: lighter.
std::uint32_t IntegralColour(std::uint32_t slotColour);

enum class CurveBand { Inside, Above, Below };

struct CurveRow {
    CurveBand band = CurveBand::Inside;
    double row = 0;  // whole pixels
};

// A value inside [ymin, ymax] at its row rounded to a whole pixel; one above the window at row
// -penWidth and one below it at height + penWidth, just off the surface, so that a curve that
// leaves the window runs off its edge.
CurveRow DerivedCurveRow(double v, double ymin, double ymax, int height, int penWidth);

}  // namespace qv
