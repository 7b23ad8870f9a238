// Point labels print text, which needs the font database, and the prompt line is a widget: one
// application object for the whole test program.

#include "support/gui/qt_environment.h"

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new qv::test::QtEnvironment(qv::test::QtApplicationKind::Widgets, "tests_tools"));

}  // namespace
