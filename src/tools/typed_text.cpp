/*
 * Keeps typed input as UTF-8: Append encodes each code's low 16 bits as one to three bytes, and
 * Backspace removes the last whole character.
 */
#include "tools/typed_text.h"

namespace qv {

void TypedText::Append(int code) {
    // Higher bits are dropped. For example, 0xE9 takes the two-byte branch and becomes 0xC3 0xA9.
    const auto unit = static_cast<unsigned>(code) & 0xFFFFu;
    if (unit < 0x80) {
        text_ += static_cast<char>(unit);
    } else if (unit < 0x800) {
        text_ += static_cast<char>(0xC0 | (unit >> 6));
        text_ += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        text_ += static_cast<char>(0xE0 | (unit >> 12));
        text_ += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        text_ += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

bool TypedText::Backspace() {
    if (text_.empty()) return false;
    // Continuation bytes go with the byte that starts their character.
    while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
    // Removes the lead byte. Text made only of continuation bytes ends up empty, and the call
    // still returns true.
    if (!text_.empty()) text_.pop_back();
    return true;
}

}  // namespace qv
