// How the tiles of an image cover its levels, and the decoding of one tile at
// a level. Each format version lays out its tiles in its own way
// (whole_tile_layout.h for version 1, level_tile_layout.h for version 2); a
// view decodes its window tile row by tile row through this interface.
#pragma once

#include "colour.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lumawave {

// The coefficient planes of one decoded tile, with the scratch memory of the
// inverse transform; reused from tile to tile.
struct TileBuffer {
    std::vector<std::int32_t> coefficients;
    std::vector<std::int32_t> scratch;
    int width = 0;  // of the tile in the samples its planes were decoded at
    int height = 0;
    int stride = 0;
    std::int32_t* plane(int p)
    {
        return coefficients.data() + static_cast<std::size_t>(p) * static_cast<std::size_t>(stride) * stride;
    }
    const std::int32_t* plane(int p) const
    {
        return coefficients.data() + static_cast<std::size_t>(p) * static_cast<std::size_t>(stride) * stride;
    }
    // Makes room for `planes` planes of stride x stride samples.
    void reserve(int planes, int side)
    {
        stride = side;
        const std::size_t size = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * static_cast<std::size_t>(planes);
        if (coefficients.size() < size) {
            coefficients.resize(size);
        }
    }
    // The samples from (x, y) on in each of `planes` planes; a greyscale
    // tile's single plane stands in for the missing ones.
    PlaneRow rowAt(int x, int y, int planes) const
    {
        const std::size_t offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x);
        return {{plane(0) + offset, plane(std::min(1, planes - 1)) + offset, plane(std::min(2, planes - 1)) + offset}};
    }
};

// Compressed bytes of an image's blocks.
struct BlockSummary {
    std::uint64_t blocks = 0;
    std::uint64_t bytes = 0;
    // By decomposition level: [0] the low-pass image of the coarsest level,
    // [l] the detail that leads from level l to level l - 1.
    std::vector<std::uint64_t> bytesByLevel;
};

class TileSource {
public:
    virtual ~TileSource() = default;
    // Pixels of `level` that one tile covers in each direction; tile (x, y)
    // of a level starts at (x, y) times this side.
    virtual int tileSide(int level) const = 0;
    // Prepares tiles firstX..lastX of tile row `row` of `level`; decodeTile is
    // then called for each of them, left to right, before the next row.
    virtual void prepareRow(int level, int row, int firstX, int lastX) = 0;
    // Decodes a prepared tile: afterwards its planes hold the tile's samples
    // of `level` from their upper-left corner on. Raises Error.
    virtual void decodeTile(int level, int tileX, int tileY, TileBuffer& tile) = 0;
    virtual BlockSummary summary() const = 0;
};

} // namespace lumawave
