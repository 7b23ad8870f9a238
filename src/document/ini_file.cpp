/*
 * Reads and writes document values through IniKey descriptions. It turns stored text into numbers,
 * whole numbers, flags and colours, and turns values back into text in each key's ValueStyle. An
 * IniFile either goes to the file on every call or, when built by a factory, goes through an
 * IniReadCache held by a shared pointer, so copies of one object share its cache. Unreadable or
 * out-of-range numbers become 0 instead of being cast.
 */
#include "document/ini_file.h"

#include <cmath>
#include <vector>

#include "document/ini_store.h"
#include "expr/number_text.h"

namespace qv {

namespace {

// NaN fails both comparisons, so it returns 0, as do infinities and anything outside the int
// range.
int ToWhole(double value) {
    const double rounded = RoundHalfEven(value);
    // A stored text can hold anything; out-of-range numbers must not become undefined casts.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return 0;
    return static_cast<int>(rounded);
}

std::uint32_t ToColor(double value) {
    // Colours keep their low 24 bits: 0x00BBGGRR has nothing in the high byte, and "&HFFFF"
    // (-1 in the 16-bit hexadecimal form) stays a valid colour instead of an undefined cast.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15) return 0;
    // The int64 cast truncates toward zero before masking: -1 becomes 0xFFFFFFFF and then
    // 0x00FFFFFF (16777215), and 3.7 becomes 3.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value)) & 0x00FFFFFFu;
}

}  // namespace

IniFile IniFile::Cached(std::string path) {
    IniFile file(std::move(path));
    file.cache_ = std::make_shared<IniReadCache>(file.path_);
    return file;
}

IniFile IniFile::FromBytes(std::string path, std::string bytes) {
    IniFile file(std::move(path));
    file.cache_ = std::make_shared<IniReadCache>(file.path_, std::move(bytes));
    return file;
}

// Each key's name is computed once here and handed to the cache as a section and name pair.
IniFile IniFile::Cached(std::string path, const std::vector<IniKey>& keys) {
    IniFile file(std::move(path));
    std::vector<std::pair<std::string, std::string>> names;
    names.reserve(keys.size());
    for (const IniKey& key : keys) names.emplace_back(key.section, key.name());
    file.cache_ = std::make_shared<IniReadCache>(file.path_, std::move(names));
    return file;
}

std::string IniFile::readText(const IniKey& key) const {
    if (cache_) return cache_->Read(key.section, key.name(), key.fallback);
    return ReadIniValue(path_, key.section, key.name(), key.fallback);
}

double IniFile::readNumber(const IniKey& key) const { return ReadLeadingNumber(readText(key)); }

// An unreadable stored text falls back to the key's own default and, only if that also fails, to
// 0.
double IniFile::readStrictNumber(const IniKey& key) const {
    if (const std::optional<double> stored = ReadStrictNumber(readText(key))) return *stored;
    return ReadStrictNumber(key.fallback).value_or(0.0);
}

int IniFile::readWhole(const IniKey& key) const { return ToWhole(readNumber(key)); }

int IniFile::readStrictWhole(const IniKey& key) const { return ToWhole(readStrictNumber(key)); }

// Only the exact text "1" counts as on; any other stored text, including an empty one, reads as
// off.
bool IniFile::readFlag(const IniKey& key) const { return readText(key) == "1"; }

bool IniFile::readTrueFalse(const IniKey& key) const { return readText(key) == "True"; }

std::uint32_t IniFile::readColor(const IniKey& key) const {
    return ColorFromText(readText(key));
}

bool IniFile::writeText(const IniKey& key, std::string_view text) const {
    if (cache_) return cache_->Write(key.section, key.name(), text);
    return WriteIniValue(path_, key.section, key.name(), text);
}

bool IniFile::writeTexts(std::initializer_list<KeyText> entries) const {
    return writeTexts(std::span<const KeyText>(entries.begin(), entries.size()));
}

bool IniFile::writeTexts(std::span<const KeyText> entries) const {
    if (cache_) {
        // A cached file is one being loaded, where writes are single corrections.
        bool written = true;
        // writeText runs before the && so every entry is attempted even after a failure; the
        // result is false if any write failed.
        for (const KeyText& e : entries) written = writeText(e.key, e.text) && written;
        return written;
    }
    // names is reserved so that adding later names never moves the strings that earlier values
    // entries were built from; all entries then go to the file in one WriteIniValues call.
    std::vector<std::string> names;
    names.reserve(entries.size());
    std::vector<IniValue> values;
    values.reserve(entries.size());
    for (const KeyText& e : entries) {
        names.push_back(e.key.name());
        values.push_back({e.key.section, names.back(), e.text});
    }
    return WriteIniValues(path_, values);
}

bool IniFile::writeNumber(const IniKey& key, double value) const {
    return writeText(key, NumberTextInStyle(value, key.style));
}

// The key's style decides the text: a Flag key gets "1" or "0", and a TrueFalse key gets "True" or
// "False".
bool IniFile::writeFlag(const IniKey& key, bool on) const { return writeNumber(key, on ? 1.0 : 0.0); }

// The colour is written as an unmasked decimal, so 255 is stored as "255".
bool IniFile::writeColor(const IniKey& key, std::uint32_t color) const {
    return writeText(key, std::to_string(color));
}

std::string NumberTextInStyle(double value, ValueStyle style) {
    switch (style) {
        case ValueStyle::PaddedNumber: return PaddedText(value);
        case ValueStyle::Flag: return value != 0.0 ? "1" : "0";
        case ValueStyle::TrueFalse: return value != 0.0 ? "True" : "False";
        case ValueStyle::Color: return std::to_string(ToColor(value));
        case ValueStyle::Text:
        case ValueStyle::Number: break;
    }
    return StandardText(value);
}

std::uint32_t ColorFromText(std::string_view text) { return ToColor(ReadLeadingNumber(text)); }

}  // namespace qv
