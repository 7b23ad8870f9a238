/*
 * Checks the key tables of the working file and the settings file: each key's section, name and
 * fallback text against fixed spellings, the key group chosen by plot mode, that neither list
 * names a key twice ignoring case, the list sizes, the default slot colours, and how the file
 * paths are built.
 */
#include "document/document_schema.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <gtest/gtest.h>

#include "document/ini_file.h"
#include "expr/slot_settings.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

namespace wf = working_file;
namespace sf = settings_file;

// One key with the section, name and fallback it must have.
struct KeyCase {
    IniKey key;
    const char* section;
    const char* name;
    const char* fallback;
};

// ParamStep(2) carries its own fallback until withFallback replaces it with kDialogStepFallback,
// giving "0.02".
TEST(DocumentSchema, KeysAreSpelledAndDefaultedAsTheFilesHaveThem) {
    using wf::Axis;
    using wf::GridFlag;
    const KeyCase cases[] = {
        {wf::kXmin, "window", "Xmin", "-5"},
        {wf::kYmax, "window", "Ymax", "5"},
        {wf::kPolarGrid, "view", "PolarGrid", "0"},
        {wf::kSquareUnits, "view", "SquareUnits", "1"},
        {wf::GridMinorUnit(Axis::Y), "GridSettings", "yMinor", "0.25"},
        {wf::GridShown(Axis::X, GridFlag::AxisMinor), "GridSettings", "xAxisMinor", "1"},
        {wf::GridShown(Axis::Y, GridFlag::GridMajor), "GridSettings", "yGridMajor", "1"},
        {wf::GridMinorUnitText(Axis::X), "GridSettings", "StrXMinor", "1/4"},
        {wf::GridLabelAbbrev(Axis::Y), "GridSettings", "yLabelAbbrev", "A"},
        {wf::SlotColor(0), "function", "color0", "&HFF&"},
        {wf::SlotColor(3), "function", "color3", "&HC000C0"},
        {wf::SlotConnected(1), "function", "connected1", "True"},
        {wf::SlotWidth(3), "function", "width3", "2"},
        {wf::SlotMode(2), "modes", "mode2", "1"},
        {wf::PolarMax(0), "modes", "polarMax0", "6.28318530717958"},
        {wf::PolarStep(1), "modes", "polarStep1", "0.1"},
        {wf::ParamStep(2).withFallback(wf::kDialogStepFallback), "modes", "paramStep2", "0.02"},
        {wf::ParamMax(3), "modes", "paramMax3", "10"},
        {wf::RectRestrict(0), "modes", "rectRestrict0", "0"},
        {wf::FunctionText(2, PlotMode::Rectangular), "FunctInput", "Function21", ""},
        {wf::ParText(0, PlotMode::Parametric), "FunctInput", "Par03", ""},
        {wf::SlotEnabled(3), "FunctEnabled", "F3", "0"},
        {sf::kWindowHeight, "LastWindow", "Height", "9015"},
        {sf::kProperlyExited, "ProgramCrash", "ProperlyExited", "1"},
        {sf::kIntersectSecond, "RectInter", "Fnumber2", "2"},
        {sf::kPolarAreaKeepShade, "PolarArea", "KeepShade", "n"},
        {sf::MarkerColor(sf::MarkerKind::Vertical), "VertMark", "Color", "black"},
        {sf::kLabelSize, "lblText", "Size", "12"},
    };
    // The name is compared on its own line, so a wrong name shows both spellings; the other fields
    // are labelled with the expected name.
    for (const KeyCase& c : cases) {
        EXPECT_EQ(c.key.section, c.section) << c.name;
        EXPECT_EQ(c.key.name(), c.name);
        EXPECT_EQ(c.key.fallback, c.fallback) << c.name;
    }
}

// The third key of a group is the restriction key in rectangular mode and the step key in
// parametric mode.
TEST(DocumentSchema, DomainKeysFollowThePlotMode) {
    EXPECT_EQ(wf::DomainKeysOf(1, PlotMode::Rectangular).third.name(), "rectRestrict1");
    EXPECT_EQ(wf::DomainKeysOf(1, PlotMode::Polar).max.name(), "polarMax1");
    EXPECT_EQ(wf::DomainKeysOf(1, PlotMode::Parametric).third.name(), "paramStep1");
}

std::string Lower(std::string text) {
    // Casting to unsigned char keeps bytes above 127 in the range std::tolower accepts.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Two keys that differ only in letter case would be one key in the file.
TEST(DocumentSchema, EveryKeyIsListedOnceAndGridHasTwentyKeys) {
    // Each list is checked apart, so one name used in both files is not taken for a repeat.
    for (const auto& keys : {wf::AllKeys(), sf::AllKeys()}) {
        std::set<std::string> seen;
        for (const IniKey& key : keys) {
            // Section and name are joined with "/" and lowercased, so "a/K" and "A/k" count as one
            // key.
            EXPECT_TRUE(seen.insert(Lower(std::string(key.section) + "/" + key.name())).second) << key.name();
        }
    }
    const auto working = wf::AllKeys();
    // The counts fix the list lengths: a key added or dropped without changing the test fails
    // here.
    EXPECT_EQ(std::count_if(working.begin(), working.end(), [](const IniKey& k) { return k.section == "GridSettings"; }),
              20);
    EXPECT_EQ(sf::AllKeys().size(), 31u);
}

TEST(DocumentSchema, DefaultColoursAreTheSlotColours) {
    qv::testing::TempFolder folder;
    // The file is never written, so every read falls back to the key's default.
    const IniFile file(folder.file("temp.tmp"));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        EXPECT_EQ(file.readColor(wf::SlotColor(slot)), DefaultSlotSettings(slot).color) << slot;
    }
    // Slot 2's default colour is pinned as a number as well.
    EXPECT_EQ(DefaultSlotSettings(2).color, 49152u);
}

TEST(DocumentSchema, FilePathsJoinTheFolder) {
    EXPECT_EQ(SettingsFilePath("/home/u/.config/Quorvanta"), "/home/u/.config/Quorvanta/settings.ini");
    // A folder given with a trailing slash gets no second slash.
    EXPECT_EQ(WorkingFilePath("/cfg/"), "/cfg/temp.tmp");
}

}  // namespace
}  // namespace qv
