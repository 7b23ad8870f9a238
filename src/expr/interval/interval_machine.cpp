#include "expr/interval/interval_machine.h"

#include <algorithm>
#include <utility>

#include "expr/number_text.h"
#include "expr/script/errors.h"
#include "expr/script/expression_cache.h"

namespace qv::interval {

namespace {

using script::OpCode;

// Operations one run may execute, counting every branch: far beyond any function text, small
// enough that a text of many undecided conditions still answers at once.
constexpr long kBudget = 20000;

// The point machine sees x rounded to 15 significant digits; the range must hold those too.
Interval Rounded(Interval x) { return {std::min(x.lo, RoundTo15Digits(x.lo)), std::max(x.hi, RoundTo15Digits(x.hi))}; }

Value FromInterval(Interval v) { return Value::Of(v.lo, v.hi); }

Enclosure ToEnclosure(const Value& v) {
    Enclosure e;
    e.continuous = v.cont;
    if (!v.some) {
        e.domain = Domain::Nowhere;
        e.value = {0.0, 0.0};
        return e;
    }
    e.domain = v.all ? Domain::Everywhere : Domain::Partly;
    e.value = {v.lo, v.hi};
    return e;
}

bool IsDomainError(int e) {
    return e == script::kInvalidCall || e == script::kOverflow || e == script::kDivisionByZero;
}

}  // namespace

Enclosure IntervalMachine::Run(const script::CompiledExpression& compiled, Interval x, Interval y, int yFunction,
                               bool asPoints) {
    if (compiled.parsed.error) {
        Enclosure e;
        e.syntaxError = compiled.parsed.error;
        return e;
    }
    if (compiled.parsed.empty) return ToEnclosure(Value::Point(0.0));
    if (!compiled.numeric) return ToEnclosure(Value::Unknown());
    if (asPoints) {
        x = Rounded(x);
        y = Rounded(y);
    }
    y_ = FromInterval(y);
    yFunction_ = yFunction;
    depth_ = 0;
    budget_ = kBudget;
    root_.frame.assign(static_cast<std::size_t>(std::max(compiled.program.frameSize, 1)), Value::Point(0.0));
    root_.frame[0] = FromInterval(x);
    root_.stack.clear();
    root_.all = true;
    const Outcome run = Exec(compiled.program, root_, 0);
    if (run.syntaxError) {
        Enclosure e;
        e.syntaxError = run.syntaxError;
        return e;
    }
    return ToEnclosure(budget_ < 0 ? Value::Unknown() : run.value);
}

IntervalMachine::Outcome IntervalMachine::Join(const Outcome& a, const Outcome& b) {
    if (a.syntaxError) return a;
    if (b.syntaxError) return b;
    const Value& u = a.value;
    const Value& v = b.value;
    if (!u.some && !v.some) return {Value::Nowhere(), 0};
    Value r;
    if (!u.some) {
        r = v;
    } else if (!v.some) {
        r = u;
    } else {
        r = u;
        r.lo = std::min(u.lo, v.lo);
        r.hi = std::max(u.hi, v.hi);
    }
    r.all = u.all && v.all;
    r.cont = false;  // which branch a point takes may change inside the box
    return {r, 0};
}

IntervalMachine::Outcome IntervalMachine::Exec(const script::Program& program, State& state, std::size_t ip) {
    auto& st = state.stack;
    const auto pop = [&st] {
        Value v = st.back();
        st.pop_back();
        return v;
    };
    const auto frame = [&state](std::int32_t slot) -> Value& { return state.frame[static_cast<std::size_t>(slot)]; };
    const auto constant = [](double d) { return Value::Point(d); };
    // An operation whose result has no value anywhere fails the run at every point.
    const auto dead = [&st] { return !st.empty() && !st.back().some; };
    for (;;) {
        if (--budget_ < 0 || ip >= program.code.size()) return {Value::Unknown(), 0};
        const script::Op& op = program.code[ip++];
        switch (op.code) {
            case OpCode::PushNum:
            case OpCode::PushParam:
                st.push_back(constant(op.d));
                break;
            case OpCode::PushStr:
                return {Value::Unknown(), 0};
            case OpCode::PushBool:
                st.push_back(constant(op.a != 0 ? -1.0 : 0.0));
                break;
            case OpCode::PushEmpty:
                st.push_back(constant(0.0));
                break;
            case OpCode::Load:
                st.push_back(frame(op.a));
                break;
            case OpCode::Store:
                frame(op.a) = pop();
                break;
            case OpCode::Neg:
                st.back() = Negate(st.back());
                break;
            case OpCode::Not:
                st.back() = LogicalNot(st.back());
                break;
            case OpCode::Add: {
                const Value r = pop();
                st.back() = Add(st.back(), r);
                break;
            }
            case OpCode::AddC:
                st.back() = Add(st.back(), constant(op.d));
                break;
            case OpCode::AddL:
                st.back() = Add(st.back(), frame(op.a));
                break;
            case OpCode::Sub: {
                const Value r = pop();
                st.back() = Sub(st.back(), r);
                break;
            }
            case OpCode::SubC:
                st.back() = Sub(st.back(), constant(op.d));
                break;
            case OpCode::SubL:
                st.back() = Sub(st.back(), frame(op.a));
                break;
            case OpCode::Mul: {
                const Value r = pop();
                st.back() = Mul(st.back(), r);
                break;
            }
            case OpCode::MulC:
                st.back() = Mul(st.back(), constant(op.d));
                break;
            case OpCode::MulL:
                st.back() = Mul(st.back(), frame(op.a));
                break;
            case OpCode::Div: {
                const Value r = pop();
                st.back() = Div(st.back(), r);
                break;
            }
            case OpCode::DivC:
                st.back() = Div(st.back(), constant(op.d));
                break;
            case OpCode::DivL:
                st.back() = Div(st.back(), frame(op.a));
                break;
            case OpCode::Pow: {
                const Value r = pop();
                st.back() = Pow(st.back(), r);
                break;
            }
            case OpCode::PowC:
                st.back() = Pow(st.back(), constant(op.d));
                break;
            case OpCode::PowL:
                st.back() = Pow(st.back(), frame(op.a));
                break;
            case OpCode::RSubC:
                st.back() = Sub(constant(op.d), st.back());
                break;
            case OpCode::RDivC:
                st.back() = Div(constant(op.d), st.back());
                break;
            case OpCode::Square:
                st.back() = Square(st.back());
                break;
            case OpCode::LoadSquare:
                st.push_back(Square(frame(op.a)));
                break;
            case OpCode::LoadAddC:
                st.push_back(Add(frame(op.a), constant(op.d)));
                break;
            case OpCode::LoadSubC:
                st.push_back(Sub(frame(op.a), constant(op.d)));
                break;
            case OpCode::LoadMulC:
                st.push_back(Mul(frame(op.a), constant(op.d)));
                break;
            case OpCode::LoadDivC:
                st.push_back(Div(frame(op.a), constant(op.d)));
                break;
            case OpCode::LoadBuiltin:
                st.push_back(Builtin(op.b, &frame(op.a), 1));
                break;
            case OpCode::LoadCompareC:
                st.push_back(Binary(static_cast<script::BinaryOp>(op.b), frame(op.a), constant(op.d)));
                break;
            case OpCode::Binary: {
                const Value r = pop();
                st.back() = Binary(static_cast<script::BinaryOp>(op.a), st.back(), r);
                break;
            }
            case OpCode::BinaryC:
                st.back() = Binary(static_cast<script::BinaryOp>(op.a), st.back(), constant(op.d));
                break;
            case OpCode::Builtin: {
                const auto argc = static_cast<std::size_t>(std::max<int>(op.b, 1));
                Value args[2];
                for (std::size_t i = 0; i < argc && i < 2; ++i) args[i] = st[st.size() - argc + i];
                st.resize(st.size() - argc);
                st.push_back(Builtin(op.a, args, op.b));
                break;
            }
            case OpCode::Call:
            case OpCode::CallOrEmpty: {
                const Outcome r = Call(op, state);
                if (r.syntaxError) return r;
                if (budget_ < 0) return {Value::Unknown(), 0};
                st.push_back(r.value);
                break;
            }
            case OpCode::Fail:
                if (IsDomainError(op.a)) return {Value::Nowhere(), 0};
                return {Value::Nowhere(), op.a};
            case OpCode::Jump:
                ip = static_cast<std::size_t>(op.a);
                break;
            case OpCode::JumpIfFalse: {
                const Value condition = pop();
                if (!condition.some) return {Value::Nowhere(), 0};
                state.all = state.all && condition.all;
                const int truth = Truth(condition);
                if (truth == 0) {
                    ip = static_cast<std::size_t>(op.a);
                } else if (truth < 0) {
                    State other = state;
                    const Outcome skipped = Exec(program, other, static_cast<std::size_t>(op.a));
                    const Outcome taken = Exec(program, state, ip);
                    return Join(skipped, taken);
                }
                break;
            }
            case OpCode::Return: {
                Value v = op.a < 0 ? st.back() : frame(op.a);
                v.all = v.all && state.all;
                return {v, 0};
            }
        }
        if (dead()) return {Value::Nowhere(), 0};
    }
}

IntervalMachine::Outcome IntervalMachine::Call(const script::Op& op, State& state) {
    auto& st = state.stack;
    const auto argc = static_cast<std::size_t>(op.d);
    if (op.a == yFunction_ && argc == 0) return {y_, 0};
    const script::ScriptFunction& f = functions_.At(op.a);
    if (!f.defined) {
        if (op.code != OpCode::CallOrEmpty) return {Value::Nowhere(), script::kTypeMismatch};
        return {Value::Point(0.0), 0};
    }
    if (static_cast<std::size_t>(f.program.params) != argc) return {Value::Nowhere(), script::kWrongArguments};
    if (depth_ >= script::kMaxDepth) return {Value::Nowhere(), script::kOutOfStack};
    if (!f.numeric) {
        st.resize(st.size() - argc);
        return {Value::Unknown(), 0};
    }
    State callee;
    callee.frame.assign(static_cast<std::size_t>(std::max<int>(f.program.frameSize, 1)), Value::Point(0.0));
    std::copy(st.end() - static_cast<std::ptrdiff_t>(argc), st.end(), callee.frame.begin());
    st.resize(st.size() - argc);
    ++depth_;
    Outcome r = Exec(f.program, callee, 0);
    --depth_;
    return r;
}

}  // namespace qv::interval
