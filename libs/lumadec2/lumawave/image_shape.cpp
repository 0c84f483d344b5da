/*
 * Holds the level arithmetic and tile counts that the layouts share. Tile counts round up, so
 * partial edge tiles are counted.
 */
#include "image_shape.h"

#include "colour.h"

#include <algorithm>

namespace lumawave {
namespace {

int tileCount(int pixels, int tileSize) { return (pixels + tileSize - 1) / tileSize; }

} // namespace

int ImageShape::samplesPerPixel() const { return lumawave::samplesPerPixel(colourScheme); }
int ImageShape::tilesAcross() const { return tileCount(width, tileSize()); }
int ImageShape::tilesDown() const { return tileCount(height, tileSize()); }

int levelSize(int n, int level)
{
    // trunc(n / 2^level + 0.5) in integers: add half of the divisor first.
    const std::int64_t divisor = std::int64_t{1} << level;
    // For n = 5, level 1 gives (5 + 1) / 2 = 3 and level 2 gives (5 + 2) / 4 = 1.
    return static_cast<int>((n + divisor / 2) / divisor);
}

int maxLevelsFor(int width, int height)
{
    int levels = 0;
    // A width of 1 allows one level, since (1 + 1) / 2 = 1 but (1 + 2) / 4 = 0.
    while (levels < kMaxLevels && levelSize(width, levels + 1) >= 1 && levelSize(height, levels + 1) >= 1) {
        ++levels;
    }
    return levels;
}

int wholeTileSizeLog2For(int levels) { return std::max(kMinWholeTileSizeLog2, levels); }

} // namespace lumawave
