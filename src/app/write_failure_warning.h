#pragma once

// Tells the user, once per run, that the live document could not be written. Every edit is
// stored the moment it is made; when the disk refuses, edits would otherwise vanish silently at
// the next start. One message is enough: repeating it at every keystroke would make the program
// unusable while the user frees space or fixes the folder.

#include <QString>

namespace qv {

class Dialogs;

class WriteFailureWarning {
public:
    explicit WriteFailureWarning(Dialogs& dialogs) : dialogs_(dialogs) {}

    // Reports the result of one write of `path`; the first failure of the run shows the message.
    void Report(bool written, const QString& path);

    bool warned() const { return warned_; }

private:
    Dialogs& dialogs_;
    bool warned_ = false;
};

}  // namespace qv
