// Two texts of the WorkingFile compared as the program reads them.

#include "document/same_document.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SameWorkingDocument, KeysWrittenWithTheirDefaultsReadAsLeftOut) {
    const char* base = "[FunctEnabled]\nF2=0\n[window]\nXmin=-5\n";
    const struct {
        const char* other;
        bool same;
    } cases[] = {
        {"[FunctEnabled]\nF2=0\n[window]\nXmin=-5\n", true},
        {"[FunctEnabled]\nF2=0\n[window]\nXmin=-5\n[FunctInput]\nFunction21=\n", true},  // an empty text
        {"[FunctEnabled]\nF2=0\n", true},                                                // Xmin's default
        {"[window]\nXmin = -5\r\n", true},                                               // blanks, line ends
        {"[FunctEnabled]\nF2=0\n[window]\nXmin=-5\n[Other]\nkey=1\n", true},             // not read
        {"[FunctEnabled]\nF2=1\n[window]\nXmin=-5\n", false},
        {"[FunctEnabled]\nF2=0\n[window]\nXmin=-5.0\n", false},  // read alike as numbers, but another text
        {"[FunctEnabled]\nF2=0\n[window]\nXmin=-5\n[FunctInput]\nFunction21=x\n", false},
        {"[FunctEnabled]\nF2=0\n[window]\nXmin=\n", false},
        {"[FunctEnabled]\nF2=0\n[window]\nXmin=-5\n[Other]\nkey=1\n", true},
        {"[FunctEnabled]\nF2=0\n[window]\nXmin=-5\nXmax=5\n", true},  // Xmax's default
        {"[FunctEnabled]\nF2=0\n[window]\nXmin=-5\nXmax=6\n", false},
        {"[FunctEnabled]\nF2=0\n[Window]\nXmin=-5\n", true},           // names by letter case
        {"[FunctEnabled]\nF2=0\n[view]\nXmin=-6\n", true},             // not where it is read
        {"[FunctEnabled]\nF2=0\n[window]\nXmin=-5\nmine=1\n", false},  // a key of no section read
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameWorkingDocument(base, c.other), c.same) << c.other;
        EXPECT_EQ(SameWorkingDocument(c.other, base), c.same) << c.other;
    }
}

// Only the lines between the common beginning and end are looked at; a change in the middle of a
// line is found whole, however the common ends fall.
TEST(SameWorkingDocument, ChangesInsideLinesAndSectionsMovedUnderAKey) {
    EXPECT_FALSE(SameWorkingDocument("[window]\nXmin=-5\nXmax=5", "[window]\nXmin=-5\nXmax=15"));
    EXPECT_FALSE(SameWorkingDocument("[window]\nXmin=-5\nXmax=5", "[window]\nXmin=-5\nXXmax=5"));
    EXPECT_TRUE(SameWorkingDocument("[window]\nXmin=-5\nXmax=5", "[window]\nXmin=-5\nXmax = 5"));
    // A header taken away moves Xmax into [view]: Xmax then reads its default, which is its text.
    EXPECT_TRUE(SameWorkingDocument("[view]\n[window]\nXmax=5\n", "[view]\nXmax=5\n"));
    EXPECT_FALSE(SameWorkingDocument("[view]\n[window]\nXmax=6\n", "[view]\nXmax=6\n"));
    EXPECT_FALSE(SameWorkingDocument("[F]\nf=1\nxxxx", "[F]\nf=2\nxxxx"));
}

}  // namespace
}  // namespace qv
