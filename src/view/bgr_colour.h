#pragma once

// Documents and the drawing surfaces keep colours as 0x00BBGGRR numbers; Qt wants QColor.

#include <QColor>
#include <cstdint>

namespace qv {

inline QColor ColourFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

inline std::uint32_t BgrFromColour(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

}  // namespace qv
