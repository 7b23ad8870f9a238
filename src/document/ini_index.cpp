#include "document/ini_index.h"

#include <algorithm>
#include <cstdint>

namespace qv::ini {

namespace {

// FNV-1a over the lower-case bytes.
std::size_t HashLower(std::string_view text, std::size_t hash = 14695981039346656037ull) {
    for (const char c : text) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        hash = (hash ^ static_cast<unsigned char>(lower)) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::size_t KeyIndex::ShapeOf(std::string_view key) {
    const auto lower = [](char c) {
        return static_cast<std::size_t>(static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c));
    };
    if (key.empty()) return 0;
    return (key.size() * 131 + lower(key.front()) * 31 + lower(key.back())) % kShapes;
}

std::size_t KeyIndex::NamesHash::operator()(const Names& names) const {
    // The section's hash goes on through a separator no name holds, so that ("ab", "c") and
    // ("a", "bc") differ.
    return HashLower(names.key, HashLower("\n", HashLower(names.section)));
}

bool KeyIndex::NamesEqual::operator()(const Names& a, const Names& b) const {
    return SameName(a.section, b.section) && SameName(a.key, b.key);
}

std::size_t KeyIndex::SectionHash::operator()(std::string_view name) const { return HashLower(name); }

template <class Visit>
void KeyIndex::Walk(std::string_view content, Visit visit) {
    std::optional<std::string_view> section;
    LineSpan* sectionEnd = nullptr;  // while in the first section of its name
    ForEachLine(content, [&](const LineSpan& line) {
        const std::string_view text = content.substr(line.start, line.textEnd - line.start);
        // Most lines are plain key lines: their first character after blanks opens no header,
        // comment or line end, so they are neither blank nor a header, and the key is what stands
        // before the "=". Every other line takes the general way.
        const std::size_t first = text.find_first_not_of(" \t");
        if (section && first != std::string_view::npos && text[first] != '[' && text[first] != ';' &&
            text[first] != '\r') {
            if (sectionEnd != nullptr) *sectionEnd = line;
            const std::size_t equals = text.find('=', first);
            if (equals == std::string_view::npos) return true;
            const std::string_view key = TrimBlanks(text.substr(first, equals - first));
            if (!key.empty()) visit(*section, key, line);
            return true;
        }
        if (const auto name = SectionOfHeader(text)) {
            section = name;
            const auto [entry, isFirst] = sectionEnds_.try_emplace(*name, line);
            sectionEnd = isFirst ? &entry->second : nullptr;
            return true;
        }
        if (!section) return true;
        if (sectionEnd != nullptr && !IsBlankLine(text)) *sectionEnd = line;
        if (const auto parsed = ParseKeyLine(text)) visit(*section, parsed->key, line);
        return true;
    });
}

KeyIndex::KeyIndex(std::string_view content) {
    // Room for a key on every line at once: a document of many lines is not rehashed as it grows.
    keys_.reserve(static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
    Walk(content, [&](std::string_view section, std::string_view key, const LineSpan& line) {
        keys_.try_emplace(Names{section, key}, line);
    });
}

KeyIndex::KeyIndex(std::string_view content, std::span<const Names> wanted) : everyKey_(false) {
    // The names are kept in strings of their own; reserved at once, so that no string moves and
    // the views into them stay valid.
    wantedNames_.reserve(2 * wanted.size());
    for (const Names& names : wanted) {
        const std::string_view section = wantedNames_.emplace_back(names.section);
        const std::string_view key = wantedNames_.emplace_back(names.key);
        wanted_.insert(Names{section, key});
        wantedShapes_.set(ShapeOf(key));
    }
    keys_.reserve(wanted_.size());
    Walk(content, [&](std::string_view section, std::string_view key, const LineSpan& line) {
        // Keys of another shape than every wanted one are passed over without hashing them.
        if (!wantedShapes_.test(ShapeOf(key))) return;
        if (wanted_.contains(Names{section, key})) keys_.try_emplace(Names{section, key}, line);
    });
}

bool KeyIndex::Knows(std::string_view section, std::string_view key) const {
    return everyKey_ || wanted_.contains(Names{section, key});
}

Place KeyIndex::Find(std::string_view section, std::string_view key) const {
    Place place;
    if (const auto end = sectionEnds_.find(section); end != sectionEnds_.end()) place.sectionLastLine = end->second;
    if (const auto line = keys_.find(Names{section, key}); line != keys_.end()) place.keyLine = line->second;
    return place;
}

}  // namespace qv::ini
