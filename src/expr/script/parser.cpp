/*
 * Turns source text into operations through the Emitter, either as one expression
 * (ParseExpression) or as a script of Function blocks (ParseScript). Expressions are read by
 * precedence climbing: InfoOf gives each binary operator a binding power, and ParseExpr keeps
 * taking operators at least as strong as its minimum. Any error throws a ParseFailure carrying the
 * current token's index, and it is caught at ParseExpression, ParseScript and ParseInlineBody.
 * Nesting of signs, Not, parentheses, argument lists and If is counted in depth_ against
 * kMaxDepth. Inside a function, scope_ points at its Scope, which maps names to frame slots; for a
 * lone expression it is null.
 */
#include "expr/script/parser.h"

#include <algorithm>

#include "expr/script/builtins.h"
#include "expr/script/errors.h"
#include "expr/script/frame_slots.h"
#include "expr/script/inliner.h"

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

// Not parses its operand at this power, so it takes in comparisons but stops at And and everything
// weaker.
constexpr int kComparisonPower = 7;

// Higher binds tighter. Each operator has a level of its own except the six comparisons, which
// share 7; & sits between + and the comparisons, and And down to Imp run from 5 to 1.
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

}  // namespace

Parser::Parser(std::string_view source, bool substituteX, FunctionTable& functions, bool parameters)
    : source_(source), lexer_(source, substituteX, parameters), functions_(functions) {}

// The error carries the index of the token being looked at, not of the construct that began
// earlier.
void Parser::Fail(int error) const { throw ParseFailure{error, tok_.index}; }

// Lexer errors surface here, so every Advance can throw.
void Parser::Advance() {
    lexer_.Next(tok_);
    if (tok_.kind == Tok::Error) Fail(tok_.error);
}

// Past kMaxDepth the parse fails with kOutOfStack instead of recursing further.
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
    const Emitter::Target target(emit_, out);
    // A lone expression has one slot, slot 0, which the placeholder loads.
    out.params = 1;
    out.frameSize = 1;
    try {
        Advance();
        // Input holding nothing but its end is not an error: it yields an empty result and no
        // operations.
        if (tok_.kind == Tok::End) {
            result.empty = true;
        } else {
            ParseExpr(1);
            // Anything left over fails; in "1 2" the 2 is not an operator, so ParseExpr returns
            // before it.
            if (tok_.kind != Tok::End) Fail(kExpectedEndOfStatement);
            emit_.Emit({OpCode::Return, -1}, 0);
            out.clearSlots = SlotsReadBeforeWritten(out);
        }
    } catch (const ParseFailure& f) {
        result.error = f.error;
        result.errorToken = f.token;
    }
    // Copied out even after a failure, so a caller can compare them with errorToken, as
    // BindParameters does.
    result.negativeOverflowToken = negativeOverflowToken_;
    result.negativeParameterOverflowToken = negativeParameterOverflowToken_;
    return result;
}

// Every level is left-associative, ^ included, because the right operand needs a power one above
// the operator's. In 1-2-3, the right side of the first - stops at the second -, giving (1-2)-3.
// Likewise 2^3^2 is (2^3)^2 = 64.
void Parser::ParseExpr(int minBindingPower) {
    const std::size_t lhsStart = emit_.size();
    ParseOperand();
    for (;;) {
        const BinaryInfo info = InfoOf(tok_.kind);
        if (info.bindingPower == 0 || info.bindingPower < minBindingPower) return;
        Advance();
        const std::size_t rhsStart = emit_.size();
        ParseExpr(info.bindingPower + 1);
        emit_.EmitBinary(info.op, lhsStart, rhsStart);
    }
}

// Signs bind tighter than "^" and apply to the primary alone; "Not" takes a comparison.
void Parser::ParseOperand() {
    // Each sign counts as a depth level, and all are released together at the end. Minus signs are
    // applied after the primary, one negation each, so -2^2 is (-2)^2 = 4; plus signs emit
    // nothing.
    const std::size_t start = emit_.size();
    int signs = 0;
    int negatives = 0;
    for (; tok_.kind == Tok::Plus || tok_.kind == Tok::Minus; Advance()) {
        Enter();
        ++signs;
        if (tok_.kind == Tok::Minus) ++negatives;
    }
    // Not a = b is Not (a = b), while Not a And b is (Not a) And b, since And's power 5 is below
    // 7.
    if (tok_.kind == Tok::KwNot) {
        Enter();
        Advance();
        ParseExpr(kComparisonPower);
        emit_.Emit({OpCode::Not}, 0);
        Leave();
    } else {
        ParsePrimary();
    }
    for (int i = 0; i < negatives; ++i) emit_.EmitNegate(start);
    depth_ -= signs;
}

void Parser::ParsePrimary() {
    switch (tok_.kind) {
        case Tok::Number:
            emit_.EmitNumber(tok_.number);
            break;
        case Tok::String:
            emit_.EmitString(tok_.text);
            break;
        case Tok::KwTrue:
        case Tok::KwFalse:
            emit_.Emit({OpCode::PushBool, tok_.kind == Tok::KwTrue ? 1 : 0}, 1);
            break;
        case Tok::KwEmpty:
            emit_.Emit({OpCode::PushEmpty}, 1);
            break;
        case Tok::Placeholder:
            // A negative value is written "(-v)": its sign is one level deeper than here.
            if (depth_ + 1 > kMaxDepth) negativeOverflowToken_ = std::min(negativeOverflowToken_, tok_.index);
            emit_.EmitLoad(0);
            break;
        case Tok::Parameter:
            if (depth_ + 1 > kMaxDepth)
                negativeParameterOverflowToken_ = std::min(negativeParameterOverflowToken_, tok_.index);
            // The token's number is the parameter index that BindParameters later reads
            // values[index] for.
            emit_.Emit({OpCode::PushParam, static_cast<int>(tok_.number)}, 1);
            break;
        case Tok::LParen:
            Enter();
            Advance();
            ParseExpr(1);
            // The closing parenthesis is consumed by the Advance at the end.
            if (tok_.kind != Tok::RParen) Fail(kExpectedRParen);
            Leave();
            break;
        case Tok::Name:
            // Returns without the Advance below, since ParseName has already moved past the name
            // and any argument list.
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
    // Empty parentheses give a call with no arguments (parens true, argc 0), which differs from a
    // bare name.
    if (parens) {
        Enter();
        Advance();
        if (tok_.kind != Tok::RParen) {
            for (;;) {
                argStarts.push_back(emit_.size());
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
    // Inside a function, its own name followed by parentheses skips the locals and becomes a call.
    // The bare name reaches the result slot, which ParseParameters put among the locals.
    if (scope_ && !(parens && name == scope_->name)) {
        const auto local = scope_->locals.find(name);
        if (local != scope_->locals.end()) {
            if (parens) return emit_.EmitFail(kTypeMismatch, argc);
            return emit_.EmitLoad(local->second);
        }
        const auto constant = scope_->constants.find(name);
        if (constant != scope_->constants.end()) {
            if (parens) return emit_.EmitFail(kTypeMismatch, argc);
            return emit_.EmitNumber(constant->second);
        }
    }
    if (const BuiltinInfo* b = FindBuiltin(name)) {
        // A wrong argument count compiles to a failure rather than a parse error.
        if (argc < b->minArgs || argc > b->maxArgs) return emit_.EmitFail(kWrongArguments, argc);
        return emit_.EmitBuiltin(b->id, argStarts);
    }
    // Inside a function an unknown name is interned, so a function may call one defined later. At
    // top level only functions already defined count; a negative slot means none.
    const int slot = scope_ ? functions_.Intern(name) : functions_.FindDefined(name);
    if (slot >= 0) {
        if (TryInline(name, slot, argStarts)) return;
        return emit_.EmitCall(slot, argc, parens);
    }
    if (parens) return emit_.EmitFail(kTypeMismatch, argc);
    emit_.Emit({OpCode::PushEmpty}, 1);
}

// A call compiles in place (inliner.h) when the function is small and numeric and the call is
// in an expression of its own.
bool Parser::TryInline(const std::string& name, int slot, const std::vector<std::size_t>& argStarts) {
    const ScriptFunction& f = functions_.At(slot);
    // Inlining happens only at top level, because ParseInlineBody resets scope_ to null
    // afterwards. The argument count must also equal the parameter count.
    if (scope_ || !f.inlinable || f.program.params != static_cast<int>(argStarts.size())) return false;
    const InlineBody body = f.body;
    InlineCall call(emit_, name, body, argStarts);
    // On failure the call is abandoned and an ordinary call is emitted instead.
    if (!ParseInlineBody(body.text, call.scope())) {
        call.Abandon();
        return false;
    }
    call.Finish();
    return true;
}

// The body's statements, read from its own text in the call's scope; the expression's place
// in its text is kept.
bool Parser::ParseInlineBody(std::string_view text, Scope& scope) {
    // Lexer, token and depth are restored afterwards, so parsing resumes at the token that
    // followed the call.
    const Lexer savedLexer = lexer_;
    const Token savedToken = tok_;
    const int savedDepth = depth_;
    lexer_ = Lexer(text, false);
    depth_ = 0;
    scope_ = &scope;
    bool parsed = true;
    try {
        Advance();
        ParseBlock();
        // The kept text runs through End Function, so a full parse stops at End; stopping at Else
        // or ElseIf counts as failure.
        parsed = tok_.kind == Tok::KwEnd;
    } catch (const ParseFailure&) {
        parsed = false;  // the text compiled once as a function; kept safe all the same
    }
    lexer_ = savedLexer;
    tok_ = savedToken;
    depth_ = savedDepth;
    scope_ = nullptr;
    return parsed;
}

// ---- script functions ----

int Parser::ParseScript(std::vector<ParsedFunction>& out) {
    // Functions parsed before an error stay in out; the result is 0 or the first error number.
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
    // Interned before the body, so calls of the function from inside itself resolve to the same
    // slot; depth_ restarts for each function.
    const int slot = functions_.Intern(scope.name);
    ParsedFunction result{slot, {}, {}};
    const Emitter::Target target(emit_, result.program);
    scope_ = &scope;
    depth_ = 0;
    Advance();
    ParseParameters(scope);
    if (!AtStatementEnd()) Fail(kExpectedEndOfStatement);
    // The kept body runs from the separator after the header through the word Function of End
    // Function (bodyEnd).
    const std::size_t bodyStart = tok_.offset;
    ParseBlock();
    if (tok_.kind != Tok::KwEnd) Fail(kExpectedStatement);
    Advance();
    if (tok_.kind != Tok::KwFunction) Fail(kExpectedFunction);
    const std::size_t bodyEnd = tok_.offset + std::string_view("function").size();
    Advance();
    if (!AtStatementEnd()) Fail(kExpectedEndOfStatement);
    // Every Exit Function jump is patched just before the Return is emitted, so it returns the
    // result slot.
    for (std::size_t at : scope.exitJumps) emit_.PatchJump(at);
    emit_.Emit({OpCode::Return, scope.resultSlot}, 0);
    result.program.frameSize = scope.frameSize;
    result.program.clearSlots = SlotsReadBeforeWritten(result.program);
    KeepBodyForInlining(scope, source_.substr(bodyStart, bodyEnd - bodyStart), result.body);
    scope_ = nullptr;
    return result;
}

void Parser::ParseParameters(Scope& scope) {
    std::vector<std::string> names;
    // A header without parentheses has no parameters, but must then end its statement.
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
    // Parameters take slots 0 to n-1 in order; frameSize grows for each name, so a repeated name
    // keeps its first slot. For (a, b): a=0, b=1, result 2, the first new local 3.
    for (const auto& n : names) scope.locals.try_emplace(n, scope.frameSize++);
    scope.params = names;
    scope.paramWritten.assign(names.size(), false);
    emit_.program().params = scope.frameSize;
    scope.resultSlot = scope.frameSize++;
    // try_emplace leaves a parameter named like the function in place, and KeepBodyForInlining
    // refuses such a body.
    scope.locals.try_emplace(scope.name, scope.resultSlot);
}

int Parser::DeclareLocal(const std::string& name) {
    // A known name reuses its slot and a new one takes the next. A slot below the parameter count
    // marks that parameter as written, whether by assignment or Dim.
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
            // Running out of input inside a block fails with kExpectedEnd; Fail throws, so nothing
            // falls through.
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
            // Recorded in the scope's exitJumps, which ParseFunction patches at the function's
            // end.
            scope_->exitJumps.push_back(emit_.EmitJump(OpCode::Jump));
            return;
        case Tok::Name: return ParseAssignment();
        default: Fail(kExpectedStatement);
    }
}

void Parser::ParseAssignment() {
    // The target is declared before the right side is parsed, so in x = x + 1 with a new x, both
    // sides use the same new slot.
    const int slot = DeclareLocal(tok_.text);
    Advance();
    if (tok_.kind != Tok::Eq) Fail(kExpectedEquals);
    Advance();
    ParseExpr(1);
    emit_.EmitStore(slot);
}

void Parser::ParseIf() {
    // One depth level covers the whole If, branches included.
    Enter();
    Advance();
    ParseExpr(1);
    if (tok_.kind != Tok::KwThen) Fail(kExpectedThen);
    Advance();
    // A line break or end of input right after Then starts the block form; anything else is a
    // one-line If.
    if (tok_.kind == Tok::LineBreak || tok_.kind == Tok::End) {
        ParseBlockIf();
    } else {
        // JumpIfFalse skips the Then statements. With an Else, a Jump at the end of the Then part
        // skips the Else statements.
        const std::size_t skipThen = emit_.EmitJump(OpCode::JumpIfFalse);
        ParseInlineStatements();
        if (tok_.kind == Tok::KwElse) {
            const std::size_t skipElse = emit_.EmitJump(OpCode::Jump);
            emit_.PatchJump(skipThen);
            Advance();
            ParseInlineStatements();
            emit_.PatchJump(skipElse);
        } else {
            emit_.PatchJump(skipThen);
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
        // A trailing colon before Else or the line's end closes the branch, so "If c Then x = 1:
        // Else x = 2" parses.
        if (tok_.kind == Tok::KwElse || tok_.kind == Tok::LineBreak || tok_.kind == Tok::End) return;
    }
}

// After "If c Then" and its line break: the branches up to "End If".
void Parser::ParseBlockIf() {
    // Each branch ends with a Jump past End If, kept in toEnd, and each condition's skip lands on
    // the next test or on Else. With If a, ElseIf b and Else: a false goes to b's test, and b
    // false goes to the Else part.
    std::vector<std::size_t> toEnd;
    std::size_t skipBranch = emit_.EmitJump(OpCode::JumpIfFalse);
    bool pendingSkip = true;
    ParseBlock();
    while (tok_.kind == Tok::KwElseIf) {
        toEnd.push_back(emit_.EmitJump(OpCode::Jump));
        emit_.PatchJump(skipBranch);
        Advance();
        ParseExpr(1);
        if (tok_.kind != Tok::KwThen) Fail(kExpectedThen);
        Advance();
        skipBranch = emit_.EmitJump(OpCode::JumpIfFalse);
        ParseBlock();
    }
    if (tok_.kind == Tok::KwElse) {
        toEnd.push_back(emit_.EmitJump(OpCode::Jump));
        emit_.PatchJump(skipBranch);
        pendingSkip = false;
        Advance();
        ParseBlock();
    }
    if (tok_.kind != Tok::KwEnd) Fail(kExpectedEnd);
    Advance();
    if (tok_.kind != Tok::KwIf) Fail(kExpectedIf);
    Advance();
    // Without an Else, the last condition's skip lands after End If.
    if (pendingSkip) emit_.PatchJump(skipBranch);
    for (std::size_t at : toEnd) emit_.PatchJump(at);
}

}  // namespace qv::script
