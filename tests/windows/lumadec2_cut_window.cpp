// lumadec2_cut_window IMAGE RES WEST NORTH EAST SOUTH BMP: prints the image's size,
// writes the window to BMP and prints the rectangle clipped to the image. Built
// for Linux and for Windows from this one source, so that the two libraries'
// BMP files and numbers can be compared byte for byte.
#include "lumadec2.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::fprintf(stderr, "usage: lumadec2_cut_window IMAGE RES WEST NORTH EAST SOUTH BMP\n");
        return 2;
    }
    const char* image = argv[1];
    const char* bmp = argv[7];
    double width = 0;
    double height = 0;
    if (GetLumawaveTab(&width, &height, &image) != LUMADEC2_SUCCESS) {
        return 1;
    }
    double west = std::strtod(argv[3], nullptr);
    double north = std::strtod(argv[4], nullptr);
    double east = std::strtod(argv[5], nullptr);
    double south = std::strtod(argv[6], nullptr);
    if (GetLumawave(std::strtod(argv[2], nullptr), &west, &north, &east, &south, &image, &bmp) != LUMADEC2_SUCCESS) {
        return 1;
    }
    std::printf("size %.17g x %.17g, window %.17g %.17g %.17g %.17g\n", width, height, west, north, east, south);
    return 0;
}
