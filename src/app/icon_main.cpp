// Writes the program's icon as a PNG at build time: soul-icon SIZE FILE.png
#include <cstdio>
#include <cstdlib>

#include "app/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soul-icon SIZE FILE.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "soul-icon: SIZE must be 16 to 1024\n");
        return 2;
    }
    return platform::WritePng(argv[2], soul::DrawAppIcon(size)) ? 0 : 1;
}
