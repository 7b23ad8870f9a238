// The help page has a row for exactly the functions the notation's table marks for it.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/help_page.h"
#include "expr/notation_functions.h"

namespace qv {
namespace {

TEST(HelpPageFunctions, AreTheTableRowsMarkedForThePage) {
    std::vector<std::string> marked;
    for (const NotationFunction& f : kNotationFunctions)
        if (f.onHelpPage) marked.emplace_back(f.name);
    std::vector<std::string> shown = HelpPageFunctionNames();
    std::sort(marked.begin(), marked.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, marked);
}

}  // namespace
}  // namespace qv
