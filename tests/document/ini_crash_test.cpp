// A writer killed at any moment leaves a complete file: every key still there, the changed key
// holding an old or a new value whole; what it was writing beside the file is recognised as a
// leftover.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "document/atomic_file.h"
#include "document/document_schema.h"
#include "document/ini_file.h"
#include "document/ini_store.h"
#include "document/ini_text.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Round r writes a value of one repeated letter, long enough that a torn write would show.
std::string ValueOfRound(int round) { return std::string(200, static_cast<char>('a' + round % 26)); }

bool IsWholeValue(const std::string& value) {
    return value == "start" || (value.size() == 200 && value.find_first_not_of(value.front()) == std::string::npos);
}

// Says on `started` when the first write is done, so that a slow run (a loaded machine, a
// sanitizer build) still has its kill land among the writes and not before them.
[[noreturn]] void WriteUntilKilled(const std::string& path, int started) {
    const IniKey changing = working_file::FunctionText(0, PlotMode::Rectangular);
    for (int round = 0;; ++round) {
        WriteIniValue(path, changing.section, changing.name(), ValueOfRound(round));
        if (round == 0) {
            const char done = 1;
            (void)!::write(started, &done, 1);
        }
    }
}

// A WorkingFile with every key at its default, laid down in one write.
void WriteEveryKey(const IniFile& file) {
    std::string text;
    for (const IniKey& key : working_file::AllKeys()) text = ini::WithValue(text, key.section, key.name(), key.fallback);
    qv::testing::WriteBytes(file.path(), text);
    ASSERT_TRUE(file.writeText(working_file::FunctionText(0, PlotMode::Rectangular), "start"));
}

TEST(IniStoreCrash, KilledWriterLeavesACompleteFile) {
    qv::testing::TempFolder folder;
    const IniFile file(folder.file("temp.tmp"));
    WriteEveryKey(file);
    const IniKey changing = working_file::FunctionText(0, PlotMode::Rectangular);

    bool sawNewValue = false;
    for (int attempt = 0; attempt < 5; ++attempt) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteUntilKilled(file.path(), started[1]);
        char done = 0;
        ASSERT_EQ(::read(started[0], &done, 1), 1);
        ::close(started[0]);
        ::close(started[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * attempt));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Whatever the kill left beside the file carries the writer's own name and goes.
        RemoveLeftBehindTemporaries(file.path());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

        const std::string value = file.readText(changing);
        EXPECT_TRUE(IsWholeValue(value)) << value;
        sawNewValue = sawNewValue || value != "start";
        for (const IniKey& key : working_file::AllKeys()) {
            if (key.section == changing.section && key.name() == changing.name()) continue;
            ASSERT_EQ(file.readText(key.withFallback("<missing>")), key.fallback) << key.name();
        }
    }
    EXPECT_TRUE(sawNewValue) << "the writer never got to write";
}

}  // namespace
}  // namespace qv
