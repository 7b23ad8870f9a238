/*
 * Turns a compiled Program into text, one line per operation. Dump walks program.code in order and
 * prints each index with the name OpName takes from kOpNames. It then appends what Operands makes
 * of the fields that opcode uses, naming operators and built-ins and quoting strings from
 * program.strings.
 */
#include "expr/script/program_dump.h"

#include <array>
#include <string_view>

#include "expr/number_text.h"
#include "expr/script/builtins.h"

namespace qv::script {
namespace {

// Indexed by OpCode value, so the entries must follow the enum's order.
constexpr std::array<std::string_view, 42> kOpNames = {
    "PushNum",  "PushParam", "PushStr",  "PushBool",    "PushEmpty",   "Load",         "Store",
    "Neg",      "Not",       "Add",      "AddC",        "AddL",        "Sub",          "SubC",
    "SubL",     "Mul",       "MulC",     "MulL",        "Div",         "DivC",         "DivL",
    "Pow",      "PowC",      "PowL",     "RSubC",       "RDivC",       "Square",       "LoadSquare",
    "LoadAddC", "LoadSubC",  "LoadMulC", "LoadDivC",    "LoadBuiltin", "LoadCompareC", "Binary",
    "BinaryC",  "Builtin",   "Call",     "CallOrEmpty", "Fail",        "Jump",         "JumpIfFalse",
};
// Breaks the build if the table's length differs from JumpIfFalse's index plus one, which catches
// an opcode added before it without a name.
static_assert(static_cast<std::size_t>(OpCode::JumpIfFalse) + 1 == kOpNames.size());

// The operators as the language writes them.
constexpr std::array<std::string_view, 19> kOperatorNames = {
    "+", "-", "*", "/", "\\", "Mod", "^", "&", "=", "<>", "<", ">", "<=", ">=", "And", "Or", "Xor", "Eqv", "Imp",
};

std::string_view OpName(OpCode code) {
    // Return has no entry in kOpNames, so it is matched before the table is indexed.
    if (code == OpCode::Return) return "Return";
    return kOpNames[static_cast<std::size_t>(code)];
}

std::string OperatorName(int op) {
    // An operator number outside the table is shown rather than rejected: 19 gives "?19" and -1
    // gives "?-1".
    if (op < 0 || static_cast<std::size_t>(op) >= kOperatorNames.size()) return "?" + std::to_string(op);
    return std::string(kOperatorNames[static_cast<std::size_t>(op)]);
}

std::string Number(double v) { return PreciseText(v); }

// The operands of one operation, those its code uses and no other.
std::string Operands(const Op& op, const Program& program) {
    const std::string slot = std::to_string(op.a);
    switch (op.code) {
        case OpCode::PushNum:
        case OpCode::PushParam:
        case OpCode::AddC: case OpCode::SubC: case OpCode::MulC: case OpCode::DivC: case OpCode::PowC:
        case OpCode::RSubC: case OpCode::RDivC:
            return Number(op.d);
        case OpCode::PushStr: {
            const auto at = static_cast<std::size_t>(op.a);
            // An index past program.strings shows as "?" plus the index, so 7 with three strings
            // gives "?7".
            return at < program.strings.size() ? "\"" + program.strings[at] + "\"" : "?" + slot;
        }
        case OpCode::PushBool: return op.a ? "True" : "False";
        case OpCode::Load: case OpCode::Store: case OpCode::LoadSquare:
        case OpCode::AddL: case OpCode::SubL: case OpCode::MulL: case OpCode::DivL: case OpCode::PowL:
        case OpCode::Fail: case OpCode::Jump: case OpCode::JumpIfFalse:
            return slot;
        case OpCode::LoadAddC: case OpCode::LoadSubC: case OpCode::LoadMulC: case OpCode::LoadDivC:
            return slot + ", " + Number(op.d);
        case OpCode::LoadBuiltin: return slot + ", " + std::string(BuiltinName(op.b));
        // For example, slot 0 with b = 10 and d = 2 reads "0 < 2".
        case OpCode::LoadCompareC: return slot + " " + OperatorName(op.b) + " " + Number(op.d);
        case OpCode::Binary: return OperatorName(op.a);
        case OpCode::BinaryC: return OperatorName(op.a) + " " + Number(op.d);
        case OpCode::Builtin: return std::string(BuiltinName(op.a)) + ", " + std::to_string(op.b);
        case OpCode::Call: case OpCode::CallOrEmpty: return slot + ", " + Number(op.d);
        // A negative op.a means Return carries no value slot, so nothing follows its name.
        case OpCode::Return: return op.a < 0 ? "" : slot;
        // Opcodes not listed here, such as Neg, Add or Square, show no operands.
        default: return "";
    }
}

}  // namespace

std::string Dump(const Program& program) {
    std::string text;
    for (std::size_t i = 0; i < program.code.size(); ++i) {
        const Op& op = program.code[i];
        const std::string operands = Operands(op, program);
        text += std::to_string(i) + ": " + std::string(OpName(op.code));
        // An empty operand text also drops the separating space, so the line reads "5: Add".
        if (!operands.empty()) text += " " + operands;
        text += '\n';
    }
    return text;
}

}  // namespace qv::script
