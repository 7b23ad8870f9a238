#pragma once

// A folder (or file) nobody may write to, even a test run as root: the permission bits are
// cleared and, where the file system allows it, the immutable attribute set. Both are undone
// when the object goes.

#include <QString>

namespace qv::test {

class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    // Whether writing into it (folder) or over it (file) really fails here.
    bool effective() const { return effective_; }

private:
    bool SetImmutable(bool on) const;

    QString path_;
    bool effective_ = false;
};

}  // namespace qv::test
