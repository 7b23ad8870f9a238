/*
 * Checks the search commands --zero, --min, --max and --intersect against the exact texts the tool
 * prints. Each command takes two bounds that are numeric entries, and one text or, for
 * --intersect, two. A found point exits 0. A failed search or a syntax error prints the tool's
 * message and exits 1. A wrong number of arguments prints nothing and exits 2. Results appear with
 * either seven or eleven decimals, so the comparisons are exact strings rather than numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_calc.h"

namespace qv {
namespace {

using testing::ExpectRuns;
using testing::RunCalc;

// Reversed bounds find the same zero, and x^2+1, which has no real root, reports no sign change.
TEST(CalcSearch, ZeroPrintsTheToolsTextAndFailsWithoutSignChange) {
    ExpectRuns({
        {{"--zero", "0", "3", "x^2-2"}, "Zero at: X = 1.4142136\n", 0},
        {{"--zero", "3", "0", "x^2-2"}, "Zero at: X = 1.4142136\n", 0},
        {{"--zero", "3", "4", "sin(x)"}, "Zero at: X = 3.14159265359\n", 0},
        {{"--zero", "-1", "2", "x^2+1"}, "No Sign Change\n", 1},
        {{"--zero", "0", "2", "x^2-1"}, "No Sign Change\n", 1},
        {{"--zero", "0.5", "3", "x^2-1"}, "Zero at: X = 1.00000000000\n", 0},
        // Bounds are numeric entries; equal ones test the starting midpoint 0.
        {{"--zero", "pi/2", "3pi/2", "cos(x)"}, "Zero at: X = 4.71238898038\n", 0},
        {{"--zero", "5", "5", "x"}, "Zero at: X = 0.00000000000\n", 0},
        {{"--zero", "5", "5", "x+2"}, "No Sign Change\n", 1},
        // Refused before any search, as the window refuses the function number.
        {{"--zero", "0", "3", "2*(x"}, "Syntax Error\n", 1},
        {{"--zero", "0", "3"}, "", 2},
        {{"--zero", "0"}, "", 2},
    });
}

// On the constant 3 over [0,8], --min reports X = 3.0 while --max reports X = 4.0. A curve whose
// lowest or highest value over the range lies only at an end, such as -x^2+0.1x on [-1,1], is
// reported as not found.
TEST(CalcSearch, MinimumAndMaximum) {
    ExpectRuns({
        {{"--min", "-5", "5", "(x-1)^2"}, "Minimum at: X = 1.0   Y = 0.0\n", 0},
        {{"--max", "-1", "1", "x^2"}, "Maximum at: X = 0.0   Y = 0.0\n", 0},
        {{"--min", "0", "8", "3"}, "Minimum at: X = 3.0   Y = 3.0\n", 0},
        {{"--max", "0", "8", "3"}, "Maximum at: X = 4.0   Y = 3.0\n", 0},
        {{"--min", "-1", "1", "-x^2+0.1x"}, "Could not find minimum\n", 1},
        {{"--max", "-1", "1", "x^2+0.1x"}, "Could not find maximum\n", 1},
        {{"--max", "0", "1", "sin(x"}, "Syntax Error\n", 1},
    });
}

// Exactly two texts are required: one or three exit 2, and --batch cannot supply the two texts
// --intersect needs.
TEST(CalcSearch, IntersectTakesTwoTexts) {
    ExpectRuns({
        {{"--intersect", "0", "3", "x", "2-x"}, "Intersection at: X = 1.00000000000, Y = 1.00000000000\n", 0},
        {{"--intersect", "0", "1.5", "sin(x)", "cos(x)"}, "Intersection at: X = 0.78539816340, Y = 0.70710678119\n", 0},
        {{"--intersect", "0", "3", "x^2", "2"}, "Intersection at: X = 1.4142136, Y = 2.0000000\n", 0},
        {{"--intersect", "-2", "2", "x^2", "-1"}, "Cannot find intersection\n", 1},
        {{"--intersect", "-2", "2", "x^2", "1"}, "Cannot find intersection\n", 1},
        {{"--intersect", "-1", "1", "sqr(x)", "0"}, "Cannot find intersection\n", 1},
        {{"--intersect", "4", "4", "x", "0"}, "Intersection at: X = 0.00000000000, Y = 0.00000000000\n", 0},
        // A text is a word of its own, also one that starts like an option after "--".
        {{"--intersect", "-3", "0", "--", "-x", "2+x"}, "Intersection at: X = -1.00000000000, Y = 1.00000000000\n", 0},
        {{"--intersect", "0", "3", "x"}, "", 2},
        {{"--intersect", "0", "3", "x", "2-x", "x"}, "", 2},
        {{"--batch", "--intersect", "0", "3"}, "", 2},
    });
}

// Each input line is searched on its own and gives one result line; the second line's failure
// makes the whole run exit 1.
TEST(CalcSearch, BatchSearchesEveryLine) {
    ExpectRuns({{{"--batch", "--zero", "0", "3"}, "Zero at: X = 1.4142136\nNo Sign Change\nZero at: X = 3.00000000000\n", 1}},
               "x^2-2\nx^2+1\nx-3\n");
}

// Only checks that each usage string appears somewhere in the --help output.
TEST(CalcSearch, HelpDocumentsTheSearches) {
    const auto run = RunCalc({"--help"});
    for (const char* usage : {"--zero L R TEXT", "--min L R TEXT", "--max L R TEXT", "--intersect L R TEXT1 TEXT2"}) {
        EXPECT_NE(run.out.find(usage), std::string::npos) << usage;
    }
}

}  // namespace
}  // namespace qv
