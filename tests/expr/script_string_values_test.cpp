// Texts longer than the small-string buffer through each operation of the general evaluator.
// The values are checked here; that no text is lost on the way is checked by the sanitizer run
// (scripts/sanitize), where a lost text fails the test.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/script/engine.h"

namespace qv::script {
namespace {

const std::string kLong(40, 'a');
const std::string kZeros(40, '0');

struct Case {
    std::string expression;
    double value;
    int error;
};

TEST(ScriptStringValues, LongTextsThroughEveryOperation) {
    const std::vector<Case> cases = {
        {"\"" + kLong + "\" & \"" + kLong + "\"", 0, 13},                      // concatenation, not a number
        {"(\"" + kZeros + "1\" & \"2\") + 1", 13, 0},                          // & then +
        {"-(\"" + kZeros + "5\")", -5, 0},                                     // negation
        {"Not \"" + kZeros + "\"", -1, 0},                                     // Not
        {"abs(\"-" + kZeros + "5\")", 5, 0},                                   // one-argument built-in
        {"round(\"" + kZeros + "2.5\", \"" + kZeros + "\")", 2, 0},            // two-argument built-in
        {"(\"" + kLong + "\" & \"b\") = \"" + kLong + "b\"", -1, 0},            // comparison
        {"\"" + kZeros + "7\" mod 4", 3, 0},                                   // operator, constant right
        {"\"" + kZeros + "2\" ^ 3", 8, 0},
        {"3 - \"" + kZeros + "2\"", 1, 0},
        {"6 / \"" + kZeros + "2\"", 3, 0},
        {"(\"" + kZeros + "2\" & \"\") * (\"" + kZeros + "3\" & \"\")", 6, 0},  // both operands texts
        {"twice(\"" + kZeros + "4\")", 4e41, 0},                               // call, locals, If
        {"twice(\"" + kLong + "\")", 0, 13},
        {"missing(\"" + kLong + "\")", 0, 13},
    };
    Engine engine;
    ASSERT_EQ(engine.AddCode("Function twice(s)\r\nDim t\r\nt = s & s\r\nIf t = s & s Then twice = t\r\n"
                             "End Function"),
              0);
    // Many rounds, so that a loss per run would stand out in the sanitizer's report.
    for (int round = 0; round < 50; ++round) {
        for (const Case& c : cases) {
            const EvalResult r = engine.Evaluate(c.expression);
            ASSERT_EQ(r.error, c.error) << c.expression;
            ASSERT_EQ(r.value, c.value) << c.expression;
        }
    }
}

}  // namespace
}  // namespace qv::script
