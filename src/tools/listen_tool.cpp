/*
 * Plays a slot's curve as sound. RunListenToCurve checks that the slot has a parameter range in
 * the window, asks for the duration and renders the sweep with its marks. It then ends the tool,
 * hands the sound to the SoundOutput and reports the heard zeros, turning points and stretches
 * without value. The accepted duration is stored as the next default. PlayPointTone plays one
 * point's short tone.
 */
#include "tools/listen_tool.h"

#include <algorithm>
#include <optional>
#include <string>

#include "document/document_schema.h"

#include "expr/number_text.h"
#include "sound/curve_sound.h"

namespace qv {

namespace {

// An answer equal to this cancels the question.
constexpr std::string_view kExit = "exit";

std::string DurationQuestion(std::string_view fallback) {
    return "Enter Duration in Seconds: [0.5 to 60] <" + std::string(fallback) + ">: ";
}

bool IsDuration(double seconds) { return seconds >= kMinListenSeconds && seconds <= kMaxListenSeconds; }

// The seconds answered, asked again until they are a duration; nothing on Esc.
std::optional<double> AskDuration(ToolSession& session) {
    // The stored text is offered as the default answer.
    const std::string fallback = session.settings().readText(settings_file::kListenSeconds);
    std::string answer = session.AskPrompt(DurationQuestion(fallback), fallback);
    // The answer is evaluated as an expression and asked again while it falls outside 0.5..60; a
    // NaN fails both comparisons, so it is asked again too.
    while (answer != kExit && session.state().active && !IsDuration(session.evaluator().EvaluateNumber(answer))) {
        answer = session.AskPrompt("Not a valid duration.  " + DurationQuestion(fallback), fallback);
    }
    if (answer == kExit || !session.state().active) return std::nullopt;
    // The typed text is stored rather than its value, so an answer such as "2*1.5" comes back as
    // typed next time.
    session.settings().writeText(settings_file::kListenSeconds, answer);
    return session.evaluator().EvaluateNumber(answer);
}

std::string Counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

// Grid-line ticks are heard but not counted here. The slot number is shown from one, so slot 0
// reads "F1".
std::string ListenResultText(int slot, double seconds, const std::vector<HeardMark>& marks) {
    const auto count = [&](SoundMark mark) {
        return static_cast<std::size_t>(
            std::count_if(marks.begin(), marks.end(), [mark](const HeardMark& m) { return m.mark == mark; }));
    };
    return "F" + std::to_string(slot + 1) + " plays for " + StandardText(seconds) +
           " s: " + Counted(count(SoundMark::Zero), "zero", "zeros") + ", " +
           Counted(count(SoundMark::Extremum), "turning point", "turning points") + ", " +
           Counted(count(SoundMark::Undefined), "stretch without value", "stretches without value");
}

void RunListenToCurve(ToolSession& session, SoundOutput& output, const GridSettings& grid) {
    const int slot = session.BeginTool(kToolPenBlack);
    if (slot < 0) return;
    const FunctionSlot row = session.Slot(slot);
    const ViewWindow window = session.Window();
    const std::optional<ParameterSweep> sweep = SweepOf(row.settings, window);
    // With no sweep the range is empty or not finite, so the tool ends before any duration is
    // asked.
    if (!sweep) {
        session.EndTool();
        session.prompt().Show("Function has no domain inside the window", PromptBackground::Error);
        return;
    }
    const std::optional<double> seconds = AskDuration(session);
    if (!seconds) {
        // Esc or "exit" cancels the tool rather than ending it.
        session.CancelTool();
        return;
    }
    CompiledCurve curve = session.CompileSlot(row);
    const CurveSound heard =
        RenderCurveSound(curve, {window, grid.xMajor, grid.yMajor, sweep->from, sweep->to}, *seconds);
    // The tool ends before playing, since Play returns at once while the sound goes on.
    session.EndTool();
    std::string reason;
    if (!output.Play(heard.sound, &reason)) {
        session.prompt().Show(reason, PromptBackground::Error);
        return;
    }
    session.prompt().Show(ListenResultText(slot, *seconds, heard.marks), PromptBackground::ButtonFace);
}

// The reason for a failure is dropped; only success or failure is returned.
bool PlayPointTone(SoundOutput& output, const SlotPoint& point, const ViewWindow& window) {
    std::string reason;
    return output.Play(RenderPointTone(point, window), &reason);
}

}  // namespace qv
