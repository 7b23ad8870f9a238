#pragma once

// Key-at-a-time access to INI files (UTF-8 text): sections and keys matched without regard to
// case, values on one line, missing file/section/key read as the caller's default.

#include <string>
#include <string_view>

namespace qv {

// The stored value with blanks at both ends dropped, cut to 254 characters (never inside a
// UTF-8 sequence), or `fallback` when the file, section or key is missing.
std::string ReadIniValue(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view fallback);

// Stores one value (line breaks become blanks), creating the file, section and key as needed and
// keeping every other line as it was. The file is replaced atomically: a reader or a crash sees
// the old content or the new one, never a mix. Returns false when the write failed.
bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

}  // namespace qv
