// zk-bitmaps: draws the editors' pictures.
//
//   zk-bitmaps DIR              writes every picture as DIR/bmpNNNNN.png
//   zk-bitmaps --preview DIR    writes compositions of both editors (100 %, 200 %, grey) and a
//                               sheet of the small pictures enlarged, for looking at the whole

#include "Pictures.h"
#include "Preview.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    using namespace zk::art;
    if (argc != 2 && !(argc == 3 && std::strcmp(argv[1], "--preview") == 0)) {
        std::fprintf(stderr, "usage: %s DIR | --preview DIR\n", argv[0]);
        return 2;
    }
    std::string why;
    if (!fontsReady(&why)) {
        std::fprintf(stderr, "zk-bitmaps: %s\n", why.c_str());
        return 1;
    }
    if (argc == 3) {
        PictureSet set;
        if (!writePreviews(set, argv[2])) {
            std::fprintf(stderr, "zk-bitmaps: cannot write the previews into %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    for (const PictureInfo& p : pictures()) {
        char name[32];
        std::snprintf(name, sizeof name, "/bmp%05d.png", p.id);
        const std::string path = std::string(argv[1]) + name;
        if (!drawPicture(p.id).writePng(path)) {
            std::fprintf(stderr, "zk-bitmaps: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
