// One QApplication for the whole test program.

#include "support/gui/qt_environment.h"

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new qv::test::QtEnvironment(qv::test::QtApplicationKind::Widgets, "tests_dialogs"));

}  // namespace
