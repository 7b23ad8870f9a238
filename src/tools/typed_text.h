#pragma once

// What the user has typed at a prompt, one character code at a time, kept as UTF-8.

#include <string>

namespace qv {

class TypedText {
public:
    // The character with this code (a UTF-16 unit of the key typed) appended.
    void Append(int code);
    // The last character removed; false when there was none.
    bool Backspace();

    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace qv
