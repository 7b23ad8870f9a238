#pragma once

// Edit > Undo and Redo over the user's changes to the document: function texts, the enabled
// boxes, a slot's settings, the view window, the grid toggles and the grid settings. Every such
// change is already written to the WorkingFile when it is made; a step is therefore the file as
// it was before and after one change, taken at the moments a change is complete (a box left, a
// box ticked by hand, a drag released, the wheel rested, a menu toggle, a dialog closed). Undo
// puts the earlier file back and rebuilds the window from it as loading a document does. Tool
// results and annotations are drawings only and are not part of it.

#include <QObject>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// Steps kept for a document of `fileBytes` bytes: each step holds a copy of the file, so a large
// document keeps fewer of them, and the copies together stay within a fixed memory budget (always
// at least one step). The budget holds at every step: when the file grows after the document
// started, the oldest steps go as the new ones come.
int HistoryStepLimit(std::size_t fileBytes);

class DocumentHistory : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The window rebuilt from the WorkingFile after it was put back (and replotted where a
        // plot was shown).
        std::function<void()> restoreWindow;
        // A box with an entry not yet stored commits it (the focus leaves it), and a view change
        // not yet stored is stored.
        std::function<void()> commitPendingEntry;
        std::function<void(const QString& path)> writeFailed;
    };

    DocumentHistory(std::string workingFile, Hooks hooks, QObject* parent = nullptr);

    // A change is complete: when the file differs from the last step's, as a document and not only
    // in its bytes, that is a new step.
    void Commit();
    // A new document (start-up, New, Open): no steps, and the file as it is now the base.
    void Clear();

    void Undo();
    void Redo();
    // How many steps are kept for the current document at its present size (the oldest goes
    // first).
    int stepLimit() const { return HistoryStepLimit(current_ ? current_->size() : 0); }
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ + 1 < states_.size(); }

signals:
    // canUndo or canRedo may have changed.
    void stateChanged();

private:
    using Snapshot = std::shared_ptr<const std::string>;

    Snapshot Read() const;
    void PutBack(const Snapshot& content);
    // Drops the oldest steps until the kept ones fit the step limit and the memory budget.
    void KeepWithinBudget();
    // Signals when canUndo or canRedo differs from what it was.
    void Announce(bool couldUndo, bool couldRedo);

    std::string workingFile_;
    Hooks hooks_;
    // The file after each step, the state before the oldest step first: a step goes from one
    // entry to the next, and consecutive steps share their common state.
    std::vector<Snapshot> states_;
    std::size_t position_ = 0;  // the entry of states_ the document is at
    Snapshot current_;
};

}  // namespace qv
