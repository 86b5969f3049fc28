// Compares two PNG pictures pixel by pixel for the smoke run:
// picture_compare <first.png> <second.png>.  Exit code 0 when they are the
// same size with the same pixels, 1 (and a line saying where) when they
// differ, 2 when either cannot be read.
#include <cstdio>

#include "tests/support/picture_sdl.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_compare <first.png> <second.png>\n");
        return 2;
    }
    const hvshot::Picture a = hvshot::LoadPng(argv[1]);
    const hvshot::Picture b = hvshot::LoadPng(argv[2]);
    if (a.Empty() || b.Empty()) {
        std::fprintf(stderr, "picture_compare: cannot read %s\n", a.Empty() ? argv[1] : argv[2]);
        return 2;
    }
    if (a.W != b.W || a.H != b.H) {
        std::printf("picture_compare: %dx%d against %dx%d\n", a.W, a.H, b.W, b.H);
        return 1;
    }
    const hvshot::Difference d = hvshot::Compare(a, b);
    if (d) {
        std::printf("picture_compare: %s\n", d.Describe().c_str());
        return 1;
    }
    return 0;
}
