#include "annotations/color_name.h"

#include <array>
#include <utility>

#include "expr/number_text.h"

namespace qv {

namespace {

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 10> kNamedColors{{
    {"red", 0x0000FF},
    {"orange", 0x0080FF},
    {"yellow", 0x00FFFF},
    {"green", 0x00FF00},
    {"blue", 0xFF0000},
    {"cyan", 0xFFFF00},
    {"magenta", 0xFF00FF},
    {"black", 0x000000},
    {"purple", 0xC000C0},
    {"grey", 0x808080},
}};

}  // namespace

std::optional<std::uint32_t> ColorFromName(std::string_view text) {
    for (const auto& [name, color] : kNamedColors) {
        if (text == name) return color;
    }
    const double value = RoundHalfEven(ReadLeadingNumber(text));
    // Written this way round so that a value that is no number is refused too.
    if (!(value >= 0 && value <= kLargestColor)) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

}  // namespace qv
