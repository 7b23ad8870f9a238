/*
 * Reads and writes single INI values by loading the whole file as text, finding the key with
 * ini::FindKey or a KeyIndex, and splicing the new value into that text before
 * ReplaceFileAtomically stores it. EditOf trims and checks the names before any write, and
 * flattens the value onto one line. IniReadCache keeps one file's bytes and lazily built indexes,
 * and Refresh checks a stat stamp at each call to decide whether they still describe the file.
 * Writes through the cache still go through WriteIniValue. Their values are kept in written_, so
 * the old bytes and indexes keep answering for every other key.
 */
#include "document/ini_store.h"

#include <sys/stat.h>

#include <algorithm>

#include "document/atomic_file.h"
#include "document/ini_index.h"
#include "document/ini_text.h"

namespace qv {

namespace {

// The longest value a read hands back, as the profile format has always had it.
constexpr std::size_t kMaxValueLength = 254;

// Names that could not be written back as one header or key line, or not found again.
bool IsWritableSection(std::string_view section) {
    // A ']' would end the header early and a line break would split it, so such a section could
    // not be found again after writing.
    return !section.empty() && section.find_first_of("]\r\n") == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
    // A key starting with '[' or ';' would parse as a header or a comment, and an '=' inside it
    // would move the split between key and value.
    return !key.empty() && key.find_first_of("=\r\n") == std::string_view::npos && key.front() != '[' &&
           key.front() != ';';
}

std::string OnOneLine(std::string_view value) {
    std::string line(value);
    // Both break characters become blanks, so "a\r\nb" is stored as "a  b" and the value stays on
    // its key line.
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

std::string ValueRead(std::string_view content, const ini::Place& place, std::string_view fallback) {
    // Only a found key line is parsed, so the parse in ValueOnLine succeeds. Its value is already
    // trimmed and is then cut to 254 bytes.
    if (!place.keyLine) return std::string(fallback);
    return std::string(ini::CutToLimit(ini::ValueOnLine(content, *place.keyLine), kMaxValueLength));
}

// The edit a write makes, or nothing when the names cannot be written.
struct Edit {
    // section and key are views into the caller's names, so an Edit must not outlive the arguments
    // given to EditOf. Only the flattened value is owned.
    std::string_view section;
    std::string_view key;
    std::string value;
};
std::optional<Edit> EditOf(std::string_view section, std::string_view key, std::string_view value) {
    section = ini::TrimBlanks(section);
    key = ini::TrimBlanks(key);
    if (!IsWritableSection(section) || !IsWritableKey(key)) return std::nullopt;
    return Edit{section, key, OnOneLine(value)};
}

// The key of a written value: the names in lower case (as the format compares them) around a
// line feed, which no writable name holds.
std::string LowerNames(std::string_view section, std::string_view key) {
    std::string names;
    names.reserve(section.size() + key.size() + 1);
    for (const char c : section) names.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    // The line feed keeps ("ab", "c") apart from ("a", "bc"); ("View", "Grid") becomes
    // "view\ngrid".
    names.push_back('\n');
    for (const char c : key) names.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    return names;
}

}  // namespace

std::string ReadIniValue(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view fallback) {
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) return std::string(fallback);
    // The names are trimmed here as EditOf trims them for writes, so " View " reads what a write
    // to "View" stored.
    return ValueRead(*content, ini::FindKey(*content, ini::TrimBlanks(section), ini::TrimBlanks(key)), fallback);
}

bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
    const std::optional<Edit> edit = EditOf(section, key, value);
    if (!edit) return false;
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) return false;
    const ini::Splice splice =
        ini::SpliceAt(*content, ini::FindKey(*content, edit->section, edit->key), edit->section, edit->key, edit->value);
    // A value already stored byte for byte leaves the file untouched and counts as written.
    if (splice.unchanged) return true;
    return ReplaceFileAtomically(path, {splice.before, splice.middle, splice.after});
}

bool WriteIniValues(const std::string& path, std::span<const IniValue> values) {
    std::optional<std::string> content = ReadWholeFile(path);
    if (!content) return false;
    bool allWritable = true;
    bool changed = false;
    // Each value is spliced into the text left by the ones before it, so FindKey sees sections and
    // keys added earlier. Two values for one key leave the last.
    for (const IniValue& v : values) {
        const std::optional<Edit> edit = EditOf(v.section, v.key, v.value);
        if (!edit) {
            allWritable = false;
            continue;
        }
        const ini::Splice splice = ini::SpliceAt(*content, ini::FindKey(*content, edit->section, edit->key),
                                                 edit->section, edit->key, edit->value);
        if (splice.unchanged) continue;
        std::string edited;
        edited.reserve(splice.before.size() + splice.middle.size() + splice.after.size());
        edited.append(splice.before).append(splice.middle).append(splice.after);
        *content = std::move(edited);
        changed = true;
    }
    // The file is replaced only when some value changed. The result is false on a failed write or
    // on any unwritable name, even though the others were stored.
    if (changed && !ReplaceFileAtomically(path, *content)) return false;
    return allWritable;
}

IniReadCache::IniReadCache(std::string path) : path_(std::move(path)) {}
IniReadCache::IniReadCache(std::string path, std::string content)
    : path_(std::move(path)), indexed_(std::move(content)), detached_(true) {}
IniReadCache::IniReadCache(std::string path, std::vector<std::pair<std::string, std::string>> expectedKeys)
    : path_(std::move(path)), expectedKeys_(std::move(expectedKeys)) {}
IniReadCache::~IniReadCache() = default;

std::optional<IniReadCache::Stamp> IniReadCache::StampNow() const {
    struct stat st {};
    // A path that cannot be stat'ed gives no stamp, which Refresh treats as unknown.
    if (::stat(path_.c_str(), &st) != 0) return std::nullopt;
    // Device and inode tell a different file under the same path from the old one even at equal
    // size and times. Nanoseconds catch changes within one second.
    return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec,
                 st.st_ctim.tv_nsec};
}

bool IniReadCache::Refresh() {
    if (detached_) return true;
    const std::optional<Stamp> now = StampNow();
    // A missing stamp never matches, so a file whose state could not be pinned down is read again
    // at each call.
    if (now && stamp_ && *now == *stamp_) return true;
    std::optional<std::string> content = ReadWholeFile(path_);
    if (!content) {
        stamp_.reset();
        return false;
    }
    // New bytes invalidate both indexes, which hold views into indexed_, and the remembered
    // writes, which the new bytes already contain or supersede.
    indexed_ = std::move(*content);
    expectedIndex_.reset();
    index_.reset();
    written_.clear();
    // A file that changed while it was read is read again next time.
    stamp_ = now && StampNow() == now ? now : std::nullopt;
    return true;
}

std::string IniReadCache::Read(std::string_view section, std::string_view key, std::string_view fallback) {
    if (!Refresh()) return std::string(fallback);
    section = ini::TrimBlanks(section);
    key = ini::TrimBlanks(key);
    // Values written through this cache are not in indexed_, so they are looked up first, under
    // the lower-cased names LowerNames stored them with.
    if (!written_.empty()) {
        if (const auto value = written_.find(LowerNames(section, key)); value != written_.end()) return value->second;
    }
    return ValueRead(indexed_, IndexFor(section, key).Find(section, key), fallback);
}

const ini::KeyIndex& IniReadCache::IndexFor(std::string_view section, std::string_view key) {
    // Once the full index exists it answers every key, and the expected-key index is no longer
    // consulted.
    if (!expectedKeys_.empty() && !index_) {
        if (!expectedIndex_) {
            std::vector<ini::KeyIndex::Names> names;
            names.reserve(expectedKeys_.size());
            // Trimmed as Read trims, so a padded name in expectedKeys_ still matches.
            for (const auto& [s, k] : expectedKeys_) names.push_back({ini::TrimBlanks(s), ini::TrimBlanks(k)});
            expectedIndex_ = std::make_unique<ini::KeyIndex>(indexed_, names);
        }
        // A key outside the expected list falls through to a full index, built once and kept until
        // the bytes change.
        if (expectedIndex_->Knows(section, key)) return *expectedIndex_;
    }
    if (!index_) index_ = std::make_unique<ini::KeyIndex>(indexed_);
    return *index_;
}

bool IniReadCache::Write(std::string_view section, std::string_view key, std::string_view value) {
    const std::optional<Edit> edit = EditOf(section, key, value);
    // A cache made from bytes has no file to write to, so every write is refused.
    if (!edit || detached_) return false;
    // Only a write onto the file as this cache knows it keeps the cache usable.
    const bool current = Refresh() && stamp_.has_value();
    if (!WriteIniValue(path_, edit->section, edit->key, edit->value)) return false;
    // Without a known stamp, the next Refresh reads the file again anyway, so nothing needs to be
    // remembered.
    if (!current) return true;
    // The one key changed; every other key reads as before (an insertion only adds its own line).
    written_[LowerNames(edit->section, edit->key)] =
        std::string(ini::CutToLimit(ini::TrimBlanks(edit->value), kMaxValueLength));
    // The stamp of the file just written becomes the kept one, so the next call does not re-read
    // it. The value recorded above is the flattened value trimmed and cut to 254 bytes, as
    // ReadIniValue would read it back.
    stamp_ = StampNow();
    return true;
}

}  // namespace qv
