#include "app/document_history.h"

#include <QString>
#include <algorithm>

#include "document/atomic_file.h"
#include "document/same_document.h"

namespace qv {

namespace {

// Enough for a long session with a document of ordinary size.
constexpr int kStepLimit = 200;
// What the copies of the file may take together; a 10 MB document keeps six steps.
constexpr std::size_t kHistoryBytes = std::size_t{64} << 20;

}  // namespace

int HistoryStepLimit(std::size_t fileBytes) {
    const std::size_t fitting = kHistoryBytes / std::max<std::size_t>(fileBytes, 1);
    return static_cast<int>(std::clamp<std::size_t>(fitting, 1, kStepLimit));
}

DocumentHistory::DocumentHistory(std::string workingFile, Hooks hooks, QObject* parent)
    : QObject(parent), workingFile_(std::move(workingFile)), hooks_(std::move(hooks)) {
    Clear();
}

DocumentHistory::Snapshot DocumentHistory::Read() const {
    // A file that cannot be read is no step: the last snapshot stands for it.
    const std::optional<std::string> content = ReadWholeFile(workingFile_);
    if (!content) return current_;
    if (current_ && *current_ == *content) return current_;
    return std::make_shared<const std::string>(*content);
}

void DocumentHistory::Commit() {
    const Snapshot now = Read();
    if (now == current_ || !now) return;
    // A box left as it was found may still have written its key (empty, or with its default):
    // a change that undoes nothing the user could see is no step.
    if (current_ && SameWorkingDocument(*current_, *now)) {
        current_ = now;
        return;
    }
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    // A new step from where the document is: the steps undone before it cannot be redone.
    states_.resize(position_ + 1);
    // The step starts from the file as it was (a load may have corrected what was put back).
    states_.back() = current_;
    states_.push_back(now);
    position_ = states_.size() - 1;
    current_ = now;
    KeepWithinBudget();
    Announce(couldUndo, couldRedo);
}

void DocumentHistory::KeepWithinBudget() {
    // Each step keeps the file after it; the state before the oldest step is the last dropped one's.
    std::size_t bytes = 0;
    for (std::size_t i = 1; i < states_.size(); ++i) bytes += states_[i]->size();
    std::size_t steps = states_.size() - 1;
    std::size_t drop = 0;
    while (steps - drop > 1 && (steps - drop > static_cast<std::size_t>(kStepLimit) || bytes > kHistoryBytes)) {
        bytes -= states_[drop + 1]->size();
        ++drop;
    }
    if (drop == 0) return;
    states_.erase(states_.begin(), states_.begin() + static_cast<std::ptrdiff_t>(drop));
    position_ -= std::min(position_, drop);
}

void DocumentHistory::Announce(bool couldUndo, bool couldRedo) {
    if (couldUndo != canUndo() || couldRedo != canRedo()) emit stateChanged();
}

void DocumentHistory::Clear() {
    const bool couldUndo = canUndo(), couldRedo = canRedo();
    current_ = Read();
    states_.assign(1, current_);
    position_ = 0;
    Announce(couldUndo, couldRedo);
}

void DocumentHistory::Undo() {
    hooks_.commitPendingEntry();
    Commit();
    if (!canUndo()) return;
    const bool couldRedo = canRedo();
    --position_;
    PutBack(states_[position_]);
    Announce(true, couldRedo);
}

void DocumentHistory::Redo() {
    hooks_.commitPendingEntry();
    Commit();
    // An entry committed just now is a new step, after which nothing is left to redo.
    if (!canRedo()) return;
    const bool couldUndo = canUndo();
    ++position_;
    PutBack(states_[position_]);
    Announce(couldUndo, true);
}

void DocumentHistory::PutBack(const Snapshot& content) {
    if (!ReplaceFileAtomically(workingFile_, *content)) {
        hooks_.writeFailed(QString::fromStdString(workingFile_));
        return;
    }
    current_ = content;
    hooks_.restoreWindow();
    // Loading writes back what it corrects (an incomplete row unticked, square Y limits): the
    // file as it now stands is the base of the next step.
    current_ = Read();
}

}  // namespace qv
