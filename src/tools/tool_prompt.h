#pragma once

// The PromptLine (the one-line prompt at the foot of the main window) as the tools use it: a text, one of three
// backgrounds, and the tool tip a syntax error leaves.

#include <cstdint>
#include <string>

namespace qv {

enum class PromptBackground {
    ButtonFace,  // idle, or a result shown
    Waiting,     // a tool is running and waits for input
    Error,       // a message about something refused
};

// The colours (0x00BBGGRR) behind the two tool states; the button face is the system's.
inline constexpr std::uint32_t kPromptWaitingColour = 0xC0FFC0;
inline constexpr std::uint32_t kPromptErrorColour = 0x0000FF;

class ToolPrompt {
public:
    virtual ~ToolPrompt() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    virtual void SetBackground(PromptBackground background) = 0;
    virtual void SetToolTip(const std::string& tip) = 0;
};

}  // namespace qv
