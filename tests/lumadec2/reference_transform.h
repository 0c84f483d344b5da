// A plain, independent statement of the 5/3 low-pass image of a level, to
// check the decoder against: the textbook lifting formulas with mirrored
// indices and floating-point floors, one line at a time.
#pragma once

#include "test_support.h"

#include <vector>

namespace lumawave::testing {

// The forward 5/3 transform of one line: the low-pass part then the
// high-pass part.
std::vector<long> referenceForward(const std::vector<long>& x);

// How the tiles of a file are low-passed.
enum class Tiling {
    WholeTiles,  // each tile of the full-resolution image through all levels (format version 1)
    LevelTiles,  // each level cut into tiles of its own, each low-passed once (version 2)
};

// The level-`level` image a lossless Lumawave file of `raster` decodes to:
// tiles of tileSize samples low-passed on their own, the stored colour planes
// converted back to 8-bit pixels, cropped to the level's size.
Raster referenceLevel(const Raster& raster, ColourScheme scheme, Tiling tiling, int tileSize, int level, int levelWidth,
                      int levelHeight);

} // namespace lumawave::testing
