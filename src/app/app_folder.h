#pragma once

// The application folder: where the SettingsFile and the WorkingFile live
// ($XDG_CONFIG_HOME/Quorvanta, usually ~/.config/Quorvanta).

#include <string>

namespace qv {

// The folder's path, created when it does not exist yet. Needs the application name set.
std::string ApplicationFolder();

}  // namespace qv
