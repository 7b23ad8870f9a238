/*
 * Creates the test program's single Qt application when gtest sets the environment up, as a
 * widgets or a plain GUI application, and destroys it at tear-down. argv_[0] points into
 * programName_, so this object must outlive the application.
 */
#include "qt_environment.h"

#include <QApplication>
#include <QGuiApplication>
#include <utility>

namespace qv::test {

QtEnvironment::QtEnvironment(QtApplicationKind kind, std::string programName, QString applicationName)
    : kind_(kind), programName_(std::move(programName)), applicationName_(std::move(applicationName)) {
    argv_[0] = programName_.data();
}

QtEnvironment::~QtEnvironment() = default;

void QtEnvironment::SetUp() {
    // If an application already exists it is kept, app_ stays empty and TearDown then destroys
    // nothing.
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (kind_ == QtApplicationKind::Widgets) {
        app_ = std::make_unique<QApplication>(argc_, argv_);
    } else {
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    if (!applicationName_.isEmpty()) QCoreApplication::setApplicationName(applicationName_);
}

void QtEnvironment::TearDown() { app_.reset(); }

}  // namespace qv::test
