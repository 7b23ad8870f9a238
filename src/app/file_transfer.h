#pragma once

// The whole-file moves of the document commands: a ProjectFile copied over the WorkingFile or
// the WorkingFile copied to a ProjectFile, and the WorkingFile deleted. Each either happens
// completely or not at all, and a failure comes back with its reason so that the caller can
// tell the user and leave everything else as it was.

#include <QString>
#include <optional>

namespace qv {

class Dialogs;

// Empty on success, otherwise the reason in words.
using FileFailure = std::optional<QString>;

// Replaces `target` by a copy of `source`. The copy is written beside the target and renamed
// over it, so the target is either the old file or the whole new one. A read-only target is
// refused, as is a missing source, a source that is not a regular file or is larger than a
// project may be, and a target that exists and is not a regular file.
FileFailure CopyFileOver(const QString& source, const QString& target);

// Deletes the file; a file that is already gone is not a failure.
FileFailure DeleteFileIfPresent(const QString& path);

// The message box that reports a failed move: stop icon, OK, the product name as title, the
// text naming the file and the reason.
void ShowFileFailure(Dialogs& dialogs, const QString& what, const QString& path, const QString& reason);

}  // namespace qv
