/*
 * Tests run the quorvanta-calc program through RunCalc and ExpectRuns and compare its standard
 * output, error output and exit status. The status is 0 on success, 1 when any value fails to
 * evaluate, 2 for a bad command line with nothing on standard output, and 3 when the output cannot
 * be written. Standard output shows values as StandardText, while --precise prints PreciseText;
 * the table cases check each standard line against the precise values. Modes choose the variable
 * name: x in mode 1, a in mode 2 and t in mode 3. --raw passes the text to the engine without
 * translation.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "support/translation_examples.h"
#include "expr/number_text.h"
#include "run_calc.h"

namespace qv {
namespace {

using testing::ExpectRuns;
using testing::RunCalc;

TEST(CalcValues, NumericEntries) {
    // The standard text rounds log(1000) to 3, while --precise shows the binary result just below
    // it.
    ExpectRuns({
        {{"2pi"}, "6.28318530717958\n", 0},
        {{"pi"}, "3.14159265358979\n", 0},
        {{"log(100)"}, "2\n", 0},
        {{"log(1000)"}, "3\n", 0},
        {{"--precise", "log(1000)"}, "2.9999999999999996\n", 0},
        {{"7%3"}, "1\n", 0},
        {{"1/0"}, "error 11\n", 1},
        {{""}, "0\n", 0},
        {{"arcsin(1)"}, StandardText(3.14159265358979 / 2) + "\n", 0},
        {{"--precise", "arcsin(1)"}, PreciseText(3.14159265358979 / 2) + "\n", 0},
        {{"arccos(-1)"}, "3.14159265358979\n", 0},
        {{"sqr(-1)"}, "error 5\n", 1},
        {{"1/30"}, "3.33333333333333E-02\n", 0},
        {{"--precise", "0.1+0.2"}, "0.30000000000000004\n", 0},
        {{"-1.5"}, "-1.5\n", 0},
        {{"--", "--2"}, "2\n", 0},
        {{"2(3)"}, "error 1025 Syntax Error\n", 1},
        {{"(1+2"}, "error 1006 Syntax Error - Expected ')'\n", 1},
        {{"1!"}, "error 1032 Syntax Error - Invalid Character\n", 1},
    });
}

TEST(CalcValues, FunctionsAtAValue) {
    ExpectRuns({
        {{"--at", "-1.5", "2x^2+3x-1"}, "-1\n", 0},
        {{"--at", "3", "-x^2"}, "-9\n", 0},
        {{"--at", "-1", "sqr(x)"}, "error 5\n", 1},
        {{"--at", "0", "1/x"}, "error 11\n", 1},
        {{"--at", "1", "sin(x"}, "error 1006 Syntax Error - Expected ')'\n", 1},
        {{"--at", "1", "sin(x)cos(x)"}, "0.454648713412841\n", 0},
        {{"--at", "1", "2(x+1)"}, "error 1025 Syntax Error\n", 1},
        {{"--at", "pi/2", "sin(x)"}, "1\n", 0},
        {{"--at", "2pi", "x"}, "6.28318530717958\n", 0},
        {{"--at", "2", "X^2"}, "0\n", 0},
        {{"--at", "1000", "log(x)"}, "3\n", 0},
        {{"--mode", "2", "--at", "2", "2a"}, "4\n", 0},
        {{"--mode", "3", "--at", "2", "t^2"}, "4\n", 0},
        {{"--mode", "3", "--at", "0.5", "3cos(t)"}, StandardText(3 * std::cos(0.5)) + "\n", 0},
        {{"--at", "0.5", "3cos(x)", "--precise"}, PreciseText(3 * std::cos(0.5)) + "\n", 0},
        // --raw: the text goes to the engine untranslated; the leading "-" rule still holds.
        {{"--raw", "--at", "-1.5", "2*x^2+3*x-1"}, "-1\n", 0},
        {{"--raw", "--at", "3", "-x^2"}, "-9\n", 0},
        {{"--raw", "--at", "2", "2x"}, "error 1025 Syntax Error\n", 1},
        {{"--raw", "2*(-1.5)^2+3*(-1.5)-1"}, "-1\n", 0},
        {{"--raw", "-2^2"}, "4\n", 0},
        {{"--raw", "2pi"}, "error 1025 Syntax Error\n", 1},
    });
}

TEST(CalcTable, StepsByRepeatedAddition) {
    // Rows start at FROM and add STEP while the sum stays at or below TO; 0.25 is exact in binary,
    // so the five rows are exact.
    ExpectRuns({
        {{"--table", "0", "1", "0.25", "x^2"}, "0\t0\n0.25\t0.0625\n0.5\t0.25\n0.75\t0.5625\n1\t1\n", 0},
        {{"--table", "-1", "1", "1", "1/x"}, "-1\t-1\n0\terror 11\n1\t1\n", 1},
        {{"--table", "1", "0", "1", "x"}, "", 0},
        {{"--table", "0", "1", "0.5", "--raw", "2*x"}, "0\t0\n0.5\t1\n1\t2\n", 0},
        // Texts past the small-string buffer on every row: under scripts/sanitize a text lost on
        // the way makes the program end with a leak report and a non-zero status.
        {{"--table", "1", "3", "1", "--raw", "(x & \"000000000000000000000000000000\") / 1E30"}, "1\t1\n2\t2\n3\t3\n", 0},
    });
    // Ten additions of 0.1 stay just below 1, so the eleventh line is still written.
    const auto run = RunCalc({"--table", "0", "1", "0.1", "x"});
    EXPECT_EQ(run.exitCode, 0);
    // This takes the text after the second-to-last newline, which is the last line.
    EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1), "1\t1\n");
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 11);
    const auto precise = RunCalc({"--table", "0", "1", "0.1", "x", "--precise"});
    // The precise run shows the sum carried by repeated addition in the first column.
    EXPECT_NE(precise.out.find("0.30000000000000004\t0.3\n"), std::string::npos) << precise.out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // The loop splits at each newline, and a final newline adds no empty line.
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Long tables, magnitudes from 1E-222 to 1E+198 in plain and exponent forms: each standard text
// is the standard text of the exact value the precise run of the same table prints.
TEST(CalcTable, LongTablesWriteTheStandardTextOfEachValue) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--table", "-50", "50", "0.0123", "x^3/7"},
          std::vector<std::string>{"--table", "-700", "700", "0.37", "(x/7)^99"}}) {
        // Both runs use the same arguments, so row i of each is the same step of the same table.
        const auto standard = RunCalc(args);
        auto preciseArgs = args;
        preciseArgs.push_back("--precise");
        const auto precise = RunCalc(preciseArgs);
        ASSERT_EQ(standard.exitCode, 0);
        const auto lines = Lines(standard.out);
        const auto exact = Lines(precise.out);
        ASSERT_EQ(lines.size(), exact.size());
        // Over 3000 rows make sure the tables reach the extreme magnitudes and not just a few
        // values.
        ASSERT_GT(lines.size(), 3000u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto tab = exact[i].find('\t');
            // The precise texts must read back strictly, and each becomes the value whose standard
            // text is expected.
            const double q = *ReadStrictNumber(exact[i].substr(0, tab));
            const double value = *ReadStrictNumber(exact[i].substr(tab + 1));
            ASSERT_EQ(lines[i], StandardText(q) + "\t" + StandardText(value)) << args.back();
        }
    }
}

TEST(CalcTranslate, DocumentedExamples) {
    for (int mode : {1, 2, 3}) {
        std::string input;
        std::string expected;
        // Examples are grouped by mode, so one batch run per mode checks all of them line by line.
        for (const auto& c : examples::FunctionTranslations()) {
            if (c.mode != mode) continue;
            input += std::string(c.text) + "\n";
            expected += std::string(c.translated) + "\n";
        }
        const auto run = RunCalc({"--translate", "--batch", "--mode", std::to_string(mode)}, input);
        EXPECT_EQ(run.out, expected) << "mode " << mode;
        EXPECT_EQ(run.exitCode, 0);
    }
    for (const auto& c : examples::NumberTranslations()) {
        const auto run = RunCalc({"--translate", "--number", c.text});
        EXPECT_EQ(run.out, std::string(c.translated) + "\n") << c.text;
    }
    ExpectRuns({
        {{"--translate", "2x"}, "2*x\n", 0},
        {{"--translate", "-x^2"}, "-x^2\n", 0},
        {{"--translate", "--mode", "2", "2cos(3a)"}, "2*cos(3*x)\n", 0},
        {{"--translate", "t^2"}, "t^2\n", 0},
    });
}

TEST(CalcBatch, OneLinePerEntryAndTheRunGoesOn) {
    struct BatchCase {
        std::vector<std::string> args;
        const char* input;
        const char* out;
        int exitCode;
    };
    // A CRLF ending is accepted, an empty line gives 0, the last line is read without a newline,
    // and one error makes the status 1 while the later lines still run.
    const std::vector<BatchCase> cases = {
        {{"--batch"}, "2pi\n1/0\nlog(100)\r\n\n7%3", "6.28318530717958\nerror 11\n2\n0\n1\n", 1},
        {{"--batch", "--at", "2"}, "x^2\n3x\nsin(x\n", "4\n6\nerror 1006 Syntax Error - Expected ')'\n", 1},
        {{"--at", "2", "--batch"}, "x^2\n3x\n", "4\n6\n", 0},
        {{"--batch", "--raw"}, "1+1 'note\n-2^2\n", "2\n4\n", 0},
        {{"--batch"}, "", "", 0},
    };
    for (const auto& c : cases) {
        const auto run = RunCalc(c.args, c.input);
        EXPECT_EQ(run.out, c.out) << c.input;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.input;
    }
}

TEST(CalcUsage, BadCommandLinesExitWithTwo) {
    // The cases include mode 4, a missing option value, two texts, two commands together, a STEP
    // that is zero, negative or not a number, and a TO of 1E300.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--mode", "4", "--at", "1", "x"},
        {"--at", "1", "x", "--mode"},
        {"--bogus", "x"},
        {"1", "2"},
        {"--at"},
        {"--at", "1"},
        {"--at", "1", "--table", "0", "1", "1", "x"},
        {"--table", "0", "1", "x"},
        {"--number", "2pi"},
        {"--batch", "x"},
        {"--raw", "--translate", "x"},
        {"--mode", "2", "5"},
        {"--batch", "--table", "0", "1", "1"},
        {"--table", "0", "1", "0", "x"},
        {"--table", "0", "1", "-1", "x"},
        {"--table", "0", "1", "abc", "x"},
        {"--table", "0", "1E300", "1", "x"},
    };
    for (const auto& args : bad) {
        std::string shown;
        for (const auto& a : args) shown += " '" + a + "'";
        const auto run = RunCalc(args);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        // Each rejection points to --help on error output.
        EXPECT_NE(run.err.find("--help"), std::string::npos) << shown;
    }
}

TEST(CalcUsage, HelpNamesEveryCommand) {
    // Help wins even when a text comes before it, and -h works like --help.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"2x", "--help"}, {"-h"}}) {
        const auto run = RunCalc(args);
        EXPECT_EQ(run.exitCode, 0);
        for (const char* usage : {"quorvanta-calc [options] TEXT", "--at Q TEXT", "--table FROM TO STEP TEXT",
                                  "--translate TEXT", "--mode", "--raw", "--number", "--batch", "--precise"}) {
            EXPECT_NE(run.out.find(usage), std::string::npos) << usage;
        }
    }
}

TEST(CalcUsage, VersionNamesTheProgramAndItsVersion) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"2x", "--version"}}) {
        const auto run = RunCalc(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(std::regex_match(run.out, std::regex("quorvanta-calc \\(Quorvanta\\) [0-9]+(\\.[0-9]+)+\n"))) << run.out;
    }
}

// Output that cannot be written (a full device) is an error with its reason, whether it fails
// at the last flush or in the middle of a long table, and a batch stops reading.
TEST(CalcOutput, AFailedWriteIsReportedWithItsOwnStatus) {
    // /dev/full accepts opening but fails every write with ENOSPC.
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "2pi\n";
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{"2pi"}, ""},
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{"--at", "0", "1/x"}, ""},
        {{"--table", "0", "100000", "1", "x^2"}, ""},
        // Computing every row after the failed write would take hours.
        {{"--table", "0", "1E+12", "1", "x^2"}, ""},
        {{"--batch"}, lines},
    };
    for (const auto& [args, input] : runs) {
        // Standard output goes to /dev/full, so every run, including help and version, must end
        // with status 3.
        const auto run = RunCalc(args, input, "/dev/full", 60);
        EXPECT_EQ(run.exitCode, 3) << args.front();
        EXPECT_EQ(run.err, "quorvanta-calc: write error: " + std::string(std::strerror(ENOSPC)) + "\n") << args.front();
    }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The enclosure's bounds are written so that they read back exactly; the domain and the jump
// flag follow.
TEST(CalcInterval, EnclosureAndDomain) {
    testing::ExpectRuns({
        {{"--interval", "0", "1", "x^2"}, "[0, 1] defined everywhere, continuous\n", 0},
        {{"--interval", "-1", "1", "sqr(x)"}, "[0, 1] defined in part, continuous\n", 0},
        {{"--interval", "0.5", "1.5", "int(x)"}, "[0, 1] defined everywhere, may jump\n", 0},
        {{"--interval", "-2", "-1", "log(x)"}, "defined nowhere, continuous\n", 0},
        {{"--interval", "2", "1", "x"}, "", 2},
        {{"--interval", "0", "1", "sin(x"}, "error 1006 Syntax Error - Expected ')'\n", 1},
        {{"--mode", "2", "--interval", "0", "1", "2a"}, "[0, 2] defined everywhere, continuous\n", 0},
    });
}

}  // namespace
}  // namespace qv
