/*
 * Implements the Qt side of the Dialogs interface, plus two helpers callers share. Stored filters
 * in description|pattern form become Qt filter lists. File dialogs return the path as typed
 * together with the index of the chosen filter. The colour dialog remembers the last pick in
 * 0x00BBGGRR form. Message boxes map the interface's icons and buttons to QMessageBox ones, and
 * the pressed button back to a MessageAnswer.
 */
#include "dialogs/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>

#include "view/bgr_colour.h"

namespace qv {

namespace {

// None, and any value outside the enumeration, falls through to NoIcon.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// When no file exists at path there is nothing to replace, so the save goes on without asking.
bool ConfirmReplace(Dialogs& dialogs, const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    const MessageAnswer answer = dialogs.ShowMessage(
        {QFileInfo(path).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"), ProductName(),
         MessageIcon::Warning, MessageButtons::YesNo});
    return answer == MessageAnswer::Yes;
}

QString QtFilterFor(const QString& storedFilter) {
    // Pairs of "description|pattern"; the description already names the pattern.
    const QStringList parts = storedFilter.split(QLatin1Char('|'));
    QStringList descriptions;
    // Only whole pairs are taken: "A|*.a|B|*.b|" splits into five parts and yields A and B, while
    // the trailing empty part is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        descriptions << parts[i];
    }
    return descriptions.join(QStringLiteral(";;"));
}

QString QtDialogs::AskFileName(const FileDialogRequest& request) { return AskFileAndFilter(request).path; }

ChosenFile QtDialogs::AskFileAndFilter(const FileDialogRequest& request) {
    const QString filters = QtFilterFor(request.filter);
    QFileDialog dialog(parent_, request.title, QString(), filters);
    const bool save = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The name comes back as typed: no suffix is added and an existing file is replaced silently.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QString());
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    // indexOf gives -1 if the selected filter is not in the list, and max clamps that to 0, the
    // first filter.
    const int filter = static_cast<int>(filters.split(QStringLiteral(";;")).indexOf(dialog.selectedNameFilter()));
    return {chosen.isEmpty() ? QString() : chosen.front(), std::max(filter, 0)};
}

std::uint32_t QtDialogs::AskColor() {
    const QColor chosen = QColorDialog::getColor(ColourFromBgr(lastColor_), parent_);
    // An invalid colour means the user cancelled, so lastColor_ keeps its value and is returned
    // unchanged.
    if (chosen.isValid()) lastColor_ = BgrFromColour(chosen);
    return lastColor_;
}

MessageAnswer QtDialogs::ShowMessage(const MessageRequest& request) {
    const bool yesNo = request.buttons == MessageButtons::YesNo;
    QMessageBox box(BoxIcon(request.icon), request.title, request.text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent_);
    const int pressed = box.exec();
    // With only OK shown, any way of closing the box counts as Ok.
    if (!yesNo) return MessageAnswer::Ok;
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

}  // namespace qv
