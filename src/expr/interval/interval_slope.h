#pragma once

// Whether an expression in x is monotone over a range: the program run over the range with the
// enclosure of its derivative carried beside each value (forward differentiation over ranges).
// A derivative enclosure clear of 0 proves the function strictly monotone wherever it is defined
// and continuous, so its values over the range lie between its values at the two ends. Only
// straight-line programs of arithmetic and the smooth built-ins are followed; any other
// operation answers "not known".

#include "expr/interval/interval.h"
#include "expr/script/program.h"

namespace qv::interval {

// 1: the derivative is positive over x; -1: negative; 0: not known (it may vanish, change sign
// or not exist, or the program does what is not followed). `x` is taken as it is.
int SlopeSign(const script::Program& program, Interval x);

}  // namespace qv::interval
