#pragma once

// The built-in functions: looked up by lower-case name at compile time, called by id.

#include <cmath>
#include <string_view>

#include "expr/script/errors.h"
#include "expr/script/numeric_ops.h"

namespace qv::script {

enum BuiltinId { kAbs, kAtn, kCos, kSin, kTan, kExp, kLog, kSqr, kInt, kFix, kSgn, kRound, kCInt, kCLng, kCDbl, kCBool };


struct BuiltinInfo {
    int id;
    int minArgs;
    int maxArgs;
    bool returnsBoolean;
};

// The built-in of that lower-case name, or nullptr.
const BuiltinInfo* FindBuiltin(std::string_view lowerName);

// Whether built-in `id` gives a Boolean (its number is then -1 or 0).
bool BuiltinReturnsBoolean(int id);

namespace builtin_detail {

inline int WholeInRange(double v, double lo, double hi, double& out) {
    const double r = std::nearbyint(v);
    if (r < lo || r > hi) return kOverflow;
    out = r;
    return 0;
}

// Rounds to `places` decimals, ties to even on the scaled value. Beyond the precision of a
// double the value is already whole at that scale and stays as it is.
inline int RoundToPlaces(double v, double places, double& out) {
    const double n = std::nearbyint(places);
    if (n < 0) return kInvalidCall;
    if (n == 0) {
        out = std::nearbyint(v);
        return 0;
    }
    if (n > 22) {
        out = v;
        return 0;
    }
    const double scale = std::pow(10.0, n);
    const double scaled = v * scale;
    out = (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) ? v : std::nearbyint(scaled) / scale;
    return 0;
}

}  // namespace builtin_detail

// Calls built-in `id` on numeric arguments; 0 or an error number. Inline: the evaluator's
// loop dispatches on the id directly.
inline int CallBuiltin(int id, const double* args, int argc, double& out) {
    const double v = args[0];
    switch (id) {
        case kAbs: out = std::fabs(v); return 0;
        case kAtn: out = std::atan(v); return 0;
        case kCos: out = std::cos(v); return 0;
        case kSin: out = std::sin(v); return 0;
        case kTan: out = std::tan(v); return num::CheckResult(out);
        case kExp: out = std::exp(v); return num::CheckResult(out);
        case kLog:
            if (v <= 0) return kInvalidCall;
            out = std::log(v);
            return 0;
        case kSqr:
            if (v < 0) return kInvalidCall;
            out = std::sqrt(v);
            return 0;
        case kInt: out = std::floor(v); return 0;
        case kFix: out = std::trunc(v); return 0;
        case kSgn: out = v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); return 0;
        case kRound: return builtin_detail::RoundToPlaces(v, argc > 1 ? args[1] : 0.0, out);
        case kCInt: return builtin_detail::WholeInRange(v, -32768.0, 32767.0, out);
        case kCLng: return builtin_detail::WholeInRange(v, -2147483648.0, 2147483647.0, out);
        case kCDbl: out = v; return 0;
        case kCBool: out = num::Truth(v != 0); return 0;
        default: return kInvalidCall;
    }
}


}  // namespace qv::script
