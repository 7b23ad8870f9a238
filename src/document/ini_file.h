#pragma once

// Typed reads and writes of one document file (the SettingsFile, the WorkingFile or a
// ProjectFile) through the keys of document_schema.h. Every call goes to the file, so two
// objects bound to the same path always agree; a cached one keeps the file's bytes between
// calls but checks at each call that the file is still the one it read.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/document_schema.h"
#include "document/ini_store.h"

namespace qv {

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    // For reading a whole document: the file is read and indexed about once instead of once per
    // key, which a large document needs. Copies share the cache. Every answer and every byte
    // written is the one an uncached IniFile gives.
    static IniFile Cached(std::string path);
    // The same for a document read for these keys (a schema's AllKeys): only they are indexed,
    // at about the cost of one read of the file, however many lines it has. Other keys read
    // as well, at the cost of indexing every key once.
    static IniFile Cached(std::string path, const std::vector<IniKey>& keys);

    // A document whose bytes were read once already (ReadDocumentBytes): every read answers from
    // them as a cached IniFile of a file holding them would; every write fails. `path` only names
    // the document.
    static IniFile FromBytes(std::string path, std::string bytes);

    const std::string& path() const { return path_; }

    // The stored text (blanks at both ends dropped), or the key's default.
    std::string readText(const IniKey& key) const;

    // The leading number of the stored text ("12abc" is 12, "abc" and "" are 0, "&HFF&" is 255):
    // the reading of window sizes, the crash flag, widths and the enabled flags.
    double readNumber(const IniKey& key) const;

    // The stored text as one number, blanks around allowed: the reading of the "mode" keys and
    // the grid settings. A text that is not a number reads as the key's default.
    double readStrictNumber(const IniKey& key) const;

    // The leading number rounded to a whole number (ties to even): widths, enabled flags.
    int readWhole(const IniKey& key) const;

    // The strict number rounded to a whole number: the PlotMode.
    int readStrictWhole(const IniKey& key) const;

    // Whether the stored text is exactly "1" (the [view] check marks).
    bool readFlag(const IniKey& key) const;

    // Whether the stored text is exactly "True", letter case included (the plot style).
    bool readTrueFalse(const IniKey& key) const;

    // The colour 0x00BBGGRR: "&HFF&", "&HFF" and "255" are the same red.
    std::uint32_t readColor(const IniKey& key) const;

    // Each write stores one key at once and tells whether the file was written.
    bool writeText(const IniKey& key, std::string_view text) const;
    // A number in the key's style: standard text, padded, "1"/"0" for a flag, decimal for a colour.
    bool writeNumber(const IniKey& key, double value) const;
    // 1 or 0 in the key's style: "1"/"0", " 1"/" 0" for the padded grid flags, "True"/"False".
    bool writeFlag(const IniKey& key, bool on) const;
    bool writeColor(const IniKey& key, std::uint32_t color) const;

    struct KeyText {
        const IniKey& key;
        std::string text;
    };
    // Several keys stored together, in one replacement of the file (a crash leaves all of them
    // or none); the bytes are those of writeText for each in turn.
    bool writeTexts(std::initializer_list<KeyText> entries) const;
    bool writeTexts(std::span<const KeyText> entries) const;

private:
    std::string path_;
    std::shared_ptr<IniReadCache> cache_;
};

// The texts of a number in each style, for callers that show what would be stored.
std::string NumberTextInStyle(double value, ValueStyle style);

// A colour text read the way the document files read it: its leading number (so an empty or
// wordy text is black), kept to its low 24 bits.
std::uint32_t ColorFromText(std::string_view text);

}  // namespace qv
