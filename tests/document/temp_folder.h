/*
 * Gives each test its own uniquely named folder under the system temporary directory, made when a
 * TempFolder is built and removed with everything in it when it is destroyed. file() names paths
 * inside it, and WriteBytes and ReadBytes put and get a file's exact bytes with no newline
 * translation.
 */
#pragma once

// A fresh folder per test, removed with everything in it afterwards, and small file helpers.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qv::testing {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp creates the folder and overwrites the trailing XXXXXX of this buffer in place
        // with unique characters, so the buffer must be writable.
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-doc-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is forbidden so that two objects never remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace qv::testing
