#include "app_test_support.h"

#include <QApplication>
#include <QCoreApplication>

#include "document/ini_store.h"

namespace qv::test {

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app_ = new QApplication(argc_, argv_);
        QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[10] = "tests_app";
    char* argv_[2] = {name_, nullptr};
    QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

void FreshConfigTest::SetUp() {
    ASSERT_TRUE(configHome_.isValid());
    previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit());
}

void FreshConfigTest::TearDown() { qputenv("XDG_CONFIG_HOME", previousConfigHome_); }

std::string FreshConfigTest::Stored(const std::string& file, const char* section, const char* key) {
    return ReadIniValue(file, section, key, "<missing>");
}

void ProcessEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

}  // namespace qv::test
