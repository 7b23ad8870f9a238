#pragma once

// quorvanta --export OUT.wav PROJECT.lvx [--slot N] [--duration S] [--param NAME=VALUE]: one function of a project
// heard as Calculus > Listen to Curve plays it, written as a 16-bit stereo WAV file.

#include <QString>

#include "app/export_command.h"
#include "document/ini_file.h"

namespace qv {

// True when OUT names a sound file (.wav, in any letter case).
bool IsSoundFile(const QString& output);

// Writes the sound of the project's function `options.slot` (the first enabled one with a text
// when 0) over the stored window; false with a one-line reason, and no file written, when the
// function cannot be heard or the file cannot be written; `usage` (when given) set when the
// reason is a --param the project does not have.
bool ExportSound(const IniFile& project, const ExportOptions& options, QString* error, bool* usage = nullptr);

}  // namespace qv
