// zk-bitmaps: draws the editors' pictures.
//
//   zk-bitmaps DIR              writes every picture as DIR/bmpNNNNN.png
//   zk-bitmaps --preview DIR    writes compositions of both editors (100 %, 200 %, grey) and a
//                               sheet of the small pictures enlarged, for looking at the whole

#include "Pictures.h"
#include "Preview.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The system's reason why no file can be made in dir; "" when one can.
std::string folderProblem(const std::string& dir)
{
    struct stat st{};
    if (stat(dir.c_str(), &st) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return std::strerror(ENOTDIR);
    if (access(dir.c_str(), W_OK | X_OK) != 0)
        return std::strerror(errno);
    return "";
}

} // namespace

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
    const std::string dir = argv[argc - 1];
    if (const std::string problem = folderProblem(dir); !problem.empty()) {
        std::fprintf(stderr, "zk-bitmaps: cannot write the %s into %s: %s\n", argc == 3 ? "previews" : "pictures",
                     dir.c_str(), problem.c_str());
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
