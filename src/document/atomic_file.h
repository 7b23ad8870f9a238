#pragma once

// Whole-file reads and replacements that a crash cannot tear.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The file's bytes; an empty text when it does not exist; nothing when it exists but cannot be
// read (a caller about to rewrite it must not take it for empty).
std::optional<std::string> ReadWholeFile(const std::string& path);

// Puts `content` in place of the file: written to a new file beside it, flushed to the disk and
// renamed over it, so that the path always names the old content or the new, complete one. An
// existing file keeps its permissions; a symbolic link keeps pointing at the file it named.
// Returns false, leaving the old file untouched, when any step fails.
bool ReplaceFileAtomically(const std::string& path, std::string_view content);

}  // namespace qv
