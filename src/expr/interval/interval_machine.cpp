/*
 * Evaluates a compiled script program over a range of x, and optionally of y, by running the same
 * operations as the point evaluator but with range arithmetic from the interval operations. Run
 * resets the per-run state, takes the top-level frame from the arena and hands it to Exec, a stack
 * loop that dispatches each operation. Call runs script functions in fresh frames, and a condition
 * that is undecided over the range makes Exec run both branches and merge them with Join. Every
 * frame and copied stack is taken from the arena and given back last in, first out through mark
 * and release. One budget is spent by every nested Exec, and once it goes negative the whole run
 * answers Unknown.
 */
#include "expr/interval/interval_machine.h"

#include <algorithm>
#include <utility>

#include "expr/interval/interval_slope.h"
#include "expr/number_text.h"
#include "expr/script/errors.h"
#include "expr/script/expression_cache.h"
#include "expr/vector_state.h"

namespace qv::interval {

namespace {

using script::OpCode;

// Operations one run may execute, counting every branch: far beyond any function text, small
// enough that a text of many undecided conditions still answers at once.
constexpr long kBudget = 20000;

// Turns a plain range into a machine value, for the first frame slot (x) and for y_.
Value FromInterval(Interval v) { return Value::Of(v.lo, v.hi); }

Enclosure ToEnclosure(const Value& v) {
    Enclosure e;
    e.continuous = v.cont;
    // A value with no point in its domain becomes Nowhere with a zeroed range, so callers never
    // read its meaningless ends; otherwise `all` chooses Everywhere or Partly.
    if (!v.some) {
        e.domain = Domain::Nowhere;
        e.value = {0.0, 0.0};
        return e;
    }
    e.domain = v.all ? Domain::Everywhere : Domain::Partly;
    e.value = {v.lo, v.hi};
    return e;
}

// These codes mean a point has no value, not that the text is wrong, so Fail turns them into
// Nowhere with no error code; other codes leave the run as a syntax error.
bool IsDomainError(int e) {
    return e == script::kInvalidCall || e == script::kOverflow || e == script::kDivisionByZero;
}

}  // namespace

// Moves past already allocated blocks too small for n, restarting at their start, and allocates
// only after passing every block; a new block holds at least 1024 values. Example: with used_ 1000
// in a 1024 block and n 50, the next block is used or a 1024 block is added. For n 2000 at the
// end, the new block holds exactly 2000.
Value* IntervalMachine::Arena::take(std::size_t n) {
    while (block_ < blocks_.size() && used_ + n > blocks_[block_].size) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        const std::size_t size = std::max<std::size_t>(n, 1024);
        blocks_.push_back({std::make_unique<Value[]>(size), size});
    }
    Value* values = blocks_[block_].values.get() + used_;
    used_ += n;
    return values;
}

Value* IntervalMachine::TakeFrame(const script::Program& program) {
    // At least one slot, so slot 0 can always take x even in a program with no locals.
    const auto frameSize = static_cast<std::size_t>(std::max(program.frameSize, 1));
    Value* frame = arena_.take(frameSize + static_cast<std::size_t>(program.maxStack) + 1);
    // Only the local slots are cleared, so a local read before any store is the point 0.
    std::fill_n(frame, frameSize, Value::Point(0.0));
    return frame;
}

Enclosure IntervalMachine::Run(const script::CompiledExpression& compiled, Interval x, Interval y, int yFunction,
                               bool asPoints) {
    if (compiled.parsed.error) {
        Enclosure e;
        e.syntaxError = compiled.parsed.error;
        return e;
    }
    // An empty text is the constant 0 everywhere.
    if (compiled.parsed.empty) return ToEnclosure(Value::Point(0.0));
    if (!compiled.numeric) return ToEnclosure(Value::Unknown());
    // A run calls the library's rounding checks and functions many times over.
    ClearUpperVectorHalves();
    if (asPoints) {
        // The point machine sees x rounded to 15 significant digits; the range must hold those
        // too.
        x = {std::min(x.lo, RoundedEnd(x.lo)), std::max(x.hi, RoundedEnd(x.hi))};
        if (yFunction >= 0) y = {std::min(y.lo, RoundTo15Digits(y.lo)), std::max(y.hi, RoundTo15Digits(y.hi))};
    }
    y_ = FromInterval(y);
    yFunction_ = yFunction;
    depth_ = 0;
    // Reset for each run; depth_ and budget_ are shared by every nested Exec and Call.
    budget_ = kBudget;
    const script::Program& program = compiled.program;
    // Released after the run so the arena ends where it began; the result has already been copied
    // out of the frame.
    const Arena::Mark mark = arena_.mark();
    Value* frame = TakeFrame(program);
    frame[0] = FromInterval(x);
    // The operand stack starts right after the local slots, where Exec's `bottom` lies.
    const Outcome run = Exec(program, frame, frame + std::max(program.frameSize, 1), 0, true);
    arena_.release(mark);
    if (run.syntaxError) {
        Enclosure e;
        e.syntaxError = run.syntaxError;
        return e;
    }
    // Checked after the whole run, so a branch that ran out of budget turns the joined answer
    // Unknown too.
    return ToEnclosure(budget_ < 0 ? Value::Unknown() : run.value);
}

int IntervalMachine::Slope(const script::CompiledExpression& compiled, Interval x) {
    // A text that cannot be evaluated has slope 0, "not known".
    if (compiled.parsed.error || compiled.parsed.empty || !compiled.numeric) return 0;
    ClearUpperVectorHalves();
    x = {std::min(x.lo, RoundedEnd(x.lo)), std::max(x.hi, RoundedEnd(x.hi))};
    return SlopeSign(compiled.program, x);
}

// A four-entry cache matched by exact equality and refilled round-robin. Slots start as NaN, which
// equals nothing, so empty slots never match and a NaN end is rounded afresh each time.
double IntervalMachine::RoundedEnd(double v) {
    for (const RoundedValue& known : rounded_) {
        if (known.value == v) return known.rounded;
    }
    RoundedValue& slot = rounded_[nextRounded_++ % rounded_.size()];
    slot = {v, RoundTo15Digits(v)};
    return slot.rounded;
}

IntervalMachine::Outcome IntervalMachine::Join(const Outcome& a, const Outcome& b) {
    // A syntax error wins over any value, the skipped branch's first.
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
        // Both sides have values: the hull of the two, e.g. [0, 1] and [3, 4] give [0, 4].
        r = u;
        r.lo = std::min(u.lo, v.lo);
        r.hi = std::max(u.hi, v.hi);
    }
    // The joined value is defined everywhere only if both branches were.
    r.all = u.all && v.all;
    r.cont = false;  // which branch a point takes may change inside the box
    return {r, 0};
}

IntervalMachine::Outcome IntervalMachine::Exec(const script::Program& program, Value* const frame, Value* sp,
                                               std::size_t ip, bool all) {
    Value* const bottom = frame + std::max(program.frameSize, 1);
    const script::Op* const code = program.code.data();
    const std::size_t size = program.code.size();
    const auto constant = [](double d) { return Value::Point(d); };
    const auto at = [frame](std::int32_t slot) -> Value& { return frame[slot]; };
    for (;;) {
        // Each operation costs one unit of budget; running past the end of the code also answers
        // Unknown.
        if (--budget_ < 0 || ip >= size) return {Value::Unknown(), 0};
        const script::Op& op = code[ip++];
        // For an operation that only pushes, this reference is never read.
        Value& top = sp[-1];  // meaningful only for the operations that read it
        switch (op.code) {
            case OpCode::PushNum:
            case OpCode::PushParam:
                *sp++ = constant(op.d);
                break;
            case OpCode::PushStr:
                return {Value::Unknown(), 0};
            case OpCode::PushBool:
                *sp++ = constant(op.a != 0 ? -1.0 : 0.0);
                break;
            case OpCode::PushEmpty:
                *sp++ = constant(0.0);
                break;
            case OpCode::Load:
                *sp++ = at(op.a);
                break;
            case OpCode::Store:
                at(op.a) = *--sp;
                break;
            case OpCode::Neg:
                top = Negate(top);
                break;
            case OpCode::Not:
                top = LogicalNot(top);
                break;
            case OpCode::Add:
                --sp;
                sp[-1] = Add(sp[-1], *sp);
                break;
            case OpCode::AddC:
                top = Add(top, constant(op.d));
                break;
            case OpCode::AddL:
                top = Add(top, at(op.a));
                break;
            case OpCode::Sub:
                --sp;
                sp[-1] = Sub(sp[-1], *sp);
                break;
            case OpCode::SubC:
                top = Sub(top, constant(op.d));
                break;
            case OpCode::SubL:
                top = Sub(top, at(op.a));
                break;
            case OpCode::Mul:
                --sp;
                sp[-1] = Mul(sp[-1], *sp);
                break;
            case OpCode::MulC:
                top = Mul(top, constant(op.d));
                break;
            case OpCode::MulL:
                top = Mul(top, at(op.a));
                break;
            case OpCode::Div:
                --sp;
                sp[-1] = Div(sp[-1], *sp);
                break;
            case OpCode::DivC:
                top = Div(top, constant(op.d));
                break;
            case OpCode::DivL:
                top = Div(top, at(op.a));
                break;
            case OpCode::Pow:
                --sp;
                sp[-1] = Pow(sp[-1], *sp);
                break;
            case OpCode::PowC:
                top = Pow(top, constant(op.d));
                break;
            case OpCode::PowL:
                top = Pow(top, at(op.a));
                break;
            case OpCode::RSubC:
                top = Sub(constant(op.d), top);
                break;
            case OpCode::RDivC:
                top = Div(constant(op.d), top);
                break;
            case OpCode::Square:
                top = Square(top);
                break;
            case OpCode::LoadSquare:
                *sp++ = Square(at(op.a));
                break;
            case OpCode::LoadAddC:
                *sp++ = Add(at(op.a), constant(op.d));
                break;
            case OpCode::LoadSubC:
                *sp++ = Sub(at(op.a), constant(op.d));
                break;
            case OpCode::LoadMulC:
                *sp++ = Mul(at(op.a), constant(op.d));
                break;
            case OpCode::LoadDivC:
                *sp++ = Div(at(op.a), constant(op.d));
                break;
            case OpCode::LoadBuiltin:
                *sp++ = Builtin(op.b, &at(op.a), 1);
                break;
            case OpCode::LoadCompareC:
                *sp++ = Binary(static_cast<script::BinaryOp>(op.b), at(op.a), constant(op.d));
                break;
            case OpCode::Binary:
                --sp;
                sp[-1] = Binary(static_cast<script::BinaryOp>(op.a), sp[-1], *sp);
                break;
            case OpCode::BinaryC:
                top = Binary(static_cast<script::BinaryOp>(op.a), top, constant(op.d));
                break;
            case OpCode::Builtin: {
                // At least one slot is dropped. At most two arguments are copied, since Builtin
                // reads at most args[0] and args[1].
                const auto argc = static_cast<std::size_t>(std::max<int>(op.b, 1));
                Value args[2];
                std::copy_n(sp - argc, std::min<std::size_t>(argc, 2), args);
                sp -= argc;
                *sp++ = Builtin(op.a, args, op.b);
                break;
            }
            case OpCode::Call:
            case OpCode::CallOrEmpty: {
                // Call pops the arguments itself through sp; the result is pushed here.
                const Outcome r = Call(op, sp);
                if (r.syntaxError) return r;
                // Stop at once if the callee used up the budget, instead of going on with its
                // Unknown.
                if (budget_ < 0) return {Value::Unknown(), 0};
                *sp++ = r.value;
                break;
            }
            case OpCode::Fail:
                // A domain error makes the point undefined, without an error; any other code
                // leaves the run as a syntax error.
                if (IsDomainError(op.a)) return {Value::Nowhere(), 0};
                return {Value::Nowhere(), op.a};
            case OpCode::Jump:
                ip = static_cast<std::size_t>(op.a);
                break;
            case OpCode::JumpIfFalse: {
                const Value condition = *--sp;
                // A condition with no value anywhere leaves no point to go on with.
                if (!condition.some) return {Value::Nowhere(), 0};
                // Once any condition on the path is only partly defined, every value this path
                // returns is marked partly defined.
                all = all && condition.all;
                const int truth = Truth(condition);
                // Truth 0 (false everywhere) jumps, 1 (true everywhere) falls through, -1 runs
                // both.
                if (truth == 0) {
                    ip = static_cast<std::size_t>(op.a);
                } else if (truth < 0) {
                    // Both ways: the skipped one on a copy of the frame and the stack.
                    const Arena::Mark mark = arena_.mark();
                    Value* copy = arena_.take(static_cast<std::size_t>(bottom - frame) +
                                              static_cast<std::size_t>(program.maxStack) + 1);
                    std::copy(frame, sp, copy);
                    const Outcome skipped =
                        Exec(program, copy, copy + (sp - frame), static_cast<std::size_t>(op.a), all);
                    arena_.release(mark);
                    const Outcome taken = Exec(program, frame, sp, ip, all);
                    return Join(skipped, taken);
                }
                break;
            }
            case OpCode::Return: {
                // A negative slot returns the stack's top, any other returns that local.
                Value v = op.a < 0 ? top : at(op.a);
                v.all = v.all && all;
                return {v, 0};
            }
        }
        // An operation whose result has no value anywhere fails the run at every point.
        if (sp != bottom && !sp[-1].some) return {Value::Nowhere(), 0};
    }
}

IntervalMachine::Outcome IntervalMachine::Call(const script::Op& op, Value*& sp) {
    const auto argc = static_cast<std::size_t>(op.d);
    // A bare name for the second variable gives the y range and runs no program.
    if (op.a == yFunction_ && argc == 0) return {y_, 0};
    const script::ScriptFunction& f = functions_.At(op.a);
    // An undefined function gives 0 under CallOrEmpty, otherwise a type mismatch.
    if (!f.defined) {
        if (op.code != OpCode::CallOrEmpty) return {Value::Nowhere(), script::kTypeMismatch};
        return {Value::Point(0.0), 0};
    }
    // Wrong argument counts and calls deeper than the script engine's limit become errors, which
    // end the whole run.
    if (static_cast<std::size_t>(f.program.params) != argc) return {Value::Nowhere(), script::kWrongArguments};
    if (depth_ >= script::kMaxDepth) return {Value::Nowhere(), script::kOutOfStack};
    sp -= argc;
    // The arguments are popped even when the function cannot be run over ranges.
    if (!f.numeric) return {Value::Unknown(), 0};
    const Arena::Mark mark = arena_.mark();
    Value* frame = TakeFrame(f.program);
    // The arguments become the callee's first locals, in order.
    std::copy_n(sp, argc, frame);
    ++depth_;
    const Outcome r = Exec(f.program, frame, frame + std::max(f.program.frameSize, 1), 0, true);
    --depth_;
    arena_.release(mark);
    return r;
}

}  // namespace qv::interval
