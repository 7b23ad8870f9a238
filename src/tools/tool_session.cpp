#include "tools/tool_session.h"

#include "expr/error_table.h"
#include "expr/number_text.h"
#include "expr/sampling.h"
#include "tools/typed_text.h"

namespace qv {

namespace {

constexpr std::string_view kExit = "exit";

std::string FunctionNumberQuestion(std::string_view fallback) {
    return "Enter Function Number: [1 to 4] <" + std::string(fallback) + ">: ";
}

// The slot index an answer names: its leading number less one, rounded half to even.
double SlotIndexOf(std::string_view answer) { return RoundHalfEven(ReadLeadingNumber(answer) - 1); }

bool IsSlotIndex(double n) { return n >= 0 && n <= 3; }

}  // namespace

std::string RelationRefusal(int slot) {
    return "R" + std::to_string(slot + 1) + " is a relation; this tool needs a function";
}

std::string ParameterLetter(PlotMode mode) {
    switch (mode) {
        case PlotMode::Rectangular: return "X";
        case PlotMode::Polar: return "A";
        case PlotMode::Parametric: return "T";
        default: return "";
    }
}

void ToolSession::StartTool(std::uint32_t pen, ButtonOnStart button) {
    c_.host.SetInterfaceEnabled(false, true, false);
    c_.state.active = true;
    SavePlot(c_.surfaces);
    Canvas& plot = c_.surfaces.picPlot;
    plot.drawWidth = 1;
    c_.state.input.KeyCode = 0;
    if (button == ButtonOnStart::Clear) c_.state.input.Button = 0;
    plot.foreColor = pen;
    c_.host.SetGraphPointer(PointerShape::Hidden);
    c_.prompt.SetBackground(PromptBackground::Waiting);
}

void ToolSession::EndTool() {
    c_.state.active = false;
    c_.host.SetInterfaceEnabled(true, true, true);
    c_.host.SetGraphPointer(PointerShape::Default);
}

void ToolSession::CancelTool() {
    EndTool();
    RestorePlot(c_.surfaces, 0, 0);
    c_.prompt.SetText("");
    c_.prompt.SetBackground(PromptBackground::ButtonFace);
    c_.state.input.KeyCode = 0;
}

void ToolSession::WaitRound() {
    c_.pump.yieldWaiting();
    c_.host.ConfineCursor();
}

std::string ToolSession::AskPrompt(std::string_view message, std::string_view fallback) {
    ToolInput& in = c_.state.input;
    const std::string question(message);
    c_.prompt.SetText(question);
    TypedText typed;
    while (c_.state.active) {
        WaitRound();
        // A closing window ends the question as Esc does, so that every caller unwinds.
        if (in.KeyCode == kEscKey || c_.pump.closing()) return std::string(kExit);
        const int code = in.KeyCode;
        if (code != 0 && code != kEnterKey && code != kBackspaceKey) {
            typed.Append(code);
            c_.prompt.Echo(question + typed.text());
            in.KeyCode = 0;
        } else if (code == kBackspaceKey && !typed.empty()) {
            typed.Backspace();
            c_.prompt.Echo(question + typed.text());
            in.KeyCode = 0;
        } else if (code == kEnterKey || in.Button == kLeftButton) {
            in.KeyCode = 0;
            in.Button = 0;
            return typed.empty() ? std::string(fallback) : typed.text();
        }
    }
    return "";
}

int ToolSession::AskFunctionNumber() {
    const std::string fallback = c_.settings.readText(settings_file::kFunctionNumber);
    std::string answer = AskPrompt(FunctionNumberQuestion(fallback), fallback);
    double n = SlotIndexOf(answer);
    // An ended prompt answers "" every time: asking again would never stop.
    while (answer != kExit && c_.state.active && !IsSlotIndex(n)) {
        answer = AskPrompt("Not a valid function number.  " + FunctionNumberQuestion(fallback), fallback);
        n = SlotIndexOf(answer);
    }
    if (answer == kExit || !c_.state.active) {
        c_.prompt.SetText("");
        c_.prompt.SetBackground(PromptBackground::ButtonFace);
        return -1;
    }
    const int slot = static_cast<int>(n);
    // The next run offers this number, whatever the checks below decide.
    c_.settings.writeNumber(settings_file::kFunctionNumber, slot + 1);
    const FunctionSlot row = c_.host.Slot(slot);
    if (!row.enabled) {
        c_.prompt.SetText("Function is not enabled");
        c_.prompt.SetBackground(PromptBackground::Error);
        return -1;
    }
    if (row.settings.mode == PlotMode::Relation) {
        c_.prompt.SetText(RelationRefusal(slot));
        c_.prompt.SetBackground(PromptBackground::Error);
        return -1;
    }
    // A domain error at 0 ("1/x") is no reason to refuse the slot; a text that cannot be read is.
    if (SampleSlot(c_.evaluator, row.settings.mode, row.fText, row.yText, 0).errorClass == ErrorClass::Syntax) {
        RefuseSyntax(slot);
        return -1;
    }
    return slot;
}

void ToolSession::RefuseSyntax(int slot) {
    // The refusal hands the class's own number to the error texts in place of an error number:
    // no error has that number, so the message is plain "Syntax Error" and the tool tip "2".
    const int classNumber = ErrorClassNumber(ErrorClass::Syntax);
    c_.host.MarkSlotSyntaxError(slot);
    c_.prompt.SetText(SyntaxErrorMessage(classNumber));
    c_.prompt.SetBackground(PromptBackground::Error);
    const std::string tip = SyntaxErrorToolTip(classNumber);
    if (!tip.empty()) c_.prompt.SetToolTip(tip);
}

int ToolSession::BeginTool(std::uint32_t pen) {
    StartTool(pen);
    const int slot = AskFunctionNumber();
    if (slot < 0) {
        EndTool();
        RestorePlot(c_.surfaces, 0, 0);
    }
    return slot;
}

bool ToolSession::RequireMode(int slot, PlotMode mode) {
    if (c_.host.Slot(slot).settings.mode == mode) return true;
    EndTool();
    RestorePlot(c_.surfaces, 0, 0);
    c_.prompt.SetText("Function Type Mismatch");
    c_.prompt.SetBackground(PromptBackground::Error);
    return false;
}

PickSpan ToolSession::PickSpanOf(int slot) const {
    const SlotSettings s = c_.host.Slot(slot).settings;
    if (s.mode == PlotMode::Rectangular && s.restricted == 0) {
        const ViewWindow w = c_.host.Window();
        return {w.xmin, w.xmax};
    }
    return {s.min, s.max};
}

void ToolSession::Restore(RestoreFrom from) {
    if (from == RestoreFrom::Stage) {
        RestorePlotStage(c_.surfaces, 0, 0);
    } else {
        RestorePlot(c_.surfaces, 0, 0);
    }
}

std::optional<double> ToolSession::PickPoint(PickSpan span, RestoreFrom from, std::string_view label,
                                             const Preview& preview) {
    return PickPoint(span, from, PickLabels{label, label}, preview);
}

std::optional<double> ToolSession::PickPoint(PickSpan span, RestoreFrom from, PickLabels labels,
                                             const Preview& preview) {
    ToolInput& in = c_.state.input;
    const int width = c_.surfaces.picPlot.Width();
    auto candidate = [&] { return span.lo + in.PointerX * (span.hi - span.lo) / width; };
    // The first preview tells what is being picked and the accepted one what was picked: both
    // are announced. Those that follow the pointer in between are only shown.
    bool firstPreview = true;
    auto show = [&](double q, bool accepting = false) {
        Restore(from);
        c_.prompt.SetAnnouncing(firstPreview || accepting);
        preview(q);
        c_.prompt.SetAnnouncing(true);
        firstPreview = false;
    };
    std::optional<std::int32_t> previous;
    TypedText typed;
    std::optional<double> accepted;
    while (c_.state.active && !accepted) {
        WaitRound();
        if (in.KeyCode == kEscKey || c_.pump.closing()) {
            CancelTool();
            return std::nullopt;
        }
        if (in.PointerX != previous && typed.empty()) show(candidate());
        if (in.Button == kLeftButton) {
            // A click takes the pointer's position, also when something is typed.
            accepted = candidate();
            show(*accepted, true);
            in.Button = 0;
        }
        const int code = in.KeyCode;
        if (code != 0 && code != kEnterKey && code != kBackspaceKey) {
            typed.Append(code);
            c_.prompt.Echo(std::string(labels.typing) + typed.text());
            in.KeyCode = 0;
        } else if (code == kBackspaceKey && !typed.empty()) {
            typed.Backspace();
            c_.prompt.Echo(std::string(labels.afterBackspace) + typed.text());
            in.KeyCode = 0;
        } else if (code == kEnterKey) {
            // In the same round as a click, the typed value wins.
            accepted = c_.evaluator.EvaluateNumber(typed.text());
            show(*accepted, true);
            in.KeyCode = 0;
        }
        previous = in.PointerX;
    }
    return accepted;
}

bool ToolSession::KeepComputing() {
    c_.host.ConfineCursor();
    if (c_.state.input.KeyCode == kEscKey || c_.pump.closing()) {
        CancelTool();
        return false;
    }
    c_.pump.yieldBusy();
    return true;
}

}  // namespace qv
