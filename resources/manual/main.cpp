// zk-manual: draws the user manual.
//
//   zk-manual FILE.pdf

#include "Art.h"
#include "UserManual.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // Exit code 2 is kept for wrong usage; 1 means the fonts were not ready or the PDF could not
    // be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.pdf\n", argv[0]);
        return 2;
    }
    std::string why;
    // The fonts are checked before anything is drawn, and the reason goes to stderr.
    if (!zk::art::fontsReady(&why)) {
        std::fprintf(stderr, "zk-manual: %s\n", why.c_str());
        return 1;
    }
    if (!zk::manual::writeUserManual(argv[1])) {
        std::fprintf(stderr, "zk-manual: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
