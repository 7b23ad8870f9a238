#pragma once

// Parses script text: expressions by precedence climbing, and the statements of script
// functions. The program is emitted as the parse goes (emitter.h), and calls of small script
// functions in expressions are compiled in place (inliner.h). The first error ends the parse.

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "expr/script/emitter.h"
#include "expr/script/function_table.h"
#include "expr/script/lexer.h"
#include "expr/script/program.h"
#include "expr/script/scope.h"

namespace qv::script {

struct ParsedExpression {
    int error = 0;
    int errorToken = INT_MAX;  // the token at which the error was found
    // The first placeholder at which a negative value ("(" "-" number ")") would nest one
    // level too deep; INT_MAX when there is none.
    int negativeOverflowToken = INT_MAX;
    // The same for a named parameter's placeholder.
    int negativeParameterOverflowToken = INT_MAX;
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
    Parser(std::string_view source, bool substituteX, FunctionTable& functions, bool parameters = false);

    // The whole text as one expression; x, when substituted, is frame slot 0.
    ParsedExpression ParseExpression(Program& out);

    // Function blocks; 0 or the error number.
    int ParseScript(std::vector<ParsedFunction>& out);

private:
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
    void EmitNameUse(const std::string& name, bool parens, const std::vector<std::size_t>& argStarts);
    bool TryInline(const std::string& name, int slot, const std::vector<std::size_t>& argStarts);
    bool ParseInlineBody(std::string_view text, Scope& scope);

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

    std::string_view source_;
    Lexer lexer_;
    Token tok_;
    FunctionTable& functions_;
    Emitter emit_;
    Scope* scope_ = nullptr;  // null for a top-level expression
    int depth_ = 0;
    int negativeOverflowToken_ = INT_MAX;
    int negativeParameterOverflowToken_ = INT_MAX;
};

}  // namespace qv::script
