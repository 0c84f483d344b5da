/*
 * Maps a tile's block number to the rectangle its band covers in the tile's coefficient planes,
 * with blocks numbered coarse to fine from the low-pass block 0.
 */
#include "tile_layout.h"

#include "wavelet53.h"

namespace lumawave {
namespace {

constexpr int kDetailBandsPerLevel = 3;

} // namespace

int blocksPerTile(int levels) { return 1 + kDetailBandsPerLevel * levels; }

// With 3 levels, level 1 needs 1 + 3 * 2 = 7 blocks (the low-pass band and the detail of levels 3
// and 2), and level 0 needs all 10.
int blocksForLevel(int levels, int level) { return 1 + kDetailBandsPerLevel * (levels - level); }

BandRect bandOfBlock(int tileWidth, int tileHeight, int levels, int block)
{
    if (block == 0) {
        return {0, 0, lowPassLength(tileWidth, levels), lowPassLength(tileHeight, levels), 0};
    }
    // Blocks 1..3 belong to level `levels` and each next three to one level finer; band 0, 1 and 2
    // are HL to the right of, LH below and HH diagonal to the low-pass corner.
    const int level = levels - (block - 1) / kDetailBandsPerLevel;
    const int band = (block - 1) % kDetailBandsPerLevel;
    const int lowWidth = lowPassLength(tileWidth, level);
    const int lowHeight = lowPassLength(tileHeight, level);
    const int highWidth = lowPassLength(tileWidth, level - 1) - lowWidth;
    const int highHeight = lowPassLength(tileHeight, level - 1) - lowHeight;
    switch (band) {
    case 0: return {lowWidth, 0, highWidth, lowHeight, level};
    case 1: return {0, lowHeight, lowWidth, highHeight, level};
    default: return {lowWidth, lowHeight, highWidth, highHeight, level};
    }
}

std::array<BandRect, kDetailBandsPerLevel> detailBandsOfOneLevel(int tileWidth, int tileHeight)
{
    return {bandOfBlock(tileWidth, tileHeight, 1, 1), bandOfBlock(tileWidth, tileHeight, 1, 2),
            bandOfBlock(tileWidth, tileHeight, 1, 3)};
}

} // namespace lumawave
