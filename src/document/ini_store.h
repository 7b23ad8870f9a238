#pragma once

// Key-at-a-time access to INI files (UTF-8 text): sections and keys matched without regard to
// case, values on one line, missing file/section/key read as the caller's default.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

namespace ini {
class KeyIndex;
}

// The stored value with blanks at both ends dropped, cut to 254 characters (never inside a
// UTF-8 sequence), or `fallback` when the file, section or key is missing.
std::string ReadIniValue(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view fallback);

// Stores one value (line breaks become blanks), creating the file, section and key as needed and
// keeping every other line as it was. The file is replaced atomically: a reader or a crash sees
// the old content or the new one, never a mix. Returns false when the write failed.
bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

// One value of WriteIniValues.
struct IniValue {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Stores several values with one replacement of the file, so that a reader or a crash sees all
// of them or none. The bytes are those that WriteIniValue calls in turn would leave. Returns false
// when the write failed, or when a name cannot be written (the other values are stored).
bool WriteIniValues(const std::string& path, std::span<const IniValue> values);

// ReadIniValue and WriteIniValue for many keys of one file, at the cost of reading it about once:
// the file's bytes and an index of their keys are kept while the file stays as they were read
// (the same file, size and times, checked at each call). Writes go to the file as
// WriteIniValue makes them and are remembered, so that the index stays usable after them.
// Every answer and every byte written is the one the two functions give.
class IniReadCache {
public:
    explicit IniReadCache(std::string path);
    // The document's bytes read once by the caller, read from then on without the file (which
    // may have been a pipe, gone once read); writes are refused.
    IniReadCache(std::string path, std::string content);
    // A cache for reading mostly the keys named here (section, key): the file is indexed for
    // them alone, and for every key only when another is read.
    IniReadCache(std::string path, std::vector<std::pair<std::string, std::string>> expectedKeys);
    ~IniReadCache();
    IniReadCache(const IniReadCache&) = delete;
    IniReadCache& operator=(const IniReadCache&) = delete;

    std::string Read(std::string_view section, std::string_view key, std::string_view fallback);
    bool Write(std::string_view section, std::string_view key, std::string_view value);

private:
    // What tells one state of the file from another without reading it.
    struct Stamp {
        unsigned long long device = 0, inode = 0;
        long long size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0, changedSeconds = 0, changedNanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> StampNow() const;
    // Makes the kept state the file's; false when the file cannot be read.
    bool Refresh();

    std::string path_;
    // The index for the keys a read asks for, made at the first read that needs it.
    const ini::KeyIndex& IndexFor(std::string_view section, std::string_view key);

    std::string indexed_;                      // the bytes the index was made from
    std::vector<std::pair<std::string, std::string>> expectedKeys_;
    std::unique_ptr<ini::KeyIndex> expectedIndex_;          // the expected keys alone
    std::unique_ptr<ini::KeyIndex> index_;                  // every key
    std::unordered_map<std::string, std::string> written_;  // "section\nkey" in lower case: value read back
    std::optional<Stamp> stamp_;               // the file as indexed_ and written_ describe it
    bool detached_ = false;                    // indexed_ is all there is: the file is not looked at
};

}  // namespace qv
