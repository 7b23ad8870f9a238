#include "app/document_history.h"

#include <QString>
#include <QUndoCommand>
#include <algorithm>

#include "document/atomic_file.h"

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

// One change: the file before and after it. Consecutive steps share their common snapshot.
class DocumentHistory::Step : public QUndoCommand {
public:
    Step(DocumentHistory& history, Snapshot before, Snapshot after)
        : history_(history), before_(std::move(before)), after_(std::move(after)) {}

    void undo() override { history_.PutBack(before_); }
    // Pushing a step runs it; the change is already in the file then.
    void redo() override {
        if (pushed_) history_.PutBack(after_);
        pushed_ = true;
    }

private:
    DocumentHistory& history_;
    Snapshot before_, after_;
    bool pushed_ = false;
};

DocumentHistory::DocumentHistory(std::string workingFile, Hooks hooks, QObject* parent)
    : QObject(parent), workingFile_(std::move(workingFile)), hooks_(std::move(hooks)) {
    connect(&stack_, &QUndoStack::canUndoChanged, this, &DocumentHistory::stateChanged);
    connect(&stack_, &QUndoStack::canRedoChanged, this, &DocumentHistory::stateChanged);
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
    const Snapshot before = current_;
    current_ = now;
    stack_.push(new Step(*this, before, now));
}

void DocumentHistory::Clear() {
    stack_.clear();
    current_ = Read();
    // The stack takes a new limit only while it is empty, that is here.
    stack_.setUndoLimit(HistoryStepLimit(current_ ? current_->size() : 0));
}

void DocumentHistory::Undo() {
    hooks_.commitPendingEntry();
    Commit();
    stack_.undo();
}

void DocumentHistory::Redo() {
    hooks_.commitPendingEntry();
    Commit();
    // An entry committed just now is a new step, after which nothing is left to redo.
    stack_.redo();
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
