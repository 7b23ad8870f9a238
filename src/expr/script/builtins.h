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

// The built-ins of one argument, each replacing its argument by its result; 0 or an error
// number.
namespace unary {

inline int Abs(double& v) { v = std::fabs(v); return 0; }
inline int Atn(double& v) { v = std::atan(v); return 0; }
inline int Cos(double& v) { v = std::cos(v); return 0; }
inline int Sin(double& v) { v = std::sin(v); return 0; }
inline int Tan(double& v) { v = std::tan(v); return num::CheckResult(v); }
inline int Exp(double& v) { v = std::exp(v); return num::CheckResult(v); }
inline int Log(double& v) {
    if (v <= 0) return kInvalidCall;
    v = std::log(v);
    return 0;
}
inline int Sqr(double& v) {
    if (v < 0) return kInvalidCall;
    v = std::sqrt(v);
    return 0;
}
inline int Int(double& v) { v = std::floor(v); return 0; }
inline int Fix(double& v) { v = std::trunc(v); return 0; }
inline int Sgn(double& v) { v = v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); return 0; }
inline int Round(double& v) { return builtin_detail::RoundToPlaces(v, 0.0, v); }
inline int CInt(double& v) { return builtin_detail::WholeInRange(v, -32768.0, 32767.0, v); }
inline int CLng(double& v) { return builtin_detail::WholeInRange(v, -2147483648.0, 2147483647.0, v); }
inline int CDbl(double&) { return 0; }
inline int CBool(double& v) { v = num::Truth(v != 0); return 0; }

}  // namespace unary

// Built-in `id` called with one argument: one indirect call, where a switch would add a jump
// through its own table.
inline int CallUnaryBuiltin(int id, double& v) {
    using Function = int (*)(double&);
    static constexpr Function kFunctions[] = {
        unary::Abs, unary::Atn, unary::Cos, unary::Sin, unary::Tan,   unary::Exp,  unary::Log,  unary::Sqr,
        unary::Int, unary::Fix, unary::Sgn, unary::Round, unary::CInt, unary::CLng, unary::CDbl, unary::CBool,
    };
    static_assert(std::size(kFunctions) == kCBool + 1);
    return kFunctions[id](v);
}

// Calls built-in `id` on numeric arguments; 0 or an error number.
inline int CallBuiltin(int id, const double* args, int argc, double& out) {
    if (id == kRound && argc > 1) return builtin_detail::RoundToPlaces(args[0], args[1], out);
    out = args[0];
    return CallUnaryBuiltin(id, out);
}

}  // namespace qv::script
