// The store finds keys in one pass (and, for many reads, through an index) instead of splitting
// the text into lines for every key. These tests hold the one-pass forms to the plain line-by-line
// reading of the format, byte for byte, on texts built to trip them up.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "document/ini_index.h"
#include "document/ini_store.h"
#include "document/ini_text.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The format read the plain way: split into lines, walk them, rebuild the text line by line.
namespace plain {

struct Line {
    std::string_view text;
    std::string_view ending;
};

std::vector<Line> SplitLines(std::string_view content) {
    content.remove_prefix(ini::ByteOrderMark(content).size());
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t feed = content.find('\n', start);
        if (feed == std::string_view::npos) {
            lines.push_back({content.substr(start), {}});
            break;
        }
        const bool crlf = feed > start && content[feed - 1] == '\r';
        const std::size_t textEnd = crlf ? feed - 1 : feed;
        lines.push_back({content.substr(start, textEnd - start), content.substr(textEnd, feed + 1 - textEnd)});
        start = feed + 1;
    }
    return lines;
}

bool Blank(std::string_view text) {
    while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return ini::TrimBlanks(text).empty();
}

struct Location {
    std::optional<std::size_t> keyLine;
    std::optional<std::size_t> sectionLastLine;
};

Location LocateKey(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location where;
    bool inSection = false;
    bool inFirstSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = lines[i].text;
        if (const auto name = ini::SectionOfHeader(text)) {
            inSection = ini::SameName(*name, section);
            inFirstSection = inSection && !where.sectionLastLine;
            if (inFirstSection) where.sectionLastLine = i;
            continue;
        }
        if (!inSection) continue;
        if (inFirstSection && !Blank(text)) where.sectionLastLine = i;
        const auto parsed = ini::ParseKeyLine(text);
        if (parsed && ini::SameName(parsed->key, key)) {
            where.keyLine = i;
            return where;
        }
    }
    return where;
}

std::string Read(std::string_view content, std::string_view section, std::string_view key) {
    const std::vector<Line> lines = SplitLines(content);
    const Location where = LocateKey(lines, section, key);
    if (!where.keyLine) return "<default>";
    return std::string(ini::CutToLimit(ini::ParseKeyLine(lines[*where.keyLine].text)->value, 254));
}

std::string WithValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value) {
    const std::vector<Line> lines = SplitLines(content);
    const Location where = LocateKey(lines, section, key);
    std::string_view eol = "\n";
    for (const Line& line : lines) {
        if (!line.ending.empty()) {
            eol = line.ending == "\r\n" ? "\r\n" : "\n";
            break;
        }
    }
    std::string out(ini::ByteOrderMark(content));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (where.keyLine == i) {
            out.append(line.text.substr(0, ini::ParseKeyLine(line.text)->prefixLength)).append(value);
            out.append(line.ending);
            continue;
        }
        const bool insertAfter = !where.keyLine && where.sectionLastLine == i;
        out.append(line.text).append(line.ending.empty() && insertAfter ? eol : line.ending);
        if (insertAfter) out.append(key).append("=").append(value).append(eol);
    }
    if (!where.keyLine && !where.sectionLastLine) {
        if (!lines.empty() && lines.back().ending.empty()) out.append(eol);
        out.append("[").append(section).append("]").append(eol).append(key).append("=").append(value).append(eol);
    }
    return out;
}

}  // namespace plain

const std::string kBom = "\xEF\xBB\xBF";

// Texts that each trip one rule: line ends, byte order mark, repeated and odd sections, keys
// outside sections, comments, blank lines, blanks and carriage returns in odd places.
std::vector<std::string> TrickyTexts() {
    return {
        "",
        kBom,
        kBom + "[a]\r\nk=1\r\n",
        "[a]\nk=1",
        "[a]",
        "[a]\r\nk=1\nj=2\r\n[b]\nx=y",
        "[a]\r\r\nk=1\r\r\n\r\n",
        "[a]\nk=1\n[b]\nz=0\n[A]\nk=2\nm=3\n",
        "k=0\nm=0\n[a]\n",
        "[a]\n;k=9\n  \n k = 1 \n\n\n[b]\n",
        "[ a ]\n[b\nk=1\n]\n[c]]\nk=2\n",
        "[]\nk=1\n",
        "[a]\n\tk\t= b=c \n=v\n",
        "[a] junk\nk=1\n",
        "[GridSettings]\nxAxisMinor=1\n",
        "[a]\nk=1\n\n\n[b]\nj=2\n\n",
        "\r\n\r\n[a]\r\n",
        "\n\n[a]\n\n",
        "[a]\nk=" + std::string(300, 'x') + "\n",
        "[a]\nk=" + std::string(253, 'x') + "\xC3\xA9\xC3\xA9\n",
        "[b]\nk=1\n[a]\n \t\r\n",
        "[a]\nK=upper\nk=lower\n",
        "[a]\nk=1\r",
        ";only a comment",
    };
}

const std::vector<std::string> kSections = {"a", "A", "b", "c", "", "new", "gridsettings"};
const std::vector<std::string> kKeys = {"k", "K", "j", "m", "z", "new", "XAXISMINOR"};

// Every text, every section and key: the one-pass edit and the index give the plain bytes.
TEST(IniFastPathTest, TheOnePassEditAndTheIndexGiveThePlainBytesOnTrickyTexts) {
    // An index of a few keys (every other name pair here) answers for those alone, and as the
    // index of every key does.
    std::vector<ini::KeyIndex::Names> wanted;
    for (std::size_t i = 0; i < kSections.size() * kKeys.size(); i += 2) {
        wanted.push_back({kSections[i / kKeys.size()], kKeys[i % kKeys.size()]});
    }
    for (const std::string& text : TrickyTexts()) {
        const ini::KeyIndex index(text);
        const ini::KeyIndex few(text, wanted);
        for (const std::string& section : kSections) {
            for (const std::string& key : kKeys) {
                const std::string expected = plain::WithValue(text, section, key, "v");
                const std::string shown = "[" + section + "] " + key + " in \"" + text.substr(0, 60) + "\"";
                EXPECT_EQ(ini::WithValue(text, section, key, "v"), expected) << shown;
                EXPECT_EQ(ini::WithValueAt(text, index.Find(section, key), section, key, "v"), expected) << shown;
                EXPECT_TRUE(index.Knows(section, key));
                bool isWanted = false;
                for (const auto& names : wanted) {
                    isWanted = isWanted || (ini::SameName(names.section, section) && ini::SameName(names.key, key));
                }
                EXPECT_EQ(few.Knows(section, key), isWanted) << shown;
                if (isWanted) {
                    EXPECT_EQ(ini::WithValueAt(text, few.Find(section, key), section, key, "v"), expected) << shown;
                }
            }
        }
    }
}

// The store's file access on the same texts (fewer names: each write goes to the disk): the plain
// reads, and the plain bytes written, also through the cache and by reads after its writes.
TEST(IniFastPathTest, TheStoreAndItsCacheReadAndWriteThePlainBytes) {
    TempFolder folder;
    const std::string path = folder.file("doc.ini");
    for (const std::string& text : TrickyTexts()) {
        for (const std::string section : {"a", "new"}) {
            for (const std::string key : {"K", "new"}) {
                const std::string expected = plain::WithValue(text, section, key, "v");
                const std::string shown = "[" + std::string(section) + "] " + key + " in \"" + text.substr(0, 60) + "\"";
                WriteBytes(path, text);
                EXPECT_EQ(ReadIniValue(path, section, key, "<default>"), plain::Read(text, section, key)) << shown;
                // Read for a few expected keys first, then for others, which index every key.
                IniReadCache expecting(
                    path, std::vector<std::pair<std::string, std::string>>{{"A", "k"}, {"new", "NEW"}, {"b", "j"}});
                for (const std::string& other : kKeys) {
                    EXPECT_EQ(expecting.Read(section, other, "<default>"), plain::Read(text, section, other)) << shown;
                }
                IniReadCache cache(path);
                EXPECT_EQ(cache.Read(section, key, "<default>"), plain::Read(text, section, key)) << shown;
                ASSERT_TRUE(cache.Write(section, key, "v")) << shown;
                EXPECT_EQ(ReadBytes(path), expected) << shown;
                for (const std::string& other : kKeys) {
                    EXPECT_EQ(cache.Read(section, other, "<default>"), plain::Read(expected, section, other)) << shown;
                }
                WriteBytes(path, text);
                ASSERT_TRUE(WriteIniValue(path, section, key, "v")) << shown;
                EXPECT_EQ(ReadBytes(path), expected) << shown;
            }
        }
    }
}

// Several values in one replacement: the bytes the plain edits leave one after another, a name
// that cannot be written refused while the others are stored, and no write when nothing changes.
TEST(IniFastPathTest, SeveralValuesAtOnceGiveThePlainBytesOfEditsInTurn) {
    TempFolder folder;
    const std::string path = folder.file("doc.ini");
    const std::vector<IniValue> values = {{"a", "K", "1"}, {"new", "k", "2"}, {"A", "new", "3"}, {"a", "k", "4"}};
    for (const std::string& text : TrickyTexts()) {
        std::string expected = text;
        for (const IniValue& v : values) expected = plain::WithValue(expected, v.section, v.key, v.value);
        WriteBytes(path, text);
        ASSERT_TRUE(WriteIniValues(path, values)) << text.substr(0, 60);
        EXPECT_EQ(ReadBytes(path), expected) << text.substr(0, 60);
    }

    WriteBytes(path, "[a]\nk=0\n");
    const std::vector<IniValue> oneRefused = {{"a", "k", "1"}, {"a", "=bad", "2"}, {"b", "j", "3"}};
    EXPECT_FALSE(WriteIniValues(path, oneRefused));
    EXPECT_EQ(ReadBytes(path), "[a]\nk=1\n[b]\nj=3\n");

    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    EXPECT_TRUE(WriteIniValues(path, std::vector<IniValue>{{"a", "k", "1"}, {"b", "j", "3"}}));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "a file already holding the values was replaced";
}

// Random texts from the pieces the format reacts to, edited again and again: the one-pass edit
// and the index stay on the plain bytes through a long run of edits.
TEST(IniFastPathTest, RandomTextsAndEditSequencesStayOnThePlainBytes) {
    const std::vector<std::string> pieces = {"[a]", "[A ]", "[b]", " [ c ] ", "[a", "k=1", " K = 2 ", "j=",
                                             "=v",  ";k=3", "",    " ",       "\t",  "\r",  "x",       "m=4\r"};
    const std::vector<std::string> ends = {"\n", "\r\n", "\r\r\n"};
    std::mt19937 random(14);
    auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 400; ++round) {
        std::string text = random() % 4 == 0 ? kBom : "";
        const int lines = static_cast<int>(random() % 9);
        for (int i = 0; i < lines; ++i) text += pick(pieces) + (i + 1 < lines || random() % 2 ? pick(ends) : "");
        std::string plainText = text;
        for (int edit = 0; edit < 6; ++edit) {
            const std::string section = pick({"a", "b", "c", "d"});
            const std::string key = pick({"k", "j", "m", "n"});
            const std::string value = pick({"", "1", "long value"});
            ASSERT_EQ(ini::KeyIndex(text).Find(section, key).keyLine.has_value(),
                      ini::FindKey(text, section, key).keyLine.has_value());
            text = ini::WithValueAt(text, ini::KeyIndex(text).Find(section, key), section, key, value);
            plainText = plain::WithValue(plainText, section, key, value);
            ASSERT_EQ(text, plainText) << "round " << round << " edit " << edit;
            ASSERT_EQ(ini::WithValue(text, section, key, value), plainText);
        }
    }
}

// The cache answers for the file as it is now: a write by someone else (another program, or
// the plain store function) is seen at the next read.
TEST(IniFastPathTest, TheCacheSeesWritesMadeAroundIt) {
    TempFolder folder;
    const std::string path = folder.file("doc.ini");
    IniReadCache cache(path);
    EXPECT_EQ(cache.Read("a", "k", "none"), "none");
    ASSERT_TRUE(cache.Write("a", "k", "1"));
    EXPECT_EQ(ReadIniValue(path, "a", "k", "none"), "1");
    ASSERT_TRUE(WriteIniValue(path, "a", "k", "2"));
    EXPECT_EQ(cache.Read("a", "k", "none"), "2");
    WriteBytes(path, "[a]\nk=3\n");  // rewritten in place: same file, new size
    EXPECT_EQ(cache.Read("A", "K", "none"), "3");
    ASSERT_TRUE(cache.Write("a", "j", "4"));
    EXPECT_EQ(ReadBytes(path), "[a]\nk=3\nj=4\n");
    std::filesystem::remove(path);
    EXPECT_EQ(cache.Read("a", "k", "none"), "none");
}

}  // namespace
}  // namespace qv
