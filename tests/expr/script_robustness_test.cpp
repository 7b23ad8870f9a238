// No text can crash or hang the engine: deep nesting, huge texts and arbitrary bytes each give
// a value or an error number. These only have to finish; their speed is a benchmark's matter.

#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "expr/script/engine.h"
#include "script_test_support.h"

namespace qv::script {
namespace {

// Reserves the final size up front, since texts here reach a megabyte. n = 0 gives an empty text.
std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// Nested("abs(", "1", ")", 2) is "abs(abs(1))". With an empty close, as for "-", it builds a
// prefix chain like "--1".
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, std::size_t n) {
    return Repeat(open, n) + inner + Repeat(close, n);
}

// For any text, the value must be finite, and an error must come with value 0, so no NaN, infinity
// or partial result gets out.
void ExpectSound(const EvalResult& r) {
    EXPECT_TRUE(std::isfinite(r.value));
    if (r.error != 0) {
        EXPECT_EQ(r.value, 0);
    }
}

TEST(ScriptRobustness, NestingIsBoundedAtAThousandLevels) {
    Engine engine;
    testing::InstallPrelude(engine);
    struct Case {
        std::string open, inner, close;
    };
    // Bracket nesting, prefix operator chains, built-in and prelude calls, and the right operand
    // of ^ are each held to the same limit.
    const std::vector<Case> kinds = {
        {"(", "1", ")"}, {"-", "1", ""}, {"+", "1", ""}, {"abs(", "1", ")"}, {"Not ", "1", ""},
        {"arctan(", "1", ")"}, {"1^(", "2", ")"},
    };
    for (const auto& k : kinds) {
        // 1000 levels must evaluate, while 1001 and 100000 must both give 28, so the limit is
        // exactly a thousand and huge inputs are refused the same way.
        const EvalResult ok = engine.Evaluate(Nested(k.open, k.inner, k.close, 1000));
        EXPECT_EQ(ok.error, 0) << k.open;
        EXPECT_EQ(engine.Evaluate(Nested(k.open, k.inner, k.close, 1001)).error, 28) << k.open;
        EXPECT_EQ(engine.Evaluate(Nested(k.open, k.inner, k.close, 100000)).error, 28) << k.open;
    }
    // An unclosed text that is too deep reports the depth, found first.
    EXPECT_EQ(engine.Evaluate(Repeat("(", 100000)).error, 28);
    // 999 unclosed brackets stay under the limit, so what is reported is the missing closers, as
    // 1006.
    EXPECT_EQ(engine.Evaluate(Repeat("(", 999) + "1").error, 1006);
}

TEST(ScriptRobustness, DeepStatementsAreRefused) {
    Engine engine;
    // A hundred thousand block Ifs, each on its own line, inside a function body must be refused
    // by AddCode with 28, like the expression limit.
    const std::string ifs = Repeat("If 1 Then\n", 100000) + "f = 1\n" + Repeat("End If\n", 100000);
    EXPECT_EQ(engine.AddCode("function f()\n" + ifs + "end function"), 28);
    // Single-line Ifs chained on one line are refused the same way.
    const std::string inlineIfs = Repeat("If 1 Then ", 100000) + "f = 1\n";
    EXPECT_EQ(engine.AddCode("function f()\n" + inlineIfs + "end function"), 28);
    // Unclosed brackets inside a function body hit the limit too.
    EXPECT_EQ(engine.AddCode("function f()\nf = " + Repeat("(", 100000) + "\nend function"), 28);
}

TEST(ScriptRobustness, MegabyteTextsFinish) {
    Engine engine;
    testing::InstallPrelude(engine);
    const std::size_t n = 1 << 20;
    // n is 1,048,576. One 1 followed by 524,288 "+1" pieces sums to 524,289.
    const std::string sum = "1" + Repeat("+1", n / 2);
    EXPECT_EQ(engine.Evaluate(sum).value, static_cast<double>(n / 2 + 1));
    // 524,288 x terms at x = 2, plus 1, give 1,048,577, which is n + 1.
    EXPECT_EQ(engine.EvaluateWithX(Repeat("x+", n / 2) + "1", 2).value, static_cast<double>(n + 1));
    // A half-million-long power tower of 2s is expected to fail with 6. One of 1s stays 1 however
    // ^ groups.
    EXPECT_EQ(engine.Evaluate(Repeat("2^", n / 2) + "1").error, 6);
    EXPECT_EQ(engine.Evaluate(Repeat("1^", n / 2) + "2").value, 1);
    // A million-digit literal is expected to give error 6. A million zeros after the point
    // underflow to exactly 0.
    EXPECT_EQ(engine.Evaluate(Repeat("1", n)).error, 6);
    EXPECT_EQ(engine.Evaluate("0." + Repeat("0", n) + "5").value, 0);
    // An unknown million-letter name evaluates to value 0.
    EXPECT_EQ(engine.Evaluate(Repeat("a", n)).value, 0);
    EXPECT_EQ(engine.Evaluate("\"" + Repeat("7", n) + "\" & \"\"").error, 13);
    // logn is called with 524,290 arguments: 10, then 524,288 ones, then a final 1. This is
    // expected to give 450.
    EXPECT_EQ(engine.Evaluate("logn(10," + Repeat("1,", n / 2) + "1)").error, 450);
    EXPECT_EQ(engine.Evaluate("1" + Repeat(" And 1", n / 6)).value, 1);
    EXPECT_EQ(engine.Evaluate(Repeat("(1+", n / 3)).error, 28);
    // A prefix chain of half a million minus signs is refused with 28 even though it has no
    // brackets.
    EXPECT_EQ(engine.Evaluate(Repeat("- ", n / 2) + "1").error, 28);
    EXPECT_EQ(engine.Evaluate(std::string(n, '!')).error, 1032);
    std::string body = "function big(v)\n";
    // 20,000 assignments to names never declared with Dim. big(1) returns a19999 = 1 + 19999 =
    // 20000.
    for (int i = 0; i < 20000; ++i) body += "a" + std::to_string(i) + " = v + " + std::to_string(i) + "\n";
    EXPECT_EQ(engine.AddCode(body + "big = a19999\nend function"), 0);
    EXPECT_EQ(engine.Evaluate("big(1)").value, 20000);
}

// Random texts over the language's tokens and arbitrary bytes, as expressions and as script.
TEST(ScriptRobustness, ArbitraryTextsGiveAValueOrAnError) {
    Engine engine;
    testing::InstallPrelude(engine);
    const std::vector<std::string> pieces = {
        "x", "2", "1.5", "1E", "&H", "&HFF", "+", "-", "*", "/", "\\", "^", "&", " mod ", "(", ")", ",", "\"",
        "'", ":", "\n", "\r", "=", "<", ">", "<>", " Not ", " And ", " Or ", "sin", "logn", "arcsin", "e",
        "If ", " Then ", " Else ", "End ", "Function ", "Exit ", "Dim ", "f", "True", "Empty", " ", ".",
    };
    // The seed is fixed, so a failing text recurs on every run.
    std::mt19937 rng(12345);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Lengths run from 0 to 15, so the empty text is among the inputs.
        const int length = static_cast<int>(rng() % 16);
        for (int j = 0; j < length; ++j) {
            // One piece in eight is a raw byte from 0 to 255, including NUL and bytes above 127.
            if (rng() % 8 == 0)
                text += static_cast<char>(rng() % 256);
            else
                text += pieces[rng() % pieces.size()];
        }
        ExpectSound(engine.Evaluate(text));
        ExpectSound(engine.EvaluateWithX(text, -1.5));
        if (i % 4 == 0) {
            // Every fourth text also becomes the body of f(x). AddCode only has to return a
            // non-negative number, and f(1) is evaluated whatever it returned.
            const int error = engine.AddCode("function f(x)\n" + text + "\nend function");
            EXPECT_GE(error, 0);
            ExpectSound(engine.Evaluate("f(1)"));
        }
    }
    // After thousands of redefinitions of f, a prelude call must still come back sound.
    ExpectSound(engine.Evaluate("arcsin(0.5)"));
}

}  // namespace
}  // namespace qv::script
