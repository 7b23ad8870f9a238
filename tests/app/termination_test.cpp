// Ending the program from outside: termination signals end it as File > Exit does, a SIGKILL
// leaves the crash flag for the next start, and files a killed write left behind are removed at
// the next start.

#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "app/termination_signals.h"
#include "app_test_support.h"
#include "document/ini_store.h"
#include "session_fixture.h"

namespace qv {
namespace {

volatile std::sig_atomic_t earlierHandlerRan = 0;
extern "C" void EarlierHandler(int) { earlierHandlerRan = 1; }

// The handler only wakes the event loop; the Qt signal comes from there. Afterwards the handler
// that was installed before is back.
TEST(TerminationSignalsTest, ASignalArrivesThroughTheEventLoopAndTheOldHandlerComesBack) {
    struct sigaction earlier {}, saved {};
    earlier.sa_handler = EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    ASSERT_EQ(::sigaction(SIGHUP, &earlier, &saved), 0);
    {
        TerminationSignals terminations;
        ASSERT_TRUE(terminations.active());
        std::vector<int> received;
        QObject::connect(&terminations, &TerminationSignals::received, [&](int s) { received.push_back(s); });
        ::raise(SIGHUP);
        EXPECT_TRUE(received.empty());  // nothing happens inside the handler
        for (int i = 0; i < 50 && received.empty(); ++i) test::ProcessEvents();
        EXPECT_EQ(received, std::vector<int>{SIGHUP});
        EXPECT_EQ(earlierHandlerRan, 0);
    }
    ::raise(SIGHUP);
    EXPECT_EQ(earlierHandlerRan, 1);
    ::sigaction(SIGHUP, &saved, nullptr);
}

// The real program in its own application folder, on the offscreen platform.
class RunningProgram {
public:
    RunningProgram() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", home_.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(environment);
        QDir(home_.path()).mkpath("Quorvanta");
    }
    ~RunningProgram() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    std::string file(const char* name) const { return (home_.path() + "/Quorvanta/" + name).toStdString(); }
    std::string stored(const char* fileName, const char* section, const char* key) const {
        return ReadIniValue(file(fileName), section, key, "<missing>");
    }

    // Started and past start-up: the first plot has stored the window (it runs from the event
    // loop, so the signal handlers are in place by then).
    bool start() {
        process_.start(QStringLiteral(QV_APP_PATH), {});
        if (!process_.waitForStarted(20000)) return false;
        QElapsedTimer clock;
        clock.start();
        while (stored("temp.tmp", "window", "Xmin") == "<missing>") {
            if (clock.elapsed() > 60000 || process_.state() == QProcess::NotRunning) return false;
            QThread::msleep(50);
        }
        return true;
    }

    void send(int signal) { ::kill(static_cast<pid_t>(process_.processId()), signal); }

    // Sends the signal; true when the program then ended (by itself or by the signal).
    bool signalAndWait(int signal) {
        send(signal);
        return process_.waitForFinished(60000);
    }

    QProcess& process() { return process_; }

private:
    QTemporaryDir home_;
    QProcess process_;
};

TEST(TerminationTest, TermIntAndHupEndTheProgramAsExitDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        RunningProgram program;
        ASSERT_TRUE(program.start()) << signal;
        ASSERT_EQ(program.stored("settings.ini", "ProgramCrash", "ProperlyExited"), "0");
        ASSERT_TRUE(program.signalAndWait(signal)) << signal;
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(program.process().exitCode(), 0) << signal;
        EXPECT_EQ(program.stored("settings.ini", "ProgramCrash", "ProperlyExited"), "1") << signal;
        EXPECT_EQ(program.stored("settings.ini", "LastWindow", "State"), "0") << signal;
        EXPECT_NE(program.stored("settings.ini", "LastWindow", "Width"), "<missing>") << signal;
    }
}

// A plot that would run for hours handles events after every point: the signal ends it there.
TEST(TerminationTest, ASignalEndsAPlotInTheMiddle) {
    RunningProgram program;
    WriteIniValue(program.file("temp.tmp"), "modes", "mode0", " 3");
    WriteIniValue(program.file("temp.tmp"), "modes", "paramMax0", "1E12");
    WriteIniValue(program.file("temp.tmp"), "FunctInput", "Function03", "t");
    WriteIniValue(program.file("temp.tmp"), "FunctInput", "Par03", "sin(t)");
    WriteIniValue(program.file("temp.tmp"), "FunctEnabled", "F0", "1");
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.signalAndWait(SIGTERM));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.stored("settings.ini", "ProgramCrash", "ProperlyExited"), "1");
}

// A kill that cannot be caught is a crash: the next start asks the recovery question.
TEST(TerminationTest, AKillStillLeavesTheCrashFlag) {
    RunningProgram program;
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.signalAndWait(SIGKILL));
    EXPECT_EQ(program.process().exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(program.stored("settings.ini", "ProgramCrash", "ProperlyExited"), "0");
}

// Started with SIGHUP ignored (as nohup starts it), the program outlives its terminal.
TEST(TerminationTest, AHangupIgnoredFromTheStartStaysIgnored) {
    RunningProgram program;
    program.process().setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
    ASSERT_TRUE(program.start());
    program.send(SIGHUP);
    EXPECT_FALSE(program.process().waitForFinished(2000));
    ASSERT_TRUE(program.signalAndWait(SIGTERM));
    EXPECT_EQ(program.stored("settings.ini", "ProgramCrash", "ProperlyExited"), "1");
}

using LeftBehindTest = test::SessionTest;

// Only the writer's own leftovers of the two files go; anything else in the folder stays.
TEST_F(LeftBehindTest, AStartRemovesWhatAKilledWriteLeftBeside) {
    const QString dir = folder();
    const QStringList stale = {"temp.tmp.~99999999.123456.0", "settings.ini.~99999999.7.15"};
    const QStringList kept = {"temp.tmp.~99999999.1", "sine.lvx.~99999999.1.2", "temp.tmp.~99999999.1.2.bak"};
    for (const QString& name : stale + kept) test::WriteBytes(dir + "/" + name, "[window]\nXmin=9\n");
    start();
    for (const QString& name : stale) EXPECT_FALSE(QFile::exists(dir + "/" + name)) << name.toStdString();
    for (const QString& name : kept) EXPECT_TRUE(QFile::exists(dir + "/" + name)) << name.toStdString();
}

}  // namespace
}  // namespace qv
