#include "app/file_transfer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "dialogs/dialogs.h"
#include "document/file_kind.h"

namespace qv {

namespace {

constexpr qint64 kChunk = qint64{64} * 1024;

// Streams the source into the save file; false with `reason` set on the first error.
bool CopyContent(QFile& in, QSaveFile& out, QString& reason) {
    QByteArray chunk;
    while (!(chunk = in.read(kChunk)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            reason = out.errorString();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        reason = in.errorString();
        return false;
    }
    return true;
}

}  // namespace

FileFailure CopyFileOver(const QString& source, const QString& target) {
    // A device would be copied without end, and one named as the target replaced by a file.
    if (const std::optional<std::string> refusal = DocumentRefusal(source.toStdString())) {
        return QString::fromStdString(*refusal);
    }
    if (const std::optional<std::string> refusal = ReplaceRefusal(target.toStdString())) {
        return QString::fromStdString(*refusal);
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return in.errorString();
    const QFileInfo targetInfo(target);
    // Renaming over a read-only file would succeed; the file's own protection must hold.
    if (targetInfo.exists() && !targetInfo.isWritable()) return QStringLiteral("The file is read-only");
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return out.errorString();
    QString reason;
    if (!CopyContent(in, out, reason)) {
        out.cancelWriting();
        return reason;
    }
    if (!out.commit()) return out.errorString();
    return std::nullopt;
}

FileFailure DeleteFileIfPresent(const QString& path) {
    QFile file(path);
    if (!file.exists()) return std::nullopt;
    if (!file.remove()) return file.errorString();
    return std::nullopt;
}

void ShowFileFailure(Dialogs& dialogs, const QString& what, const QString& path, const QString& reason) {
    dialogs.ShowMessage({what + QStringLiteral(" \"") + path + QStringLiteral("\":\r\n") + reason, ProductName(),
                         MessageIcon::Stop, MessageButtons::Ok});
}

}  // namespace qv
