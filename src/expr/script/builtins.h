#pragma once

// The built-in functions: looked up by lower-case name at compile time, called by id.

#include <cmath>
#include <iterator>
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

// The lower-case name of built-in `id`.
std::string_view BuiltinName(int id);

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

// A one-argument built-in's result and its error number (0 when it succeeds); both come back
// in registers.
struct UnaryResult {
    double value;
    int error;
};

// The built-ins of one argument, taking their argument and giving their result by value, so
// neither has to pass through memory.
namespace unary {

inline UnaryResult Ok(double v) { return {v, 0}; }
inline UnaryResult Checked(double v) { return {v, num::CheckResult(v)}; }
inline UnaryResult Whole(double v, double lo, double hi) {
    double out = v;
    const int e = builtin_detail::WholeInRange(v, lo, hi, out);
    return {out, e};
}
inline UnaryResult Round(double v) {
    double out = v;
    const int e = builtin_detail::RoundToPlaces(v, 0.0, out);
    return {out, e};
}

}  // namespace unary

// Built-in `id` called with one argument. Inlined where it is used, the switch becomes one
// jump to a direct call of the library function.
[[gnu::always_inline]] inline UnaryResult CallUnaryBuiltin(int id, double v) {
    switch (id) {
        case kAbs: return unary::Ok(std::fabs(v));
        case kAtn: return unary::Ok(std::atan(v));
        case kCos: return unary::Ok(std::cos(v));
        case kSin: return unary::Ok(std::sin(v));
        case kTan: return unary::Checked(std::tan(v));
        case kExp: return unary::Checked(std::exp(v));
        case kLog: return v <= 0 ? UnaryResult{v, kInvalidCall} : unary::Ok(std::log(v));
        case kSqr: return v < 0 ? UnaryResult{v, kInvalidCall} : unary::Ok(std::sqrt(v));
        case kInt: return unary::Ok(std::floor(v));
        case kFix: return unary::Ok(std::trunc(v));
        case kSgn: return unary::Ok(v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0));
        case kRound: return unary::Round(v);
        case kCInt: return unary::Whole(v, -32768.0, 32767.0);
        case kCLng: return unary::Whole(v, -2147483648.0, 2147483647.0);
        case kCBool: return unary::Ok(num::Truth(v != 0));
        default: return unary::Ok(v);  // CDbl
    }
}

// Calls built-in `id` on numeric arguments; 0 or an error number.
inline int CallBuiltin(int id, const double* args, int argc, double& out) {
    if (id == kRound && argc > 1) return builtin_detail::RoundToPlaces(args[0], args[1], out);
    const UnaryResult r = CallUnaryBuiltin(id, args[0]);
    out = r.value;
    return r.error;
}

}  // namespace qv::script
