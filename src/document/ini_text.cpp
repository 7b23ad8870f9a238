#include "document/ini_text.h"

namespace qv::ini {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsComment(std::string_view line) {
    const std::string_view t = TrimBlanks(line);
    return !t.empty() && t.front() == ';';
}

std::string_view WithoutTrailingReturn(std::string_view text) {
    // A lone carriage return at the end of a line (a file edited on another system) is no part
    // of a value or name.
    while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

void AppendLine(std::string& out, std::string_view text, std::string_view ending) {
    out.append(text);
    out.append(ending);
}

}  // namespace

std::string_view ByteOrderMark(std::string_view content) {
    return content.starts_with(kUtf8Bom) ? content.substr(0, kUtf8Bom.size()) : std::string_view{};
}

std::vector<Line> SplitLines(std::string_view content) {
    content.remove_prefix(ByteOrderMark(content).size());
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

std::string_view PreferredLineEnd(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        if (!line.ending.empty()) return line.ending == "\r\n" ? "\r\n" : "\n";
    }
    return "\n";
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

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
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(t.substr(1, close - 1));
}

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    if (IsComment(line) || SectionOfHeader(line)) return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    KeyLine parsed;
    parsed.key = TrimBlanks(line.substr(0, equals));
    parsed.value = TrimBlanks(WithoutTrailingReturn(line.substr(equals + 1)));
    parsed.prefixLength = equals + 1;
    if (parsed.key.empty()) return std::nullopt;
    return parsed;
}

Location LocateKey(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location where;
    bool inSection = false;
    bool inFirstSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = lines[i].text;
        if (const auto name = SectionOfHeader(text)) {
            inSection = SameName(*name, section);
            inFirstSection = inSection && !where.sectionLastLine;
            if (inFirstSection) where.sectionLastLine = i;
            continue;
        }
        if (!inSection) continue;
        if (inFirstSection && !TrimBlanks(WithoutTrailingReturn(text)).empty()) where.sectionLastLine = i;
        const auto parsed = ParseKeyLine(text);
        if (parsed && SameName(parsed->key, key)) {
            where.keyLine = i;
            return where;
        }
    }
    return where;
}

std::string_view CutToLimit(std::string_view value, std::size_t limit) {
    if (value.size() <= limit) return value;
    // When the first byte left out continues a sequence, the cut goes before that sequence's
    // lead byte. Bytes that are not UTF-8 are cut at the limit.
    std::size_t end = limit;
    for (int steps = 0; steps < 4 && end > 0 && IsUtf8Continuation(value[end]); ++steps) --end;
    if (IsUtf8Continuation(value[end])) end = limit;
    return value.substr(0, end);
}

std::string WithValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value) {
    const std::vector<Line> lines = SplitLines(content);
    const Location where = LocateKey(lines, section, key);
    const std::string_view eol = PreferredLineEnd(lines);

    std::string out;
    out.reserve(content.size() + section.size() + key.size() + value.size() + 8);
    out.append(ByteOrderMark(content));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (where.keyLine == i) {
            const auto parsed = ParseKeyLine(line.text);
            out.append(line.text.substr(0, parsed->prefixLength));
            AppendLine(out, value, line.ending);
            continue;
        }
        const bool insertAfter = !where.keyLine && where.sectionLastLine == i;
        AppendLine(out, line.text, line.ending.empty() && insertAfter ? eol : line.ending);
        if (insertAfter) {
            out.append(key).append("=");
            AppendLine(out, value, eol);
        }
    }
    if (!where.keyLine && !where.sectionLastLine) {
        if (!lines.empty() && lines.back().ending.empty()) out.append(eol);
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=");
        AppendLine(out, value, eol);
    }
    return out;
}

}  // namespace qv::ini
