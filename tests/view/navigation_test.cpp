/*
 * Tests drive Navigation with presses, moves, releases, wheel turns and keys against a fake host
 * that records the window texts, the pointer shape, and counts of stops, axis redraws, replots,
 * stored windows and invalid-window reports. Zoom and pan steps change the window and redraw the
 * axes at once, but replotting and storing wait for a release or for Rest. Every drag step is
 * measured from the press, not from the last move. While a tool prompt is active, the handlers
 * only fill the prompt's input. ConfinedPoint and ConfineCursor keep the pointer over the graph.
 */
#include "view/navigation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "expr/number_text.h"
#include "support/gui/fake_navigation_host.h"
#include "support/case_name.h"

namespace qv {
namespace {

using Texts = std::array<std::string, 4>;

using FakeHost = test::FakeNavigationHost;

// Each test starts from a fresh 400 x 400 stack and a host whose four texts read -10, 10, -10, 10,
// so 20 pixels are one unit on either axis.
class NavigationTest : public ::testing::Test {
protected:
    ViewWindow Shown() const { return host.Window(); }
    // Press then Move without a release, so a test can check the mid-drag state before deciding
    // whether to release.
    void Drag(int button, double x0, double y0, double x1, double y1) {
        nav.Press(button, x0, y0);
        nav.Move(button, x1, y1);
    }

    FakeHost host;
    SurfaceStack surfaces{400, 400};
    PromptState prompt;
    // Declared after host, surfaces and prompt so that all three exist when nav is built from
    // them.
    Navigation nav{host, surfaces, prompt};
};

// The half-range after zooming in by a tenth of a decade from ±10; the key and wheel cases reuse
// it.
constexpr double kTenthDecade = 7.94328234724281;  // 10 * 10^-0.1

// A 120-pixel travel upwards scales the vertical range by 10^-0.1 while x stays at -10 to 10; the
// one stop and one axis redraw happen during the move, the replot and store only at release.
TEST_F(NavigationTest, RightDragUpZoomsInVertically) {
    Drag(kRightButton, 200, 200, 200, 80);
    EXPECT_EQ(host.texts[0], "-10");
    EXPECT_EQ(host.texts[1], "10");
    EXPECT_NEAR(Shown().ymin, -kTenthDecade, 1e-12);
    EXPECT_NEAR(Shown().ymax, kTenthDecade, 1e-12);
    EXPECT_EQ(host.pointer, PointerShape::ZoomNS);
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.axes, 1);

    nav.Release(kRightButton, 200, 80);
    EXPECT_EQ(host.replots, 1);
    EXPECT_EQ(host.pointer, PointerShape::Default);
    ASSERT_EQ(host.stored.size(), 1u);
    EXPECT_EQ(host.stored[0], host.texts);
}

// dx and dy are the travel from a press at (200, 200); fx and fy are the expected scale of the x
// and y ranges, which stay centred on zero.
struct ZoomCase {
    const char* name;
    double dx, dy;
    double fx, fy;  // factors of the two ranges
    PointerShape pointer;
};

// Parameterised over ZoomCase so each direction reuses the fixture and the same checks.
class ZoomDirectionTest : public NavigationTest, public ::testing::WithParamInterface<ZoomCase> {};

// Travel of 20 pixels or less on either axis leaves that axis alone and keeps the default pointer;
// past it, rightwards or upwards shrinks a range and the pointer names which axes moved, e.g. dy
// 520 gives the y range a factor of 10^0.5.
TEST_P(ZoomDirectionTest, ScalesEachAxisBeyondTheDeadZone) {
    const ZoomCase& c = GetParam();
    Drag(kRightButton, 200, 200, 200 + c.dx, 200 + c.dy);
    EXPECT_NEAR(Shown().xmax, 10 * c.fx, 1e-9);
    EXPECT_NEAR(Shown().xmin, -10 * c.fx, 1e-9);
    EXPECT_NEAR(Shown().ymax, 10 * c.fy, 1e-9);
    EXPECT_EQ(host.pointer, c.pointer);
    if (c.fx == 1 && c.fy == 1) {
        EXPECT_EQ(host.texts, (Texts{"-10", "10", "-10", "10"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ZoomDirectionTest,
    ::testing::Values(
        ZoomCase{"DeadZoneRight", 15, 0, 1, 1, PointerShape::Default},
        ZoomCase{"DeadZoneLeftUp", -15, -15, 1, 1, PointerShape::Default},
        ZoomCase{"DeadZoneDown", 0, 15, 1, 1, PointerShape::Default},
        ZoomCase{"DeadZoneEdge", 20, -20, 1, 1, PointerShape::Default},
        ZoomCase{"RightZoomsIn", 120, 0, std::pow(10, -0.1), 1, PointerShape::ZoomWE},
        ZoomCase{"LeftZoomsOut", -120, 0, std::pow(10, 0.1), 1, PointerShape::ZoomWE},
        ZoomCase{"DownZoomsOut", 0, 520, 1, std::pow(10, 0.5), PointerShape::ZoomNS},
        ZoomCase{"RightDown", 120, 120, std::pow(10, -0.1), std::pow(10, 0.1), PointerShape::ZoomNwSe},
        ZoomCase{"LeftUp", -120, -120, std::pow(10, 0.1), std::pow(10, -0.1), PointerShape::ZoomNwSe},
        ZoomCase{"RightUp", 120, -120, std::pow(10, -0.1), std::pow(10, -0.1), PointerShape::ZoomNeSw},
        ZoomCase{"LeftDown", -120, 120, std::pow(10, 0.1), std::pow(10, 0.1), PointerShape::ZoomNeSw}),
    qv::testing::CaseName());

TEST_F(NavigationTest, LockedZoomScalesBothAxesByTheVerticalTravelAboutTheCentre) {
    host.locked = true;
    host.texts = {"0", "20", "-10", "10"};
    Drag(kRightButton, 200, 200, 350, 100);  // the horizontal travel plays no part
    const double f = std::pow(10, -0.1);
    EXPECT_NEAR(Shown().xmin, 10 - 10 * f, 1e-12);
    EXPECT_NEAR(Shown().xmax, 10 + 10 * f, 1e-12);
    EXPECT_NEAR(Shown().ymax, 10 * f, 1e-12);
    EXPECT_EQ(host.pointer, PointerShape::ZoomNS);
}

// The last move lies within 20 pixels of the press, so the window returns to what it was at the
// press even after two zooming moves.
TEST_F(NavigationTest, EveryStepCountsFromThePress) {
    nav.Press(kRightButton, 200, 200);
    nav.Move(kRightButton, 200, 80);
    nav.Move(kRightButton, 250, 60);
    nav.Move(kRightButton, 210, 195);  // back inside the dead zone: the window at the press
    EXPECT_EQ(host.texts, (Texts{"-10", "10", "-10", "10"}));
}

// A 40, 20 pixel drag is 2 units left and 1 unit up in the world; the plotted dot at (100, 100)
// slides to (140, 120) from the snapshot.
TEST_F(NavigationTest, MiddleDragPansAndSlidesTheOldCurves) {
    surfaces.picPlot.PSet(100, 100);
    Drag(kMiddleButton, 200, 200, 240, 220);
    EXPECT_EQ(host.texts, (Texts{"-12", "8", "-9", "11"}));
    EXPECT_EQ(host.pointer, PointerShape::Pan);
    EXPECT_EQ(surfaces.picPlot.Point(140, 120), 0x000000u);
    EXPECT_EQ(surfaces.picPlot.Point(100, 100), 0xFFFFFFu);
    EXPECT_EQ(host.axes, 1);
    EXPECT_EQ(host.stops, 1);

    nav.Move(kMiddleButton, 180, 190);  // from the press again, not from the last step
    EXPECT_EQ(host.texts, (Texts{"-9", "11", "-10.5", "9.5"}));
    EXPECT_EQ(surfaces.picPlot.Point(80, 90), 0x000000u);
    EXPECT_EQ(surfaces.picPlot.Point(140, 120), 0xFFFFFFu);

    nav.Release(kMiddleButton, 180, 190);
    EXPECT_EQ(host.replots, 1);
    EXPECT_EQ(host.stored.back(), host.texts);
}

TEST_F(NavigationTest, LeftThenRightPansAndTheRightReleaseReplots) {
    nav.Press(kLeftButton, 200, 200);
    EXPECT_EQ(host.stops, 0);
    nav.Press(kRightButton, 200, 200);
    EXPECT_EQ(host.pointer, PointerShape::Pan);
    // The buttons are passed as a sum, so a move with both held reaches the pan that the second
    // press started.
    nav.Move(kLeftButton + kRightButton, 240, 220);
    EXPECT_EQ(host.texts, (Texts{"-12", "8", "-9", "11"}));
    // Releasing the first of the two buttons stores the window but does not replot; only the last
    // release replots, which then stores a second time.
    nav.Release(kLeftButton, 240, 220);
    EXPECT_EQ(host.replots, 0);
    EXPECT_EQ(host.stored.size(), 1u);
    nav.Release(kRightButton, 240, 220);
    EXPECT_EQ(host.replots, 1);
    EXPECT_EQ(host.stored.size(), 2u);
}

// A left button alone neither zooms nor pans, yet its release still stores the window.
TEST_F(NavigationTest, PlainLeftDragDoesNothingButStoresAtRelease) {
    Drag(kLeftButton, 200, 200, 300, 300);
    nav.Release(kLeftButton, 300, 300);
    EXPECT_EQ(host.texts, (Texts{"-10", "10", "-10", "10"}));
    EXPECT_EQ(host.axes + host.stops + host.replots, 0);
    EXPECT_EQ(host.stored.size(), 1u);
}

// A window with xmin equal to xmax cannot be mapped: the press reports it, starts no drag and
// leaves the plot's dot in place.
TEST_F(NavigationTest, PanPressOnAnInvalidWindowIsRefused) {
    host.texts = {"5", "5", "-10", "10"};
    surfaces.picPlot.PSet(100, 100);
    Drag(kMiddleButton, 200, 200, 240, 220);
    EXPECT_EQ(host.invalid, 1);
    EXPECT_FALSE(nav.dragStart());
    EXPECT_EQ(host.texts, (Texts{"5", "5", "-10", "10"}));
    EXPECT_EQ(surfaces.picPlot.Point(100, 100), 0x000000u);
    // The release does not replot a window that cannot be mapped; it reports it as Plot does.
    nav.Release(kMiddleButton, 240, 220);
    EXPECT_EQ(host.invalid, 2);
    EXPECT_EQ(host.replots, 0);
    EXPECT_EQ(host.stored.size(), 1u);
}

// The zoom of an empty x range is left to the release, which reports the window as invalid rather
// than replotting.
TEST_F(NavigationTest, ZoomOfAnEmptyRangeReportsInsteadOfReplotting) {
    host.texts = {"3", "3", "-10", "10"};
    Drag(kRightButton, 200, 200, 200, 100);
    nav.Release(kRightButton, 200, 100);
    EXPECT_EQ(host.invalid, 1);
    EXPECT_EQ(host.replots, 0);
}

// With a tool prompt active, mouse and key input go into prompt.input and focus the host, and the
// window, plot and counters stay untouched.
TEST_F(NavigationTest, DuringAToolTheHandlersOnlyFeedTheMailbox) {
    prompt.active = true;
    surfaces.picPlot.PSet(10, 10);
    nav.Press(kRightButton, 100, 100);
    nav.Move(kRightButton, 123.4, 56.6);
    // Pointer coordinates are rounded to the nearest integer: 56.6 becomes 57.
    EXPECT_EQ(prompt.input.PointerX, 123);
    EXPECT_EQ(prompt.input.PointerY, 57);
    EXPECT_TRUE(host.focused);
    EXPECT_EQ(host.texts, (Texts{"-10", "10", "-10", "10"}));
    EXPECT_EQ(surfaces.picPlot.Point(10, 10), 0x000000u);
    nav.Release(kRightButton, 123, 57);
    EXPECT_EQ(prompt.input.Button, kRightButton);
    nav.KeyTyped('7');
    EXPECT_EQ(prompt.input.KeyCode, '7');
    EXPECT_EQ(host.stops + host.replots + host.axes, 0);
    EXPECT_EQ(host.stored.size(), 1u);
}

// Without a tool, a typed key leaves KeyCode at its initial zero.
TEST_F(NavigationTest, KeysAreIgnoredWithoutATool) {
    nav.KeyTyped(13);
    EXPECT_EQ(prompt.input.KeyCode, 0);
}

// An inactive host drops moves both for drags and for a tool prompt, which never sees the pointer.
TEST_F(NavigationTest, MovesAreIgnoredWhileAnotherWindowIsActive) {
    host.active = false;
    nav.Press(kRightButton, 200, 200);
    nav.Move(kRightButton, 200, 80);
    EXPECT_EQ(host.texts, (Texts{"-10", "10", "-10", "10"}));
    prompt.active = true;
    nav.Move(0, 50, 60);
    EXPECT_EQ(prompt.input.PointerX, 0);
}

// The hook runs inside the first replot; the press made there counts a second stop and leaves a
// new drag starting at x 100.
TEST_F(NavigationTest, APressDuringTheReplotBeginsTheNextDrag) {
    host.duringReplot = [this] {
        if (host.replots == 1) nav.Press(kRightButton, 100, 100);
    };
    Drag(kRightButton, 200, 200, 200, 80);
    nav.Release(kRightButton, 200, 80);
    EXPECT_EQ(host.stops, 2);
    ASSERT_TRUE(nav.dragStart());
    EXPECT_EQ(nav.dragStart()->x, 100);
}

// Wheel and keys: 400 x 400 graph showing -10 ... 10 both ways.

TEST_F(NavigationTest, AWheelNotchZoomsAboutThePointUnderThePointerLikeAHundredPixelDrag) {
    // Pixel (100, 300) is the world point (-5, -5); it stays where it is.
    ASSERT_TRUE(nav.Wheel(kWheelNotch, 100, 300));
    // Pixel (100, 300) maps to (-5, -5); scaling each side of that point by f keeps it under the
    // pointer, and both ranges become 20·f.
    const double f = std::pow(10.0, -0.1);
    EXPECT_NEAR(Shown().xmin, -5 - 5 * f, 1e-12);
    EXPECT_NEAR(Shown().xmax, -5 + 15 * f, 1e-12);
    EXPECT_NEAR(Shown().ymin, -5 - 5 * f, 1e-12);
    EXPECT_NEAR(Shown().ymax, -5 + 15 * f, 1e-12);
    EXPECT_NEAR((Shown().xmax - Shown().xmin) / (Shown().ymax - Shown().ymin), 1, 1e-12);  // still square
    EXPECT_EQ(host.axes, 1);
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.replots, 0);
    EXPECT_TRUE(host.stored.empty());
}

// eighths is the wheel turn in eighths of a degree; range is the width each axis should have after
// a turn at the centre.
struct WheelCase {
    const char* name;
    double eighths;
    double range;  // of each axis afterwards, about the centre
};

class WheelTurnTest : public NavigationTest, public ::testing::WithParamInterface<WheelCase> {};

// The zoom is about the centre, so xmin + xmax stays zero; the cases show 120 eighths give
// 10^-0.1, 30 give 10^-0.025 and 240 give 10^-0.2.
TEST_P(WheelTurnTest, ScalesTheWindowByTheTurn) {
    ASSERT_TRUE(nav.Wheel(GetParam().eighths, 200, 200));
    EXPECT_NEAR(Shown().xmax - Shown().xmin, GetParam().range, 1e-9);
    EXPECT_NEAR(Shown().ymax - Shown().ymin, GetParam().range, 1e-9);
    EXPECT_NEAR(Shown().xmin + Shown().xmax, 0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, WheelTurnTest,
    ::testing::Values(WheelCase{"NotchAwayZoomsIn", 120, 20 * kTenthDecade / 10},
                      WheelCase{"NotchTowardsZoomsOut", -120, 20 / (kTenthDecade / 10)},
                      WheelCase{"TouchpadFraction", 30, 20 * std::pow(10.0, -0.025)},
                      WheelCase{"TwoNotchesAtOnce", 240, 20 * std::pow(10.0, -0.2)}),
    qv::testing::CaseName());

// Five notches stop once and scale by 10^-0.5 overall, but replot and store only at Rest; a second
// Rest finds nothing pending.
TEST_F(NavigationTest, AFastTurnIsOneReplotAndOneStoreOnceTheWheelRests) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(nav.Wheel(kWheelNotch, 200, 200));
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.replots, 0);
    EXPECT_TRUE(nav.restPending());
    nav.Rest();
    EXPECT_EQ(host.replots, 1);
    ASSERT_EQ(host.stored.size(), 1u);
    EXPECT_EQ(host.stored[0], host.texts);
    EXPECT_NEAR(Shown().xmax, 10 * std::pow(10.0, -0.5), 1e-9);
    nav.Rest();  // nothing waits any more
    EXPECT_EQ(host.replots, 1);
    EXPECT_EQ(host.stored.size(), 1u);
}

// window empty means a zoom, checked by its numbers instead of by texts.
struct KeyCase {
    const char* name;
    NavigationKey key;
    Texts window;
    int curveX, curveY;  // where a curve point at (200, 200) shows afterwards; -1: wiped
};

class NavigationKeyTest : public NavigationTest, public ::testing::WithParamInterface<KeyCase> {};

// Zoom keys wipe the plotted dot; pan keys move the window by a tenth of the 20-unit range (2
// units, 40 pixels) and slide the dot the other way.
TEST_P(NavigationKeyTest, ZoomsAboutTheCentreOrPansByATenth) {
    surfaces.picPlot.PSet(200, 200);
    ASSERT_TRUE(nav.Key(GetParam().key));
    if (GetParam().window[0].empty()) {
        // Zooming in gives 10·10^-0.1 and zooming out 10·10^0.1, written as 100 divided by
        // kTenthDecade.
        const double f = GetParam().key == NavigationKey::ZoomIn ? kTenthDecade : 100 / kTenthDecade;
        EXPECT_NEAR(Shown().xmax, f, 1e-9);
        EXPECT_NEAR(Shown().ymin, -f, 1e-9);
    } else {
        EXPECT_EQ(host.texts, GetParam().window);
    }
    if (GetParam().curveX < 0) {
        EXPECT_EQ(surfaces.picPlot.Point(200, 200), 0xFFFFFFu);
    } else {
        EXPECT_EQ(surfaces.picPlot.Point(GetParam().curveX, GetParam().curveY), 0x000000u);
    }
    EXPECT_EQ(host.replots, 0);
    nav.Rest();
    EXPECT_EQ(host.replots, 1);
    EXPECT_EQ(host.stored.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NavigationKeyTest,
    ::testing::Values(KeyCase{"CtrlPlus", NavigationKey::ZoomIn, {}, -1, -1},
                      KeyCase{"CtrlMinus", NavigationKey::ZoomOut, {}, -1, -1},
                      KeyCase{"Right", NavigationKey::PanRight, {"-8", "12", "-10", "10"}, 160, 200},
                      KeyCase{"Left", NavigationKey::PanLeft, {"-12", "8", "-10", "10"}, 240, 200},
                      KeyCase{"Up", NavigationKey::PanUp, {"-10", "10", "-8", "12"}, 200, 240},
                      KeyCase{"Down", NavigationKey::PanDown, {"-10", "10", "-12", "8"}, 200, 160}),
    qv::testing::CaseName());

// Two right pans slide the dot 80 pixels; after the zoom wipes it, the next pan shows nothing at
// its slid place, and all four keys share one stop.
TEST_F(NavigationTest, PansAfterAZoomNoLongerSlideTheWipedCurves) {
    surfaces.picPlot.PSet(200, 200);
    nav.Key(NavigationKey::PanRight);
    nav.Key(NavigationKey::PanRight);
    EXPECT_EQ(host.texts, (Texts{"-6", "14", "-10", "10"}));
    EXPECT_EQ(surfaces.picPlot.Point(120, 200), 0x000000u);  // two tenths along
    nav.Key(NavigationKey::ZoomIn);
    nav.Key(NavigationKey::PanLeft);
    EXPECT_EQ(surfaces.picPlot.Point(160, 200), 0xFFFFFFu);
    EXPECT_EQ(host.stops, 1);
}

// Wheel and keys return false and change nothing during a tool, while a button is held, or on an
// unmappable window, which is also reported and leaves no Rest pending.
TEST_F(NavigationTest, WheelAndKeysDoNothingDuringAToolOrADragOrOnAnInvalidWindow) {
    prompt.active = true;
    EXPECT_FALSE(nav.Wheel(kWheelNotch, 200, 200));
    EXPECT_FALSE(nav.Key(NavigationKey::PanLeft));
    EXPECT_EQ(host.texts, (Texts{"-10", "10", "-10", "10"}));
    prompt.active = false;

    nav.Press(kRightButton, 200, 200);
    EXPECT_FALSE(nav.Wheel(kWheelNotch, 200, 200));
    nav.Release(kRightButton, 200, 200);

    host.texts = {"5", "5", "-10", "10"};
    EXPECT_FALSE(nav.Wheel(kWheelNotch, 200, 200));
    EXPECT_EQ(host.invalid, 1);
    EXPECT_EQ(host.texts, (Texts{"5", "5", "-10", "10"}));
    EXPECT_FALSE(nav.restPending());
    EXPECT_EQ(host.axes, 0);
}

// The release replots the wheel's pending change together with the drag, so the later Rest has
// nothing left to replot.
TEST_F(NavigationTest, ADragTakesOverFromStepsThatHaveNotRested) {
    nav.Wheel(kWheelNotch, 200, 200);
    Drag(kRightButton, 200, 200, 200, 100);
    nav.Release(kRightButton, 200, 100);
    EXPECT_EQ(host.replots, 1);
    nav.Rest();
    EXPECT_EQ(host.replots, 1);
}

// graph is x, y, width, height: the pointer is clamped to 100..499 across and 200..499 down, the
// last pixel inside.
TEST(ConfinedPoint, KeepsThePointerOverTheGraph) {
    const ScreenRect graph{100, 200, 400, 300};
    struct Case {
        ScreenPoint in, out;
    };
    const Case cases[] = {
        {{250, 350}, {250, 350}}, {{99, 350}, {100, 350}},  {{500, 350}, {499, 350}}, {{499, 499}, {499, 499}},
        {{250, 199}, {250, 200}}, {{250, 500}, {250, 499}}, {{0, 0}, {100, 200}},     {{900, 900}, {499, 499}},
    };
    for (const Case& c : cases) EXPECT_EQ(ConfinedPoint(c.in, graph), c.out) << c.in.x << "," << c.in.y;
}

// A cursor whose graph spans 10..109 across and 20..119 down, counting each SetCursorPos.
class FakeCursor : public CursorAccess {
public:
    bool IsActiveWindow() const override { return active; }
    ScreenPoint CursorPos() const override { return pos; }
    void SetCursorPos(ScreenPoint p) override {
        pos = p;
        ++sets;
    }
    ScreenRect GraphOnScreen() const override { return {10, 20, 100, 100}; }
    bool active = true;
    ScreenPoint pos{500, 5};
    int sets = 0;
};

// From (500, 5) the active window's pointer is clamped to (109, 20); while inactive, the pointer
// is not set at all.
TEST(ConfineCursor, MovesThePointerOnlyWhileTheWindowIsActive) {
    FakeCursor cursor;
    cursor.active = false;
    ConfineCursor(cursor);
    EXPECT_EQ(cursor.sets, 0);
    cursor.active = true;
    ConfineCursor(cursor);
    EXPECT_EQ(cursor.pos, (ScreenPoint{109, 20}));
}

}  // namespace
}  // namespace qv
