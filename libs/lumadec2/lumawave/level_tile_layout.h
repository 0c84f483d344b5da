// Tiles of format version 2: every level has tiles of its own. The low-pass
// image of level l (the full-resolution size halved l times, rounding up) is
// cut into tiles of T x T samples. Below the coarsest level each tile is
// decomposed once: its block holds the tile's three detail bands, and its
// low-pass quarter is part of the image of level l + 1. A tile of the
// coarsest level holds its samples.
//
// A window of level L thus reads the tiles of level L it touches and, level
// by level above it, the tiles their low-pass quarters lie in: a cost that
// follows the window's size and not its level.
#pragma once

#include "block_codec.h"
#include "byte_source.h"
#include "image_shape.h"
#include "tile_source.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumawave {

class LevelTileLayout final : public TileSource {
public:
    // Reads and checks the block index; raises Error naming the source.
    LevelTileLayout(ByteSource& source, const ImageShape& shape, std::uint64_t dataStart, std::uint64_t indexOffset);

    int tileSide(int) const override { return shape_.tileSize(); }
    void prepareRow(int level, int row, int firstX, int lastX) override;
    void decodeTile(int level, int tileX, int tileY, TileBuffer& tile) override;
    BlockSummary summary() const override;

private:
    // The tiles of one level and where their blocks lie.
    struct Grid {
        int width = 0;  // of the level's low-pass image
        int height = 0;
        int across = 0;
        int down = 0;
        std::vector<std::uint64_t> blockOffsets;  // row-major
        std::vector<std::uint32_t> blockSizes;
    };
    // The low-pass image of a level over one tile row and a run of its tiles,
    // kept while the tiles of the level below read their low-pass quarters.
    struct Strip {
        int row = -1;
        int firstX = 0;
        int lastX = -1;
        int left = 0;  // in samples of the level
        int width = 0;
        int height = 0;
        std::vector<std::int32_t> samples;  // plane after plane, rows of `width`
        std::size_t offset(int plane, int x, int y) const
        {
            return (static_cast<std::size_t>(plane) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y))
                       * static_cast<std::size_t>(width)
                   + static_cast<std::size_t>(x - left);
        }
        std::int32_t* at(int plane, int x, int y) { return samples.data() + offset(plane, x, y); }
        const std::int32_t* at(int plane, int x, int y) const { return samples.data() + offset(plane, x, y); }
    };

    void readIndex(std::uint64_t dataStart, std::uint64_t indexOffset);
    void readBlocks(int level, int row, int firstX, int lastX);
    void holdStrip(int level, int row, int firstX, int lastX);
    void addLowPassQuarter(int level, int tileX, int tileY, TileBuffer& tile) const;
    std::size_t tileIndex(int level, int tileX, int tileY) const;
    [[noreturn]] void fail(const std::string& what) const;

    ByteSource& source_;
    ImageShape shape_;
    std::vector<Grid> grids_;  // by level
    std::vector<Strip> strips_;
    TileBuffer stripTile_;
    // The blocks of the prepared run of tiles.
    std::vector<std::uint8_t> blocks_;
    std::uint64_t blocksStart_ = 0;
    BlockDecoder blockDecoder_;
};

} // namespace lumawave
