#pragma once

// The stand-ins a tool benchmark runs a tool with in place of the window: a PromptLine that keeps
// its text, and a host of one slot on a graph showing -10 .. 10 by -5.21 .. 5.21 (1920 x 1000).

#include <string>

#include "tools/tool_host.h"
#include "tools/tool_prompt.h"

namespace qv::bench {

class BenchPrompt : public ToolPrompt {
public:
    void SetText(const std::string& text) override { text_ = text; }
    std::string Text() const override { return text_; }
    void SetBackground(PromptBackground) override {}
    void SetToolTip(const std::string&) override {}

private:
    std::string text_;
};

class BenchHost : public ToolHost {
public:
    ViewWindow Window() const override { return {-10, 10, -5.2083333333333333, 5.2083333333333333}; }
    FunctionSlot Slot(int) const override { return slot; }
    void MarkSlotSyntaxError(int) override {}
    void SetInterfaceEnabled(bool, bool, bool) override {}
    void SetGraphPointer(PointerShape) override {}
    void ConfineCursor() override {}

    FunctionSlot slot;
};

}  // namespace qv::bench
