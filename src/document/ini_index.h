#pragma once

// The keys of one INI text found in one pass, so that reading many keys of a large document (a
// document being loaded) costs about one read of it, not one per key. Its answers are those of
// FindKey; it holds views into the text, which must outlive it.

#include <bitset>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/ini_text.h"

namespace qv::ini {

class KeyIndex {
public:
    // A section and key name pair, compared without regard to ASCII letter case.
    struct Names {
        std::string_view section;
        std::string_view key;
    };

    // Every key of the text.
    explicit KeyIndex(std::string_view content);

    // Only the keys named in `wanted` (which need not outlive the index) and the places of the
    // sections. A document being loaded is read for the few keys its schema names; a text of
    // millions of lines is then indexed at about the cost of reading it, where recording every
    // key would cost a table entry per line.
    KeyIndex(std::string_view content, std::span<const Names> wanted);

    // The wanted names are views into the index's own strings.
    KeyIndex(const KeyIndex&) = delete;
    KeyIndex& operator=(const KeyIndex&) = delete;

    // Whether Find answers for the key: always for an index of every key.
    bool Knows(std::string_view section, std::string_view key) const;

    // FindKey(content, section, key) without walking the text.
    Place Find(std::string_view section, std::string_view key) const;

private:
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

    // Calls visit(section, parsed key line, line) for every key line in a section, and keeps the
    // places of the sections.
    template <class Visit>
    void Walk(std::string_view content, Visit visit);

    std::unordered_map<Names, LineSpan, NamesHash, NamesEqual> keys_;
    // The names an index of a few keys answers for, as the caller spelled them; empty for an
    // index of every key.
    std::vector<std::string> wantedNames_;
    std::unordered_set<Names, NamesHash, NamesEqual> wanted_;
    // The length, first and last letter of a key (letter case aside), folded into a small
    // number: a key whose shape no wanted key has is not wanted, and most lines of a long text
    // are told apart so, without hashing their names.
    static constexpr std::size_t kShapes = 4096;
    static std::size_t ShapeOf(std::string_view key);
    std::bitset<kShapes> wantedShapes_;
    bool everyKey_ = true;
    // The last non-blank line of the first section of each name (its header when it is empty).
    std::unordered_map<std::string_view, LineSpan, SectionHash, SectionEqual> sectionEnds_;
};

}  // namespace qv::ini
