#pragma once

// The mailbox between the graph's mouse and key handlers and a running tool's waiting loop.
// While `active` is set the handlers only fill `input`; otherwise they pan and zoom.

#include <cstdint>

namespace qv {

// Keys that type no character, as the graph hands them to a running tool. Only Trace reads them;
// for every other tool they do nothing, as before.
enum class CursorKey : std::int16_t { None, Left, Right, ShiftLeft, ShiftRight, Home, End, Up, Down };

struct ToolInput {
    std::int32_t PointerX = 0;  // pixels from the graph's left edge; never cleared
    std::int32_t PointerY = 0;
    std::int16_t Button = 0;   // last button released over the graph (1, 2, 4); 0 when consumed
    std::int16_t KeyCode = 0;  // last character typed (Enter 13, Esc 27, Backspace 8); 0 when consumed
    CursorKey Cursor = CursorKey::None;  // last cursor key pressed; None when consumed
};

inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;

inline constexpr std::int16_t kEnterKey = 13;
inline constexpr std::int16_t kEscKey = 27;
inline constexpr std::int16_t kBackspaceKey = 8;

// PromptActive and ToolInput, shared by the graph's handlers and the tool session.
struct PromptState {
    bool active = false;
    ToolInput input;
};

}  // namespace qv
