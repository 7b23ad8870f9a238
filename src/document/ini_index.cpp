#include "document/ini_index.h"

#include <algorithm>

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

std::size_t KeyIndex::NamesHash::operator()(const Names& names) const {
    // The section's hash goes on through a separator no name holds, so that ("ab", "c") and
    // ("a", "bc") differ.
    return HashLower(names.key, HashLower("\n", HashLower(names.section)));
}

bool KeyIndex::NamesEqual::operator()(const Names& a, const Names& b) const {
    return SameName(a.section, b.section) && SameName(a.key, b.key);
}

std::size_t KeyIndex::SectionHash::operator()(std::string_view name) const { return HashLower(name); }

KeyIndex::KeyIndex(std::string_view content) {
    // Room for a key on every line at once: a document of many lines is not rehashed as it grows.
    keys_.reserve(static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
    std::optional<std::string_view> section;
    LineSpan* sectionEnd = nullptr;  // while in the first section of its name
    ForEachLine(content, [&](const LineSpan& line) {
        const std::string_view text = content.substr(line.start, line.textEnd - line.start);
        if (const auto name = SectionOfHeader(text)) {
            section = name;
            const auto [entry, first] = sectionEnds_.try_emplace(*name, line);
            sectionEnd = first ? &entry->second : nullptr;
            return true;
        }
        if (!section) return true;
        if (sectionEnd != nullptr && !IsBlankLine(text)) *sectionEnd = line;
        if (const auto parsed = ParseKeyLine(text)) keys_.try_emplace(Names{*section, parsed->key}, line);
        return true;
    });
}

Place KeyIndex::Find(std::string_view section, std::string_view key) const {
    Place place;
    if (const auto end = sectionEnds_.find(section); end != sectionEnds_.end()) place.sectionLastLine = end->second;
    if (const auto line = keys_.find(Names{section, key}); line != keys_.end()) place.keyLine = line->second;
    return place;
}

}  // namespace qv::ini
