#include "document/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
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

constexpr std::string_view kTemporaryMark = ".~";

std::string TemporaryName(const std::string& path, int attempt) {
    // Several windows of the program may share a folder: the process id keeps their temporary
    // files apart, the clock and the attempt the writes of one process. O_EXCL settles the rest.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "." + std::to_string(ticks) + "." +
           std::to_string(attempt);
}

// Reads "DIGITS." (or "DIGITS" at the end) off the front of `text`.
std::optional<std::string_view> TakeNumber(std::string_view& text, bool last) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0) return std::nullopt;
    const std::string_view number = text.substr(0, digits);
    text.remove_prefix(digits);
    if (last) return text.empty() ? std::optional(number) : std::nullopt;
    if (text.empty() || text.front() != '.') return std::nullopt;
    text.remove_prefix(1);
    return number;
}

// The process id in a name TemporaryName gave for `target`, or nothing for any other name.
std::optional<long long> WriterOfTemporary(std::string_view name, std::string_view target) {
    if (!name.starts_with(target) || !name.substr(target.size()).starts_with(kTemporaryMark)) return std::nullopt;
    std::string_view rest = name.substr(target.size() + kTemporaryMark.size());
    const auto pid = TakeNumber(rest, false);
    if (!pid || !TakeNumber(rest, false) || !TakeNumber(rest, true)) return std::nullopt;
    long long number = 0;
    // A number beyond any process id names no running process.
    if (std::from_chars(pid->data(), pid->data() + pid->size(), number).ec != std::errc()) return -1;
    return number;
}

// A process that may still be writing: it exists, whoever owns it.
bool ProcessRuns(long long pid) {
    if (pid <= 0 || pid > 0x7FFFFFFF) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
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

bool WriteTemporary(FileDescriptor& file, const std::string& target, std::initializer_list<std::string_view> pieces) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && ::fchmod(file.get(), existing.st_mode & 07777) != 0) {
        return false;
    }
    for (const std::string_view piece : pieces) {
        if (!WriteAll(file.get(), piece)) return false;
    }
    return ::fsync(file.get()) == 0 && file.close();
}

// A buffer this large comes from a fresh mapping of the allocator on every read, and touching it
// page by page costs a fault per 4 kB: some 24 000 faults, most of the time a 100 MB document
// takes to read. Asked for huge pages, the system backs it with 2 MB pages where it can, 500
// times fewer faults.
constexpr std::size_t kHugePageSize = std::size_t{2} << 20;
constexpr std::size_t kHugePagesFrom = 4 * kHugePageSize;

void AskForHugePages(char* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
    if (size < kHugePagesFrom) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kHugePageSize - 1) & ~(std::uintptr_t{kHugePageSize} - 1);
    const std::uintptr_t end = (start + size) & ~(std::uintptr_t{kHugePageSize} - 1);
    // Only advice: where the system has no huge pages, the read goes on as before.
    if (end > first) ::madvise(data + (first - start), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        if (errno == ENOENT || errno == ENOTDIR) return std::string{};
        return std::nullopt;
    }
    // Read into a buffer of the file's size: a large document is copied once, not regrown.
    struct stat st {};
    std::string content;
    if (::fstat(file.get(), &st) == 0 && st.st_size > 0) {
        content.reserve(static_cast<std::size_t>(st.st_size) + 1);
        AskForHugePages(content.data(), content.capacity());
    }
    std::array<char, 65536> buffer{};
    for (;;) {
        const std::size_t room = content.capacity() - content.size();
        if (room > 0) {
            // Straight into the reserved space.
            const std::size_t before = content.size();
            content.resize(content.capacity());
            const ssize_t n = ::read(file.get(), content.data() + before, room);
            content.resize(before + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::nullopt;
            if (n == 0) return content;
            continue;
        }
        const ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return content;
        content.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

bool ReplaceFileAtomically(const std::string& path, std::string_view content) {
    return ReplaceFileAtomically(path, {content});
}

bool ReplaceFileAtomically(const std::string& path, std::initializer_list<std::string_view> pieces) {
    const std::string target = ResolvedTarget(path);
    std::string temporary;
    FileDescriptor file(CreateTemporaryBeside(target, temporary));
    if (!file.valid()) return false;
    if (!WriteTemporary(file, target, pieces) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        file.close();
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

int RemoveLeftBehindTemporaries(const std::string& path) {
    const fs::path file(path);
    const std::string target = file.filename().string();
    std::error_code ec;
    fs::directory_iterator entries(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
    int removed = 0;
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        const auto pid = WriterOfTemporary(entries->path().filename().string(), target);
        std::error_code entryError;
        // A link or a folder of that name is not the writer's.
        if (!pid || ProcessRuns(*pid) || entries->is_symlink(entryError) || !entries->is_regular_file(entryError)) {
            continue;
        }
        if (fs::remove(entries->path(), entryError)) ++removed;
    }
    return removed;
}

}  // namespace qv
