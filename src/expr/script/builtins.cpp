/*
 * Maps lower-case built-in names to their ids and argument counts through one fixed table. The
 * table is searched linearly both ways: by name in FindBuiltin and by id in BuiltinName.
 */
#include "expr/script/builtins.h"

#include <array>

namespace qv::script {
namespace {

struct NamedBuiltin {
    std::string_view name;
    BuiltinInfo info;
};

// Only round accepts a second argument, and only cbool is marked Boolean, matching
// BuiltinReturnsBoolean.
constexpr std::array<NamedBuiltin, 16> kBuiltins{{
    {"abs", {kAbs, 1, 1, false}},   {"atn", {kAtn, 1, 1, false}},   {"cos", {kCos, 1, 1, false}},
    {"sin", {kSin, 1, 1, false}},   {"tan", {kTan, 1, 1, false}},   {"exp", {kExp, 1, 1, false}},
    {"log", {kLog, 1, 1, false}},   {"sqr", {kSqr, 1, 1, false}},   {"int", {kInt, 1, 1, false}},
    {"fix", {kFix, 1, 1, false}},   {"sgn", {kSgn, 1, 1, false}},   {"round", {kRound, 1, 2, false}},
    {"cint", {kCInt, 1, 1, false}}, {"clng", {kCLng, 1, 1, false}}, {"cdbl", {kCDbl, 1, 1, false}},
    {"cbool", {kCBool, 1, 1, true}},
}};

}  // namespace

const BuiltinInfo* FindBuiltin(std::string_view lowerName) {
    for (const auto& b : kBuiltins)
        if (b.name == lowerName) return &b.info;
    // Any unmatched name, including a mixed-case one, yields nullptr.
    return nullptr;
}

std::string_view BuiltinName(int id) {
    for (const auto& b : kBuiltins)
        if (b.info.id == id) return b.name;
    // An id outside the table gives "?".
    return "?";
}

bool BuiltinReturnsBoolean(int id) { return id == kCBool; }

}  // namespace qv::script
