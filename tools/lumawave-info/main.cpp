// lumawave-info: prints what a Lumawave file holds: size, levels, colour
// scheme, coding, metadata and block statistics.
#include "lumawave/colour.h"
#include "lumawave/error.h"
#include "lumawave/image.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace {

// Every value printed comes from the shape or the per-level accessors; nothing is computed here
// but the layout of the text.
void printShape(const lumawave::Image& image)
{
    const lumawave::ImageShape& shape = image.shape();
    std::printf("file: %s\n", image.name().c_str());
    std::printf("size: %d x %d pixels\n", shape.width, shape.height);
    std::printf("levels: %d (", shape.levels);
    // The loop runs levels + 1 times, from 0 through levels inclusive. An image with 3 levels
    // therefore lists four sizes, and level 0 alone is printed without a leading comma.
    for (int level = 0; level <= shape.levels; ++level) {
        std::printf("%s%d: %d x %d", level == 0 ? "" : ", ", level, image.levelWidth(level), image.levelHeight(level));
    }
    std::printf(")\n");
    std::printf("colour scheme: %s, %d sample(s) per pixel\n", lumawave::colourSchemeName(shape.colourScheme),
                shape.samplesPerPixel());
    // Only Reversible53 is reported as lossless. Any other transform value takes the lossy branch,
    // which prints the quantisation steps, each cast to unsigned to match %u.
    if (shape.transform == lumawave::Transform::Reversible53) {
        std::printf("coding: lossless (reversible 5/3 wavelet)\n");
    } else {
        std::printf("coding: lossy (quantised 5/3 wavelet), steps by level:");
        for (const auto step : shape.quantSteps) {
            std::printf(" %u", static_cast<unsigned>(step));
        }
        std::printf("\n");
    }
    // Only kWholeTileFormatVersion gets the whole-tile wording. Every other version number is
    // described as tiles of samples at each level.
    if (shape.formatVersion == lumawave::kWholeTileFormatVersion) {
        std::printf("format version %d: tiles of %d pixels, each decomposed through all levels\n", shape.formatVersion,
                    shape.tileSize());
    } else {
        std::printf("format version %d: tiles of %d samples at every level\n", shape.formatVersion, shape.tileSize());
    }
}

void printMetadata(const lumawave::Image& image)
{
    std::printf("metadata: %zu entries\n", image.metadata().entries().size());
    for (const auto& [key, value] : image.metadata().entries()) {
        std::printf("  %s = %s\n", key.c_str(), value.c_str());
    }
}

// Bits per pixel is 8 × bytes ÷ (width × height). For example, 1,000,000 bytes in a 2000 × 1000
// image gives 4.000. The pixel count is formed in double, so large sizes cannot overflow int.
void printBlockStatistics(const lumawave::Image& image)
{
    const lumawave::ImageShape& shape = image.shape();
    const lumawave::BlockSummary summary = image.tiles().summary();
    const double pixels = static_cast<double>(shape.width) * shape.height;
    std::printf("blocks: %llu, %llu compressed bytes, %.3f bits per pixel\n",
                static_cast<unsigned long long>(summary.blocks), static_cast<unsigned long long>(summary.bytes),
                8.0 * static_cast<double>(summary.bytes) / pixels);
    // Slot 0 of bytesByLevel holds the low-pass data at the coarsest level. Slots 1 to levels hold
    // the detail data and are printed from the coarsest level down.
    std::printf("  low-pass (level %d): %llu bytes\n", shape.levels,
                static_cast<unsigned long long>(summary.bytesByLevel[0]));
    for (int level = shape.levels; level >= 1; --level) {
        std::printf("  detail from level %d to %d: %llu bytes\n", level, level - 1,
                    static_cast<unsigned long long>(summary.bytesByLevel[static_cast<std::size_t>(level)]));
    }
}

} // namespace

// Exactly one file argument is needed, otherwise the exit status is 2. Anything thrown while
// opening or printing ends with status 1.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumawave-info FILE\n");
        return 2;
    }
    try {
        const auto image = lumawave::Image::open(argv[1]);
        printShape(*image);
        printMetadata(*image);
        printBlockStatistics(*image);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumawave-info: %s\n", error.what());
        return 1;
    }
}
