#include "expr/vector_state.h"

namespace qv {

void ClearUpperVectorHalves() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // The plain SSE code compiled here never keeps a value in an upper half, so none is lost.
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    if (hasAvx) asm volatile("vzeroupper");
#endif
}

}  // namespace qv
