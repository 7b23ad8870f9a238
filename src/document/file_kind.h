#pragma once

// What kind of thing a path names, for the commands that read a whole document or put a new
// file in place of an old one. A device, a FIFO, a socket or a folder is never a document: read,
// it may never end; replaced, it would stop being what it was.

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

// The largest project a command reads; anything larger is refused rather than copied without end.
inline constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t{256} * 1024 * 1024;

// Why a write must not replace `path`: it exists (links followed) and is not a regular file.
// Nothing when the path is free or names a regular file.
std::optional<std::string> ReplaceRefusal(const std::string& path);

// Why `path` cannot be read as a document: missing, not a regular file (links followed), or
// larger than kMaxDocumentBytes. Nothing when it can be read.
std::optional<std::string> DocumentRefusal(const std::string& path);

// The bytes of a document read once, or why not. A regular file and a pipe (a project handed
// over by a shell's process substitution) are read, at most kMaxDocumentBytes of them; other
// kinds are refused as by DocumentRefusal.
struct DocumentBytes {
    std::optional<std::string> bytes;
    std::string refusal;  // set when `bytes` is not
};
DocumentBytes ReadDocumentBytes(const std::string& path);

}  // namespace qv
