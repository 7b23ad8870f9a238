#pragma once

// The colour a marker's colour answer names.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

// The largest colour 0x00BBGGRR: white.
inline constexpr double kLargestColor = 0xFFFFFF;

// "red", "orange", "yellow", "green", "blue", "cyan", "magenta", "black", "purple", "grey"
// (letter case counts: "Red" is no name), else the text's leading number, decimal or "&H",
// rounded half to even; a text without a number is black. A number outside 0 ... &HFFFFFF is
// no colour: nothing.
std::optional<std::uint32_t> ColorFromName(std::string_view text);

}  // namespace qv
