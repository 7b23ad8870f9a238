/*
 * Tests the start-up choice of document, the check of a project argument, and the storing of the
 * window size. StartDocumentTest fills a temporary folder with a WorkingFile and three projects,
 * each told apart by its Xmin. Each case writes its crash flag and last project into settings.ini,
 * calls ChooseStartDocument once, and checks the returned path, the WorkingFile's Xmin,
 * LastOpened, the crash question and ProperlyExited. The geometry tests store twips and read them
 * back as pixel sizes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/shutdown.h"
#include "app/startup.h"
#include "app_test_support.h"
#include "document/document_schema.h"
#include "document/ini_store.h"
#include "support/case_name.h"
#include "support/gui/scripted_dialogs.h"

namespace qv {
namespace {

namespace sf = settings_file;

// An absent key or file reads as <missing>, so it differs from any stored text, an empty one
// included.
std::string Stored(const std::string& file, const char* section, const char* key) {
    return ReadIniValue(file, section, key, "<missing>");
}

void WriteFile(const QString& path, const char* content) {
    QFile file(path);
    // The ASSERT only leaves this helper, so a failed write is reported but the test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// What each start finds and what it must leave. The WorkingFile's Xmin tells which document it
// holds: "-1" as the last run left it, "-2" the project on the command line, "-3" the last
// opened project, missing when it was deleted.
struct StartCase {
    const char* name;
    bool crashed;
    const char* argument;     // nullptr: none; "project", "upper" (SINE.LVX), "missing" or a literal
    const char* lastProject;  // nullptr: none; "last" (exists) or "gone"
    MessageAnswer answer;
    const char* expectedProject;  // "project", "last" or ""
    const char* expectedXmin;
    bool lastOpenedKept;
};

class StartDocumentTest : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // SINE.LVX holds -4, which no case expects, so finding -4 in the WorkingFile would show
        // the upper-case file was used.
        WriteFile(workingFile(), "[window]\nXmin=-1\n");
        WriteFile(path("sine.lvx"), "[window]\nXmin=-2\n");
        WriteFile(path("last.lvx"), "[window]\nXmin=-3\n");
        WriteFile(path("SINE.LVX"), "[window]\nXmin=-4\n");
    }
    QString path(const char* name) const { return dir_.path() + QLatin1Char('/') + QLatin1String(name); }
    QString workingFile() const { return path("temp.tmp"); }
    // Both gone and missing map to gone.lvx, which SetUp never writes. Any other text is used as
    // given.
    QString named(const char* what) const {
        if (QLatin1String(what) == QLatin1String("project")) return path("sine.lvx");
        if (QLatin1String(what) == QLatin1String("upper")) return path("SINE.LVX");
        if (QLatin1String(what) == QLatin1String("last")) return path("last.lvx");
        if (QLatin1String(what) == QLatin1String("gone") || QLatin1String(what) == QLatin1String("missing")) {
            return path("gone.lvx");
        }
        return QLatin1String(what);
    }

    QTemporaryDir dir_;
};

TEST_P(StartDocumentTest, OpensTheDocumentTheSituationCallsFor) {
    const StartCase& c = GetParam();
    const IniFile settings(path("settings.ini").toStdString());
    settings.writeText(sf::kProperlyExited, c.crashed ? "0" : "1");
    if (c.lastProject) settings.writeText(sf::kLastProject, named(c.lastProject).toStdString());
    std::optional<QString> argument;
    if (c.argument) argument = named(c.argument);
    ScriptedDialogs dialogs;
    dialogs.answerMessage(c.answer);
    int failedWrites = 0;

    const QString project = ChooseStartDocument(settings, workingFile(), argument, dialogs,
                                                [&](const QString&) { ++failedWrites; });

    const QString expected = *c.expectedProject ? named(c.expectedProject) : QString();
    EXPECT_EQ(project, expected);
    EXPECT_EQ(Stored(workingFile().toStdString(), "window", "Xmin"), c.expectedXmin);
    // When not kept, FilePath must hold an empty value rather than be absent, even in
    // NoLastProject, which stored none.
    const std::string before = c.lastProject ? named(c.lastProject).toStdString() : "<missing>";
    EXPECT_EQ(Stored(settings.path(), "LastOpened", "FilePath"), c.lastOpenedKept ? before : "");
    // Whatever happens, the start marks the session as not properly exited.
    EXPECT_EQ(settings.readText(sf::kProperlyExited), "0");
    ASSERT_EQ(dialogs.messages().size(), c.crashed ? 1u : 0u);
    EXPECT_EQ(failedWrites, 0);
    if (c.crashed) {
        const MessageRequest& question = dialogs.messages().front();
        EXPECT_EQ(question.text,
                  "Quorvanta has detected that it may have crashed during the previous session.\r\n"
                  "Do you want to attempt to recover your work?");
        EXPECT_EQ(question.title, "Quorvanta");
        EXPECT_EQ(question.icon, MessageIcon::Warning);
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    }
}

// An argument that is not a lower-case .lvx, or names no file, opens nothing, and the last project
// is not opened in its place. After a crash neither the argument nor the last project opens. Yes
// keeps the WorkingFile for recovery, and No deletes it.
INSTANTIATE_TEST_SUITE_P(
    SixSituations, StartDocumentTest,
    ::testing::Values(
        StartCase{"ProjectOnCommandLine", false, "project", "last", MessageAnswer::No, "project", "-2", true},
        StartCase{"UpperCaseExtensionIgnored", false, "upper", "last", MessageAnswer::No, "", "-1", false},
        StartCase{"ArgumentNamesNoFile", false, "missing", "last", MessageAnswer::No, "", "-1", false},
        StartCase{"LastProjectExists", false, nullptr, "last", MessageAnswer::No, "last", "-3", true},
        StartCase{"LastProjectMissing", false, nullptr, "gone", MessageAnswer::No, "", "-1", false},
        StartCase{"NoLastProject", false, nullptr, nullptr, MessageAnswer::No, "", "-1", false},
        StartCase{"CrashRecoveredWithYes", true, "project", "last", MessageAnswer::Yes, "", "-1", false},
        StartCase{"CrashDeclinedWithNo", true, "project", "last", MessageAnswer::No, "", "<missing>", false}),
    qv::testing::CaseName());

TEST(ProjectArgumentTest, OnlyALowerCaseLvxEndingNamesAProject) {
    EXPECT_TRUE(IsProjectArgument("a/sine.lvx"));
    EXPECT_TRUE(IsProjectArgument("notes.oldlvx"));  // only the last three letters count
    EXPECT_FALSE(IsProjectArgument("SINE.LVX"));
    EXPECT_FALSE(IsProjectArgument("sine.lvx.bak"));
}

TEST(WindowGeometryTest, SizesAreStoredInTwipsAndAMaximisedCloseKeepsTheNormalSize) {
    QTemporaryDir dir;
    const IniFile settings((dir.path() + "/settings.ini").toStdString());
    const WindowGeometry defaults = ReadWindowGeometry(settings);
    EXPECT_EQ(defaults.outer, QSize(620, 601));  // 9300 x 9015 twips
    EXPECT_FALSE(defaults.maximised);

    ASSERT_TRUE(WriteShutdown(settings, false, QSize(700, 500)));
    // 700 px is stored as 10500 twips, 15 to a pixel, just as the default 9300 gives 620.
    EXPECT_EQ(Stored(settings.path(), "LastWindow", "Width"), "10500");
    EXPECT_EQ(Stored(settings.path(), "LastWindow", "State"), "0");
    EXPECT_EQ(settings.readText(sf::kProperlyExited), "1");

    // Reset so the next WriteShutdown can be seen setting the flag back to 1.
    settings.writeText(sf::kProperlyExited, "0");
    // A maximised close keeps the earlier normal size, 700x500, and only records the maximised
    // state.
    ASSERT_TRUE(WriteShutdown(settings, true, QSize(1280, 1000)));
    const WindowGeometry after = ReadWindowGeometry(settings);
    EXPECT_EQ(after.outer, QSize(700, 500));
    EXPECT_TRUE(after.maximised);
    EXPECT_EQ(settings.readText(sf::kProperlyExited), "1");
}

// Whatever the file holds, the size read is a whole number of pixels the placement can fit:
// nothing below 0, nothing beyond 2^24, no undefined conversion.
TEST(WindowGeometryTest, AnyStoredTextReadsAsASizeThePlacementCanFit) {
    QTemporaryDir dir;
    const IniFile settings((dir.path() + "/settings.ini").toStdString());
    // Twips are divided by 15 and rounded, so 99999999 reads as 6666667. 1e308 is capped at 2^24.
    // 1E400, which is beyond a double, reads 0, as do negative, empty and non-numeric text.
    const std::vector<std::pair<const char*, int>> cases = {
        {" 10500", 700}, {"3000", 200}, {"99999999", 6666667}, {"1e308", 1 << 24}, {"1E400", 0},
        {"0", 0},        {"abc", 0},    {"-3000", 0},          {"", 0},
    };
    for (const auto& [text, pixels] : cases) {
        settings.writeText(sf::kWindowWidth, text);
        EXPECT_EQ(ReadWindowGeometry(settings).outer.width(), pixels) << text;
    }
}

}  // namespace
}  // namespace qv
