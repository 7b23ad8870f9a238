#pragma once

// A stand-in main window for whole tool runs: the window fields as texts, four function rows,
// the PromptLine with the history of its texts, and a scripted event pump whose steps reach the
// graph's real handlers (Navigation), as mouse and keys do in the program.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <array>
#include <string>
#include <vector>

#include "expr/number_text.h"
#include "support/gui/fake_navigation_host.h"
#include "support/gui/scripted_event_pump.h"
#include "tools/tool_session.h"
#include "view/navigation.h"

namespace qv::test {

class FakeToolPrompt : public ToolPrompt {
public:
    void SetText(const std::string& text) override {
        text_ = text;
        history.push_back(text);
    }
    std::string Text() const override { return text_; }
    void SetBackground(PromptBackground b) override { background = b; }
    void SetToolTip(const std::string& tip) override { toolTip = tip; }
    void Announce() override { announced.push_back(text_); }

    std::vector<std::string> history;
    std::vector<std::string> announced;
    PromptBackground background = PromptBackground::ButtonFace;
    std::string toolTip;

private:
    std::string text_;
};

struct InterfaceState {
    bool controls = true, graph = true, plotButton = true;
    bool operator==(const InterfaceState&) const = default;
};

// The navigation's host with the tool host's rows, marks and interface switches.
class FakeWindow : public ToolHost, public FakeNavigationHost {
public:
    FakeWindow() {
        for (int i = 0; i < 4; ++i) rows[i].settings = DefaultSlotSettings(i);
    }

    // Both hosts ask these of the one window.
    ViewWindow Window() const override { return FakeNavigationHost::Window(); }
    void SetGraphPointer(PointerShape shape) override { FakeNavigationHost::SetGraphPointer(shape); }

    FunctionSlot Slot(int slot) const override { return rows[slot]; }
    void MarkSlotSyntaxError(int slot) override { marked.push_back(slot); }
    void SetInterfaceEnabled(bool c, bool g, bool p) override { ui = {c, g, p}; }
    void ConfineCursor() override { ++confines; }

    std::array<FunctionSlot, 4> rows;
    std::vector<int> marked;
    InterfaceState ui;
    int confines = 0;
};

// One window, its surfaces (400 x 400 unless told), a session and the graph's handlers.
class ToolRig {
public:
    explicit ToolRig(int width = 400, int height = 400)
        : surfaces(width, height),
          navigation(window, surfaces, state),
          session({window, prompt, surfaces, pump, evaluator, IniFile(settingsPath()), state}) {}

    // Row `slot` holds `f` (and `y`), checked, in `mode`.
    void SetRow(int slot, std::string f, PlotMode mode = PlotMode::Rectangular, std::string y = "") {
        FunctionSlot& row = window.rows[slot];
        row.fText = std::move(f);
        row.yText = std::move(y);
        row.enabled = true;
        row.settings.mode = mode;
        if (mode == PlotMode::Polar) row.settings.max = 6.28318530717958;
        if (mode == PlotMode::Parametric) row.settings.max = 10;
    }

    // Scripted input, each delivered at one yield.
    void Key(int code) {
        pump.then([this, code] { navigation.KeyTyped(code); });
    }
    void Type(std::string_view text) {
        for (char c : text) Key(static_cast<unsigned char>(c));
    }
    void Answer(std::string_view text) {
        Type(text);
        Key(kEnterKey);
    }
    void Cursor(CursorKey key) {
        pump.then([this, key] { navigation.CursorKeyPressed(key); });
    }
    void MoveTo(double x, double y = 100) {
        pump.then([this, x, y] { navigation.Move(0, x, y); });
    }
    void Click(int button = kLeftButton) {
        pump.then([this, button] {
            navigation.Press(button, state.input.PointerX, state.input.PointerY);
            navigation.Release(button, state.input.PointerX, state.input.PointerY);
        });
    }

    std::string settingsPath() const { return dir_.path().toStdString() + "/settings.ini"; }

    QTemporaryDir dir_;
    FakeWindow window;
    FakeToolPrompt prompt;
    SurfaceStack surfaces;
    ScriptedEventPump pump;
    Evaluator evaluator;
    PromptState state;
    Navigation navigation;
    ToolSession session;
};

}  // namespace qv::test
