#pragma once

// The line structure of an INI text, as the store reads and edits it. Nothing here touches a
// file: the store reads the bytes, asks where a key lies, and writes the edited bytes back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::ini {

// A UTF-8 byte order mark at the start of a text, kept apart so that it never becomes part of a
// section name and is written back unchanged.
std::string_view ByteOrderMark(std::string_view content);

// A line as byte offsets into the text it came from: [start, textEnd) its characters and
// [textEnd, end) its line end ("\n", "\r\n", or empty for a last line without one).
struct LineSpan {
    std::size_t start = 0;
    std::size_t textEnd = 0;
    std::size_t end = 0;
};

// Walks the lines of `content` after its byte order mark, in order, until `visit` returns false.
// Nothing is allocated, so one pass over a text of any size costs about one read of it.
template <class Visit>
void ForEachLine(std::string_view content, Visit visit);

// The line end new lines get: "\r\n" when the text's first line ends so, else "\n".
std::string_view PreferredLineEnd(std::string_view content);

// Blanks (spaces and tabs) dropped at both ends.
std::string_view TrimBlanks(std::string_view text);

// Whether a line holds nothing but blanks (and carriage returns at its end).
bool IsBlankLine(std::string_view line);

// Comparison of names without regard to ASCII letter case.
bool SameName(std::string_view a, std::string_view b);

// The section a header line opens ("[name]", blanks around the name dropped), or nothing when
// the line is not a header. A line opening with "[" but holding no "]" is not one.
std::optional<std::string_view> SectionOfHeader(std::string_view line);

// A key line split at its first "=": the key as spelled (blanks dropped), the value (blanks
// dropped) and the length of the line up to and including the "=".
struct KeyLine {
    std::string_view key;
    std::string_view value;
    std::size_t prefixLength = 0;
};
std::optional<KeyLine> ParseKeyLine(std::string_view line);

// Where a key stands, or where it would go: the line of the key (the first in file order of the
// key in any section of that name), and, for an insertion, the last non-blank line of the first
// section of that name (its header when it is empty). Found in one pass.
struct Place {
    std::optional<LineSpan> keyLine;
    std::optional<LineSpan> sectionLastLine;
};
Place FindKey(std::string_view content, std::string_view section, std::string_view key);

// The value on a key line (blanks dropped), as a read hands it back before the length limit.
std::string_view ValueOnLine(std::string_view content, const LineSpan& keyLine);

// The text read back: at most `limit` bytes, shortened further so that no UTF-8 sequence is cut.
std::string_view CutToLimit(std::string_view value, std::size_t limit);

// The text with the key set to `value`: replaced in place when it exists (keeping the line's
// spelling up to the "="), added to the end of its section, or added with a new section at the
// end of the text. Every other line and line end stays as it was.
std::string WithValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value);

// The same edit, with the places already found by FindKey (or an index) for this content.
std::string WithValueAt(std::string_view content, const Place& place, std::string_view section,
                        std::string_view key, std::string_view value);

// The edit as three pieces, so that a large text need not be copied to be written: the edited
// text is `before` + `middle` + `after`, the outer two being parts of `content`.
struct Splice {
    std::string_view before;
    std::string middle;
    std::string_view after;
    // Whether the edit leaves the text as it was (the key already held that value).
    bool unchanged = false;
};
Splice SpliceAt(std::string_view content, const Place& place, std::string_view section, std::string_view key,
                std::string_view value);

template <class Visit>
void ForEachLine(std::string_view content, Visit visit) {
    std::size_t start = ByteOrderMark(content).size();
    while (start < content.size()) {
        const std::size_t feed = content.find('\n', start);
        if (feed == std::string_view::npos) {
            visit(LineSpan{start, content.size(), content.size()});
            return;
        }
        const bool crlf = feed > start && content[feed - 1] == '\r';
        if (!visit(LineSpan{start, crlf ? feed - 1 : feed, feed + 1})) return;
        start = feed + 1;
    }
}

}  // namespace qv::ini
