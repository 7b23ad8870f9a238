#pragma once

// The PromptLine (the one-line prompt at the foot of the main window) as the program uses it: a
// text, one of three backgrounds, and the tool tip a syntax error leaves. The tools and the
// annotations see only this interface (their tests watch a fake); PromptLine (prompt_line.h) is
// the one implementation, over the window's read-only line edit.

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
    // Tells assistive technology that the line's text just changed and should be spoken now (a
    // live read-out), beyond the text change it already reports.
    virtual void Announce() {}

    // A new text (a question, a result, a message) is announced to assistive technology once;
    // the answer being typed after a question is only shown, so a screen reader does not read
    // the line again at every key.
    virtual void Echo(const std::string& text) { SetText(text); }
    // While off, new texts are shown without being announced: the previews that follow the
    // pointer across the graph.
    virtual void SetAnnouncing(bool /*on*/) {}

    // The background goes first, so that whoever watches the text sees it on its own background.
    void Show(const std::string& text, PromptBackground background) {
        SetBackground(background);
        SetText(text);
    }
    // Text "" on the button face.
    void Clear() { Show({}, PromptBackground::ButtonFace); }
};

}  // namespace qv
