// What the compiler makes of a text, read through the program dump: constants fold, loads
// merge with the operation after them, and calls of small script functions compile in place,
// while what must be reached at run time (a failing built-in, a call from inside a function)
// stays.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/script/function_table.h"
#include "expr/script/parser.h"
#include "expr/script/program_dump.h"
#include "script_test_support.h"

namespace qv::script {
namespace {

// A function that calls another script function: it keeps a frame of its own.
const char* const kFramed = "Function twice(a)\r\ntwice = ln(a) * 2\r\nEnd Function";

// A text and what it compiles to.
struct Case {
    const char* text;
    const char* dump;
};

class ScriptProgramDump : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& source : {testing::PreludeBlock1(), testing::PreludeBlock2(), std::string(kFramed)})
            ASSERT_EQ(testing::DefineFunctions(functions, source), 0);
    }

    // The text compiled as the engine compiles it for evaluation at x (x in slot 0).
    std::string Compiled(const std::string& text) {
        Program program;
        Parser parser(text, true, functions);
        EXPECT_EQ(parser.ParseExpression(program).error, 0) << text;
        return Dump(program);
    }

    void ExpectCompiled(const std::vector<Case>& cases) {
        for (const Case& c : cases) EXPECT_EQ(Compiled(c.text), c.dump) << c.text;
    }

    FunctionTable functions;
};

TEST_F(ScriptProgramDump, ConstantsFoldAndLoadsFuseWithTheNextOperation) {
    const std::vector<Case> cases = {
        // x^2 is a square of the load; a constant left operand of * moves behind it; 3*x is x*3.
        {"2*x^2+3*x-1", "0: LoadSquare 0\n1: MulC 2\n2: LoadMulC 0, 3\n3: Add\n4: SubC 1\n5: Return\n"},
        // 2*3 and Sqr(16) are constants before they meet x.
        {"2*3+x", "0: LoadAddC 0, 6\n1: Return\n"},
        {"x-sqr(16)", "0: LoadSubC 0, 4\n1: Return\n"},
        {"-(2^10)", "0: PushNum -1024\n1: Return\n"},
        {"x > 2", "0: LoadCompareC 0 > 2\n1: Return\n"},
        {"sin(x)", "0: LoadBuiltin 0, sin\n1: Return\n"},
        {"1/x", "0: PushNum 1\n1: DivL 0\n2: Return\n"},
        {"1-x^2", "0: LoadSquare 0\n1: RSubC 1\n2: Return\n"},
        {"x mod 3", "0: Load 0\n1: BinaryC Mod 3\n2: Return\n"},
        // A built-in that fails on its constant argument is left to fail when reached; CBool
        // stays, as its result is a Boolean.
        {"sqr(-1)", "0: PushNum -1\n1: Builtin sqr, 1\n2: Return\n"},
        {"cbool(2)", "0: PushNum 2\n1: Builtin cbool, 1\n2: Return\n"},
    };
    ExpectCompiled(cases);
}

TEST_F(ScriptProgramDump, SmallScriptFunctionsCompileInPlace) {
    const std::vector<Case> cases = {
        // n = 10 is a constant, so Log(n) folds; x is read where it lies; no frame, no call.
        {"logn(10,x)", "0: LoadBuiltin 0, log\n1: DivC 2.302585092994046\n2: Return\n"},
        // A computed argument is computed once into a slot of its own; 1/n folds.
        {"root(3,x+1)", "0: LoadAddC 0, 1\n1: Store 1\n2: Load 1\n3: PowC 0.3333333333333333\n4: Return\n"},
        // A function that calls another script function is called through its frame (slot 6:
        // the prelude defines six before it).
        {"twice(x)", "0: Load 0\n1: Call 6, 1\n2: Return\n"},
    };
    ExpectCompiled(cases);
}

// The prelude's arcsin keeps both of its Ifs in place, with x/10 computed once into slot 1.
// Its constant results fold (pi / 2), and every path leaves the result on the stack: the
// exits jump to the end, with no store or load of a result slot.
TEST_F(ScriptProgramDump, AnInPlaceCallKeepsItsBranches) {
    EXPECT_EQ(Compiled("arcsin(x/10)"),
              "0: LoadDivC 0, 10\n"
              "1: Store 1\n"
              "2: LoadCompareC 1 = 1\n"
              "3: JumpIfFalse 6\n"
              "4: PushNum 1.570796326794895\n"
              "5: Jump 18\n"
              "6: LoadCompareC 1 = -1\n"
              "7: JumpIfFalse 10\n"
              "8: PushNum -1.570796326794895\n"
              "9: Jump 18\n"
              "10: Load 1\n"
              "11: Load 1\n"
              "12: Neg\n"
              "13: MulL 1\n"
              "14: AddC 1\n"
              "15: Builtin sqr, 1\n"
              "16: Div\n"
              "17: Builtin atn, 1\n"
              "18: Return\n");
}

TEST_F(ScriptProgramDump, ShowsStringsBooleansJumpsAndFunctionFrames) {
    EXPECT_EQ(Compiled("\"a\" & True"), "0: PushStr \"a\"\n1: PushBool True\n2: Binary &\n3: Return\n");
    const ScriptFunction& f = functions.At(functions.FindDefined("arctan"));
    EXPECT_EQ(Dump(f.program), "0: LoadBuiltin 0, atn\n1: Store 1\n2: Return 1\n");
}

}  // namespace
}  // namespace qv::script
