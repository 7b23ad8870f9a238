#pragma once

#include <cstdint>

namespace qv {

// The outcome of one evaluation: a value, or a script error number with value 0.
struct EvalResult {
    double value = 0.0;
    std::int16_t error = 0;  // 0 on success

    bool ok() const { return error == 0; }
};

// Domain errors (invalid argument, overflow, division by zero): the text is sound but has no
// value at this point. Every other non-zero number is a syntax error.
inline bool IsDomainError(int error) { return error == 5 || error == 6 || error == 11; }

}  // namespace qv
