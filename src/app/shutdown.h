#pragma once

// What shutdown stores: the window geometry and the crash flag. The WorkingFile stays as it is
// for the next start.

#include <QSize>

#include "document/ini_file.h"

namespace qv {

// A maximised window stores only its state, so the last normal size survives; otherwise the
// state "0" and the outer size in twips. Then the crash flag "1". Returns whether every write
// worked.
bool WriteShutdown(const IniFile& settingsFile, bool maximised, QSize outer);

}  // namespace qv
