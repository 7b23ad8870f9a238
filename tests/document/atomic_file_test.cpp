/*
 * Tests RemoveLeftBehindTemporaries, which deletes the regular files beside a given file whose
 * names follow the writer's temporary pattern and whose process is not running, and returns how
 * many it deleted.
 */
#include "document/atomic_file.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteBytes;

// The names the writer gives are "FILE.~PID.CLOCK.N"; only those of a process that is gone are
// leftovers. Look-alikes, links, folders and the files themselves stay.
TEST(LeftBehindTemporariesTest, OnlyTheWritersNamesOfEndedProcessesGo) {
    TempFolder folder;
    // This process is running, so its own temporaries stay.
    const std::string own = std::to_string(::getpid());
    // Process 0 and an id too long for any number both count as gone.
    const std::vector<std::string> removed = {
        "temp.tmp.~99999999.1.0", "temp.tmp.~0.123.4", "temp.tmp.~123456789012345678901234567890.1.2"};
    // Wrong field counts, non-digits, an empty or negative id, a trailing blank and a changed
    // prefix all fail the pattern.
    const std::vector<std::string> kept = {
        "temp.tmp",           "temp.tmp.~" + own + ".1.0", "temp.tmp.~1.2.3",  // running: ours, init
        "temp.tmp.~9.2",      "temp.tmp.~9.2.3.4",         "temp.tmp.~a.1.2",  "temp.tmp.~.1.2",
        "temp.tmp.~9.1.2 ",   "temp.tmp~.9.1.2",           "temp.tmpx.~9.1.2", "xtemp.tmp.~9.1.2",
        "other.ini.~9.1.2",   "temp.tmp.~-9.1.2"};
    for (const std::string& name : removed) WriteBytes(folder.file(name), "x");
    for (const std::string& name : kept) WriteBytes(folder.file(name), "x");
    // A matching directory, a matching file in a subfolder and a matching symlink are not touched:
    // only regular files in the file's own folder go.
    fs::create_directory(folder.file("temp.tmp.~99999999.3.4"));
    fs::create_directory(folder.file("sub"));
    WriteBytes(folder.file("sub/temp.tmp.~99999999.5.6"), "x");
    fs::create_symlink(folder.file("temp.tmp"), folder.file("temp.tmp.~99999999.7.8"));

    // The count covers just the three removed names.
    EXPECT_EQ(RemoveLeftBehindTemporaries(folder.file("temp.tmp")), static_cast<int>(removed.size()));
    for (const std::string& name : removed) EXPECT_FALSE(fs::exists(folder.file(name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder.file(name))) << name;
    EXPECT_TRUE(fs::is_directory(folder.file("temp.tmp.~99999999.3.4")));
    EXPECT_TRUE(fs::exists(folder.file("sub/temp.tmp.~99999999.5.6")));
    EXPECT_TRUE(fs::is_symlink(folder.file("temp.tmp.~99999999.7.8")));
}

TEST(LeftBehindTemporariesTest, AMissingFolderIsNoError) {
    TempFolder folder;
    // A missing folder removes nothing and returns 0.
    EXPECT_EQ(RemoveLeftBehindTemporaries(folder.file("no/such/temp.tmp")), 0);
}

}  // namespace
}  // namespace qv
