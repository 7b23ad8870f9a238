#include "expr/script/builtins.h"

#include <array>
#include <cmath>

#include "expr/script/errors.h"
#include "expr/script/numeric_ops.h"

namespace qv::script {
namespace {

enum BuiltinId { kAbs, kAtn, kCos, kSin, kTan, kExp, kLog, kSqr, kInt, kFix, kSgn, kRound, kCInt, kCLng, kCDbl, kCBool };

struct NamedBuiltin {
    std::string_view name;
    BuiltinInfo info;
};

constexpr std::array<NamedBuiltin, 16> kBuiltins{{
    {"abs", {kAbs, 1, 1, false}},   {"atn", {kAtn, 1, 1, false}},   {"cos", {kCos, 1, 1, false}},
    {"sin", {kSin, 1, 1, false}},   {"tan", {kTan, 1, 1, false}},   {"exp", {kExp, 1, 1, false}},
    {"log", {kLog, 1, 1, false}},   {"sqr", {kSqr, 1, 1, false}},   {"int", {kInt, 1, 1, false}},
    {"fix", {kFix, 1, 1, false}},   {"sgn", {kSgn, 1, 1, false}},   {"round", {kRound, 1, 2, false}},
    {"cint", {kCInt, 1, 1, false}}, {"clng", {kCLng, 1, 1, false}}, {"cdbl", {kCDbl, 1, 1, false}},
    {"cbool", {kCBool, 1, 1, true}},
}};

int WholeInRange(double v, double lo, double hi, double& out) {
    const double r = std::nearbyint(v);
    if (r < lo || r > hi) return kOverflow;
    out = r;
    return 0;
}

// Rounds to `places` decimals, ties to even on the scaled value. Beyond the precision of a
// double the value is already whole at that scale and stays as it is.
int RoundToPlaces(double v, double places, double& out) {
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

}  // namespace

const BuiltinInfo* FindBuiltin(std::string_view lowerName) {
    for (const auto& b : kBuiltins)
        if (b.name == lowerName) return &b.info;
    return nullptr;
}

bool BuiltinReturnsBoolean(int id) { return id == kCBool; }

int CallBuiltin(int id, const double* args, int argc, double& out) {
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
        case kRound: return RoundToPlaces(v, argc > 1 ? args[1] : 0.0, out);
        case kCInt: return WholeInRange(v, -32768.0, 32767.0, out);
        case kCLng: return WholeInRange(v, -2147483648.0, 2147483647.0, out);
        case kCDbl: out = v; return 0;
        case kCBool: out = num::Truth(v != 0); return 0;
        default: return kInvalidCall;
    }
}

}  // namespace qv::script
