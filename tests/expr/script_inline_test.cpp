// A call of a small script function in an expression is compiled in place; it must give, to
// the last bit and error number, what the call through a frame of its own gives. A call from
// inside another function always goes through a frame, so each function is compared with a
// wrapper that calls it.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/number_text.h"
#include "expr/script/engine.h"
#include "script_test_support.h"

namespace qv::script {
namespace {

using testing::JoinCrLf;
using testing::SubstituteX;

// Each function has a wrapper "w<name>" with the same parameters that calls it.
struct Shape {
    // Function name. Define also makes a wrapper named "w" followed by this name, so no name here
    // may contain a capital F (see ExpectSameAsFramedCall).
    std::string name;
    // Parameter list text, empty for none. It is used both in the definition and in the wrapper's
    // call of the function.
    std::string params;
    std::vector<std::string> body;
};

// The bodies cover several cases: Exit Function inside If blocks (guard, grows, early), a result
// left unassigned on some paths (never), assignment to a parameter (writes), Dim and an undeclared
// local (locals), and a single-line If (tail). They also cover an ElseIf chain, a comparison as
// the result (truth), no parameters (pi2) and an unused parameter (useless).
const std::vector<Shape> kShapes = {
    {"one", "a", {"one = a * a - 1"}},
    {"two", "a, b", {"two = a / b - b ^ (1 / a)"}},
    {"guard", "a",
     {"If a = 1 Then", "guard = 10", "Exit Function", "End If", "If a = -1 Then", "guard = -10", "Exit Function",
      "End If", "guard = Sqr(1 - a * a)"}},
    {"tail", "a", {"tail = 1", "If a > 2 Then tail = a"}},
    {"chain", "a",
     {"If a < 0 Then", "chain = -a", "ElseIf a < 1 Then", "chain = a / 2", "Else", "chain = Log(a)", "End If"}},
    {"writes", "a", {"a = a + 1", "writes = a * 2"}},
    {"locals", "a", {"Dim t", "t = a * 3", "u = t + t", "locals = u - a"}},
    {"grows", "a", {"grows = 1", "grows = grows + a", "Exit Function", "grows = 99"}},
    {"never", "a", {"If a > 100 Then never = 1"}},
    {"early", "a", {"early = a", "If a > 0 Then Exit Function", "early = -a"}},
    {"truth", "a", {"truth = (a > 1)"}},
    {"pi2", "", {"pi2 = 3.14159265358979 * 2"}},
    {"useless", "a, b", {"useless = b"}},
};

// Joins the function and its wrapper into one text. For "two" this is Function two(a, b), its
// body, End Function, then Function wtwo(a, b), wtwo = two(a, b), End Function. With empty params
// the wrapper calls pi2().
std::string Define(const Shape& s) {
    const std::string params = "(" + s.params + ")";
    std::vector<std::string> lines = {"Function " + s.name + params};
    lines.insert(lines.end(), s.body.begin(), s.body.end());
    lines.push_back("End Function");
    lines.push_back("Function w" + s.name + params);
    // The wrapper passes its own parameters by the same names and in the same order, so the
    // wrapped call gets exactly the arguments the in-place call gets.
    lines.push_back("w" + s.name + " = " + s.name + params);
    lines.push_back("End Function");
    return JoinCrLf(lines);
}

class ScriptInline : public ::testing::Test {
protected:
    // The prelude goes in first. ASSERT inside the loop ends SetUp at the first shape AddCode
    // refuses and names it, so the test body never runs against a partial set of functions.
    void SetUp() override {
        testing::InstallPrelude(engine);
        for (const auto& s : kShapes) ASSERT_EQ(engine.AddCode(Define(s)), 0) << s.name;
    }

    // `call` names the function as "F"; it is evaluated as written and with the wrapper.
    void ExpectSameAsFramedCall(const std::string& call, const std::string& name) {
        std::string inlined = call, framed = call;
        // Every capital F becomes the name. The search resumes at the inserted text, which ends
        // only because all names are lowercase. For "F(F(x))" and "two" this gives "two(two(x))"
        // and "wtwo(wtwo(x))".
        for (std::size_t at = 0; (at = inlined.find('F', at)) != std::string::npos;) inlined.replace(at, 1, name);
        for (std::size_t at = 0; (at = framed.find('F', at)) != std::string::npos;) framed.replace(at, 1, "w" + name);
        // The points include 0 and ±1, where guard exits early, and values on each side of the
        // thresholds in chain (0, 1) and tail (2). They also include 1e300, where a * a leaves the
        // double range.
        for (double x : {0.0, 1.0, -1.0, 0.5, 2.5, 3.0, -4.0, 1e300}) {
            const EvalResult a = engine.EvaluateWithX(inlined, x);
            const EvalResult b = engine.EvaluateWithX(framed, x);
            // Substitutes x's text before evaluating, so the in-place result must also equal a
            // plain text evaluation.
            const EvalResult c = engine.Evaluate(SubstituteX(inlined, x));
            EXPECT_EQ(a.error, b.error) << inlined << " at " << x;
            // Values are compared with == and no tolerance, so a different operation order in the
            // in-place code would show here.
            EXPECT_EQ(a.value, b.value) << inlined << " at " << x;
            EXPECT_EQ(c.error, b.error) << inlined << " at " << x << " as text";
            EXPECT_EQ(c.value, b.value) << inlined << " at " << x << " as text";
        }
    }

    Engine engine;
};

TEST_F(ScriptInline, EveryShapeGivesWhatTheFramedCallGives) {
    // Besides ordinary uses, the list holds calls with the wrong number of arguments (F, F(1, 2),
    // F()), a text argument, and a failing argument (F(1/0)). Error numbers must agree as well as
    // values.
    const std::vector<std::string> oneArgument = {
        "F(x)", "F(3)", "F(-1)", "F(1)", "F(x/10)", "2 - F(x)", "F(x) + 1", "-F(x)", "F(x) * F(x + 1)",
        "F(F(x))", "sqr(F(x))", "F(x) & \"\"", "F(\"2\") + x", "F(x) = 1", "1 / F(x)", "F(1/0)", "F(x)^2",
        "F", "F(1, 2)", "F()", "abs(F(x))", "F(2) - F(x) * 3",
    };
    // F(1/0, log(-1)) and its reverse each have two failing arguments, so which error is reported
    // depends on argument order and must match between the two call paths. F(x) passes too few
    // arguments.
    const std::vector<std::string> twoArguments = {
        "F(x, 2)", "F(2, x)", "F(10, x)", "F(x, x)", "F(x + 1, x - 1)", "F(1/0, log(-1))", "F(log(-1), 1/0)",
        "F(3, 0)", "2 - F(2, x)", "F(F(x, 2), 3)", "F(x)", "F(x, 2) & F(2, x)",
    };
    for (const auto& s : kShapes) {
        // Chosen by the parameter text: empty gives the five no-argument forms, a comma gives
        // twoArguments, anything else gives oneArgument. So pi2 gets the first list, while two and
        // useless get the second.
        const auto& calls = s.params.empty() ? std::vector<std::string>{"F", "F()", "F(1)", "2 * F", "F & 1"}
                            : s.params.find(',') != std::string::npos ? twoArguments
                                                                      : oneArgument;
        for (const auto& c : calls) ExpectSameAsFramedCall(c, s.name);
    }
}

TEST_F(ScriptInline, PreludeCallsKeepTheirArithmetic) {
    for (double x : {0.05, 0.5, 1.0, 2.0, 7.3, 9.95}) {
        // The expected values use the same operations and order as the prelude bodies, since ==
        // leaves no room for an in-place body that rounds differently.
        EXPECT_EQ(engine.EvaluateWithX("logn(10,x)", x).value, std::log(x) / std::log(10.0));
        EXPECT_EQ(engine.EvaluateWithX("root(3,x)", x).value, std::pow(x, 1.0 / 3));
        const double s = x / 10;
        EXPECT_EQ(engine.EvaluateWithX("arcsin(x/10)", x).value, std::atan(s / std::sqrt(-s * s + 1)));
    }
    // At exactly ±1, arcsin takes its constant branches, giving 3.14159265358979 / 2 instead of a
    // value computed through atn.
    EXPECT_EQ(engine.EvaluateWithX("arcsin(x)", 1).value, 3.14159265358979 / 2);
    EXPECT_EQ(engine.EvaluateWithX("arcsin(x)", -1).value, -3.14159265358979 / 2);
    // arcsin(2) reaches the square root of -3, expected as error 5. logn(x, 2) at x = 1 divides by
    // log(1), which is 0, expected as error 11.
    EXPECT_EQ(engine.EvaluateWithX("arcsin(x)", 2).error, 5);
    EXPECT_EQ(engine.EvaluateWithX("logn(x,2)", 1).error, 11);
}

// Compiled forms that took a function's body in must not outlive the function.
TEST_F(ScriptInline, RedefiningAFunctionReachesExpressionsCompiledBefore) {
    // Both the with-x path and the plain path compile logn's current body here, before the
    // redefinition.
    EXPECT_EQ(engine.EvaluateWithX("logn(10,x)", 100).value, 2);
    EXPECT_EQ(engine.Evaluate("logn(10,100)").value, 2);
    ASSERT_EQ(engine.AddCode(JoinCrLf({"Function logn(n,x)", "logn = n + x", "End Function"})), 0);
    // 10 + 100 = 110 shows that neither path kept the body compiled before AddCode replaced logn.
    EXPECT_EQ(engine.EvaluateWithX("logn(10,x)", 100).value, 110);
    EXPECT_EQ(engine.Evaluate("logn(10,100)").value, 110);
    // A function that now calls another is no longer compiled in place, and still runs.
    ASSERT_EQ(engine.AddCode(JoinCrLf({"Function logn(n,x)", "logn = root(n, x)", "End Function"})), 0);
    // root(n, x) is x ^ (1 / n), as checked in the prelude test, so root(2, 16) is 4.
    EXPECT_EQ(engine.EvaluateWithX("logn(2,x)", 16).value, 4);
    ASSERT_EQ(engine.AddCode(JoinCrLf({"Function logn(n,x)", "logn = \"a\" & n", "End Function"})), 0);
    // The body now yields the text "a2", and the test expects error 13 for it.
    EXPECT_EQ(engine.EvaluateWithX("logn(2,x)", 16).error, 13);
}

TEST_F(ScriptInline, RecursiveFunctionsStillRunThroughFrames) {
    ASSERT_EQ(engine.AddCode(JoinCrLf({"Function fact(n)", "If n <= 1 Then", "fact = 1", "Exit Function", "End If",
                                       "fact = n * fact(n - 1)", "End Function"})),
              0);
    // 10! = 3628800, computed through ten nested frames.
    EXPECT_EQ(engine.EvaluateWithX("fact(x)", 10).value, 3628800);
    // 999! is beyond the largest double (170! is the last finite one), and the test expects error
    // 6. 1001 nested frames expect 28, the same number the robustness tests get past a thousand
    // levels of nesting.
    EXPECT_EQ(engine.EvaluateWithX("fact(x)", 999).error, 6);
    EXPECT_EQ(engine.EvaluateWithX("fact(x)", 1001).error, 28);
}

}  // namespace
}  // namespace qv::script
