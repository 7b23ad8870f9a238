#pragma once

// One Qt application object for the whole test program, on the offscreen platform unless
// another is chosen. Each GUI test folder registers it once:
//   const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
//       new qv::test::QtEnvironment(qv::test::QtApplicationKind::Widgets, "tests_x"));

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <string>

namespace qv::test {

// Gui is enough for surfaces and text (the font database); Widgets for windows and dialogs.
enum class QtApplicationKind { Gui, Widgets };

class QtEnvironment : public ::testing::Environment {
public:
    // `applicationName`, when given, is set once the application exists.
    QtEnvironment(QtApplicationKind kind, std::string programName, QString applicationName = {});
    ~QtEnvironment() override;

    void SetUp() override;
    void TearDown() override;

private:
    QtApplicationKind kind_;
    std::string programName_;
    QString applicationName_;
    // Qt keeps these for the application's lifetime.
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

}  // namespace qv::test
