/*
 * Parses and edits INI text held in memory, without touching files. ForEachLine walks the lines,
 * and SectionOfHeader and ParseKeyLine classify each one. FindKey combines them into a Place: the
 * first matching key line in any section of that name, and the last non-blank line of the first
 * such section. SpliceAt turns a Place into the unchanged bytes before and after an edit plus new
 * middle text: it replaces a value, inserts a key after its section, or appends a new section.
 * WithValueAt joins those pieces. Names compare without case for ASCII letters only.
 */
#include "document/ini_text.h"

namespace qv::ini {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Continuation bytes have the form 10xxxxxx; ASCII and lead bytes do not.
bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsComment(std::string_view line) {
    const std::string_view t = TrimBlanks(line);
    // Only ';' starts a comment, after any leading blanks.
    return !t.empty() && t.front() == ';';
}

std::string_view WithoutTrailingReturn(std::string_view text) {
    // A lone carriage return at the end of a line (a file edited on another system) is no part
    // of a value or name.
    while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view ByteOrderMark(std::string_view content) {
    // Returns the mark itself so callers can measure it, or an empty view when it is absent.
    return content.starts_with(kUtf8Bom) ? content.substr(0, kUtf8Bom.size()) : std::string_view{};
}

std::string_view PreferredLineEnd(std::string_view content) {
    std::string_view eol = "\n";
    ForEachLine(content, [&](const LineSpan& line) {
        // The first line that ends in a break decides: a two-byte break means "\r\n". A text with
        // no break at all keeps "\n".
        if (line.end == line.textEnd) return true;
        eol = line.end - line.textEnd == 2 ? "\r\n" : "\n";
        return false;
    });
    return eol;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsBlankLine(std::string_view line) { return TrimBlanks(WithoutTrailingReturn(line)).empty(); }

// Only ASCII letters fold, so other bytes, UTF-8 ones included, must match exactly. Names of
// different lengths never match.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

std::optional<std::string_view> SectionOfHeader(std::string_view line) {
    const std::string_view t = TrimBlanks(WithoutTrailingReturn(line));
    if (t.empty() || t.front() != '[') return std::nullopt;
    // Text after the first ']' is ignored and the name is trimmed, so "[ View ] ;x" names "View".
    // "[]" is still a header, with an empty name.
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(t.substr(1, close - 1));
}

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    // Headers and comments are never key lines, even when they hold an '='.
    if (IsComment(line) || SectionOfHeader(line)) return std::nullopt;
    // The first '=' splits the line, so a value may itself contain '='.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    KeyLine parsed;
    parsed.key = TrimBlanks(line.substr(0, equals));
    parsed.value = TrimBlanks(WithoutTrailingReturn(line.substr(equals + 1)));
    // prefixLength is the offset just past the '='. For "  Width = 12" it is 9, and SpliceAt
    // writes a new value from there.
    parsed.prefixLength = equals + 1;
    if (parsed.key.empty()) return std::nullopt;
    return parsed;
}

Place FindKey(std::string_view content, std::string_view section, std::string_view key) {
    Place where;
    bool inSection = false;
    bool inFirstSection = false;
    ForEachLine(content, [&](const LineSpan& line) {
        const std::string_view text = content.substr(line.start, line.textEnd - line.start);
        if (const auto name = SectionOfHeader(text)) {
            inSection = SameName(*name, section);
            // Only the first header of a name sets sectionLastLine. Later sections of that name
            // are searched for the key but never move the insertion point.
            inFirstSection = inSection && !where.sectionLastLine;
            if (inFirstSection) where.sectionLastLine = line;
            return true;
        }
        if (!inSection) return true;
        // Blank lines do not move the point, so a new key goes before a section's trailing blank
        // lines. Comment lines do move it.
        if (inFirstSection && !IsBlankLine(text)) where.sectionLastLine = line;
        const auto parsed = ParseKeyLine(text);
        if (!parsed || !SameName(parsed->key, key)) return true;
        where.keyLine = line;
        // The walk stops at the first match, so a repeated key is read and written at its first
        // occurrence.
        return false;
    });
    return where;
}

std::string_view ValueOnLine(std::string_view content, const LineSpan& keyLine) {
    // keyLine must be a key line found by FindKey or an index; otherwise the parse is empty and
    // this dereference fails.
    return ParseKeyLine(content.substr(keyLine.start, keyLine.textEnd - keyLine.start))->value;
}

std::string_view CutToLimit(std::string_view value, std::size_t limit) {
    if (value.size() <= limit) return value;
    // When the first byte left out continues a sequence, the cut goes before that sequence's
    // lead byte. Bytes that are not UTF-8 are cut at the limit.
    std::size_t end = limit;
    // For a 3-byte character at bytes 253 to 255 with limit 254, value[254] continues it, so end
    // steps back to the lead byte at 253 and 253 bytes are kept.
    for (int steps = 0; steps < 4 && end > 0 && IsUtf8Continuation(value[end]); ++steps) --end;
    // Still on a continuation byte after four steps, the text is not UTF-8, and the cut stays at
    // the limit.
    if (IsUtf8Continuation(value[end])) end = limit;
    return value.substr(0, end);
}

std::string WithValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value) {
    return WithValueAt(content, FindKey(content, section, key), section, key, value);
}

std::string WithValueAt(std::string_view content, const Place& place, std::string_view section,
                        std::string_view key, std::string_view value) {
    const Splice splice = SpliceAt(content, place, section, key, value);
    std::string out;
    out.reserve(splice.before.size() + splice.middle.size() + splice.after.size());
    return out.append(splice.before).append(splice.middle).append(splice.after);
}

Splice SpliceAt(std::string_view content, const Place& place, std::string_view section, std::string_view key,
                std::string_view value) {
    Splice splice;
    if (place.keyLine) {
        const LineSpan& line = *place.keyLine;
        const std::string_view text = content.substr(line.start, line.textEnd - line.start);
        // The splice starts right after the '=', so blanks before the '=' are kept and blanks
        // after it are replaced by the value.
        const std::size_t valueStart = line.start + ParseKeyLine(text)->prefixLength;
        splice.before = content.substr(0, valueStart);
        splice.middle = value;
        splice.after = content.substr(line.textEnd);
        // Unchanged only when the stored bytes equal the value exactly: writing "12" over "Width=
        // 12" still rewrites the line.
        splice.unchanged = content.substr(valueStart, line.textEnd - valueStart) == value;
        return splice;
    }
    const std::string_view eol = PreferredLineEnd(content);
    if (place.sectionLastLine) {
        const LineSpan& line = *place.sectionLastLine;
        splice.before = content.substr(0, line.end);
        // A section that ends the text without a line break gets one before the new key.
        if (line.end == line.textEnd) splice.middle.append(eol);
        splice.middle.append(key).append("=").append(value).append(eol);
        splice.after = content.substr(line.end);
        return splice;
    }
    splice.before = content;
    // A text holding nothing, or only a byte order mark, needs no break before the new header.
    const bool lastLineOpen = content.size() > ByteOrderMark(content).size() && content.back() != '\n';
    if (lastLineOpen) splice.middle.append(eol);
    splice.middle.append("[").append(section).append("]").append(eol);
    splice.middle.append(key).append("=").append(value).append(eol);
    return splice;
}

}  // namespace qv::ini
