/*
 * Shared steps for the tools that sum between two bounds. PickBounds picks a over picStorage, then
 * saves the stage so that b's previews restore from picStorage2 and keep a's marks. StartWorking
 * shows "Working..." and returns a watch whose step check is the session's KeepComputing. The
 * Limited* helpers turn world coordinates into pixels held within kReach of the surface.
 * AskKeepShading and ShowResult close a run, with the answer stored in the settings file.
 */
#include "tools/sum_session.h"

#include <algorithm>
#include <array>

#include "expr/number_text.h"

namespace qv {

namespace {

constexpr double kReach = 1000;  // pixels beyond an edge that a mark may be placed at

bool IsYes(std::string_view answer) {
    constexpr std::array<std::string_view, 4> kYes = {"y", "Y", "Yes", "yes"};
    return std::find(kYes.begin(), kYes.end(), answer) != kYes.end();
}

// The NaN of a failed mapping goes to the far edge too, rather than into a whole number.
double Limited(double v, double size) { return v >= -kReach ? std::min(v, size + kReach) : -kReach; }

}  // namespace

std::optional<Bounds> PickBounds(ToolSession& session, PickSpan span, const BoundPreview& preview,
                                 std::string_view typedLabel) {
    constexpr std::string_view kA = "a = ";
    constexpr std::string_view kB = "b = ";
    // The typed label applies only while characters are typed; after a Backspace the prompt falls
    // back to "a = ".
    const auto a = session.PickPoint(span, RestoreFrom::Storage, PickLabels{typedLabel.empty() ? kA : typedLabel, kA},
                                     [&](double q) { preview(kA, q); });
    if (!a) return std::nullopt;
    // This must happen between the two picks. Without it, b's previews would restore from a
    // snapshot that lacks a's marks.
    SavePlotStage(session.surfaces());
    const auto b = session.PickPoint(span, RestoreFrom::Stage, PickLabels{typedLabel.empty() ? kB : typedLabel, kB},
                                     [&](double q) { preview(kB, q); });
    if (!b) return std::nullopt;
    return Bounds{*a, *b};
}

SumWatch StartWorking(ToolSession& session, std::function<void(const SlotPoint& p, double term)> draw) {
    session.prompt().SetText("Working...");
    // The watch captures the session by reference, so it must not outlive the session.
    return {[&session] { return session.KeepComputing(); }, std::move(draw)};
}

double LimitedColumn(const ViewWindow& w, const Canvas& surface, double x) {
    return Limited(WorldToPixelX(w, surface.Width(), x), surface.Width());
}

double LimitedRow(const ViewWindow& w, const Canvas& surface, double y) {
    return Limited(WorldToPixelY(w, surface.Height(), y), surface.Height());
}

MarkPixel LimitedPixel(const ViewWindow& w, const Canvas& surface, double x, double y) {
    // Both values lie within [-1000, size + 1000], so the cast to int cannot overflow.
    return {static_cast<int>(RoundHalfEven(LimitedColumn(w, surface, x))),
            static_cast<int>(RoundHalfEven(LimitedRow(w, surface, y)))};
}

bool AskKeepShading(ToolSession& session, const IniKey& key) {
    const std::string fallback = session.settings().readText(key);
    const std::string answer = session.AskPrompt("Keep Shaded Area? [y/n] <" + fallback + ">: ", fallback);
    const bool keep = IsYes(answer);
    // This restores the snapshot StartTool took, which removes the shading and every mark.
    if (!keep) session.Restore(RestoreFrom::Storage);
    session.settings().writeText(key, answer);
    return keep;
}

void ShowResult(ToolSession& session, const std::string& text) {
    // EndTool leaves the PromptLine text alone, so the result is set after it and stays shown.
    session.EndTool();
    session.prompt().SetBackground(PromptBackground::ButtonFace);
    session.prompt().SetText(text);
}

}  // namespace qv
