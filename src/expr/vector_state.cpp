#include "expr/vector_state.h"

namespace qv {

bool HasUpperVectorHalves() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return hasAvx;
#else
    return false;
#endif
}

void ClearUpperVectorHalves() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // The plain SSE code compiled here never keeps a value in an upper half, so none is lost.
    if (HasUpperVectorHalves()) asm volatile("vzeroupper");
#endif
}

}  // namespace qv
