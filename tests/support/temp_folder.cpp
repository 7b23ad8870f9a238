/*
 * Makes a uniquely named folder under the system temp directory with mkdtemp and deletes it with
 * all its contents on destruction, ignoring errors. The helpers read and write whole files in
 * binary mode.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qv::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace qv::testing
