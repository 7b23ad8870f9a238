#include "expr/script/machine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "expr/script/builtins.h"
#include "expr/script/errors.h"
#include "expr/script/numeric_ops.h"

namespace qv::script {
namespace {

// An unchecked run met a non-finite result: only the checked run knows what it means.
constexpr int kRecheck = -1;

}  // namespace

// Each evaluator has Watch, called with every result of + - * / ^ and the fused forms of them,
// and Settle, which gives the error a run ends with (0 when it succeeds).
struct Machine::NumericTraits {
    using V = double;
    static constexpr bool kNumeric = true;
    static std::vector<double>& Stack(Machine& m) { return m.numbers_; }
    static double Num(double d) { return d; }
    static double Str(const std::string&) { return 0.0; }  // numeric programs hold no strings
    static double Bool(bool b) { return num::Truth(b); }
    static double Empty() { return 0.0; }
    static int Add(double& a, double b) { return num::Add(a, b); }
    static int Sub(double& a, double b) { return num::Sub(a, b); }
    static int Mul(double& a, double b) { return num::Mul(a, b); }
    static int Div(double& a, double b) { return num::Div(a, b); }
    static int Pow(double& a, double b) { return num::Pow(a, b); }
    static int Square(double& a) { return num::Square(a); }
    static int Neg(double& a) { a = -a; return 0; }
    static int Not(double& a) { return num::Not(a); }
    static int Binary(BinaryOp op, double& a, double b) { return ApplyNumeric(op, a, b); }
    static int Builtin(int id, double* args, int argc) {
        double out = 0;
        const int e = CallBuiltin(id, args, argc, out);
        args[0] = out;
        return e;
    }
    // By value: the top is passed and replaced in registers.
    [[gnu::always_inline]] static int Unary(int id, double& v) {
        const UnaryResult r = CallUnaryBuiltin(id, v);
        v = r.value;
        return r.error;
    }
    static int Truth(double v, bool& out) { out = v != 0; return 0; }
    static void Watch(double&, double) {}
    static int Settle(double, int e) { return e; }
};

// The numeric evaluator without a check of each result of + - * / ^. Their operations and
// order are those of the checked one, so while every result stays finite both give the same
// bits and reach the same other errors (\, Mod, Log, Sqr, calls). Every such result is added
// to one sum, which an infinity or NaN makes non-finite for good, even when the value itself
// later vanishes (1 / infinity is 0); a sum that overflows from finite results only costs a
// checked run.
struct Machine::UncheckedTraits : NumericTraits {
    static int Add(double& a, double b) { return num::unchecked::Add(a, b); }
    static int Sub(double& a, double b) { return num::unchecked::Sub(a, b); }
    static int Mul(double& a, double b) { return num::unchecked::Mul(a, b); }
    static int Div(double& a, double b) { return num::unchecked::Div(a, b); }
    static int Pow(double& a, double b) { return num::unchecked::Pow(a, b); }
    static int Square(double& a) { return num::unchecked::Square(a); }
    static void Watch(double& sum, double result) { sum += result; }
    static int Settle(double sum, int e) { return std::isfinite(sum) ? e : kRecheck; }
};

struct Machine::GeneralTraits {
    using V = Value;
    static constexpr bool kNumeric = false;
    static std::vector<Value>& Stack(Machine& m) { return m.values_; }
    static Value Num(double d) { return Value::Num(d); }
    static Value Str(const std::string& s) { return Value::Str(s); }
    static Value Bool(bool b) { return Value::Bool(b); }
    static Value Empty() { return {}; }
    static int Add(Value& a, const Value& b) { return ApplyBinary(BinaryOp::Add, a, b); }
    static int Sub(Value& a, const Value& b) { return ApplyBinary(BinaryOp::Sub, a, b); }
    static int Mul(Value& a, const Value& b) { return ApplyBinary(BinaryOp::Mul, a, b); }
    static int Div(Value& a, const Value& b) { return ApplyBinary(BinaryOp::Div, a, b); }
    static int Pow(Value& a, const Value& b) { return ApplyBinary(BinaryOp::Pow, a, b); }
    static int Square(Value& a) { return ApplyBinary(BinaryOp::Pow, a, Value::Num(2)); }
    static int Neg(Value& a) { return ApplyNegate(a); }
    static int Not(Value& a) { return ApplyNot(a); }
    static int Binary(BinaryOp op, Value& a, const Value& b) { return ApplyBinary(op, a, b); }
    static int Builtin(int id, Value* args, int argc) {
        double numbers[2] = {0, 0};
        for (int i = 0; i < argc && i < 2; ++i)
            if (int e = ToNumber(args[i], numbers[i])) return e;
        double out = 0;
        if (int e = CallBuiltin(id, numbers, argc, out)) return e;
        args[0] = BuiltinReturnsBoolean(id) ? Value::Bool(out != 0) : Value::Num(out);
        return 0;
    }
    static int Unary(int id, Value& v) { return Builtin(id, &v, 1); }
    static int Truth(const Value& v, bool& out) {
        double d = 0;
        const int e = ToNumber(v, d);
        out = d != 0;
        return e;
    }
    static void Watch(double&, const Value&) {}
    static int Settle(double, int e) { return e; }
};

Machine::Machine(const FunctionTable& functions) : functions_(functions), numbers_(1024), values_(64) {}

EvalResult Machine::Run(const Program& program, bool numeric, double x) {
    if (numeric) return RunNumeric(program, x);
    callDepth_ = 0;
    values_[0] = Value::Num(x);
    Outcome<Value> run = Exec<GeneralTraits>(program, 0);
    double answer = 0;
    int error = run.error;
    if (!error) error = ToNumber(run.value, answer);
    if (error) return {0.0, static_cast<std::int16_t>(error)};
    return {answer, 0};
}

// Unchecked first; the checked run only when a non-finite result was met on the way.
EvalResult Machine::RunNumeric(const Program& program, double x) {
    Outcome<double> run = Start<UncheckedTraits>(program, x);
    if (run.error == kRecheck) [[unlikely]]
        run = Start<NumericTraits>(program, x);
    if (run.error) [[unlikely]]
        return {0.0, static_cast<std::int16_t>(run.error)};
    return {run.value, 0};
}

EvalResult Machine::RunChecked(const Program& program, double x) {
    const Outcome<double> run = Start<NumericTraits>(program, x);
    if (run.error) return {0.0, static_cast<std::int16_t>(run.error)};
    return {run.value, 0};
}

void Machine::Prepare(const Program& program) {
    const std::size_t need =
        static_cast<std::size_t>(program.frameSize) + static_cast<std::size_t>(program.maxStack) + 1;
    if (numbers_.size() < need) numbers_.resize(need);
}

Machine::Outcome<double> Machine::ExecPrepared(const Program& program) {
    return Exec<UncheckedTraits, true>(program, 0);
}

EvalResult Machine::Settle(const Program& program, double x, int error) {
    if (error == kRecheck) return RunChecked(program, x);
    return {0.0, static_cast<std::int16_t>(error)};
}

template <class T>
Machine::Outcome<double> Machine::Start(const Program& program, double x) {
    callDepth_ = 0;
    numbers_[0] = x;
    return Exec<T>(program, 0);
}

// The frame starts at `base` with its parameters already in place; the other slots read as
// Empty until written. The operand stack follows the frame, its top kept in a local (a
// register for numbers); the first push stores the initial, unused top in the slot just past
// the frame.
template <class T, bool kPrepared>
Machine::Outcome<typename T::V> Machine::Exec(const Program& program, std::size_t base) {
    using V = typename T::V;
    auto& stack = T::Stack(*this);
    const std::size_t frameSize = static_cast<std::size_t>(program.frameSize);
    if constexpr (!kPrepared) {
        const std::size_t need = base + frameSize + static_cast<std::size_t>(program.maxStack) + 1;
        if (stack.size() < need) [[unlikely]]
            stack.resize(std::max(need, stack.size() * 2));
    }
    V* frame = stack.data() + base;
    if constexpr (!kPrepared) {
        for (const std::int32_t slot : program.clearSlots) frame[slot] = T::Empty();
    }
    V* sp = frame + frameSize;
    V top = T::Empty();
    const Op* const code = program.code.data();
    const Op* ip = code;
    // Threaded dispatch: each operation jumps straight to the next one's handler, in the order
    // of OpCode.
    static const void* const kHandlers[] = {
        &&PushNum,     &&PushParam,    &&PushStr, &&PushBool,   &&PushEmpty, &&Load,     &&Store,       &&Neg,
        &&Not,         &&Add,          &&AddC,    &&AddL,       &&Sub,       &&SubC,     &&SubL,        &&Mul,
        &&MulC,        &&MulL,         &&Div,     &&DivC,       &&DivL,      &&Pow,      &&PowC,        &&PowL,
        &&RSubC,       &&RDivC,        &&Square,  &&LoadSquare, &&LoadAddC,  &&LoadSubC, &&LoadMulC,    &&LoadDivC,
        &&LoadBuiltin, &&LoadCompareC, &&Binary,  &&BinaryC,    &&Builtin,   &&Call,     &&CallOrEmpty, &&Fail,
        &&Jump,        &&JumpIfFalse,  &&Return,
    };
    static_assert(std::size(kHandlers) == static_cast<std::size_t>(OpCode::Return) + 1);
    int e = 0;
    double results = 0;  // the sum of the watched results
#define QV_NEXT()                                                           \
    do {                                                                    \
        if (e) [[unlikely]] return {T::Empty(), T::Settle(results, e)};     \
        goto *kHandlers[static_cast<std::size_t>(ip->code)];                \
    } while (0)
// A handler's own values live in the inner block and are gone before the jump: a computed goto
// runs no destructor, so a value still live across it would lose its memory.
#define QV_OP(NAME, ...)          \
    NAME: {                       \
        {                         \
            const Op& op = *ip++; \
            (void)op;             \
            __VA_ARGS__;          \
        }                         \
        QV_NEXT();                \
    }
// A new top; the old one goes to memory.
#define QV_PUSH(VALUE)        \
    *sp++ = std::move(top);   \
    top = VALUE
#define QV_POP() top = std::move(*--sp)
// A call that takes the top by reference works on a copy: the top itself must never have its
// address taken, or it stops living in a register.
#define QV_ON_TOP(CALL_ON_T)          \
    V t = std::move(top);             \
    e = CALL_ON_T;                    \
    top = std::move(t)
// The operator's left operand from memory, the right one the top; the result the new top.
#define QV_ON_LEFT(CALL)              \
    V left = std::move(*--sp);        \
    e = CALL;                         \
    top = std::move(left)
    QV_NEXT();
    QV_OP(PushNum, QV_PUSH(T::Num(op.d)))
    QV_OP(PushParam, QV_PUSH(T::Num(op.d)))
    QV_OP(PushStr, QV_PUSH(T::Str(program.strings[static_cast<std::size_t>(op.a)])))
    QV_OP(PushBool, QV_PUSH(T::Bool(op.a != 0)))
    QV_OP(PushEmpty, QV_PUSH(T::Empty()))
    QV_OP(Load, QV_PUSH(frame[op.a]))
    QV_OP(Store, frame[op.a] = std::move(top); QV_POP())
    QV_OP(Neg, e = T::Neg(top))
    QV_OP(Not, QV_ON_TOP(T::Not(t)))
#define QV_WATCHED(NAME, ...) QV_OP(NAME, __VA_ARGS__; T::Watch(results, top))
#define QV_ARITHMETIC(NAME)                                     \
    QV_WATCHED(NAME, QV_ON_LEFT(T::NAME(left, top)))            \
    QV_WATCHED(NAME##C, e = T::NAME(top, T::Num(op.d)))         \
    QV_WATCHED(NAME##L, e = T::NAME(top, frame[op.a]))
    QV_ARITHMETIC(Add)
    QV_ARITHMETIC(Sub)
    QV_ARITHMETIC(Mul)
    QV_ARITHMETIC(Div)
    QV_ARITHMETIC(Pow)
#undef QV_ARITHMETIC
    QV_WATCHED(RSubC, V left = T::Num(op.d); e = T::Sub(left, top); top = std::move(left))
    QV_WATCHED(RDivC, V left = T::Num(op.d); e = T::Div(left, top); top = std::move(left))
    QV_WATCHED(Square, e = T::Square(top))
    QV_WATCHED(LoadSquare, QV_PUSH(frame[op.a]); e = T::Square(top))
    QV_WATCHED(LoadAddC, QV_PUSH(frame[op.a]); e = T::Add(top, T::Num(op.d)))
    QV_WATCHED(LoadSubC, QV_PUSH(frame[op.a]); e = T::Sub(top, T::Num(op.d)))
    QV_WATCHED(LoadMulC, QV_PUSH(frame[op.a]); e = T::Mul(top, T::Num(op.d)))
    QV_WATCHED(LoadDivC, QV_PUSH(frame[op.a]); e = T::Div(top, T::Num(op.d)))
    QV_OP(LoadBuiltin, QV_PUSH(frame[op.a]); QV_ON_TOP(T::Unary(op.b, t)))
    QV_OP(LoadCompareC, QV_PUSH(frame[op.a]); QV_ON_TOP(T::Binary(static_cast<BinaryOp>(op.b), t, T::Num(op.d))))
    QV_OP(Binary, QV_ON_LEFT(T::Binary(static_cast<BinaryOp>(op.a), left, top)))
    QV_OP(BinaryC, QV_ON_TOP(T::Binary(static_cast<BinaryOp>(op.a), t, T::Num(op.d))))
    // One argument is the top itself; more lie together in memory, the top among them, and the
    // result replaces them.
    QV_OP(Builtin,
          if (op.b == 1) {
              QV_ON_TOP(T::Unary(op.a, t));
          } else {
              *sp++ = std::move(top);
              sp -= op.b;
              e = T::Builtin(op.a, sp, op.b);
              top = std::move(*sp);
          })
Call:
CallOrEmpty: {
        const Op& op = *ip++;
        *sp++ = std::move(top);
        std::size_t at = static_cast<std::size_t>(sp - stack.data());
        e = CallFunction<T>(op, at);
        frame = stack.data() + base;
        sp = stack.data() + at;
        QV_POP();
        QV_NEXT();
    }
Fail:
    return {T::Empty(), T::Settle(results, ip->a)};
    QV_OP(Jump, ip = code + op.a)
    QV_OP(JumpIfFalse, bool condition = false; e = T::Truth(top, condition); QV_POP(); if (!condition) ip = code + op.a)
Return:
    if (ip->a < 0) return {std::move(top), T::Settle(results, 0)};
    return {std::move(frame[ip->a]), T::Settle(results, 0)};
#undef QV_WATCHED
#undef QV_ON_LEFT
#undef QV_ON_TOP
#undef QV_POP
#undef QV_PUSH
#undef QV_OP
#undef QV_NEXT
}

// The arguments are the top `op.b` entries of the stack; on return the result replaces them.
template <class T>
int Machine::CallFunction(const Op& op, std::size_t& top) {
    auto& stack = T::Stack(*this);
    const ScriptFunction& f = functions_.At(op.a);
    const int argc = static_cast<int>(op.d);
    if (!f.defined) {
        if (op.code != OpCode::CallOrEmpty) return kTypeMismatch;
        stack[top++] = T::Empty();
        return 0;
    }
    if (f.program.params != argc) return kWrongArguments;
    if (callDepth_ >= kMaxDepth) return kOutOfStack;
    const std::size_t base = top - static_cast<std::size_t>(argc);
    ++callDepth_;
    Outcome<typename T::V> run{};
    if constexpr (T::kNumeric) {
        run = f.numeric ? Exec<T>(f.program, base) : CallGeneralFromNumeric(f, base);
    } else {
        run = Exec<T>(f.program, base);
    }
    --callDepth_;
    if (run.error) return run.error;
    stack[base] = std::move(run.value);
    top = base + 1;
    return 0;
}

// A numeric program only calls numeric functions while the function table is unchanged;
// this keeps a call right even if that ever stops holding. No general frame is active while
// a numeric program runs, so the general stack is free from its start.
Machine::Outcome<double> Machine::CallGeneralFromNumeric(const ScriptFunction& f, std::size_t argsAt) {
    const auto argc = static_cast<std::size_t>(f.program.params);
    if (values_.size() < argc) values_.resize(argc);
    for (std::size_t i = 0; i < argc; ++i) values_[i] = Value::Num(numbers_[argsAt + i]);
    const Outcome<Value> run = Exec<GeneralTraits>(f.program, 0);
    if (run.error) return {0.0, run.error};
    double out = 0;
    const int e = ToNumber(run.value, out);
    return {out, e};
}

}  // namespace qv::script
