#include <cstdio>

int main() {
    std::puts("vorkel-convert: not built yet.");
    return 0;
}
