#pragma once

// A failed expectation in a fuzz target: said on stderr, then an abort, which libFuzzer reports
// as a crash and saves the input for.

#include <cstdio>
#include <cstdlib>

namespace qv::fuzz {

inline void Check(bool holds, const char* what, const char* fault) {
    if (holds) return;
    std::fprintf(stderr, "%s gave %s\n", what, fault);
    std::abort();
}

}  // namespace qv::fuzz
