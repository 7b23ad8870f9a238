/*
 * Darkens or lightens a slot colour channel by channel for the derived curves, and maps a value to
 * its pixel row.
 */
#include "expr/derived_curves.h"

#include "expr/number_text.h"

namespace qv {

namespace {

std::uint32_t Channel(std::uint32_t colour, int shift) { return (colour >> shift) & 0xFFu; }

// Only the low three bytes are mapped, so the result's top byte is always 0.
template <typename Map>
std::uint32_t MapChannels(std::uint32_t colour, Map map) {
    return map(Channel(colour, 0)) | (map(Channel(colour, 8)) << 8) | (map(Channel(colour, 16)) << 16);
}

}  // namespace

std::uint32_t DerivativeColour(std::uint32_t slotColour) {
    // Example: 0x00FF8040 gives 0x00BF6030 (0xFF to 0xBF, 0x80 to 0x60, 0x40 to 0x30).
    return MapChannels(slotColour, [](std::uint32_t v) { return v * 3 / 4; });
}

std::uint32_t IntegralColour(std::uint32_t slotColour) {
    return MapChannels(slotColour, [](std::uint32_t v) { return (v + 255) / 2; });
}

CurveRow DerivedCurveRow(double v, double ymin, double ymax, int height, int penWidth) {
    // With ymin -1, ymax 1 and height 100, v = 0 gives row 50 and v = 1 gives row 0. A NaN fails
    // every comparison and lands Below.
    if (v >= ymin && v <= ymax) return {CurveBand::Inside, RoundHalfEven((ymax - v) * height / (ymax - ymin))};
    if (v > ymax) return {CurveBand::Above, static_cast<double>(-penWidth)};
    return {CurveBand::Below, static_cast<double>(height + penWidth)};  // a value that is no number too
}

}  // namespace qv
