// Text on the surfaces needs the font database, which needs one application object for the
// whole test program.

#include "support/gui/qt_environment.h"

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new qv::test::QtEnvironment(qv::test::QtApplicationKind::Gui, "tests_annotations"));

}  // namespace
