// Tells whether a program's screen still shows what the README's picture
// of it shows: picture_doc <committed.png> <screen.png> <limit>.  Both
// pictures are shrunk by 16 in each direction, so text, small sprites and
// animation weigh little and the layout, the colours and the large shapes
// decide.  The exit code is 0 when their mean difference per colour channel
// (0-255) is at most the limit, 1 when it is more or the sizes differ, 2
// when a picture cannot be read.
#include <cstdio>
#include <cstdlib>

#include "tests/support/picture_sdl.h"

namespace {

constexpr int kCoarseFactor = 16;

hvshot::Picture Load(const char* path) {
    hvshot::Picture p = hvshot::LoadPng(path);
    if (p.Empty()) std::fprintf(stderr, "picture_doc: cannot read %s\n", path);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: picture_doc <committed.png> <screen.png> <limit>\n");
        return 2;
    }
    const hvshot::Picture doc = Load(argv[1]);
    const hvshot::Picture screen = Load(argv[2]);
    if (doc.Empty() || screen.Empty()) return 2;
    if (doc.W != screen.W || doc.H != screen.H) {
        std::printf("picture_doc: %s is %dx%d, the screen %dx%d\n", argv[1], doc.W, doc.H, screen.W, screen.H);
        return 1;
    }
    const double limit = std::atof(argv[3]);
    const double d = hvshot::MeanDifference(hvshot::Shrink(doc, kCoarseFactor), hvshot::Shrink(screen, kCoarseFactor));
    std::printf("picture_doc: %s: mean difference %.2f (limit %.2f)\n", argv[1], d, limit);
    return d <= limit ? 0 : 1;
}
