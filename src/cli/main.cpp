#include <cstdio>

int main() {
    std::puts("quorvanta-calc: not built yet");
    return 0;
}
