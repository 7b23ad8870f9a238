// One QGuiApplication for the whole test program (fonts for the painted text).

#include "support/gui/qt_environment.h"

namespace {

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new qv::test::QtEnvironment(qv::test::QtApplicationKind::Gui, "tests_export"));

}  // namespace
