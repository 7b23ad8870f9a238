// The machine code of a planned program: the bits of the plan's one-point run wherever it
// answers, and the general route, with the caller's own arguments, wherever it cannot vouch for
// a value (x out of the compiled form's reach, a result that is not finite), also after calls.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expr/number_text.h"
#include "expr/script/engine.h"
#include "expr/script/expression_cache.h"
#include "expr/script/point_code.h"
#include "script_test_support.h"

namespace qv::script {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMarker = -7.25;

// The general route as the code must call it: the engine and form it was given, and x.
struct Handed {
    Engine* engine = nullptr;
    const CompiledExpression* form = nullptr;
    double x = 0;
    int calls = 0;
};
Handed handed;

EvalResult Recording(Engine* engine, const CompiledExpression* form, double x) {
    handed = {engine, form, x, handed.calls + 1};
    return {kMarker, 99};
}

class PointCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MachineCodeAvailable()) GTEST_SKIP() << "no machine code on this system";
        testing::InstallPrelude(engine);
        handed = {};
    }

    // The code of the text's plan, with Recording as its general route.
    std::shared_ptr<const PointCode> CodeOf(const std::string& text) {
        form = engine.CompileWithX(text);
        EXPECT_TRUE(form && form->bulkPlan.points) << '"' << text << "\" has no one-point plan";
        if (!form || !form->bulkPlan.points) return nullptr;
        auto code = PointCode::Make(form->bulkPlan, &Recording);
        EXPECT_TRUE(code) << text;
        return code;
    }

    // Either the plan's bits, or the general route called once with this very x.
    void ExpectAnswer(const PointCode& code, const std::string& text, double x) {
        const int before = handed.calls;
        // Where the plan's own run cannot vouch for the value (its watched sum may overflow
        // where the code's does not), the code's value is the engine's.
        double expected = BulkMachine::RunPoint(form->bulkPlan, x);
        if (expected != expected) expected = engine.EvaluateWithX(text, x).value;
        const EvalResult got = code.entry()(&engine, form.get(), x);
        const std::string where = '"' + text + "\" at " + StandardText(x);
        if (handed.calls == before) {
            EXPECT_EQ(got.error, 0) << where;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value), std::bit_cast<std::uint64_t>(expected)) << where;
            return;
        }
        EXPECT_EQ(handed.calls, before + 1) << where;
        EXPECT_EQ(handed.engine, &engine) << where;
        EXPECT_EQ(handed.form, form.get()) << where;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(handed.x), std::bit_cast<std::uint64_t>(x)) << where;
        EXPECT_EQ(got.error, 99) << where;
        // The plan's run could not have vouched for it either, unless x is near the ends of the
        // code's reach, where its watched sum may overflow first.
        if (std::abs(x) >= 0x1p-962 && std::abs(x) <= 1e100) {
            EXPECT_NE(BulkMachine::RunPoint(form->bulkPlan, x), BulkMachine::RunPoint(form->bulkPlan, x))
                << where << " went the general way";
        }
    }

    Engine engine;
    std::shared_ptr<const CompiledExpression> form;
};

// Every pass kind, the operations written out and the ones called, frames and built-ins.
const std::vector<std::string> kTexts = {
    "2*x^2+3*x-1",
    "(x+1)*(x-1)/(x^2+1)",
    "sqr(x^2+1)",
    "x*sin(x)",
    "logn(10,x)",
    "x mod 3",
    "root(3,x)",
    "(2.71828182845905)^x",
    "-x^2-x",
    "3-x*2",
    "1/x",
    "x/x",
    "(x^2-1)/(x^2+1)",
    "1/(x-1)",
    "sqr(-x)",
    "abs(x)-x",
    "sgn(x)+abs(x)",
    "cos(x)*sin(x)",
    "tan(x)/cos(x)",
    "atn(x)*2",
    "x^x",
    "2^x*x+x^x",
    "x > 1",
    "1E-308/x^2*1E-10",
    "x*1E308+x*1E308",
    "(x+1)/(x^2*1E308)",
    "sgn(x)*x",
    "sin(x)/(x-1)",
    "(x-x)/(x*1E308+1)",
    "x^3/7",
    "x = 1",
    "x <> 1",
    "x < 1",
    "x <= 1",
    "x >= 1",
    "(x*2) > 1",
    "(x+1) = 2",
    "(x-1) <= 0",
};

// Programs with branches: the prelude's functions that test their argument first.
const std::vector<std::string> kBranchTexts = {
    "arcsin(x)", "arccos(x)", "arcsin(x/10)", "arccos(x)+x^2", "arcsin(sqr(x)-1)",
};

TEST_F(PointCodeTest, AnswersWithThePlansBitsOrHandsTheCallerToTheGeneralRoute) {
    const std::vector<double> xs = {1,
                                    -1,
                                    2.5,
                                    -2.5,
                                    0.5,
                                    10,
                                    1e10,
                                    -3e9,
                                    1e-280,
                                    7e307,
                                    -7e307,
                                    0,
                                    -0.0,
                                    1e-300,
                                    1e-290,
                                    1.5e-290,
                                    2e-290,
                                    9e307,
                                    1e308,
                                    1.7e308,
                                    kInf,
                                    -kInf,
                                    std::numeric_limits<double>::quiet_NaN(),
                                    4.9e-324,
                                    0.999999999,
                                    40000,
                                    3};
    for (const std::string& text : kTexts) {
        const auto code = CodeOf(text);
        if (!code) continue;
        for (const double x : xs) ExpectAnswer(*code, text, x);
    }
}

TEST_F(PointCodeTest, ProgramsWithBranchesAnswerAsTheMachineDoes) {
    const std::vector<double> xs = {1,
                                    -1,
                                    0.5,
                                    -0.5,
                                    0.999999999,
                                    1.000000001,
                                    2,
                                    -2,
                                    20,
                                    -20,
                                    20.5,
                                    -21,
                                    30,
                                    0.3,
                                    0,
                                    1e-300,
                                    1e308,
                                    kInf,
                                    std::numeric_limits<double>::quiet_NaN(),
                                    1e10,
                                    1e-10};
    for (const std::string& text : kBranchTexts) {
        form = engine.CompileWithX(text);
        ASSERT_TRUE(form) << text;
        const auto code = PointCode::Make(form->program, &Recording);
        ASSERT_TRUE(code) << '"' << text << "\" has no code";
        for (const double x : xs) {
            const int before = handed.calls;
            const EvalResult got = code->entry()(&engine, form.get(), x);
            const std::string where = '"' + text + "\" at " + StandardText(x);
            if (handed.calls != before) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(handed.x), std::bit_cast<std::uint64_t>(x)) << where;
                continue;
            }
            const EvalResult expected = engine.EvaluateWithX(text, x);
            EXPECT_EQ(got.error, expected.error) << where;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value), std::bit_cast<std::uint64_t>(expected.value)) << where;
        }
        // An ordinary argument is answered by the code itself.
        const int before = handed.calls;
        code->entry()(&engine, form.get(), 0.25);
        EXPECT_EQ(handed.calls, before) << text;
    }
}

// The lanes' code: a lane it leaves clean holds the engine's value without error; the others
// are the engine's to run again, as with the bulk machine. Plans that call nothing have it.
TEST_F(PointCodeTest, TheLanesCodeGivesTheEnginesValueInEveryCleanLane) {
    std::vector<double> xs = {
        0, -0.0, 1e-300, 1e-290, 9e307, 1e308, kInf,    -kInf, std::numeric_limits<double>::quiet_NaN(),
        1, -1,   0.5,    3,      -2.5,  1e10,  4.9e-324};
    for (int i = 0; xs.size() < BulkMachine::kLanes; ++i) xs.push_back(-7.3 + 0.23 * i);
    int withLanes = 0;
    for (const std::string& text : kTexts) {
        const auto code = CodeOf(text);
        if (!code || !code->lanes()) continue;
        ++withLanes;
        alignas(16) double values[BulkMachine::kLanes], sums[BulkMachine::kLanes];
        code->lanes()(xs.data(), values, sums);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            if (sums[i] - sums[i] != 0 || !SubstitutesInSlot(xs[i])) continue;
            const EvalResult expected = engine.EvaluateWithX(text, xs[i]);
            const std::string where = '"' + text + "\" at " + StandardText(xs[i]);
            EXPECT_EQ(expected.error, 0) << where;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(expected.value)) << where;
        }
    }
    EXPECT_GE(withLanes, 20);
}

// Outside the reach of the compiled form the general route answers, whatever the program does.
TEST_F(PointCodeTest, ValuesTheFormCannotStandForGoTheGeneralWay) {
    for (const std::string text : {"x", "x*0", "sin(x)*0+1"}) {
        const auto code = CodeOf(text);
        if (!code) continue;
        for (const double x : {0.0, -0.0, 1e-300, -1e-291, 1.2e308, -1.7e308, kInf}) {
            const int before = handed.calls;
            code->entry()(&engine, form.get(), x);
            EXPECT_EQ(handed.calls, before + 1) << text << " at " << StandardText(x);
        }
    }
}

// The engine's one-point call takes the machine code, and it agrees with the engine's answer
// for the text, errors included.
TEST(PointCodeEngine, TheEngineAnswersThroughTheCodeWithTheTextsAnswers) {
    Engine engine;
    testing::InstallPrelude(engine);
    std::vector<std::string> texts = kTexts;
    texts.insert(texts.end(), kBranchTexts.begin(), kBranchTexts.end());
    for (const std::string& text : texts) {
        const auto form = engine.CompileWithX(text);
        ASSERT_TRUE(form) << text;
        if (MachineCodeAvailable() &&
            (form->route == OnePointRoute::Passes || form->route == OnePointRoute::Prepared)) {
            EXPECT_TRUE(form->pointCode) << text;
        }
        for (const double x : {1.0, -1.0, -2.0, 0.0, 1e-300, 3.5, 25.0, 1e308}) {
            const EvalResult a = engine.EvaluateCompiled(*form, x);
            const EvalResult b = engine.EvaluateWithX(text, x);
            EXPECT_EQ(a.error, b.error) << text << " at " << StandardText(x);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(a.value), std::bit_cast<std::uint64_t>(b.value))
                << text << " at " << StandardText(x);
        }
    }
}

}  // namespace
}  // namespace qv::script
