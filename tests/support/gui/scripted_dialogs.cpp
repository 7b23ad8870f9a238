/*
 * Records each dialog request and then answers it from the front of its queue, so a test can both
 * script the user and check what was asked.
 */
#include "support/gui/scripted_dialogs.h"

namespace qv {

QString ScriptedDialogs::AskFileName(const FileDialogRequest& request) {
    fileRequests_.push_back(request);
    if (fileNames_.empty()) return {};
    QString name = std::move(fileNames_.front());
    fileNames_.pop_front();
    return name;
}

ChosenFile ScriptedDialogs::AskFileAndFilter(const FileDialogRequest& request) {
    // The file name is taken first, so the request is recorded even when no filter is queued;
    // filter 0 is used then.
    ChosenFile chosen{AskFileName(request), 0};
    if (!filters_.empty()) {
        chosen.filter = filters_.front();
        filters_.pop_front();
    }
    return chosen;
}

std::uint32_t ScriptedDialogs::AskColor() {
    ++colorRequests_;
    if (colors_.empty()) return lastColor_;
    const std::optional<std::uint32_t> answer = colors_.front();
    colors_.pop_front();
    // A queued cancel or an empty queue returns the last answered colour, which is 0 before any.
    if (answer) lastColor_ = *answer;
    return lastColor_;
}

MessageAnswer ScriptedDialogs::ShowMessage(const MessageRequest& request) {
    messages_.push_back(request);
    if (answers_.empty()) return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace qv
