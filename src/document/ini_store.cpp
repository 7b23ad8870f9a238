#include "document/ini_store.h"

#include <algorithm>

#include "document/atomic_file.h"
#include "document/ini_text.h"

namespace qv {

namespace {

// The longest value a read hands back, as the profile format has always had it.
constexpr std::size_t kMaxValueLength = 254;

// Names that could not be written back as one header or key line, or not found again.
bool IsWritableSection(std::string_view section) {
    return !section.empty() && section.find_first_of("]\r\n") == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
    return !key.empty() && key.find_first_of("=\r\n") == std::string_view::npos && key.front() != '[' &&
           key.front() != ';';
}

std::string OnOneLine(std::string_view value) {
    std::string line(value);
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

}  // namespace

std::string ReadIniValue(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view fallback) {
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) return std::string(fallback);
    const std::vector<ini::Line> lines = ini::SplitLines(*content);
    const ini::Location where = ini::LocateKey(lines, ini::TrimBlanks(section), ini::TrimBlanks(key));
    if (!where.keyLine) return std::string(fallback);
    const std::string_view value = ini::ParseKeyLine(lines[*where.keyLine].text)->value;
    return std::string(ini::CutToLimit(value, kMaxValueLength));
}

bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
    section = ini::TrimBlanks(section);
    key = ini::TrimBlanks(key);
    if (!IsWritableSection(section) || !IsWritableKey(key)) return false;
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) return false;
    const std::string updated = ini::WithValue(*content, section, key, OnOneLine(value));
    if (updated == *content) return true;
    return ReplaceFileAtomically(path, updated);
}

}  // namespace qv
