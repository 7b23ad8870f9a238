#pragma once

// Whole-file reads and replacements that a crash cannot tear.

#include <initializer_list>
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
// The same with the content given in pieces, written one after the other: an edit of a large
// file writes the unchanged parts straight from where they were read.
bool ReplaceFileAtomically(const std::string& path, std::initializer_list<std::string_view> pieces);

// Removes what a replacement of `path` leaves beside it when its process is killed between
// writing and renaming: regular files named exactly as the writer names them ("temp.tmp.~PID.
// CLOCK.N" beside "temp.tmp") whose process no longer runs. Nothing else in the folder is
// touched. Returns how many files were removed.
int RemoveLeftBehindTemporaries(const std::string& path);

}  // namespace qv
