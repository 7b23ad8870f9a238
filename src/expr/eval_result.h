#pragma once

#include <cstdint>

namespace qv {

// The outcome of one evaluation: a value, or a script error number with value 0.
struct EvalResult {
    double value = 0.0;
    std::int16_t error = 0;  // 0 on success

    bool ok() const { return error == 0; }
};

}  // namespace qv
