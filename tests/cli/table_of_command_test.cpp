/*
 * Checks --table-of, which reads a project file and prints one column per enabled slot over a
 * range set by --from, --step and --rows. Output is tab-separated, or comma-separated with CRLF
 * endings under --csv. A cell that fails to evaluate shows undefined or syntax error and makes the
 * run exit 1. Bad options and unreadable projects exit 2 with nothing printed. Projects are
 * example files under the source tree or are written to a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "run_calc.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using testing::ExpectRuns;
using testing::RunCalc;
using testing::TempFolder;

// Ends with a slash so that file names can be appended directly.
const std::string kExamples = QV_SOURCE_DIR "/docs/examples/";

TEST(CalcTableOf, PrintsEveryEnabledSlotOverTheRangeAsked) {
    const std::string rect = kExamples + "rectangular.lvx";
    ExpectRuns({
        // 1/x has no value at 0: the row says so and the status tells a script.
        {{"--table-of", rect, "--from", "-1", "--step", "1", "--rows", "3"},
         "x\tF1(x)\tF2(x)\tF3(x)\n-1\t-2.75\t-1.68294196961579\t-1\n0\t-3\t0\tundefined\n"
         "1\t-2.75\t1.68294196961579\t1\n",
         1},
        // Entries are numeric entries; a step below 0 counts down; rows round to a whole number.
        {{"--table-of", rect, "--from", "2pi", "--step", "-pi", "--rows", "1.5"},
         "x\tF1(x)\tF2(x)\tF3(x)\n6.28318530717958\t6.86960440108934\t-1.29243565954607E-14\t0.159154943091896\n"
         "3.14159265358979\t-0.532598899727665\t6.46217829773035E-15\t0.318309886183791\n",
         0},
        {{"--csv", "--table-of", rect, "--rows", "1"},
         "x,F1(x),F2(x),F3(x)\r\n-6,6,0.558830996397852,-0.166666666666667\r\n",
         0},
    });
}

TEST(CalcTableOf, ModesGiveTheirColumnsAndTheRangeOfTheFirstDomain) {
    TempFolder folder;
    const std::string project = folder.file("mixed.lvx");
    // Slot 0 is rectangular with x, slot 1 is polar with r = 1/a, and slot 2 is parametric with a
    // Y text that cannot parse. For the second row, a = 0.15708: r2 = 1/a = 6.36620, x2 = r cos a
    // = 6.28782, y2 = r sin a = 0.99589. X3 = sqr(a-0.5) is undefined there, and Y3 is a syntax
    // error on every row.
    testing::WriteBytes(project,
                        "[window]\nXmin=-1\nXmax=1\n[modes]\nmode1=2\npolarMin1=0\npolarMax1=pi\nmode2=3\n"
                        "paramMin2=0\nparamMax2=1\n[FunctInput]\nFunction01=x\nFunction12=1/a\nFunction23=sqr(t-0.5)\n"
                        "Par23=t(\n[FunctEnabled]\nF0=1\nF1=1\nF2=1\n");
    ExpectRuns({
        {{"--table-of", project, "--rows", "2"},
         "x/a/t\tF1(x)\tr2(a)\tx2(a)\ty2(a)\tX3(t)\tY3(t)\n"
         "0\t0\tundefined\tundefined\tundefined\tundefined\tsyntax error\n"
         "0.157079632679489\t0.157079632679489\t6.36619772367584\t6.28781926559794\t0.995892735243561\tundefined\t"
         "syntax error\n",
         1},
    });
}

TEST(CalcTableOf, RefusesWhatGivesNoTable) {
    const std::string rect = kExamples + "rectangular.lvx";
    ExpectRuns({
        {{"--table-of"}, "", 2},
        {{"--table-of", "/nonexistent/x.lvx"}, "", 2},
        {{"--table-of", QV_SOURCE_DIR "/docs"}, "", 2},
        {{"--table-of", rect, "--step", "0"}, "", 2},
        {{"--table-of", rect, "--rows", "0"}, "", 2},
        {{"--table-of", rect, "--rows", "100001"}, "", 2},
        {{"--table-of", rect, "--rows"}, "", 2},
        {{"--table-of", rect, rect}, "", 2},
        {{"--table-of", rect, "--mode", "2"}, "", 2},
        {{"--table", "0", "1", "1", "--csv", "x"}, "", 2},
        {{"--from", "1", "x"}, "", 2},
    });
    // The exact standard error is fixed: the reason, then a hint pointing to --help.
    const auto run = RunCalc({"--table-of", rect, "--step", "0"});
    EXPECT_EQ(run.err, "quorvanta-calc: the step must not be 0\nTry 'quorvanta-calc --help'.\n");
    EXPECT_EQ(RunCalc({"--table-of"}).err, "quorvanta-calc: PROJECT is missing\nTry 'quorvanta-calc --help'.\n");
}

// The project's parameters are read with its slots; --param gives one of them another value and
// may not name one the project lacks.
TEST(CalcTableOf, ReadsTheProjectsParameters) {
    TempFolder folder;
    const std::string project = folder.file("k.lvx");
    testing::WriteBytes(project,
                        "[FunctInput]\nFunction01=kx\n[FunctEnabled]\nF0=1\n[Parameters]\nName1=k\nValue1=2\n");
    // With k=2 from the project, kx gives 2 and 4 at x = 1 and 2. --param k=-1 overrides the
    // stored value, and b, which the project lacks, is refused.
    ExpectRuns({
        {{"--table-of", project, "--from", "1", "--step", "1", "--rows", "2"}, "x\tF1(x)\n1\t2\n2\t4\n", 0},
        {{"--param", "k=-1", "--table-of", project, "--from", "1", "--step", "1", "--rows", "1"},
         "x\tF1(x)\n1\t-1\n",
         0},
        {{"--param", "b=1", "--table-of", project}, "", 2},
    });
    EXPECT_NE(RunCalc({"--param", "b=1", "--table-of", project}).err.find("has no parameter \"b\""), std::string::npos);
}

}  // namespace
}  // namespace qv
