#include <cstdio>

int main() {
    std::puts("Vorkel: the window is not built yet.");
    return 0;
}
