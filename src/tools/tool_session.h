#pragma once

// The protocol every calculus tool and annotation follows: a tool runs to its end inside its
// menu command, asks on the PromptLine, lets the user pick points on the graph or type them,
// and waits in loops that yield to the event loop and read what the graph's handlers left in
// the ToolInput mailbox. A tool itself gives only its previews, its computation and its result.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "document/ini_file.h"
#include "expr/compiled_curve.h"
#include "expr/evaluator.h"
#include "tools/tool_host.h"
#include "tools/tool_prompt.h"
#include "view/event_pump.h"
#include "view/surface_stack.h"
#include "view/tool_input.h"

namespace qv {

// The parameter interval that the width of the graph sweeps when a point is picked.
struct PickSpan {
    double lo = 0, hi = 0;
};

// Which snapshot a pick's previews wipe picPlot with: picStorage for a first pick, picStorage2
// (the first pick's mark kept) for a second.
enum class RestoreFrom { Storage, Stage };

// What a pick shows before the typed text: while characters are typed, and once a Backspace has
// taken one away (the two differ for the length's bounds).
struct PickLabels {
    std::string_view typing;
    std::string_view afterBackspace;
};

// Whether StartTool consumes a click left in the mailbox (every tool but the two markers does).
enum class ButtonOnStart { Clear, Keep };

// The letter naming a slot's parameter in prompt texts: "X", "A", "T" ("" for other modes).
std::string ParameterLetter(PlotMode mode);

// "R2 is a relation; this tool needs a function" for slot 1 (0 to 3): a tool refusing a
// Relation slot.
std::string RelationRefusal(int slot);

inline constexpr std::uint32_t kToolPenBlack = 0x000000;
inline constexpr std::string_view kParameterPattern = "0.00000000";

struct ToolContext {
    ToolHost& host;
    ToolPrompt& prompt;
    SurfaceStack& surfaces;
    EventPump& pump;
    Evaluator& evaluator;
    IniFile settings;  // the SettingsFile: remembered answers
    PromptState& state;
};

class ToolSession {
public:
    // Draws the tool's preview for a candidate parameter over picPlot freshly restored from the
    // pick's snapshot, and sets the PromptLine text.
    using Preview = std::function<void(double q)>;

    explicit ToolSession(ToolContext context) : c_(std::move(context)) {}

    // Interface locked (graph left enabled), PromptActive set, the plot saved, pen width 1 in
    // `pen`, mailbox cleared, pointer hidden over the graph, PromptLine waiting.
    void StartTool(std::uint32_t pen, ButtonOnStart button = ButtonOnStart::Clear);
    // PromptActive cleared and the interface unlocked; picPlot and the PromptLine text stay.
    void EndTool();
    // EndTool, then everything the tool drew wiped and the PromptLine blank.
    void CancelTool();

    // The answer typed (Enter or a left click), the default when nothing was typed, "exit" on
    // Esc (or when the window closes), "" when the tool was ended meanwhile.
    std::string AskPrompt(std::string_view message, std::string_view fallback);

    // The slot the user names, or -1 when there is none to work on (Esc, a row not enabled, a
    // relation, a function text that does not evaluate), the PromptLine then saying why.
    int AskFunctionNumber();

    // The start of every tool: StartTool and the function number. On -1 the tool is already
    // ended with the plot restored, and the caller just returns.
    int BeginTool(std::uint32_t pen);

    // False, with the tool ended and "Function Type Mismatch" shown, when the slot's mode differs.
    bool RequireMode(int slot, PlotMode mode);

    // A rectangular slot sweeps its domain when restricted, else the window's X range; polar and
    // parametric slots sweep their domain.
    PickSpan PickSpanOf(int slot) const;

    // The parameter picked with a left click (at the pointer) or typed and accepted with Enter
    // (through EvaluateNumber, 0 when it fails); nothing after Esc, the tool then already
    // cancelled. The preview runs whenever the pointer's column changes while nothing is typed,
    // and for the accepted parameter; picPlot is restored from `from` before each.
    std::optional<double> PickPoint(PickSpan span, RestoreFrom from, std::string_view label, const Preview& preview);
    std::optional<double> PickPoint(PickSpan span, RestoreFrom from, PickLabels labels, const Preview& preview);

    // One step of a long computation: the pointer kept over the graph, Esc honoured (false, the
    // tool then cancelled), then a busy yield.
    bool KeepComputing();

    // picPlot back to the snapshot a pick restores from.
    void Restore(RestoreFrom from);

    // One round of a tool's own waiting loop: sleep until an event, then keep the pointer over
    // the graph. Ended() tells the loop to stop (tool ended, or the window closing).
    void WaitRound();
    bool Ended() const { return !c_.state.active || c_.pump.closing(); }
    ToolInput& input() { return c_.state.input; }

    FunctionSlot Slot(int slot) const { return c_.host.Slot(slot); }
    // The slot's texts as they stand, compiled once for the whole run.
    CompiledCurve CompileSlot(const FunctionSlot& row) const {
        return CompiledCurve(c_.evaluator, row.settings.mode, row.fText, row.yText);
    }
    ViewWindow Window() const { return c_.host.Window(); }
    ToolPrompt& prompt() { return c_.prompt; }
    SurfaceStack& surfaces() { return c_.surfaces; }
    Canvas& plot() { return c_.surfaces.picPlot; }
    Evaluator& evaluator() { return c_.evaluator; }
    const PromptState& state() const { return c_.state; }
    // The SettingsFile, where the tools keep their remembered answers.
    const IniFile& settings() const { return c_.settings; }

private:
    // The slot refused by its text, marked and reported.
    void RefuseSyntax(int slot);

    ToolContext c_;
};

}  // namespace qv
