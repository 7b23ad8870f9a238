#pragma once

// Shared by the app tests: one QApplication for the whole program (offscreen unless a platform
// is chosen), and a fixture that gives each test its own application folder.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <ostream>
#include <string>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace qv::test {

class FreshConfigTest : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME points into a new temporary folder before any window is made.
    void SetUp() override;
    void TearDown() override;

    // Reads a WorkingFile key; "<missing>" when it is not there.
    static std::string Stored(const std::string& file, const char* section, const char* key);

private:
    QTemporaryDir configHome_;
    QByteArray previousConfigHome_;
};

// Runs the event loop until nothing is pending (resizes, deferred layout).
void ProcessEvents();

}  // namespace qv::test
