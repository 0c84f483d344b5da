// strandel32_join HEADER TOLERANCE LOG: joins one line data set (or a list of
// them) and prints the result and the knot count. Built for Linux and for
// Windows from this one source, so that the two libraries' files can be
// compared byte for byte.
#include "strandel32.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: strandel32_join HEADER TOLERANCE LOG\n");
        return 2;
    }
    int32_t knots = -1;
    const int32_t result = ConnectPolylines(argv[1], std::strtof(argv[2], nullptr), &knots, argv[3]);
    std::printf("result %d, knots %d\n", static_cast<int>(result), static_cast<int>(knots));
    return result == 1 ? 0 : 1;
}
