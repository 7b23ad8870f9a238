#include "view/axes.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "expr/number_text.h"
#include "view/axis_number.h"

namespace qv {

namespace {

constexpr std::uint32_t kMinorGridColour = 0x00E0E0E0;
constexpr std::uint32_t kMajorGridColour = 0x00C0C0C0;
constexpr std::uint32_t kAxisColour = 0x00000000;

// Density thresholds in pixels per unit.
constexpr double kGridDensity = 5;
constexpr double kTickDensity = 3;
constexpr double kLabelDensity = 15;

constexpr int kXLabelRise = 16;   // label top above the x axis
constexpr int kYLabelIndent = 8;  // label left of the y axis

// Calls visit(v) for the multiples v of u from the greatest one not above lo while v <= hi.
// Stops early should adding u no longer move v, which a unit far below the spacing of doubles
// at v would otherwise turn into an endless walk.
template <typename Visit>
void WalkMultiples(double lo, double hi, double u, Visit visit) {
    for (double v = lo - FloorMod(lo, u); v <= hi;) {
        visit(v);
        const double next = v + u;
        if (!(next > v)) return;
        v = next;
    }
}

enum class Axis { X, Y };

// Where a label's ink lies: its top-left corner and its size, in pixels of the surface.
struct LabelBox {
    double left = 0, top = 0;
    int width = 0, height = 0;
};

bool StrictlyInside(double v, double lo, double hi) { return lo < v && v < hi; }
bool Inside(double v, double lo, double hi) { return lo <= v && v <= hi; }

// A label is due unless the value shows as zero in its pattern.
bool ShowsAsZero(const std::string& text) { return text == "0" || text == "0.0"; }

// The label pattern: whole units get whole labels.
const char* LabelPattern(double unit) { return unit == std::floor(unit) ? "0" : "0.0###"; }

class AxesPainter {
public:
    AxesPainter(Surface& axes, const ViewWindow& w, const GridSettings& g, Evaluator& evaluator)
        : axes_(axes), w_(w), g_(g), evaluator_(evaluator),
          width_(axes_.Width()), height_(axes_.Height()),
          kx_(width_ / (w.xmax - w.xmin)), ky_(height_ / (w.ymax - w.ymin)),
          xUsable_(Usable(kx_, w.xmin, w.xmax)), yUsable_(Usable(ky_, w.ymin, w.ymax)) {}

    void RectangularGrid() {
        axes_.foreColor = kMinorGridColour;
        VerticalGridLines(g_.xGridMinor, g_.xMinor);
        HorizontalGridLines(g_.yGridMinor, g_.yMinor);
        axes_.foreColor = kMajorGridColour;
        VerticalGridLines(g_.xGridMajor, g_.xMajor);
        HorizontalGridLines(g_.yGridMajor, g_.yMajor);
    }

    void AxesTicksAndLabels() {
        axes_.foreColor = kAxisColour;
        const bool xAxisShown = yUsable_ && Inside(0, w_.ymin, w_.ymax);
        const bool yAxisShown = xUsable_ && Inside(0, w_.xmin, w_.xmax);
        if (xUsable_ && xAxisShown && g_.xAxisMinor == 1 && kx_ * g_.xMinor > kTickDensity) {
            WalkMultiples(w_.xmin, w_.xmax, g_.xMinor, [&](double v) {
                if (StrictlyInside(v, w_.xmin, w_.xmax)) axes_.Line(Column(v), Row(0) - 1, Column(v), Row(0) + 2);
            });
        }
        if (yUsable_ && yAxisShown && g_.yAxisMinor == 1 && ky_ * g_.yMinor > kTickDensity) {
            WalkMultiples(w_.ymin, w_.ymax, g_.yMinor, [&](double v) {
                if (StrictlyInside(v, w_.ymin, w_.ymax)) axes_.Line(Column(0) - 1, Row(v), Column(0) + 2, Row(v));
            });
        }
        if (xAxisShown) {
            if (xUsable_) XMajorTicks();
            axes_.Line(0, Row(0), width_, Row(0));
        }
        if (yAxisShown) {
            if (yUsable_) YMajorTicks();
            axes_.Line(Column(0), 0, Column(0), height_);
        }
    }

private:
    // A range that maps onto pixels: not empty, not infinite.
    static bool Usable(double pixelsPerUnit, double lo, double hi) {
        return std::isfinite(pixelsPerUnit) && pixelsPerUnit != 0 && std::isfinite(lo) && std::isfinite(hi);
    }

    double Column(double v) const { return RoundHalfEven(WorldToPixelX(w_, width_, v)); }
    double Row(double v) const { return RoundHalfEven(WorldToPixelY(w_, height_, v)); }

    void VerticalGridLines(std::uint8_t shown, double unit) {
        if (!xUsable_ || shown != 1 || !(kx_ * unit > kGridDensity)) return;
        WalkMultiples(w_.xmin, w_.xmax, unit, [&](double v) {
            if (StrictlyInside(v, w_.xmin, w_.xmax)) axes_.Line(Column(v), 0, Column(v), height_);
        });
    }

    void HorizontalGridLines(std::uint8_t shown, double unit) {
        if (!yUsable_ || shown != 1 || !(ky_ * unit > kGridDensity)) return;
        WalkMultiples(w_.ymin, w_.ymax, unit, [&](double v) {
            if (StrictlyInside(v, w_.ymin, w_.ymax)) axes_.Line(0, Row(v), width_, Row(v));
        });
    }

    void XMajorTicks() {
        if (g_.xAxisMajor != 1 || !(kx_ * g_.xMajor > kTickDensity)) return;
        const bool labelled = g_.xAxisNumber == 1 && kx_ * g_.xMajor > kLabelDensity;
        const auto piUnit = labelled ? PiUnit(g_.xLabelAbbrev, g_.StrXMajor) : std::nullopt;
        const char* pattern = LabelPattern(g_.xMajor);
        const double axisRow = Row(0);
        WalkMultiples(w_.xmin, w_.xmax, g_.xMajor, [&](double v) {
            if (!Inside(v, w_.xmin, w_.xmax)) return;
            const double px = Column(v);
            axes_.Line(px, axisRow - 3, px, axisRow + 4);
            if (!labelled) return;
            const double top = axisRow - kXLabelRise;
            if (piUnit) {
                if (const auto label = LayOutPiTickLabel(axes_, TickIndex(v, g_.xMajor), *piUnit)) {
                    DrawPiLabel(*label, {px - label->centreOffset, top, label->width, label->height}, Axis::X);
                    return;
                }
            }
            const std::string shown = FormatPattern(v, pattern);
            if (ShowsAsZero(shown)) return;
            const std::string text = g_.xLabelAbbrev == "N" ? shown : FormatAxisNumber(v, g_.xLabelAbbrev);
            const int width = axes_.TextWidth(text);
            const int halfWidth = width / 2;  // whole pixels, as the label has always been centred
            PrintLabel(text, {px - halfWidth, top, width, axes_.TextHeight(text)}, Axis::X);
        });
    }

    void YMajorTicks() {
        if (g_.yAxisMajor != 1 || !(ky_ * g_.yMajor > kTickDensity)) return;
        const bool labelled = g_.yAxisNumber == 1 && ky_ * g_.yMajor > kLabelDensity;
        const auto piUnit = labelled ? PiUnit(g_.yLabelAbbrev, g_.StrYMajor) : std::nullopt;
        const char* pattern = LabelPattern(g_.yMajor);
        const double left = Column(0) + kYLabelIndent;
        WalkMultiples(w_.ymin, w_.ymax, g_.yMajor, [&](double v) {
            if (!Inside(v, w_.ymin, w_.ymax)) return;
            const double py = Row(v);
            axes_.Line(Column(0) - 3, py, Column(0) + 4, py);
            if (!labelled) return;
            if (piUnit) {
                if (const auto label = LayOutPiTickLabel(axes_, TickIndex(v, g_.yMajor), *piUnit)) {
                    const int halfHeight = axes_.TextHeight("0") / 2;
                    const double top = py - halfHeight;
                    DrawPiLabel(*label, {left, top, label->width, label->height}, Axis::Y);
                    return;
                }
            }
            const std::string shown = FormatPattern(v, pattern);
            if (ShowsAsZero(shown)) return;
            const std::string text = g_.yLabelAbbrev == "N" ? shown : FormatAxisNumber(v, g_.yLabelAbbrev);
            const int height = axes_.TextHeight(text);
            const int halfHeight = height / 2;
            PrintLabel(text, {left, py - halfHeight, axes_.TextWidth(text), height}, Axis::Y);
        });
    }

    // Pi labels are never used with the "N" code; the unit text is read once per axis.
    std::optional<PiFraction> PiUnit(const std::string& code, const std::string& unitText) const {
        if (code == "N") return std::nullopt;
        return PiUnitFraction(unitText, evaluator_);
    }

    static double TickIndex(double v, double unit) { return RoundHalfEven(v / unit); }

    // A label whose box sticks out past an end of its axis moves inward by what sticks out: the
    // labels of ticks at or near the window's edges, cut in half, would read as other numbers
    // ("-5" as "5"). One that cannot lie whole on the surface is left out: one longer than the
    // axis, or one sticking out across its axis (an x axis near the top or bottom edge, a y axis
    // near the right edge), which cannot move without running into the axis.
    std::optional<LabelBox> Fitted(LabelBox box, Axis along) const {
        const auto fit = [](double& start, int size, double room) {
            if (size > room) return false;
            if (start < 0) start = 0;
            if (start + size > room) start = room - size;
            return true;
        };
        const auto inside = [](double start, int size, double room) { return start >= 0 && start + size <= room; };
        if (along == Axis::X) {
            if (!fit(box.left, box.width, width_) || !inside(box.top, box.height, height_)) return std::nullopt;
        } else {
            if (!fit(box.top, box.height, height_) || !inside(box.left, box.width, width_)) return std::nullopt;
        }
        return box;
    }

    void PrintLabel(const std::string& text, LabelBox box, Axis along) {
        const auto placed = Fitted(box, along);
        if (!placed) return;
        axes_.currentX = placed->left;
        axes_.currentY = placed->top;
        axes_.Print(text);
    }

    void DrawPiLabel(const PiTickLabel& label, LabelBox box, Axis along) {
        if (label.blank) return;
        const auto placed = Fitted(box, along);
        if (!placed) return;
        DrawPiTickLabel(axes_, label, PixelInt(placed->left), PixelInt(placed->top));
    }

    // Ticks lie on the surface, so their positions fit an int.
    static int PixelInt(double v) { return static_cast<int>(v); }

    Surface& axes_;
    const ViewWindow& w_;
    const GridSettings& g_;
    Evaluator& evaluator_;
    const double width_, height_;
    const double kx_, ky_;
    const bool xUsable_, yUsable_;
};

}  // namespace

void DrawAxes(Surface& axes, const ViewWindow& window, const GridSettings& grid, const GridMenu& menu,
              Evaluator& evaluator) {
    axes.foreColor = kMinorGridColour;
    axes.drawWidth = 1;
    axes.drawStyle = DrawStyle::Solid;
    axes.drawMode = DrawMode::CopyPen;
    axes.Cls();
    DrawPolarGrid(axes, window, menu);
    AxesPainter painter(axes, window, grid, evaluator);
    if (menu.rectangular) painter.RectangularGrid();
    painter.AxesTicksAndLabels();
}

namespace {

template <class T>
void AppendBytes(std::string& tag, const T& value) {
    tag.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendText(std::string& tag, const std::string& text) {
    AppendBytes(tag, text.size());
    tag += text;
}

// Everything the axes drawn on `axes` depend on, as exact bytes: the arguments, the pi units
// their texts give now (they are evaluated), and the surface's back colour and font size.
std::string AxesTag(const Canvas& axes, const ViewWindow& w, const GridSettings& g, const GridMenu& menu,
                    Evaluator& evaluator) {
    std::string tag;
    for (double v : {w.xmin, w.xmax, w.ymin, w.ymax, g.xMajor, g.xMinor, g.yMajor, g.yMinor, axes.FontSize()}) {
        AppendBytes(tag, v);
    }
    for (const std::string* text :
         {&g.StrXMajor, &g.StrYMajor, &g.StrXMinor, &g.StrYMinor, &g.xLabelAbbrev, &g.yLabelAbbrev}) {
        AppendText(tag, *text);
    }
    for (std::uint8_t flag : {g.xAxisMajor, g.xAxisMinor, g.xAxisNumber, g.xGridMajor, g.xGridMinor, g.yAxisMajor,
                              g.yAxisMinor, g.yAxisNumber, g.yGridMajor, g.yGridMinor}) {
        AppendBytes(tag, flag);
    }
    for (bool flag : {menu.rectangular, menu.polar, menu.squareUnits}) AppendBytes(tag, flag);
    for (const std::string* unit : {&g.StrXMajor, &g.StrYMajor}) {
        const std::optional<PiFraction> pi = PiUnitFraction(*unit, evaluator);
        AppendBytes(tag, pi.has_value());
        if (pi) AppendBytes(tag, std::pair(pi->d, pi->e));
    }
    AppendBytes(tag, axes.backColor);
    return tag;
}

}  // namespace

// A replot of the same window over the same grid finds the axes as they were drawn, and leaves
// them (and so the whole display) alone.
void DrawAxes(SurfaceStack& surfaces, const ViewWindow& window, const GridSettings& grid, const GridMenu& menu,
              Evaluator& evaluator) {
    Canvas& axes = surfaces.picAxes;
    std::string tag = AxesTag(axes, window, grid, menu, evaluator);
    if (axes.HoldsContent(tag)) return;
    DrawAxes(axes, window, grid, menu, evaluator);
    axes.SetContentTag(std::move(tag));
}

}  // namespace qv
