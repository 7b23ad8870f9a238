#pragma once

// Dialogs for tests: every request is recorded and answered from queues the test fills. An
// empty queue answers as a user who cancels (empty name, the colour rule's colour, No or OK).

#include <deque>
#include <optional>
#include <vector>

#include "dialogs/dialogs.h"

namespace qv {

class ScriptedDialogs : public Dialogs {
public:
    // Queued answers, used in order.
    void answerFileName(QString path) { fileNames_.push_back(std::move(path)); }
    // The filter chosen with the next file name (the first one when none is queued).
    void answerFilter(int filter) { filters_.push_back(filter); }
    void answerColor(std::uint32_t bgr) { colors_.push_back(bgr); }
    void cancelColor() { colors_.push_back(std::nullopt); }
    void answerMessage(MessageAnswer answer) { answers_.push_back(answer); }

    QString AskFileName(const FileDialogRequest& request) override;
    ChosenFile AskFileAndFilter(const FileDialogRequest& request) override;
    std::uint32_t AskColor() override;
    MessageAnswer ShowMessage(const MessageRequest& request) override;

    const std::vector<FileDialogRequest>& fileRequests() const { return fileRequests_; }
    const std::vector<MessageRequest>& messages() const { return messages_; }
    int colorRequests() const { return colorRequests_; }

private:
    std::deque<QString> fileNames_;
    std::deque<int> filters_;
    std::deque<std::optional<std::uint32_t>> colors_;
    std::deque<MessageAnswer> answers_;
    std::vector<FileDialogRequest> fileRequests_;
    std::vector<MessageRequest> messages_;
    int colorRequests_ = 0;
    std::uint32_t lastColor_ = 0;
};

}  // namespace qv
