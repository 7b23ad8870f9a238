/*
 * Tests how LoadSlotSettings fills a SlotSettings from one function slot's stored keys, and how
 * ReadSlotTexts picks a slot's texts for a plot mode. The fixture stores values with
 * IniFile::writeText. Its loaded helper starts from a copy of settings the test prepared, so
 * fields a load leaves alone keep the test's values, and several tests check exactly those. The
 * fixture's Evaluator is handed to the load along with the file and slot.
 */
#include "document/slot_document.h"

#include <gtest/gtest.h>

#include "document/ini_store.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

namespace wf = working_file;

class SlotDocumentTest : public ::testing::Test {
protected:
    void store(const IniKey& key, std::string_view text) { ASSERT_TRUE(file.writeText(key, text)); }
    // before is taken by value, filled in place by the load and returned, so the caller's copy
    // never changes.
    SlotSettings loaded(int slot, SlotSettings before) {
        LoadSlotSettings(file, slot, evaluator, before);
        return before;
    }

    qv::testing::TempFolder folder;
    IniFile file{folder.file("temp.tmp")};
    Evaluator evaluator;
};

TEST_F(SlotDocumentTest, AnEmptyDocumentGivesTheDefaults) {
    SlotSettings before;
    // A step the load leaves alone stays 7, which is checked below.
    before.step = 7;  // a rectangular load does not touch the step
    const SlotSettings s = loaded(2, before);
    EXPECT_EQ(s.mode, PlotMode::Rectangular);
    EXPECT_TRUE(s.connected);
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(s.color, 0x00C000u);
    EXPECT_EQ(s.min, 0);
    EXPECT_EQ(s.max, 0);
    EXPECT_EQ(s.restricted, 0);
    EXPECT_EQ(s.step, 7);
}

TEST_F(SlotDocumentTest, PolarDomainIsEvaluatedAndRestrictedKept) {
    // The padded " 2" still selects polar mode.
    store(wf::SlotMode(1), " 2");
    store(wf::PolarMax(1), "2pi");
    store(wf::PolarStep(1), "pi/50");
    store(wf::SlotConnected(1), "true");
    store(wf::SlotWidth(1), "9.9");
    store(wf::SlotColor(1), "255");
    SlotSettings before;
    before.restricted = 1;
    // restricted is not read from the file, so the 1 set before the load survives.
    const SlotSettings s = loaded(1, before);
    EXPECT_EQ(s.mode, PlotMode::Polar);
    EXPECT_FALSE(s.connected);  // only "True" is the connected style
    EXPECT_EQ(s.width, 10);
    EXPECT_EQ(s.color, 255u);
    EXPECT_EQ(s.min, 0);
    EXPECT_DOUBLE_EQ(s.max, 6.28318530717958);
    EXPECT_NEAR(s.step, 3.14159265358979 / 50, 1e-14);
    EXPECT_EQ(s.restricted, 1);
}

TEST_F(SlotDocumentTest, ParametricDefaultsAndUnknownModes) {
    store(wf::SlotMode(0), "3");
    // Parametric mode with no range stored gets max 10 and step 0.1.
    const SlotSettings parametric = loaded(0, {});
    EXPECT_EQ(parametric.max, 10);
    EXPECT_DOUBLE_EQ(parametric.step, 0.1);

    store(wf::SlotMode(0), "5");
    SlotSettings before;
    before.max = 42;
    // With an unrecognised mode number, max is not reloaded and keeps the 42 from before.
    const SlotSettings unknown = loaded(0, before);
    EXPECT_EQ(unknown.mode, PlotModeFromNumber(5));
    EXPECT_EQ(unknown.max, 42);
}

// A hand-edited width beyond the dialog's range must not reach the pen: 100000 would build a pen
// disc of 10^10 pixels, and width + 3 of the largest integer overflows. The text stays as stored.
TEST_F(SlotDocumentTest, AWidthOutsideTheDialogsRangeReadsAsTheNearestValidWidth) {
    // Out-of-range values clamp to 0 or 10, fractions round, and hex text is read as a number.
    // "&H7FFFFFFF" clamps to 10, while "abc" and "" read 0.
    const std::pair<const char*, int> cases[] = {
        {"100000", 10}, {"2147483647", 10}, {"1E+300", 10}, {"-5", 0},          {"-2147483648", 0}, {"9.9", 10},
        {"10", 10},     {"0.3", 0},         {"7", 7},       {"&H7FFFFFFF", 10}, {"abc", 0},         {"", 0},
    };
    for (const auto& [text, width] : cases) {
        store(wf::SlotWidth(0), text);
        EXPECT_EQ(loaded(0, {}).width, width) << text;
        // Loading must never rewrite the stored text.
        EXPECT_EQ(file.readText(wf::SlotWidth(0)), text);
    }
}

TEST_F(SlotDocumentTest, TextsOfTheMode) {
    // Each mode has its own keys: the parametric mode's function and ParText keys fill fText and
    // yText. Polar mode has nothing stored, so it reads empty.
    store(wf::FunctionText(3, PlotMode::Parametric), "cos(t)");
    store(wf::ParText(3, PlotMode::Parametric), "sin(t)");
    store(wf::FunctionText(3, PlotMode::Rectangular), "x^2");
    const FunctionSlot texts = ReadSlotTexts(file, 3, PlotMode::Parametric);
    EXPECT_EQ(texts.fText, "cos(t)");
    EXPECT_EQ(texts.yText, "sin(t)");
    EXPECT_EQ(texts.settings.mode, PlotMode::Parametric);
    EXPECT_EQ(ReadSlotTexts(file, 3, PlotMode::Rectangular).fText, "x^2");
    EXPECT_EQ(ReadSlotTexts(file, 3, PlotMode::Polar).fText, "");
}

}  // namespace
}  // namespace qv
