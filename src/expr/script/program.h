#pragma once

// The compiled form: a flat array of operations for a stack machine. A frame holds the
// parameters, the result and the locals of a script function; an expression's frame holds
// only the substituted x in slot 0. A named parameter of a function text is an operation of
// its own whose value is written into the program, so a new value needs no compiling.

#include <cstdint>
#include <string>
#include <vector>

#include "expr/script/numeric_ops.h"

namespace qv::script {

enum class OpCode : std::uint8_t {
    PushNum,    // d
    PushParam,  // d, the value bound to parameter a (never folded: a new value is written in place)
    PushStr,    // strings[a]
    PushBool,   // a != 0
    PushEmpty,
    Load,   // frame[a]
    Store,  // frame[a] = pop
    Neg,
    Not,
    // The frequent arithmetic operators with the right operand on the stack, a constant (C, d)
    // or a frame slot (L, a).
    Add,
    AddC,
    AddL,
    Sub,
    SubC,
    SubL,
    Mul,
    MulC,
    MulL,
    Div,
    DivC,
    DivL,
    Pow,
    PowC,
    PowL,
    RSubC,  // d - top
    RDivC,  // d / top
    Square,
    // A frame slot a pushed and, in the same step, transformed: squared, combined with the
    // constant d, or passed to the one-argument built-in b.
    LoadSquare,
    LoadAddC,
    LoadSubC,
    LoadMulC,
    LoadDivC,
    LoadBuiltin,
    LoadCompareC,  // frame[a] compared (BinaryOp b) with the constant d
    Binary,        // BinaryOp(a), right operand on the stack
    BinaryC,       // BinaryOp(a), constant right operand d
    Builtin,       // built-in a with b arguments
    Call,          // script function slot a with d arguments
    CallOrEmpty,   // a bare name: the function of slot a without arguments, or Empty
    Fail,          // error a
    Jump,          // to a
    JumpIfFalse,   // pop, to a when false
    Return,        // the top of the stack (a < 0) or frame[a]
};

struct Op {
    double d = 0.0;
    std::int32_t a = 0;
    std::int16_t b = 0;
    OpCode code;

    Op(OpCode c, std::int32_t a_ = 0, int b_ = 0, double d_ = 0.0)
        : d(d_), a(a_), b(static_cast<std::int16_t>(b_)), code(c) {}
};

struct Program {
    std::vector<Op> code;
    std::vector<std::string> strings;
    int params = 0;
    int frameSize = 1;
    int maxStack = 0;
    std::vector<std::int32_t> clearSlots;  // the slots to start Empty: read before written
    bool usesStrings = false;   // string literals or "&": needs the general evaluator
    std::vector<int> callees;   // script function slots it calls
};

}  // namespace qv::script
