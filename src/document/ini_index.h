#pragma once

// The keys of one INI text found in one pass, so that reading many keys of a large document (a
// document being loaded) costs about one read of it, not one per key. Its answers are those of
// FindKey; it holds views into the text, which must outlive it.

#include <optional>
#include <string_view>
#include <unordered_map>

#include "document/ini_text.h"

namespace qv::ini {

class KeyIndex {
public:
    explicit KeyIndex(std::string_view content);

    // FindKey(content, section, key) without walking the text.
    Place Find(std::string_view section, std::string_view key) const;

private:
    // A name pair compared and hashed without regard to ASCII letter case, as the format compares.
    struct Names {
        std::string_view section;
        std::string_view key;
    };
    struct NamesHash {
        std::size_t operator()(const Names& names) const;
    };
    struct NamesEqual {
        bool operator()(const Names& a, const Names& b) const;
    };
    struct SectionHash {
        std::size_t operator()(std::string_view name) const;
    };
    struct SectionEqual {
        bool operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }
    };

    std::unordered_map<Names, LineSpan, NamesHash, NamesEqual> keys_;
    // The last non-blank line of the first section of each name (its header when it is empty).
    std::unordered_map<std::string_view, LineSpan, SectionHash, SectionEqual> sectionEnds_;
};

}  // namespace qv::ini
