#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>

#include "app/command_line.h"
#include "app/startup.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Action = CommandLine::Action;

struct LineCase {
    QStringList arguments;
    Action action;
    std::optional<QString> project;
};

// Read in order: the first of --help, --version or an unknown option decides; the toolkit's
// options and their values are passed over; the first other argument is the project.
TEST(CommandLineTest, OptionsProjectAndRefusals) {
    const std::vector<LineCase> cases = {
        {{}, Action::Run, std::nullopt},
        {{"--help"}, Action::Help, std::nullopt},
        {{"-h"}, Action::Help, std::nullopt},
        {{"sine.lvx", "-h", "--bogus"}, Action::Help, std::nullopt},
        {{"--export", "graph.svg", "p.lvx", "--size", "9x9"}, Action::Export, std::nullopt},
        {{"--version", "x.lvx"}, Action::Version, std::nullopt},
        {{"/home/u/my file.lvx", "other.lvx"}, Action::Run, "/home/u/my file.lvx"},
        // An empty argument is still a command line: the last project is not consulted.
        {{""}, Action::Run, ""},
        {{"--bogus"}, Action::Refused, std::nullopt},
        {{"-x.lvx"}, Action::Refused, std::nullopt},
        {{"-"}, Action::Refused, std::nullopt},
        {{"-help"}, Action::Refused, std::nullopt},
        {{"sine.lvx", "--helpme"}, Action::Refused, std::nullopt},
        {{"--help", "--bogus"}, Action::Help, std::nullopt},
        {{"--bogus", "--help"}, Action::Refused, std::nullopt},
        {{"-platform", "offscreen", "sine.lvx"}, Action::Run, "sine.lvx"},
        {{"--style=fusion", "-reverse", "-session", "1234_5", "sine.lvx"}, Action::Run, "sine.lvx"},
        {{"-reverse=yes"}, Action::Refused, std::nullopt},
    };
    for (const LineCase& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action) << c.arguments.join(' ').toStdString();
        if (c.action == Action::Run) {
            EXPECT_EQ(line.projectArgument, c.project) << c.arguments.join(' ').toStdString();
        }
    }
}

TEST(CommandLineTest, ARefusalIsOneLineNamingTheArgument) {
    const QString text = RefusalText(ParseCommandLine({"sine.lvx", "--frobnicate"}));
    EXPECT_EQ(text, "quorvanta: unrecognized option '--frobnicate'; try 'quorvanta --help'\n");
}

// The program itself, as a shell starts it: no window for a refused line, status 2.
TEST(CommandLineTest, TheProgramRefusesAnUnknownOptionWithStatusTwo) {
    QProcess program;
    program.start(QStringLiteral(QV_APP_PATH), {"--no-such-option", "sine.lvx"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), kBadUsageStatus);
    EXPECT_EQ(program.readAllStandardError(),
              "quorvanta: unrecognized option '--no-such-option'; try 'quorvanta --help'\n");
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

// Why a project path on the command line is passed over; empty for one the start opens.
TEST(CommandLineTest, AnUnusableProjectPathIsToldWhy) {
    const testing::TempFolder folder;
    const QString dir = QString::fromStdString(folder.path().string());
    QFile(dir + "/sine.lvx").open(QIODevice::WriteOnly);
    QDir(dir).mkdir("folder.lvx");
    const std::pair<QString, const char*> cases[] = {
        {dir + "/sine.lvx", ""},
        {dir + "/missing.lvx", "no such file"},
        {dir + "/folder.lvx", "not a regular file"},
        {dir + "/SINE.LVX", "not a project name (a project ends in lvx)"},
        {"", "not a project name (a project ends in lvx)"},
    };
    for (const auto& [path, why] : cases) EXPECT_EQ(ProjectArgumentProblem(path), why) << path.toStdString();
}

// The program itself tells why on standard error, once, and starts without the project.
TEST(CommandLineTest, TheProgramNamesAnIgnoredProjectOnStandardError) {
    const testing::TempFolder folder;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.path().string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QV_APP_PATH), {"nowhere/missing.lvx"});
    ASSERT_TRUE(program.waitForStarted(20000));
    QByteArray error;
    // Qt may warn about its environment first: read until the line itself has come.
    for (int i = 0; i < 100 && !error.contains("missing.lvx"); ++i) {
        program.waitForReadyRead(200);
        error += program.readAllStandardError();
    }
    for (int i = 0; i < 10 && !error.endsWith('\n'); ++i) {
        program.waitForReadyRead(200);
        error += program.readAllStandardError();
    }
    program.kill();
    program.waitForFinished(20000);
    const QList<QByteArray> lines = error.split('\n');
    const auto named = std::count_if(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line == "quorvanta: ignoring 'nowhere/missing.lvx': no such file";
    });
    EXPECT_EQ(named, 1) << error.toStdString();
}

}  // namespace
}  // namespace qv
