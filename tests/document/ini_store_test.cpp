/*
 * Tests ReadIniValue and WriteIniValue directly on files built byte for byte with WriteBytes. One
 * parameterised table maps file contents to the value or default a read returns. It covers
 * letter-case-blind names, trimmed blanks and tabs, the first match winning, CRLF, a byte order
 * mark, and long values cut to 254 bytes on a UTF-8 character boundary. A second table compares
 * whole files before and after a write: only the key's line changes, or one line is added. Further
 * tests cover round trips, refused names, paths that cannot be written, file permissions, symbolic
 * links and arbitrary foreign bytes.
 */
#include "document/ini_store.h"

#include <sys/stat.h>

#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/case_name.h"

namespace qv {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A count of zero or less gives an empty string.
std::string Repeat(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// One read scenario: the whole file, the section and key asked for, and the exact result.
// "<default>" means the default passed in by the test came back.
struct ReadCase {
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    std::string expected;
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsTheStoredValueOrTheDefault) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.file("doc.ini");
    WriteBytes(path, c.content);
    // The default is a text no case stores, so an empty stored value and a missing key stay
    // distinguishable.
    EXPECT_EQ(ReadIniValue(path, c.section, c.key, "<default>"), c.expected);
}

// Three hundred digits, longer than the 254-byte cut.
const std::string k300 = Repeat("0123456789", 30);
// Each character starts at an even byte offset, so an odd-length prefix shifts where a 254-byte
// cut would land.
const std::string kAccents = Repeat("\xC3\xA9", 200);  // 400 bytes of two-byte characters

// Traces of the cut cases. With "x" in front, 254 bytes would take 253 accent bytes and split the
// last character, so only "x" plus 252 bytes are kept. Without the prefix, 254 is even and all 254
// bytes stay. Other cases show that "[A]" reopens section a, so k=3 is found there. "[window"
// without its bracket leaves Xmin under [a].
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    ::testing::Values(
        ReadCase{"MissingSection", "[other]\nXmin=1\n", "window", "Xmin", "<default>"},
        ReadCase{"MissingKey", "[window]\nXmax=1\n", "window", "Xmin", "<default>"},
        ReadCase{"KeyWithLongerNameIsAnotherKey", "[window]\nXmin2=1\n", "window", "Xmin", "<default>"},
        ReadCase{"EmptyValueIsAValue", "[window]\nXmin=\n", "window", "Xmin", ""},
        ReadCase{"BlankAfterEquals", "[modes]\nmode1= 2\n", "modes", "mode1", "2"},
        ReadCase{"NoBlankAfterEquals", "[modes]\nmode1=2\n", "modes", "mode1", "2"},
        ReadCase{"BlanksAndTabsAtBothEnds", "[a]\n  k \t=\t x y \n", "a", "k", "x y"},
        ReadCase{"KeyCaseIgnored", "[GridSettings]\nxAxisMinor=0\n", "GridSettings", "xaxisMinor", "0"},
        ReadCase{"SectionCaseIgnored", "[GridSettings]\nxMajor=3\n", "gridsettings", "XMAJOR", "3"},
        ReadCase{"BlanksInsideHeader", "[ window ]\nXmin=4\n", "window", "Xmin", "4"},
        ReadCase{"FirstEqualsSplits", "[a]\nk=b=c\n", "a", "k", "b=c"},
        ReadCase{"FirstOfTwoKeysWins", "[a]\nk=1\nk=2\n", "a", "k", "1"},
        ReadCase{"SecondSectionOfSameName", "[a]\nj=1\n[b]\nk=2\n[A]\nk=3\n", "a", "k", "3"},
        ReadCase{"KeyBeforeAnySection", "k=1\n[a]\n", "a", "k", "<default>"},
        ReadCase{"CommentIsNoKey", "[a]\n;k=1\n", "a", "k", "<default>"},
        ReadCase{"HeaderWithoutBracketOpensNothing", "[a]\nj=0\n[window\nXmin=3\n", "window", "Xmin", "<default>"},
        ReadCase{"CrLfLineEnds", "[a]\r\nk=1\r\nm=2\r\n", "a", "k", "1"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[window]\nXmin=3\n", "window", "Xmin", "3"},
        ReadCase{"NoFinalLineEnd", "[a]\nk=last", "a", "k", "last"},
        ReadCase{"ValueOf300CutTo254", "[a]\nk=" + k300 + "\n", "a", "k", k300.substr(0, 254)},
        ReadCase{"CutNeverSplitsACharacter", "[a]\nk=x" + kAccents + "\n", "a", "k", "x" + kAccents.substr(0, 252)},
        ReadCase{"CutOnCharacterBoundary", "[a]\nk=" + kAccents + "\n", "a", "k", kAccents.substr(0, 254)},
        ReadCase{"OneMegabyteLine", "[a]\nk=" + std::string(1 << 20, 'z') + "\n", "a", "k", std::string(254, 'z')}),
    qv::testing::CaseName());

// A missing file, a missing folder or a path naming a folder gives the default, not an error.
TEST(IniStore, MissingFileOrFolderReadsTheDefault) {
    TempFolder folder;
    EXPECT_EQ(ReadIniValue(folder.file("none.ini"), "a", "k", "dflt"), "dflt");
    EXPECT_EQ(ReadIniValue(folder.file("no/such/folder.ini"), "a", "k", "dflt"), "dflt");
    EXPECT_EQ(ReadIniValue(folder.path().string(), "a", "k", "dflt"), "dflt");  // a folder, not a file
}

// One write scenario: the file before, the section, key and value written, and the exact bytes
// expected afterwards.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class IniWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyTheKeyLine) {
    const WriteCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.file("doc.ini");
    WriteBytes(path, c.before);
    ASSERT_TRUE(WriteIniValue(path, c.section, c.key, c.value));
    // The whole file is compared, so any change to another line fails the case.
    EXPECT_EQ(ReadBytes(path), c.after);
}

// Traces of the write cases. "XMIN = 5" becomes "XMIN =1": the key's spelling and the blank before
// '=' are kept, and everything after '=' is replaced. A new key goes after the section's last
// non-blank line. A missing final line end is supplied first. Added lines copy the file's CRLF.
// Each CR and each LF in a value becomes one blank, so "\r\n" gives two.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteTest,
    ::testing::Values(
        WriteCase{"EmptyFile", "", "window", "Xmin", "-5", "[window]\nXmin=-5\n"},
        WriteCase{"ReplacesInPlaceKeepingSpelling", "[Window]\nXMIN = 5\nXmax=5\n", "window", "xmin", "1",
                  "[Window]\nXMIN =1\nXmax=5\n"},
        WriteCase{"PaddedValueKeepsItsBlank", "[modes]\nmode0=1\n", "modes", "mode0", " 2", "[modes]\nmode0= 2\n"},
        WriteCase{"AddsAtEndOfItsSection", "[a]\nk=1\n\n[b]\nm=2\n", "A", "n", "3", "[a]\nk=1\nn=3\n\n[b]\nm=2\n"},
        WriteCase{"AddsToEmptySection", "[a]\n[b]\n", "a", "k", "v", "[a]\nk=v\n[b]\n"},
        WriteCase{"AddsToFirstOfTwoSections", "[a]\nj=1\n[a]\nm=2\n", "a", "k", "v", "[a]\nj=1\nk=v\n[a]\nm=2\n"},
        WriteCase{"NewSectionAfterMissingFinalLineEnd", "[a]\nk=1", "b", "n", "3", "[a]\nk=1\n[b]\nn=3\n"},
        WriteCase{"NewKeyAfterMissingFinalLineEnd", "[a]\nk=1", "a", "n", "3", "[a]\nk=1\nn=3\n"},
        WriteCase{"KeepsCrLf", "[a]\r\nk=1\r\n", "a", "n", "3", "[a]\r\nk=1\r\nn=3\r\n"},
        WriteCase{"KeepsCrLfInPlace", "[a]\r\nk=1\r\n[b]\r\n", "a", "k", "2", "[a]\r\nk=2\r\n[b]\r\n"},
        WriteCase{"KeepsByteOrderMark", "\xEF\xBB\xBF[a]\nk=1\n", "a", "k", "2", "\xEF\xBB\xBF[a]\nk=2\n"},
        WriteCase{"LineBreaksBecomeBlanks", "", "a", "k", "one\r\ntwo\nthree\r", "[a]\nk=one  two three \n"},
        WriteCase{"KeepsLinesItDoesNotUnderstand", "junk\n[a]\n;note\nno equals\n=orphan\nk=1\n[broken\n", "a", "k",
                  "2", "junk\n[a]\n;note\nno equals\n=orphan\nk=2\n[broken\n"},
        WriteCase{"CommentedKeyIsNotReplaced", "[a]\n;k=1\n", "a", "k", "2", "[a]\n;k=1\nk=2\n"}),
    qv::testing::CaseName());

// Reading trims blanks that writing kept (" .25 " reads ".25"). It also cuts at 254 bytes and
// keeps multi-byte characters whole.
TEST(IniStore, WrittenValuesReadBack) {
    TempFolder folder;
    const std::string path = folder.file("doc.ini");
    const std::string long300(300, 'v');
    const struct {
        std::string written;
        std::string read;
    } cases[] = {{"2x^2+3x-1", "2x^2+3x-1"},
                 {" 2", "2"},
                 {" .25 ", ".25"},
                 {"", ""},
                 {"a\nb", "a b"},
                 {long300, long300.substr(0, 254)},
                 {"\xE2\x82\xAC price", "\xE2\x82\xAC price"}};
    for (const auto& c : cases) {
        // The same key is overwritten each pass and read back with names in other letter cases.
        ASSERT_TRUE(WriteIniValue(path, "FunctInput", "Function01", c.written));
        EXPECT_EQ(ReadIniValue(path, "functinput", "function01", "?"), c.read) << c.written;
    }
}

TEST(IniStore, RefusesNamesThatCannotStandOnOneLine) {
    TempFolder folder;
    const std::string path = folder.file("doc.ini");
    WriteBytes(path, "[a]\nk=1\n");
    // Each name holds an empty part, a bracket, '=', ';' or a line break, so as a key line it
    // would parse as something else.
    const std::pair<const char*, const char*> names[] = {
        {"", "k"}, {"a]b", "k"}, {"a\nb", "k"}, {"a", ""}, {"a", "k=j"}, {"a", "k\r"}, {"a", "[k"}, {"a", ";k"}};
    for (const auto& [section, key] : names) {
        EXPECT_FALSE(WriteIniValue(path, section, key, "v")) << section << "/" << key;
    }
    // Refused writes leave the file byte for byte as it was.
    EXPECT_EQ(ReadBytes(path), "[a]\nk=1\n");
}

TEST(IniStore, ReportsAWriteThatCannotHappen) {
    TempFolder folder;
    EXPECT_FALSE(WriteIniValue(folder.file("no/such/folder.ini"), "a", "k", "v"));
    // A path naming a folder fails, and the folder is still a folder afterwards.
    EXPECT_FALSE(WriteIniValue(folder.path().string(), "a", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

TEST(IniStore, ReplaceKeepsPermissionsAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.file("doc.ini");
    WriteBytes(path, "[a]\nk=1\n");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteIniValue(path, "a", "k", "2"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // One entry left in the folder shows that no extra file made during the write remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// The link must stay a link, and the new value must land in the file it points to.
TEST(IniStore, WritesThroughASymbolicLink) {
    TempFolder folder;
    const std::string target = folder.file("real.ini");
    const std::string link = folder.file("link.ini");
    WriteBytes(target, "[a]\nk=1\n");
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(WriteIniValue(link, "a", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "[a]\nk=2\n");
}

// Files the program never wrote: each is read without harm, and a key written into it leaves
// every byte that was there in place.
TEST(IniStore, ForeignFilesAreReadAndKeptWhole) {
    // A fixed seed makes the noise the same on every run.
    std::mt19937 random(20261213);
    std::string noise(64 * 1024, '\0');
    // Any byte value can appear, including NUL, CR, LF, '[' and '='.
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    const std::pair<const char*, std::string> files[] = {
        {"random bytes", noise},
        {"byte order mark", "\xEF\xBB\xBF[window]\nXmin=2\n"},
        {"CRLF", "[window]\r\nXmin=2\r\n"},
        {"no final line end", "[window]\nXmin=2"},
        {"1 MB line", "[window]\nXmin=" + std::string(1 << 20, '7') + "\nXmax=3\n"},
        {"header without bracket", "[window\nXmin=2\n[view\n"},
        {"only blanks", "   \n\t\n"},
        {"NUL bytes", std::string("[a]\0k=1\n", 8)},
    };
    TempFolder folder;
    for (const auto& [name, bytes] : files) {
        const std::string path = folder.file("foreign.ini");
        WriteBytes(path, bytes);
        // No file holds this section, so the default must come back.
        EXPECT_EQ(ReadIniValue(path, "Quorvanta", "key", "none"), "none") << name;
        // The result is discarded; this read only has to finish without harm, whatever the file
        // holds.
        ReadIniValue(path, "window", "Xmin", "");
        ASSERT_TRUE(WriteIniValue(path, "Quorvanta", "key", "value")) << name;
        const std::string after = ReadBytes(path);
        // The new key is only appended, so the original bytes remain as an exact prefix.
        EXPECT_TRUE(after.starts_with(bytes)) << name;
        EXPECT_EQ(ReadIniValue(path, "Quorvanta", "key", "none"), "value") << name;
    }
}

}  // namespace
}  // namespace qv
