#include "document/same_document.h"

#include <algorithm>
#include <string>
#include <vector>

#include "document/document_schema.h"
#include "document/ini_index.h"

namespace qv {

namespace {

// The lines that differ between two texts: what lies between their common first lines and their
// common last lines. Found by comparing bytes, so an edit of a large document costs one pass.
struct ChangedLines {
    std::string_view a;
    std::string_view b;
};

ChangedLines LinesBetweenCommonEnds(std::string_view a, std::string_view b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t prefix = 0;
    while (prefix < shorter && a[prefix] == b[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
    const std::size_t lineStart = prefix == 0 ? 0 : a.rfind('\n', prefix - 1) + 1;  // npos + 1 is 0
    std::size_t endA = a.size() - suffix;
    std::size_t endB = b.size() - suffix;
    // A common end starting mid-line gives the rest of that line to the changed lines of both.
    const bool midLine = (endA > lineStart && a[endA - 1] != '\n') || (endB > lineStart && b[endB - 1] != '\n');
    if (midLine) {
        const std::size_t feed = a.find('\n', endA);
        const std::size_t rest = (feed == std::string_view::npos ? a.size() : feed + 1) - endA;
        endA += rest;
        endB += rest;
    }
    return {a.substr(lineStart, endA - lineStart), b.substr(lineStart, endB - lineStart)};
}

// The key names on the changed lines, and whether a section header is among them (which can move
// every key below it into another section).
struct ChangedKeys {
    std::vector<std::string> names;
    bool header = false;
};

void CollectKeys(std::string_view lines, ChangedKeys& keys) {
    ini::ForEachLine(lines, [&](const ini::LineSpan& span) {
        const std::string_view line = lines.substr(span.start, span.textEnd - span.start);
        if (ini::SectionOfHeader(line)) {
            keys.header = true;
        } else if (const auto key = ini::ParseKeyLine(line)) {
            keys.names.emplace_back(key->key);
        }
        return true;
    });
}

std::string_view ValueOf(std::string_view content, const ini::Place& place, const IniKey& key) {
    return place.keyLine ? ini::ValueOnLine(content, *place.keyLine) : key.fallback;
}

bool AllKeysReadAlike(std::string_view a, std::string_view b) {
    const ini::KeyIndex indexA(a);
    const ini::KeyIndex indexB(b);
    for (const IniKey& key : working_file::AllKeys()) {
        const std::string name = key.name();
        if (ValueOf(a, indexA.Find(key.section, name), key) != ValueOf(b, indexB.Find(key.section, name), key)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SameWorkingDocument(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const ChangedLines changed = LinesBetweenCommonEnds(a, b);
    ChangedKeys keys;
    CollectKeys(changed.a, keys);
    CollectKeys(changed.b, keys);
    if (keys.header) return AllKeysReadAlike(a, b);
    const std::vector<IniKey> schema = working_file::AllKeys();
    for (const std::string& name : keys.names) {
        bool known = false;
        for (const IniKey& key : schema) {
            if (!ini::SameName(key.name(), name)) continue;
            known = true;
            if (ValueOf(a, ini::FindKey(a, key.section, key.name()), key) !=
                ValueOf(b, ini::FindKey(b, key.section, key.name()), key)) {
                return false;
            }
        }
        // A key the program does not know is compared as text, and it changed.
        if (!known) return false;
    }
    return true;
}

}  // namespace qv
