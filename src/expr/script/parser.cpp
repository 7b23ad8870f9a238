#include "expr/script/parser.h"

#include <algorithm>

#include "expr/script/builtins.h"
#include "expr/script/errors.h"
#include "expr/script/frame_slots.h"

namespace qv::script {
namespace {

struct ParseFailure {
    int error;
    int token;
};

struct BinaryInfo {
    int bindingPower;  // 0: not a binary operator
    BinaryOp op;
};

constexpr int kComparisonPower = 7;
// Longest right operand (in operations) that a constant left operand is moved past.
constexpr std::size_t kMaxCommuteLength = 32;

BinaryInfo InfoOf(Tok t) {
    switch (t) {
        case Tok::Caret: return {13, BinaryOp::Pow};
        case Tok::Star: return {12, BinaryOp::Mul};
        case Tok::Slash: return {12, BinaryOp::Div};
        case Tok::Backslash: return {11, BinaryOp::IntDiv};
        case Tok::KwMod: return {10, BinaryOp::Mod};
        case Tok::Plus: return {9, BinaryOp::Add};
        case Tok::Minus: return {9, BinaryOp::Sub};
        case Tok::Amp: return {8, BinaryOp::Concat};
        case Tok::Eq: return {kComparisonPower, BinaryOp::Eq};
        case Tok::Ne: return {kComparisonPower, BinaryOp::Ne};
        case Tok::Lt: return {kComparisonPower, BinaryOp::Lt};
        case Tok::Gt: return {kComparisonPower, BinaryOp::Gt};
        case Tok::Le: return {kComparisonPower, BinaryOp::Le};
        case Tok::Ge: return {kComparisonPower, BinaryOp::Ge};
        case Tok::KwAnd: return {5, BinaryOp::And};
        case Tok::KwOr: return {4, BinaryOp::Or};
        case Tok::KwXor: return {3, BinaryOp::Xor};
        case Tok::KwEqv: return {2, BinaryOp::Eqv};
        case Tok::KwImp: return {1, BinaryOp::Imp};
        default: return {0, BinaryOp::Add};
    }
}

// Operators with a constant operand fold at compile time when both operands are constants;
// the result is a number in either evaluator.
bool Folds(BinaryOp op) { return op <= BinaryOp::Pow; }

// The opcode of an operator that has its own stack/constant/local forms, or Binary.
OpCode OwnCode(BinaryOp op) {
    switch (op) {
        case BinaryOp::Add: return OpCode::Add;
        case BinaryOp::Sub: return OpCode::Sub;
        case BinaryOp::Mul: return OpCode::Mul;
        case BinaryOp::Div: return OpCode::Div;
        case BinaryOp::Pow: return OpCode::Pow;
        default: return OpCode::Binary;
    }
}

OpCode WithConstant(OpCode c) { return static_cast<OpCode>(static_cast<int>(c) + 1); }
OpCode WithLocal(OpCode c) { return static_cast<OpCode>(static_cast<int>(c) + 2); }

}  // namespace

Parser::Parser(std::string_view source, bool substituteX, FunctionTable& functions)
    : source_(source), lexer_(source, substituteX), functions_(functions) {}

void Parser::Fail(int error) const { throw ParseFailure{error, tok_.index}; }

void Parser::Advance() {
    lexer_.Next(tok_);
    if (tok_.kind == Tok::Error) Fail(tok_.error);
}

void Parser::Enter() {
    if (++depth_ > kMaxDepth) Fail(kOutOfStack);
}

bool Parser::AtStatementEnd() const {
    return tok_.kind == Tok::LineBreak || tok_.kind == Tok::Colon || tok_.kind == Tok::End;
}

void Parser::SkipSeparators() {
    while (tok_.kind == Tok::LineBreak || tok_.kind == Tok::Colon) Advance();
}

// ---- expressions ----

ParsedExpression Parser::ParseExpression(Program& out) {
    ParsedExpression result;
    program_ = &out;
    out.params = 1;
    out.frameSize = 1;
    try {
        Advance();
        if (tok_.kind == Tok::End) {
            result.empty = true;
        } else {
            ParseExpr(1);
            if (tok_.kind != Tok::End) Fail(kExpectedEndOfStatement);
            Emit({OpCode::Return, -1}, 0);
            out.clearSlots = SlotsReadBeforeWritten(out);
        }
    } catch (const ParseFailure& f) {
        result.error = f.error;
        result.errorToken = f.token;
    }
    result.negativeOverflowToken = negativeOverflowToken_;
    return result;
}

void Parser::ParseExpr(int minBindingPower) {
    const std::size_t lhsStart = program_->code.size();
    ParseOperand();
    for (;;) {
        const BinaryInfo info = InfoOf(tok_.kind);
        if (info.bindingPower == 0 || info.bindingPower < minBindingPower) return;
        Advance();
        const std::size_t rhsStart = program_->code.size();
        ParseExpr(info.bindingPower + 1);
        EmitBinary(info.op, lhsStart, rhsStart);
    }
}

// Signs bind tighter than "^" and apply to the primary alone; "Not" takes a comparison.
void Parser::ParseOperand() {
    const std::size_t start = program_->code.size();
    int signs = 0;
    int negatives = 0;
    for (; tok_.kind == Tok::Plus || tok_.kind == Tok::Minus; Advance()) {
        Enter();
        ++signs;
        if (tok_.kind == Tok::Minus) ++negatives;
    }
    if (tok_.kind == Tok::KwNot) {
        Enter();
        Advance();
        ParseExpr(kComparisonPower);
        Emit({OpCode::Not}, 0);
        Leave();
    } else {
        ParsePrimary();
    }
    for (int i = 0; i < negatives; ++i) EmitNegate(start);
    depth_ -= signs;
}

void Parser::ParsePrimary() {
    switch (tok_.kind) {
        case Tok::Number:
            Emit({OpCode::PushNum, 0, 0, tok_.number}, 1);
            break;
        case Tok::String:
            program_->strings.push_back(tok_.text);
            program_->usesStrings = true;
            Emit({OpCode::PushStr, static_cast<int>(program_->strings.size() - 1)}, 1);
            break;
        case Tok::KwTrue:
        case Tok::KwFalse:
            Emit({OpCode::PushBool, tok_.kind == Tok::KwTrue ? 1 : 0}, 1);
            break;
        case Tok::KwEmpty:
            Emit({OpCode::PushEmpty}, 1);
            break;
        case Tok::Placeholder:
            // A negative value is written "(-v)": its sign is one level deeper than here.
            if (depth_ + 1 > kMaxDepth) negativeOverflowToken_ = std::min(negativeOverflowToken_, tok_.index);
            Emit({OpCode::Load, 0}, 1);
            break;
        case Tok::LParen:
            Enter();
            Advance();
            ParseExpr(1);
            if (tok_.kind != Tok::RParen) Fail(kExpectedRParen);
            Leave();
            break;
        case Tok::Name:
            return ParseName();
        default:
            Fail(kSyntax);
    }
    Advance();
}

void Parser::ParseName() {
    const std::string name = tok_.text;
    Advance();
    std::vector<std::size_t> argStarts;  // where each argument's operations begin
    const bool parens = tok_.kind == Tok::LParen;
    if (parens) {
        Enter();
        Advance();
        if (tok_.kind != Tok::RParen) {
            for (;;) {
                argStarts.push_back(program_->code.size());
                ParseExpr(1);
                if (tok_.kind != Tok::Comma) break;
                Advance();
            }
            if (tok_.kind != Tok::RParen) Fail(kExpectedRParen);
        }
        Leave();
        Advance();
    }
    EmitNameUse(name, parens, argStarts);
}

// A name is, in this order: the function's own name called with parentheses, a local, a
// built-in, a script function; a bare unknown name is Empty, an unknown name with arguments
// a type mismatch (raised when reached, after its arguments).
void Parser::EmitNameUse(const std::string& name, bool parens, const std::vector<std::size_t>& argStarts) {
    const int argc = static_cast<int>(argStarts.size());
    if (scope_ && !(parens && name == scope_->name)) {
        const auto local = scope_->locals.find(name);
        if (local != scope_->locals.end()) {
            if (parens) return EmitFail(kTypeMismatch, argc);
            return Emit({OpCode::Load, local->second}, 1);
        }
        const auto constant = scope_->constants.find(name);
        if (constant != scope_->constants.end()) {
            if (parens) return EmitFail(kTypeMismatch, argc);
            return Emit({OpCode::PushNum, 0, 0, constant->second}, 1);
        }
    }
    if (const BuiltinInfo* b = FindBuiltin(name)) {
        if (argc < b->minArgs || argc > b->maxArgs) return EmitFail(kWrongArguments, argc);
        if (FoldBuiltin(b->id, argStarts)) return;
        if (argc == 1 && FuseWithLoad(OpCode::Builtin, b->id, 0)) return;
        return Emit({OpCode::Builtin, b->id, argc}, 1 - argc);
    }
    const int slot = scope_ ? functions_.Intern(name) : functions_.FindDefined(name);
    if (slot >= 0) {
        if (TryInline(name, slot, argStarts)) return;
        return EmitCall(slot, argc, parens);
    }
    if (parens) return EmitFail(kTypeMismatch, argc);
    Emit({OpCode::PushEmpty}, 1);
}

// A built-in of constant arguments is a constant when it succeeds; a failure is left to the
// run, where it is reached in order. CBool stays: its result is a Boolean, not a number.
bool Parser::FoldBuiltin(int id, const std::vector<std::size_t>& argStarts) {
    auto& code = program_->code;
    double args[2] = {0, 0};
    const std::size_t argc = argStarts.size();
    if (id == kCBool || argc > 2 || code.size() - argStarts.front() != argc) return false;
    for (std::size_t i = 0; i < argc; ++i) {
        if (code[argStarts[i]].code != OpCode::PushNum) return false;
        args[i] = code[argStarts[i]].d;
    }
    double out = 0;
    if (CallBuiltin(id, args, static_cast<int>(argc), out) != 0) return false;
    code.erase(code.begin() + static_cast<std::ptrdiff_t>(argStarts.front()), code.end());
    stack_ -= static_cast<int>(argc);
    Emit({OpCode::PushNum, 0, 0, out}, 1);
    return true;
}

// A call of a small script function from an expression compiles the function's statements in
// place, as they stand: its parameters read constant arguments as constants (which then fold)
// and x where it lies; any other argument is computed once, in order, into a slot of its own.
// The function's frame, and the call with it, disappear; the operations and their order stay.
bool Parser::TryInline(const std::string& name, int slot, const std::vector<std::size_t>& argStarts) {
    const ScriptFunction& f = functions_.At(slot);
    if (scope_ || !f.inlinable || f.program.params != static_cast<int>(argStarts.size())) return false;
    const InlineBody body = f.body;
    auto& code = program_->code;
    const std::size_t callStart = argStarts.empty() ? code.size() : argStarts.front();
    const std::vector<Op> savedTail(code.begin() + static_cast<std::ptrdiff_t>(callStart), code.end());
    const int savedStack = stack_;
    const int savedFrame = program_->frameSize;

    Scope scope;
    scope.name = name;
    BindArguments(body, argStarts, scope);
    scope.resultSlot = program_->frameSize++;
    scope.locals.try_emplace(name, scope.resultSlot);
    scope.frameSize = program_->frameSize;

    const Lexer savedLexer = lexer_;
    const Token savedToken = tok_;
    const int savedDepth = depth_;
    lexer_ = Lexer(body.text, false);
    depth_ = 0;
    scope_ = &scope;
    const std::size_t bodyStart = code.size();
    bool parsed = true;
    try {
        Advance();
        ParseBlock();
        parsed = tok_.kind == Tok::KwEnd;
    } catch (const ParseFailure&) {
        parsed = false;  // the text compiled once as a function; kept safe all the same
    }
    lexer_ = savedLexer;
    tok_ = savedToken;
    depth_ = savedDepth;
    scope_ = nullptr;
    if (!parsed) {
        code.erase(code.begin() + static_cast<std::ptrdiff_t>(callStart), code.end());
        code.insert(code.end(), savedTail.begin(), savedTail.end());
        stack_ = savedStack;
        program_->frameSize = savedFrame;
        return false;
    }
    program_->frameSize = scope.frameSize;
    for (std::size_t at : scope.exitJumps) PatchJump(at);
    Emit({OpCode::Load, scope.resultSlot}, 1);
    LeaveResultOnStack(bodyStart, scope.resultSlot, scope.exitJumps);
    return true;
}

// The arguments lie on the stack in order. A constant or x alone, for a parameter the body
// never writes, is taken out and read in place; the others are stored, last first.
void Parser::BindArguments(const InlineBody& body, const std::vector<std::size_t>& argStarts, Scope& scope) {
    auto& code = program_->code;
    const std::size_t argc = argStarts.size();
    std::vector<bool> stored(argc, true);
    for (std::size_t i = argc; i-- > 0;) {
        const std::size_t end = i + 1 < argc ? argStarts[i + 1] : code.size();
        if (end - argStarts[i] != 1 || body.paramWritten[i]) continue;
        const Op op = code[argStarts[i]];
        if (op.code == OpCode::PushNum) {
            scope.constants.emplace(body.params[i], op.d);
        } else if (op.code == OpCode::Load) {
            scope.locals.emplace(body.params[i], op.a);
        } else {
            continue;
        }
        EraseOp(argStarts[i]);
        --stack_;
        stored[i] = false;
    }
    std::vector<int> slots(argc, 0);
    for (std::size_t i = 0; i < argc; ++i) {
        if (!stored[i]) continue;
        slots[i] = program_->frameSize++;
        scope.locals.emplace(body.params[i], slots[i]);
    }
    for (std::size_t i = argc; i-- > 0;)
        if (stored[i]) Emit({OpCode::Store, slots[i]}, -1);
}

// The body leaves its result in a slot, and each Exit Function jumps to the load of it. When
// every path ends by storing the result and nothing else jumps there, the value stays on the
// stack instead: the exits jump past the end and the stores and the load go. This is only
// done when the last operation left is one that later operations never merge with, since
// jumps land just after it.
void Parser::LeaveResultOnStack(std::size_t bodyStart, int resultSlot, const std::vector<std::size_t>& exits) {
    auto& code = program_->code;
    const std::size_t load = code.size() - 1;
    const auto storesResult = [&](std::size_t at) {
        return at > bodyStart && code[at - 1].code == OpCode::Store && code[at - 1].a == resultSlot &&
               !IsJumpTarget(bodyStart, at - 1);
    };
    if (!storesResult(load)) return;
    std::vector<std::size_t> moved;
    for (std::size_t at : exits) {
        if (!storesResult(at)) return;
        moved.push_back(at);
    }
    std::size_t jumps = 0;
    std::size_t jumpsToLoad = 0;
    for (std::size_t i = bodyStart; i < load; ++i) {
        if (code[i].code != OpCode::Jump && code[i].code != OpCode::JumpIfFalse) continue;
        ++jumps;
        if (static_cast<std::size_t>(code[i].a) == load) ++jumpsToLoad;
    }
    if (jumpsToLoad != moved.size()) return;
    const OpCode last = code[load - 2].code;
    if (jumps > 0 && (last == OpCode::Load || last == OpCode::PushNum)) return;
    for (std::size_t at : moved) code[at].a = static_cast<std::int32_t>(load + 1);
    EraseOp(load);
    EraseOp(load - 1);
    std::sort(moved.begin(), moved.end());
    for (std::size_t i = moved.size(); i-- > 0;) EraseOp(moved[i] - 1);
}

bool Parser::IsJumpTarget(std::size_t from, std::size_t pos) const {
    const auto& code = program_->code;
    for (std::size_t i = from; i < code.size(); ++i) {
        const OpCode c = code[i].code;
        if ((c == OpCode::Jump || c == OpCode::JumpIfFalse) && static_cast<std::size_t>(code[i].a) == pos) return true;
    }
    return false;
}

// Removes one operation; jumps past it move with the code.
void Parser::EraseOp(std::size_t pos) {
    auto& code = program_->code;
    code.erase(code.begin() + static_cast<std::ptrdiff_t>(pos));
    for (Op& op : code) {
        if ((op.code == OpCode::Jump || op.code == OpCode::JumpIfFalse) && static_cast<std::size_t>(op.a) > pos) --op.a;
    }
}

void Parser::EmitCall(int slot, int argc, bool parens) {
    program_->callees.push_back(slot);
    Emit({parens ? OpCode::Call : OpCode::CallOrEmpty, slot, 0, static_cast<double>(argc)}, 1 - argc);
}

// A load followed by an operation on the top alone becomes one operation.
bool Parser::FuseWithLoad(OpCode code, int builtin, double c) {
    auto& ops = program_->code;
    if (ops.empty() || ops.back().code != OpCode::Load) return false;
    OpCode fused;
    switch (code) {
        case OpCode::Square: fused = OpCode::LoadSquare; break;
        case OpCode::AddC: fused = OpCode::LoadAddC; break;
        case OpCode::SubC: fused = OpCode::LoadSubC; break;
        case OpCode::MulC: fused = OpCode::LoadMulC; break;
        case OpCode::DivC: fused = OpCode::LoadDivC; break;
        case OpCode::Builtin: fused = OpCode::LoadBuiltin; break;
        case OpCode::LoadCompareC: fused = OpCode::LoadCompareC; break;
        default: return false;
    }
    ops.back() = Op(fused, ops.back().a, builtin, c);
    return true;
}

void Parser::EmitFail(int error, int argc) { Emit({OpCode::Fail, error}, 1 - argc); }

void Parser::EmitNegate(std::size_t operandStart) {
    auto& code = program_->code;
    if (code.size() - operandStart == 1 && code.back().code == OpCode::PushNum) {
        code.back().d = -code.back().d;
        return;
    }
    Emit({OpCode::Neg}, 0);
}

// Constants fold; a constant or local right operand goes into the operation; a constant left
// operand of + * - / moves behind a short right operand (a + b and a * b are exact in either
// order, - and / have reversed forms).
void Parser::EmitBinary(BinaryOp op, std::size_t lhsStart, std::size_t rhsStart) {
    if (op == BinaryOp::Concat) program_->usesStrings = true;
    auto& code = program_->code;
    const bool lhsConstant = rhsStart - lhsStart == 1 && code[lhsStart].code == OpCode::PushNum;
    if (code.size() - rhsStart == 1) {
        const Op rhs = code.back();
        if (rhs.code == OpCode::PushNum) {
            double folded = code[lhsStart].d;
            if (lhsConstant && Folds(op) && ApplyNumeric(op, folded, rhs.d) == 0) {
                code.pop_back();
                code.back().d = folded;
                --stack_;
                return;
            }
            code.pop_back();
            --stack_;
            return EmitWithConstant(op, rhs.d);
        }
        if (rhs.code == OpCode::Load && lhsConstant && (op == BinaryOp::Add || op == BinaryOp::Mul)) {
            // c + v and c * v are v + c and v * c to the last bit.
            const double c = code[lhsStart].d;
            EraseOp(lhsStart);
            --stack_;
            return EmitWithConstant(op, c);
        }
        if (rhs.code == OpCode::Load && OwnCode(op) != OpCode::Binary) {
            code.pop_back();
            --stack_;
            return Emit({WithLocal(OwnCode(op)), rhs.a}, 0);
        }
    }
    const bool reversible = op == BinaryOp::Add || op == BinaryOp::Mul || op == BinaryOp::Sub || op == BinaryOp::Div;
    if (lhsConstant && reversible && code.size() - rhsStart <= kMaxCommuteLength) {
        const double c = code[lhsStart].d;
        EraseOp(lhsStart);
        --stack_;
        const OpCode reversed = op == BinaryOp::Sub ? OpCode::RSubC
                                : op == BinaryOp::Div ? OpCode::RDivC
                                                      : WithConstant(OwnCode(op));
        if (!FuseWithLoad(reversed, 0, c)) Emit({reversed, 0, 0, c}, 0);
        return;
    }
    if (OwnCode(op) != OpCode::Binary) return Emit({OwnCode(op)}, -1);
    Emit({OpCode::Binary, static_cast<int>(op)}, -1);
}

void Parser::EmitWithConstant(BinaryOp op, double c) {
    if (op == BinaryOp::Pow && c == 2) {
        if (!FuseWithLoad(OpCode::Square, 0, 0)) Emit({OpCode::Square}, 0);
        return;
    }
    if (OwnCode(op) != OpCode::Binary) {
        const OpCode code = WithConstant(OwnCode(op));
        if (!FuseWithLoad(code, 0, c)) Emit({code, 0, 0, c}, 0);
        return;
    }
    if (IsComparison(op) && FuseWithLoad(OpCode::LoadCompareC, static_cast<int>(op), c)) return;
    Emit({OpCode::BinaryC, static_cast<int>(op), 0, c}, 0);
}

void Parser::Emit(Op op, int stackEffect) {
    program_->code.push_back(op);
    stack_ += std::max(stackEffect, 0);
    program_->maxStack = std::max(program_->maxStack, stack_);
    stack_ += std::min(stackEffect, 0);
}

std::size_t Parser::EmitJump(OpCode code) {
    Emit({code}, code == OpCode::JumpIfFalse ? -1 : 0);
    return program_->code.size() - 1;
}

void Parser::PatchJump(std::size_t at) { program_->code[at].a = static_cast<int>(program_->code.size()); }

// ---- script functions ----

int Parser::ParseScript(std::vector<ParsedFunction>& out) {
    try {
        Advance();
        for (;;) {
            SkipSeparators();
            if (tok_.kind == Tok::End) return 0;
            if (tok_.kind != Tok::KwFunction) Fail(kSyntax);
            out.push_back(ParseFunction());
        }
    } catch (const ParseFailure& f) {
        return f.error;
    }
}

// Frame: the parameters, then the result (the function's own name), then the locals.
ParsedFunction Parser::ParseFunction() {
    Advance();
    if (tok_.kind != Tok::Name) Fail(kExpectedIdentifier);
    Scope scope;
    scope.name = tok_.text;
    const int slot = functions_.Intern(scope.name);
    ParsedFunction result{slot, {}, {}};
    program_ = &result.program;
    scope_ = &scope;
    stack_ = 0;
    depth_ = 0;
    Advance();
    ParseParameters(scope);
    if (!AtStatementEnd()) Fail(kExpectedEndOfStatement);
    const std::size_t bodyStart = tok_.offset;
    ParseBlock();
    if (tok_.kind != Tok::KwEnd) Fail(kExpectedStatement);
    Advance();
    if (tok_.kind != Tok::KwFunction) Fail(kExpectedFunction);
    const std::size_t bodyEnd = tok_.offset + std::string_view("function").size();
    Advance();
    if (!AtStatementEnd()) Fail(kExpectedEndOfStatement);
    for (std::size_t at : scope.exitJumps) PatchJump(at);
    Emit({OpCode::Return, scope.resultSlot}, 0);
    result.program.frameSize = scope.frameSize;
    result.program.clearSlots = SlotsReadBeforeWritten(result.program);
    KeepBodyForInlining(scope, source_.substr(bodyStart, bodyEnd - bodyStart), result.body);
    scope_ = nullptr;
    return result;
}

void Parser::ParseParameters(Scope& scope) {
    std::vector<std::string> names;
    if (tok_.kind == Tok::LParen) {
        Advance();
        if (tok_.kind != Tok::RParen) {
            for (;;) {
                if (tok_.kind != Tok::Name) Fail(kExpectedIdentifier);
                names.push_back(tok_.text);
                Advance();
                if (tok_.kind != Tok::Comma) break;
                Advance();
            }
            if (tok_.kind != Tok::RParen) Fail(kExpectedRParen);
        }
        Advance();
    } else if (!AtStatementEnd()) {
        Fail(kExpectedLParen);
    }
    for (const auto& n : names) scope.locals.try_emplace(n, scope.frameSize++);
    scope.params = names;
    scope.paramWritten.assign(names.size(), false);
    program_->params = scope.frameSize;
    scope.resultSlot = scope.frameSize++;
    scope.locals.try_emplace(scope.name, scope.resultSlot);
}

int Parser::DeclareLocal(const std::string& name) {
    const int slot = scope_->locals.try_emplace(name, scope_->frameSize).second ? scope_->frameSize++ : scope_->locals[name];
    if (static_cast<std::size_t>(slot) < scope_->paramWritten.size()) scope_->paramWritten[static_cast<std::size_t>(slot)] = true;
    return slot;
}

// Parameters must have names of their own, distinct from the function's, for a call to bind
// them by name in place.
void Parser::KeepBodyForInlining(const Scope& scope, std::string_view text, InlineBody& body) {
    for (std::size_t i = 0; i < scope.params.size(); ++i) {
        if (scope.params[i] == scope.name) return;
        for (std::size_t j = 0; j < i; ++j)
            if (scope.params[j] == scope.params[i]) return;
    }
    body.text = std::string(text);
    body.params = scope.params;
    body.paramWritten = scope.paramWritten;
}

// Statements up to an "End", "Else" or "ElseIf" that begins a statement.
void Parser::ParseBlock() {
    for (;;) {
        SkipSeparators();
        switch (tok_.kind) {
            case Tok::KwEnd:
            case Tok::KwElse:
            case Tok::KwElseIf: return;
            case Tok::End: Fail(kExpectedEnd);
            default: break;
        }
        ParseStatement();
        if (!AtStatementEnd()) Fail(kExpectedEndOfStatement);
    }
}

void Parser::ParseStatement() {
    switch (tok_.kind) {
        case Tok::KwDim:
            do {
                Advance();
                if (tok_.kind != Tok::Name) Fail(kExpectedIdentifier);
                DeclareLocal(tok_.text);
                Advance();
            } while (tok_.kind == Tok::Comma);
            return;
        case Tok::KwIf: return ParseIf();
        case Tok::KwExit:
            Advance();
            if (tok_.kind != Tok::KwFunction) Fail(kExpectedFunction);
            Advance();
            scope_->exitJumps.push_back(EmitJump(OpCode::Jump));
            return;
        case Tok::Name: return ParseAssignment();
        default: Fail(kExpectedStatement);
    }
}

void Parser::ParseAssignment() {
    const int slot = DeclareLocal(tok_.text);
    Advance();
    if (tok_.kind != Tok::Eq) Fail(kExpectedEquals);
    Advance();
    ParseExpr(1);
    Emit({OpCode::Store, slot}, -1);
}

void Parser::ParseIf() {
    Enter();
    Advance();
    ParseExpr(1);
    if (tok_.kind != Tok::KwThen) Fail(kExpectedThen);
    Advance();
    if (tok_.kind == Tok::LineBreak || tok_.kind == Tok::End) {
        ParseBlockIf();
    } else {
        const std::size_t skipThen = EmitJump(OpCode::JumpIfFalse);
        ParseInlineStatements();
        if (tok_.kind == Tok::KwElse) {
            const std::size_t skipElse = EmitJump(OpCode::Jump);
            PatchJump(skipThen);
            Advance();
            ParseInlineStatements();
            PatchJump(skipElse);
        } else {
            PatchJump(skipThen);
        }
    }
    Leave();
}

// The statements of a one-line If branch, separated by ":".
void Parser::ParseInlineStatements() {
    for (;;) {
        ParseStatement();
        if (tok_.kind != Tok::Colon) return;
        Advance();
        if (tok_.kind == Tok::KwElse || tok_.kind == Tok::LineBreak || tok_.kind == Tok::End) return;
    }
}

// After "If c Then" and its line break: the branches up to "End If".
void Parser::ParseBlockIf() {
    std::vector<std::size_t> toEnd;
    std::size_t skipBranch = EmitJump(OpCode::JumpIfFalse);
    bool pendingSkip = true;
    ParseBlock();
    while (tok_.kind == Tok::KwElseIf) {
        toEnd.push_back(EmitJump(OpCode::Jump));
        PatchJump(skipBranch);
        Advance();
        ParseExpr(1);
        if (tok_.kind != Tok::KwThen) Fail(kExpectedThen);
        Advance();
        skipBranch = EmitJump(OpCode::JumpIfFalse);
        ParseBlock();
    }
    if (tok_.kind == Tok::KwElse) {
        toEnd.push_back(EmitJump(OpCode::Jump));
        PatchJump(skipBranch);
        pendingSkip = false;
        Advance();
        ParseBlock();
    }
    if (tok_.kind != Tok::KwEnd) Fail(kExpectedEnd);
    Advance();
    if (tok_.kind != Tok::KwIf) Fail(kExpectedIf);
    Advance();
    if (pendingSkip) PatchJump(skipBranch);
    for (std::size_t at : toEnd) PatchJump(at);
}

}  // namespace qv::script
