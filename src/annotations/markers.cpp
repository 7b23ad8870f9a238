#include "annotations/markers.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "annotations/color_name.h"
#include "expr/number_text.h"
#include "tools/typed_text.h"

namespace qv {

namespace {

constexpr std::string_view kExit = "exit";

// What tells the two markers apart; the algorithm is the same on both axes. "Along" runs the
// length of the line, "across" is the coordinate the user places.
struct MarkerAxis {
    MarkerKind kind;

    bool horizontal() const { return kind == MarkerKind::Horizontal; }
    std::string label() const { return horizontal() ? "Y = " : "X = "; }
    std::int32_t Pointer(const ToolInput& in) const { return horizontal() ? in.PointerY : in.PointerX; }
    int Length(const Canvas& plot) const { return horizontal() ? plot.Width() : plot.Height(); }
    double WorldOf(const ViewWindow& w, const Canvas& plot, double pixel) const {
        return horizontal() ? PixelToWorldY(w, plot.Height(), pixel) : PixelToWorldX(w, plot.Width(), pixel);
    }
    double PixelOf(const ViewWindow& w, const Canvas& plot, double value) const {
        const double exact = horizontal() ? WorldToPixelY(w, plot.Height(), value) : WorldToPixelX(w, plot.Width(), value);
        return RoundHalfEven(exact);
    }
    // A segment from `from` to `to` along the line, `across` pixels from the edge.
    void Segment(Canvas& plot, double from, double to, double across) const {
        if (horizontal()) {
            plot.Line(from, across, to, across);
        } else {
            plot.Line(across, from, across, to);
        }
    }
    void Point(Canvas& plot, double along, double across) const {
        if (horizontal()) {
            plot.PSet(along, across);
        } else {
            plot.PSet(across, along);
        }
    }
};

// Dashes are bands as thick as the pen and exactly as long as asked, so that the gaps keep the
// length the style promises whatever the pen's round ends would add.
void DrawBand(Canvas& plot, const MarkerAxis& axis, double from, double to, double across, int width) {
    const int first = -(width - 1) / 2;
    plot.drawWidth = 1;
    for (int k = 0; k < width; ++k) axis.Segment(plot, from, to, across + first + k);
    plot.drawWidth = width;
}

MarkerStyle StyleOf(double number) {
    if (number == 1) return MarkerStyle::Dotted;
    if (number == 2) return MarkerStyle::Dashed;
    return MarkerStyle::Solid;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

class MarkerRun {
public:
    MarkerRun(ToolSession& session, MarkerKind kind, const AskColorFn& askColor)
        : s_(session), axis_{kind}, askColor_(askColor) {}

    void Run() {
        // A click still waiting in the mailbox places the line at once.
        s_.StartTool(kToolPenBlack, ButtonOnStart::Keep);
        const std::optional<double> at = Place();
        if (!at) return;
        at_ = *at;
        if (!AskColor() || !AskWidth() || !AskStyle()) {
            s_.CancelTool();
            return;
        }
        s_.EndTool();
        s_.prompt().SetText("");
        s_.prompt().SetBackground(PromptBackground::ButtonFace);
    }

private:
    Canvas& plot() { return s_.plot(); }
    const IniFile& settings() { return s_.settings(); }

    void Redraw(int width = 1, MarkerStyle style = MarkerStyle::Solid) {
        s_.Restore(RestoreFrom::Storage);
        DrawMarkerLine(plot(), axis_.kind, at_, width, style);
    }

    // The first position and the one clicked are announced; those that follow the pointer in
    // between are only shown.
    void PreviewPointer(std::int32_t pixel, bool accepting = false) {
        at_ = pixel;
        Redraw();
        s_.prompt().SetAnnouncing(!previewed_ || accepting);
        s_.prompt().SetText(axis_.label() + StandardText(axis_.WorldOf(s_.Window(), plot(), pixel)));
        s_.prompt().SetAnnouncing(true);
        previewed_ = true;
    }

    // The pixel the line goes through, or nothing after Esc (the tool then cancelled).
    std::optional<double> Place() {
        ToolInput& in = s_.input();
        std::optional<std::int32_t> previous;
        TypedText typed;
        std::optional<double> accepted;
        while (!accepted) {
            s_.WaitRound();
            if (in.KeyCode == kEscKey || s_.Ended()) {
                s_.CancelTool();
                return std::nullopt;
            }
            const std::int32_t pointer = axis_.Pointer(in);
            if (pointer != previous && typed.empty()) PreviewPointer(pointer);
            if (in.Button == kLeftButton) {
                // A click takes the pointer's position, also when something is typed.
                PreviewPointer(pointer, true);
                in.Button = 0;
                accepted = at_;
            }
            const int code = in.KeyCode;
            if (code != 0 && code != kEnterKey && code != kBackspaceKey) {
                typed.Append(code);
                s_.prompt().Echo(axis_.label() + typed.text());
                in.KeyCode = 0;
            } else if (code == kBackspaceKey && !typed.empty()) {
                typed.Backspace();
                s_.prompt().Echo(axis_.label() + typed.text());
                in.KeyCode = 0;
            } else if (code == kEnterKey) {
                at_ = axis_.PixelOf(s_.Window(), plot(), s_.evaluator().EvaluateNumber(typed.text()));
                Redraw();
                in.KeyCode = 0;
                accepted = at_;
            }
            previous = pointer;
        }
        return accepted;
    }

    // The answer, or nothing when the user left ("exit", Esc, the window closing).
    std::optional<std::string> Ask(const std::string& question, const std::string& fallback) {
        std::string answer = s_.AskPrompt(question, fallback);
        if (answer == kExit || s_.Ended()) return std::nullopt;
        return answer;
    }

    bool AskColor() {
        const IniKey key = settings_file::MarkerColor(axis_.kind);
        const std::string fallback = settings().readText(key);
        const std::string question = "Line Color? [other] <" + fallback + ">: ";
        std::string message = question;
        for (;;) {
            std::optional<std::string> answer = Ask(message, fallback);
            if (!answer) return false;
            if (Lowered(*answer) == "other") answer = std::to_string(askColor_());
            if (const std::optional<std::uint32_t> color = ColorFromName(*answer)) {
                s_.prompt().SetBackground(PromptBackground::Waiting);
                settings().writeText(key, *answer);
                plot().foreColor = *color;
                Redraw();
                return true;
            }
            // A number beyond white names no colour: said on red, and asked again.
            s_.prompt().SetBackground(PromptBackground::Error);
            message = "Not a valid color.  " + question;
        }
    }

    bool AskWidth() {
        const IniKey key = settings_file::MarkerWidth(axis_.kind);
        const std::string fallback = settings().readText(key);
        const std::optional<std::string> answer = Ask("Line Width? <" + fallback + ">: ", fallback);
        if (!answer) return false;
        double number = ReadLeadingNumber(*answer);
        // No pen is thinner than a pixel; a width that is no number is the thinnest.
        if (!(number >= 1)) number = 1;
        settings().writeText(key, StandardText(number));
        width_ = static_cast<int>(std::min<double>(RoundHalfEven(number), kWidestMarkerPen));
        Redraw(width_);
        return true;
    }

    bool AskStyle() {
        const IniKey key = settings_file::MarkerStyle(axis_.kind);
        const std::string fallback = settings().readText(key);
        const std::optional<std::string> answer =
            Ask("Line Style? [0-Solid, 1-Dot, 2-Dash] <" + fallback + ">: ", fallback);
        if (!answer) return false;
        const double number = ReadLeadingNumber(*answer);
        settings().writeText(key, StandardText(number));
        Redraw(width_, StyleOf(number));
        return true;
    }

    ToolSession& s_;
    MarkerAxis axis_;
    const AskColorFn& askColor_;
    double at_ = 0;
    int width_ = 1;
    bool previewed_ = false;  // the first position, announced, has been shown
};

}  // namespace

void DrawMarkerLine(Canvas& plot, MarkerKind kind, double at, int width, MarkerStyle style) {
    const MarkerAxis axis{kind};
    const int length = axis.Length(plot);
    plot.drawWidth = width;
    switch (style) {
        case MarkerStyle::Dotted:
            for (long long along = 0; along < length; along += 3LL * width) axis.Point(plot, along, at);
            break;
        case MarkerStyle::Dashed:
            for (long long along = 0; along < length; along += 9LL * width) {
                DrawBand(plot, axis, along, along + 6.0 * width, at, width);
            }
            break;
        case MarkerStyle::Solid:
            axis.Segment(plot, 0, length, at);
            break;
    }
}

void RunMarker(ToolSession& session, MarkerKind kind, const AskColorFn& askColor) {
    MarkerRun(session, kind, askColor).Run();
}

}  // namespace qv
