/*
 * Holds a file or folder unwritable for a test's lifetime. The constructor clears its write bits,
 * tries to set the immutable attribute, and records whether writing really fails, using a probe
 * file for a folder. The destructor undoes both in reverse order.
 */
#include "read_only_folder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace qv::test {

namespace {

// Checks by trying: creates a hidden file and removes it again, and is true only if the creation
// worked.
bool CanCreateIn(const QString& folder) {
    const QString probe = folder + QStringLiteral("/.probe");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.close();
    QFile::remove(probe);
    return true;
}

}  // namespace

ReadOnlyPath::ReadOnlyPath(const QString& path) : path_(path) {
    const bool folder = QFileInfo(path).isDir();
    ::chmod(path.toLocal8Bit().constData(), folder ? 0555 : 0444);
    const bool immutable = SetImmutable(true);
    // A file is protected by its bits only from users other than root; the attribute holds for all.
    effective_ = folder ? !CanCreateIn(path) : immutable || ::access(path.toLocal8Bit().constData(), W_OK) != 0;
}

ReadOnlyPath::~ReadOnlyPath() {
    // The attribute is cleared first because the kernel refuses chmod on an immutable path.
    SetImmutable(false);
    ::chmod(path_.toLocal8Bit().constData(), QFileInfo(path_).isDir() ? 0755 : 0644);
}

bool ReadOnlyPath::SetImmutable(bool on) const {
    const int fd = ::open(path_.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace qv::test
