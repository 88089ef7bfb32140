// Writes the region builder's photograph fixture into a folder, for the
// end-to-end run:  write_photo_fixture FOLDER
#include "support/PhotoFixture.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_photo_fixture FOLDER\n");
        return 2;
    }
    WritePhotoFixture(argv[1]);
    return 0;
}
