#pragma once

// A compiled program as text, one operation a line ("3: LoadMulC 0, 2"): its index (the
// target of jumps), its name, and its operands: frame slots and jump targets as numbers,
// constants as the shortest text that reads back exactly, built-ins and operators by name,
// script functions by slot. For debugging and for tests of what the compiler makes of a text.

#include <string>

#include "expr/script/program.h"

namespace qv::script {

std::string Dump(const Program& program);

}  // namespace qv::script
