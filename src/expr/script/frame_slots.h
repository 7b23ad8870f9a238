#pragma once

// Which frame slots a program may read before it writes them. Only those need to start
// Empty; clearing the others on every run would be wasted work.

#include <cstdint>
#include <vector>

#include "expr/script/program.h"

namespace qv::script {

// The slots past the parameters that some path reads before any write to them, in order.
std::vector<std::int32_t> SlotsReadBeforeWritten(const Program& program);

}  // namespace qv::script
