/*
 * Registers the Widgets application environment for the app tests and gives each FreshConfigTest a
 * temporary XDG_CONFIG_HOME, putting the earlier value back afterwards.
 */
#include "app_test_support.h"

#include <QCoreApplication>

#include "document/ini_store.h"
#include "support/gui/qt_environment.h"

namespace qv::test {

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new QtEnvironment(QtApplicationKind::Widgets, "tests_app", QStringLiteral("Quorvanta")));

}  // namespace

void FreshConfigTest::SetUp() {
    ASSERT_TRUE(configHome_.isValid());
    // Saved so TearDown can restore the value seen before the test.
    previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit());
}

void FreshConfigTest::TearDown() { qputenv("XDG_CONFIG_HOME", previousConfigHome_); }

std::string FreshConfigTest::Stored(const std::string& file, const char* section, const char* key) {
    return ReadIniValue(file, section, key, "<missing>");
}

void ProcessEvents() {
    // Several rounds let events posted while others are handled run too.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

}  // namespace qv::test
