#pragma once

// Names a parameterised test after its case, so that ctest lists the same short name in every
// build (the default name is the case's index, and a printed parameter would show its raw bytes).

#include <gtest/gtest.h>

#include <string>

namespace qv::testing {

// For case structs whose first word is `const char* name` (or anything a string can be built from).
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace qv::testing
