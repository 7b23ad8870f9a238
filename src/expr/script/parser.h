#pragma once

// Parses script text and emits the compiled program as it goes: expressions by precedence
// climbing, and the statements of script functions. The first error ends the parse.

#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "expr/script/function_table.h"
#include "expr/script/lexer.h"
#include "expr/script/program.h"

namespace qv::script {

struct ParsedExpression {
    int error = 0;
    int errorToken = INT_MAX;  // the token at which the error was found
    // The first placeholder at which a negative value ("(" "-" number ")") would nest one
    // level too deep; INT_MAX when there is none.
    int negativeOverflowToken = INT_MAX;
    bool empty = false;        // blanks or a comment only
};

struct ParsedFunction {
    int slot;
    Program program;
    InlineBody body;
};

class Parser {
public:
    // Expressions resolve names against the functions defined now; script source interns the
    // names it calls, so functions may be defined later.
    Parser(std::string_view source, bool substituteX, FunctionTable& functions);

    // The whole text as one expression; x, when substituted, is frame slot 0.
    ParsedExpression ParseExpression(Program& out);

    // Function blocks; 0 or the error number.
    int ParseScript(std::vector<ParsedFunction>& out);

private:
    struct Scope {
        std::string name;
        int resultSlot = 0;
        int frameSize = 0;
        std::unordered_map<std::string, int> locals;
        std::unordered_map<std::string, double> constants;  // parameters bound to constants
        std::vector<std::size_t> exitJumps;
        std::vector<std::string> params;
        std::vector<bool> paramWritten;
    };

    [[noreturn]] void Fail(int error) const;
    void Advance();
    void Enter();
    void Leave() { --depth_; }
    bool AtStatementEnd() const;
    void SkipSeparators();

    void ParseExpr(int minBindingPower);
    void ParseOperand();
    void ParsePrimary();
    void ParseName();
    bool TryInline(const std::string& name, int slot, const std::vector<std::size_t>& argStarts);
    void BindArguments(const InlineBody& body, const std::vector<std::size_t>& argStarts, Scope& scope);
    void LeaveResultOnStack(std::size_t bodyStart, int resultSlot, const std::vector<std::size_t>& exits);
    bool IsJumpTarget(std::size_t from, std::size_t pos) const;
    void EraseOp(std::size_t pos);
    bool FoldBuiltin(int id, const std::vector<std::size_t>& argStarts);

    ParsedFunction ParseFunction();
    void ParseParameters(Scope& scope);
    void ParseBlock();
    void ParseStatement();
    void ParseInlineStatements();
    void ParseIf();
    void ParseBlockIf();
    void ParseAssignment();
    int DeclareLocal(const std::string& name);
    static void KeepBodyForInlining(const Scope& scope, std::string_view text, InlineBody& body);

    void Emit(Op op, int stackEffect);
    std::size_t EmitJump(OpCode code);
    void PatchJump(std::size_t at);
    void EmitNameUse(const std::string& name, bool parens, const std::vector<std::size_t>& argStarts);
    void EmitFail(int error, int argc);
    void EmitNegate(std::size_t operandStart);
    void EmitBinary(BinaryOp op, std::size_t lhsStart, std::size_t rhsStart);
    void EmitWithConstant(BinaryOp op, double c);
    void EmitCall(int slot, int argc, bool parens);
    bool FuseWithLoad(OpCode code, int builtin, double c);

    std::string_view source_;
    Lexer lexer_;
    Token tok_;
    FunctionTable& functions_;
    Program* program_ = nullptr;
    Scope* scope_ = nullptr;  // null for a top-level expression
    int depth_ = 0;
    int stack_ = 0;
    int negativeOverflowToken_ = INT_MAX;
};

}  // namespace qv::script
