#include "document/file_kind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace qv {

namespace {

std::string TooLarge() {
    return "larger than " + std::to_string(kMaxDocumentBytes >> 20) + " MB, too large for a project";
}

std::string NotRegular(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "is a folder";
    return "not a regular file";
}

// Reads what `fd` still gives, at most one byte past the limit, so that a larger document is
// told from one of exactly the limit.
bool ReadBounded(int fd, std::string& content) {
    std::array<char, 65536> buffer{};
    while (content.size() <= kMaxDocumentBytes) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        content.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return true;
}

bool IsReadableKind(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode); }

}  // namespace

std::optional<std::string> ReplaceRefusal(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;  // free, or the write will say why
    if (S_ISREG(st.st_mode)) return std::nullopt;
    return NotRegular(st);
}

std::optional<std::string> DocumentRefusal(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::string(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return NotRegular(st);
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxDocumentBytes) return TooLarge();
    return std::nullopt;
}

DocumentBytes ReadDocumentBytes(const std::string& path) {
    // A device is not even opened: opening some of them already does something.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return {std::nullopt, std::strerror(errno)};
    if (!IsReadableKind(named)) return {std::nullopt, NotRegular(named)};
    // Not blocking on open: a FIFO without a writer would otherwise hold the program forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {std::nullopt, std::strerror(errno)};
    struct stat st {};
    DocumentBytes result;
    if (::fstat(fd, &st) != 0) {
        result.refusal = std::strerror(errno);
    } else if (!IsReadableKind(st)) {
        result.refusal = NotRegular(st);
    } else if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > kMaxDocumentBytes) {
        result.refusal = TooLarge();
    } else {
        // Reads wait for the writer from here on.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        std::string content;
        if (S_ISREG(st.st_mode)) content.reserve(static_cast<std::size_t>(st.st_size) + 1);
        if (!ReadBounded(fd, content)) {
            result.refusal = std::strerror(errno);
        } else if (content.size() > kMaxDocumentBytes) {
            result.refusal = TooLarge();
        } else {
            result.bytes = std::move(content);
        }
    }
    ::close(fd);
    return result;
}

}  // namespace qv
