/*
 * Tests IniFile's typed readers and writers against a real temporary INI file. Most tests put raw
 * text in place with WriteIniValue through the fixture's store helper, so IniFile's own formatting
 * is bypassed. They then check what the color, whole-number, flag, true/false and number readers
 * make of that text. The write test goes the other way: it writes through IniFile and inspects the
 * stored line with rawLineOf, then reads it back. Each test gets a fresh fixture, so values never
 * carry over between tests.
 */
#include "document/ini_file.h"

#include <gtest/gtest.h>

#include "document/ini_store.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

namespace wf = working_file;

class IniFileTest : public ::testing::Test {
protected:
    // Stores `text` raw under the key, as another program or an older version might have.
    void store(const IniKey& key, std::string_view text) {
        // ASSERT_TRUE in a helper only leaves this helper on failure; the test is marked failed,
        // but the caller's loop keeps going.
        ASSERT_TRUE(WriteIniValue(file.path(), key.section, key.name(), text));
    }
    std::string rawLineOf(const IniKey& key) {
        const std::string content = qv::testing::ReadBytes(file.path());
        // Takes the first place in the whole file where the key name followed by '=' appears, in
        // any section.
        const std::size_t at = content.find(key.name() + "=");
        // When the last line has no line end, find returns npos and substr clamps to the end. For
        // example, "[modes]\nmode2= 2\n" yields "mode2= 2".
        return at == std::string::npos ? "" : content.substr(at, content.find('\n', at) - at);
    }

    // folder must stay declared above file, because members are built in declaration order and
    // file's initializer calls folder.file.
    qv::testing::TempFolder folder;
    IniFile file{folder.file("temp.tmp")};
};

TEST_F(IniFileTest, ColoursReadTheSameInEveryForm) {
    const IniKey key = wf::SlotColor(1);
    // Hex text takes an &H prefix, with or without a closing &. Decimal text may carry blanks.
    // Empty, non-numeric or out-of-range text reads as 0.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"&HFF&", 255},           {"&HFF", 255},   {"255", 255},   {" 255 ", 255}, {"&HFF0000", 0xFF0000},
        {"&HC000&", 0xC000},      {"16711680", 0xFF0000},          {"", 0},        {"red", 0},
        {"&HFFFF", 0xFFFFFF},  // the 16-bit form of -1: low bits kept, not an undefined cast
        {"1e30", 0},
    };
    for (const auto& [text, color] : cases) {
        // The same key is rewritten on each pass, so each case reads only its own text.
        store(key, text);
        EXPECT_EQ(file.readColor(key), color) << text;
    }
}

// The strict reader falls back to 1 when anything trails the number or nothing is there ("3x",
// "abc", ""). The lenient one takes the leading number or 0. Both round halves to the even whole
// number (2.5 to 2, 3.5 to 4), and both give 0 for a value beyond int.
TEST_F(IniFileTest, StrictAndLenientNumbers) {
    const IniKey mode = wf::SlotMode(1);
    const struct {
        const char* text;
        int strict;   // what the PlotMode reads as
        int lenient;  // what a width or enabled flag reads as
    } cases[] = {{"2", 2, 2}, {" 2", 2, 2}, {"2 ", 2, 2}, {"3x", 1, 3}, {"abc", 1, 0}, {"", 1, 0},
                 {"2.5", 2, 2}, {"3.5", 4, 4}, {"&H3", 3, 3}, {"1e300", 0, 0}};
    for (const auto& c : cases) {
        store(mode, c.text);
        EXPECT_EQ(file.readStrictWhole(mode), c.strict) << c.text;
        EXPECT_EQ(file.readWhole(mode), c.lenient) << c.text;
    }
}

TEST_F(IniFileTest, MissingKeysReadTheirDefaults) {
    // Nothing is stored before these reads, so each result is the key's own default.
    EXPECT_EQ(file.readNumber(wf::kXmin), -5.0);
    EXPECT_EQ(file.readStrictNumber(wf::GridMinorUnit(wf::Axis::X)), 0.25);
    EXPECT_EQ(file.readStrictWhole(wf::SlotMode(0)), 1);
    EXPECT_EQ(file.readWhole(wf::SlotWidth(0)), 2);
    EXPECT_TRUE(file.readFlag(wf::kRectGrid));
    EXPECT_FALSE(file.readFlag(wf::kPolarGrid));
    EXPECT_TRUE(file.readTrueFalse(wf::SlotConnected(0)));
    // readText hands back the default as text, unparsed.
    EXPECT_EQ(file.readText(wf::PolarMax(0)), "6.28318530717958");
}

TEST_F(IniFileTest, FlagsAndStyleWordsAreExact) {
    // Only the exact spelling "True" reads true; other letter cases and "-1" do not.
    const std::pair<const char*, bool> trueFalse[] = {{"True", true}, {"true", false}, {"TRUE", false}, {"-1", false}};
    for (const auto& [text, connected] : trueFalse) {
        store(wf::SlotConnected(0), text);
        EXPECT_EQ(file.readTrueFalse(wf::SlotConnected(0)), connected) << text;
    }
    // A flag is on only for "1" after trimming blanks; "01" is off, so the text is compared, not
    // its number.
    const std::pair<const char*, bool> flags[] = {{"1", true}, {" 1 ", true}, {"0", false}, {"01", false}, {"", false}};
    for (const auto& [text, on] : flags) {
        store(wf::kSquareUnits, text);
        EXPECT_EQ(file.readFlag(wf::kSquareUnits), on) << text;
    }
}

TEST_F(IniFileTest, WritesUseTheKeysStyle) {
    // Each key has its own write style: some values get a leading blank, fractions may drop the
    // leading zero, and booleans become "1", "False" or " 0".
    ASSERT_TRUE(file.writeNumber(wf::SlotMode(2), 2));
    ASSERT_TRUE(file.writeNumber(wf::GridMinorUnit(wf::Axis::Y), 0.25));
    ASSERT_TRUE(file.writeNumber(wf::kXmin, -0.25));
    ASSERT_TRUE(file.writeFlag(wf::SlotEnabled(1), true));
    ASSERT_TRUE(file.writeFlag(wf::SlotConnected(1), false));
    ASSERT_TRUE(file.writeFlag(wf::GridShown(wf::Axis::X, wf::GridFlag::AxisMajor), false));
    ASSERT_TRUE(file.writeColor(wf::SlotColor(1), 0xFF0000));
    EXPECT_EQ(rawLineOf(wf::SlotMode(2)), "mode2= 2");
    EXPECT_EQ(rawLineOf(wf::GridMinorUnit(wf::Axis::Y)), "yMinor= .25");
    EXPECT_EQ(rawLineOf(wf::kXmin), "Xmin=-0.25");
    EXPECT_EQ(rawLineOf(wf::SlotEnabled(1)), "F1=1");
    EXPECT_EQ(rawLineOf(wf::SlotConnected(1)), "connected1=False");
    EXPECT_EQ(rawLineOf(wf::GridShown(wf::Axis::X, wf::GridFlag::AxisMajor)), "xAxisMajor= 0");
    EXPECT_EQ(rawLineOf(wf::SlotColor(1)), "color1=16711680");
    // The padded and zero-less forms written above must still read back as the same numbers.
    EXPECT_EQ(file.readStrictWhole(wf::SlotMode(2)), 2);
    EXPECT_EQ(file.readStrictNumber(wf::GridMinorUnit(wf::Axis::Y)), 0.25);
    EXPECT_EQ(file.readColor(wf::SlotColor(1)), 0xFF0000u);
}

}  // namespace
}  // namespace qv
