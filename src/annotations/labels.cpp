/*
 * Runs the two labelling tools on a ToolSession, drawing only on its plot canvas. The text tool
 * asks for the text and a size, then lets the text follow the pointer until a left click fixes it.
 * The point tool asks for a function slot, compiles it, and lets the user pick a parameter value
 * while a labelled dot is previewed. Each preview first restores the plot from storage, so only
 * the latest drawing stays. Either tool ends by clearing the prompt and setting it back to the
 * button-face background.
 */
#include "annotations/labels.h"

#include <optional>

#include "expr/number_text.h"
#include "expr/sampling.h"
#include "tools/plot_marks.h"

namespace qv {

namespace {

constexpr std::string_view kExit = "exit";

void WriteAt(Canvas& plot, double x, double y, const std::string& text) {
    plot.currentX = x;
    plot.currentY = y;
    plot.Print(text);
}

// The size a text label's answer gives, or nothing when it gives none a font can have.
std::optional<double> TextSizeOf(const std::string& answer) {
    const double size = ReadLeadingNumber(answer);
    // Written as a negation so that a NaN from a text without a number is refused too; "0" or
    // "250" both give nothing, since 250 is above kLargestTextSize (200).
    if (!(size > 0 && size <= kLargestTextSize)) return std::nullopt;
    return size;
}

// The text follows the pointer until a left click leaves it there; false after Esc.
bool PlaceText(ToolSession& s, const std::string& text) {
    ToolInput& in = s.input();
    // Starts empty, so the first round always draws the text.
    std::optional<std::pair<std::int32_t, std::int32_t>> previous;
    for (;;) {
        s.WaitRound();
        if (in.KeyCode == kEscKey || s.Ended()) {
            s.CancelTool();
            return false;
        }
        const std::pair<std::int32_t, std::int32_t> pointer{in.PointerX, in.PointerY};
        if (pointer != previous) {
            // Restoring first wipes the text drawn at the last position; otherwise each move would
            // leave a copy behind.
            s.Restore(RestoreFrom::Storage);
            WriteAt(s.plot(), pointer.first, pointer.second, text);
        }
        if (in.Button == kLeftButton) {
            s.Restore(RestoreFrom::Storage);
            WriteAt(s.plot(), pointer.first, pointer.second, text);
            // Clearing the button consumes the click, so later rounds or tools do not take it
            // again.
            in.Button = 0;
            return true;
        }
        previous = pointer;
    }
}

void FinishQuietly(ToolSession& s) {
    s.EndTool();
    s.prompt().SetText("");
    s.prompt().SetBackground(PromptBackground::ButtonFace);
}

}  // namespace

void RunTextLabel(ToolSession& s) {
    s.StartTool(kToolPenBlack);
    const std::string text = s.AskPrompt("Text: ", "");
    if (text == kExit || s.Ended()) {
        s.CancelTool();
        return;
    }
    // The size stored last time is offered as the default answer.
    const std::string fallback = s.settings().readText(settings_file::kLabelSize);
    const std::string size = s.AskPrompt("Text Size <" + fallback + ">", fallback);
    if (size == kExit || s.Ended()) {
        s.CancelTool();
        return;
    }
    // A size no font can have keeps the one in force and is not offered next time.
    if (const std::optional<double> points = TextSizeOf(size)) {
        s.settings().writeText(settings_file::kLabelSize, size);
        s.plot().SetFontSize(*points);
    }
    s.prompt().SetText("Place Text");
    if (PlaceText(s, text)) FinishQuietly(s);
}

void RunPointLabel(ToolSession& s) {
    s.StartTool(kToolPenBlack);
    s.plot().SetFontSize(kPointLabelFontSize);
    const int slot = s.AskFunctionNumber();
    // A negative number means no slot was chosen, so the plot is put back as it was stored.
    if (slot < 0) {
        s.EndTool();
        s.Restore(RestoreFrom::Storage);
        return;
    }
    const FunctionSlot row = s.Slot(slot);
    const PlotMode mode = row.settings.mode;
    const std::string label = ParameterLetter(mode) + " = ";
    CompiledCurve curve = s.CompileSlot(row);
    auto preview = [&](double q) {
        s.prompt().SetText(label + FormatPattern(q, kParameterPattern));
        const SlotPoint p = curve.At(q);
        const std::optional<MarkPixel> at = MarkablePixel(s.Window(), s.plot(), p);
        // A point with no markable pixel draws nothing; only the prompt shows its parameter value.
        if (!at) return;
        DrawPointLabel(s.plot(), *at, row.settings.width, PointLabelText(mode, q, p));
    };
    if (!s.PickPoint(s.PickSpanOf(slot), RestoreFrom::Storage, label, preview)) return;
    FinishQuietly(s);
}

}  // namespace qv
