// The shape of a Lumawave image as its header states it: size, levels,
// colour scheme, coding and tile side, with the level arithmetic that every
// layout shares.
#pragma once

#include "format.h"

#include <cstdint>
#include <vector>

namespace lumawave {

struct ImageShape {
    int formatVersion = kFormatVersion;
    int width = 0;
    int height = 0;
    int levels = 0;  // decompositions; levels 0..levels can be decoded
    ColourScheme colourScheme = ColourScheme::Greyscale;
    Transform transform = Transform::Reversible53;
    int tileSizeLog2 = kLevelTileSizeLog2;
    std::vector<std::uint16_t> quantSteps;  // one per decomposition level, finest first

    int samplesPerPixel() const;
    int tileSize() const { return 1 << tileSizeLog2; }
    // Tiles of the full-resolution image.
    int tilesAcross() const;
    int tilesDown() const;
};

// Size of level `level` of an image side of n pixels: n / 2^level, rounded
// half up. (The low-pass image of a level has n / 2^level samples rounded up;
// the last of them is dropped where the two differ.)
int levelSize(int n, int level);

// The largest number of levels whose every level is at least one pixel in
// both directions.
int maxLevelsFor(int width, int height);

// The smallest tile side (log2) of format version 1 for an image of `levels`
// levels: the tile must halve `levels` times and still hold a sample.
int wholeTileSizeLog2For(int levels);

} // namespace lumawave
