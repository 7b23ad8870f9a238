#pragma once

// The line structure of an INI text, as the store reads and edits it. Nothing here touches a
// file: the store reads the bytes, asks where a key lies, and writes the edited bytes back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::ini {

// One line of the text: its characters and the line end that followed them ("\n", "\r\n", or
// empty for a last line without one). Views point into the text that was split.
struct Line {
    std::string_view text;
    std::string_view ending;
};

// A UTF-8 byte order mark at the start of a text, kept apart so that it never becomes part of a
// section name and is written back unchanged.
std::string_view ByteOrderMark(std::string_view content);

// The lines of `content` after its byte order mark.
std::vector<Line> SplitLines(std::string_view content);

// The line end new lines get: "\r\n" when the text's first line ends so, else "\n".
std::string_view PreferredLineEnd(const std::vector<Line>& lines);

// Blanks (spaces and tabs) dropped at both ends.
std::string_view TrimBlanks(std::string_view text);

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

// Where a key stands, or where it would go: the line of the key in the first section of that
// name holding it, and, for an insertion, the last non-blank line of the first section of that
// name (its header when it is empty).
struct Location {
    std::optional<std::size_t> keyLine;
    std::optional<std::size_t> sectionLastLine;
};
Location LocateKey(const std::vector<Line>& lines, std::string_view section, std::string_view key);

// The text read back: at most `limit` bytes, shortened further so that no UTF-8 sequence is cut.
std::string_view CutToLimit(std::string_view value, std::size_t limit);

// The text with the key set to `value`: replaced in place when it exists (keeping the line's
// spelling up to the "="), added to the end of its section, or added with a new section at the
// end of the text. Every other line and line end stays as it was.
std::string WithValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value);

}  // namespace qv::ini
