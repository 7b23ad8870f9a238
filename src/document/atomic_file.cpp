#include "document/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>

namespace qv {

namespace {

namespace fs = std::filesystem;

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    bool close() {
        if (fd_ < 0) return true;
        const bool ok = ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The file a write should replace: the target of a symbolic link rather than the link itself.
std::string ResolvedTarget(const std::string& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path target = fs::canonical(path, ec);
    return ec ? path : target.string();
}

std::string TemporaryName(const std::string& path, int attempt) {
    // Several windows of the program may share a folder: the process id keeps their temporary
    // files apart, the clock and the attempt the writes of one process. O_EXCL settles the rest.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return path + ".~" + std::to_string(::getpid()) + "." + std::to_string(ticks) + "." + std::to_string(attempt);
}

// Creates a new file beside `path` that nobody else holds; its name goes to `name`.
int CreateTemporaryBeside(const std::string& path, std::string& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = TemporaryName(path, attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void SyncFolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteTemporary(FileDescriptor& file, const std::string& target, std::string_view content) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && ::fchmod(file.get(), existing.st_mode & 07777) != 0) {
        return false;
    }
    return WriteAll(file.get(), content) && ::fsync(file.get()) == 0 && file.close();
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        if (errno == ENOENT || errno == ENOTDIR) return std::string{};
        return std::nullopt;
    }
    std::string content;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return content;
        content.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

bool ReplaceFileAtomically(const std::string& path, std::string_view content) {
    const std::string target = ResolvedTarget(path);
    std::string temporary;
    FileDescriptor file(CreateTemporaryBeside(target, temporary));
    if (!file.valid()) return false;
    if (!WriteTemporary(file, target, content) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        file.close();
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

}  // namespace qv
