/*
 * Decodes version-2 images, where each level has its own tile grid over its low-pass image. Each
 * tile's block holds one level of detail, or the low-pass samples at the coarsest level. A tile
 * needs the low-pass quarter held by a tile of the level above, so preparing a row first decodes
 * the strip of tiles above it, recursively up to the coarsest level, keeping one cached strip per
 * level. The row's own blocks are then fetched in one read into a buffer that all levels share.
 * The constructor turns the block index into an offset and a size for each tile.
 */
#include "level_tile_layout.h"

#include "error.h"
#include "format.h"
#include "little_endian.h"
#include "tile_layout.h"
#include "wavelet53.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace lumawave {
namespace {

int tileCount(int samples, int tileSize) { return (samples + tileSize - 1) / tileSize; }

} // namespace

LevelTileLayout::LevelTileLayout(ByteSource& source, const ImageShape& shape, std::uint64_t dataStart,
                                 std::uint64_t indexOffset)
    : source_(source), shape_(shape), strips_(static_cast<std::size_t>(shape.levels) + 1)
{
    // Level 0 is the full image; tile counts round up, as edge tiles may be partial.
    const int tileSize = shape_.tileSize();
    for (int level = 0; level <= shape_.levels; ++level) {
        Grid grid;
        grid.width = lowPassLength(shape_.width, level);
        grid.height = lowPassLength(shape_.height, level);
        grid.across = tileCount(grid.width, tileSize);
        grid.down = tileCount(grid.height, tileSize);
        grids_.push_back(std::move(grid));
    }
    readIndex(dataStart, indexOffset);
}

void LevelTileLayout::fail(const std::string& what) const { throw Error("Error: " + source_.name() + " " + what); }

void LevelTileLayout::readIndex(std::uint64_t dataStart, std::uint64_t indexOffset)
{
    // The index size follows from the grids alone: each tile row takes 8 bytes of offset plus 4
    // per tile. The index must end exactly at the end of the file, and this is checked before
    // anything is allocated.
    std::uint64_t indexSize = 0;
    for (const Grid& grid : grids_) {
        indexSize += static_cast<std::uint64_t>(grid.down)
                     * (kIndexRowOffsetSize + kIndexBlockSizeSize * static_cast<std::uint64_t>(grid.across));
    }
    const std::uint64_t fileSize = source_.size();
    if (indexOffset < dataStart || indexOffset > fileSize || fileSize - indexOffset != indexSize) {
        fail("is truncated or has a damaged block index.");
    }
    std::vector<std::uint8_t> index(static_cast<std::size_t>(indexSize));
    source_.read(indexOffset, index);
    const std::uint8_t* at = index.data();
    for (Grid& grid : grids_) {
        const std::size_t tiles = static_cast<std::size_t>(grid.across) * static_cast<std::size_t>(grid.down);
        grid.blockOffsets.resize(tiles);
        grid.blockSizes.resize(tiles);
        std::size_t tile = 0;
        for (int row = 0; row < grid.down; ++row) {
            const std::uint64_t rowOffset = readLittleEndian<std::uint64_t>(at);
            at += kIndexRowOffsetSize;
            // A row's blocks are placed by adding sizes: a row at 1000 with blocks of 300 and 500
            // puts them at 1000 and 1300.
            std::uint64_t offset = rowOffset;
            for (int column = 0; column < grid.across; ++column, ++tile) {
                grid.blockOffsets[tile] = offset;
                grid.blockSizes[tile] = readLittleEndian<std::uint32_t>(at);
                at += kIndexBlockSizeSize;
                offset += grid.blockSizes[tile];
            }
            // A row's blocks follow each other between the metadata and the index.
            if (rowOffset < dataStart || rowOffset > indexOffset || offset - rowOffset > indexOffset - rowOffset) {
                fail("has a damaged block index.");
            }
        }
    }
}

std::size_t LevelTileLayout::tileIndex(int level, int tileX, int tileY) const
{
    const Grid& grid = grids_[static_cast<std::size_t>(level)];
    assert(tileX >= 0 && tileX < grid.across && tileY >= 0 && tileY < grid.down);
    return static_cast<std::size_t>(tileY) * static_cast<std::size_t>(grid.across) + static_cast<std::size_t>(tileX);
}

void LevelTileLayout::prepareRow(int level, int row, int firstX, int lastX)
{
    assert(level >= 0 && level <= shape_.levels && firstX <= lastX);
    // Halving the tile coordinates gives the tile of the level above that
    // holds a tile's low-pass quarter (T is even).
    if (level < shape_.levels) {
        // For example, tile 5 of tile row 3 needs tile 2 of tile row 1 in the level above.
        holdStrip(level + 1, row / 2, firstX / 2, lastX / 2);
    }
    // This must come after the strip above is held. holdStrip reads that level's blocks into the
    // same blocks_, so reading this level last leaves blocks_ holding this row for decodeTile.
    readBlocks(level, row, firstX, lastX);
}

void LevelTileLayout::readBlocks(int level, int row, int firstX, int lastX)
{
    const Grid& grid = grids_[static_cast<std::size_t>(level)];
    const std::size_t first = tileIndex(level, firstX, row);
    const std::size_t last = tileIndex(level, lastX, row);
    blocksStart_ = grid.blockOffsets[first];
    // One read covers tiles firstX to lastX, because their blocks lie back to back; blocksStart_
    // records where the buffer starts in the file.
    blocks_.resize(static_cast<std::size_t>(grid.blockOffsets[last] + grid.blockSizes[last] - blocksStart_));
    source_.read(blocksStart_, blocks_);
}

void LevelTileLayout::holdStrip(int level, int row, int firstX, int lastX)
{
    Strip& strip = strips_[static_cast<std::size_t>(level)];
    // When the two tile rows of a level that share a strip above ask for the same tile range, the
    // second reuses the strip instead of decoding it again.
    if (strip.row == row && strip.firstX == firstX && strip.lastX == lastX) {
        return;
    }
    strip.row = -1;  // until it is filled: a failed decoding leaves no stale strip
    prepareRow(level, row, firstX, lastX);
    const Grid& grid = grids_[static_cast<std::size_t>(level)];
    const int tileSize = shape_.tileSize();
    const int planes = shape_.samplesPerPixel();
    strip.left = firstX * tileSize;
    // The strip covers the chosen tiles, cut off at the level's right and bottom edges.
    strip.width = std::min((lastX + 1) * tileSize, grid.width) - strip.left;
    strip.height = std::min(tileSize, grid.height - row * tileSize);
    strip.samples.resize(static_cast<std::size_t>(planes) * static_cast<std::size_t>(strip.height)
                         * static_cast<std::size_t>(strip.width));
    for (int tileX = firstX; tileX <= lastX; ++tileX) {
        // Each tile is decoded into stripTile_, and its rows are then copied into the strip at the
        // tile's column.
        decodeTile(level, tileX, row, stripTile_);
        for (int p = 0; p < planes; ++p) {
            for (int y = 0; y < stripTile_.height; ++y) {
                std::memcpy(strip.at(p, tileX * tileSize, y),
                            stripTile_.plane(p) + static_cast<std::size_t>(y) * static_cast<std::size_t>(tileSize),
                            sizeof(std::int32_t) * static_cast<std::size_t>(stripTile_.width));
            }
        }
    }
    strip.row = row;
    strip.firstX = firstX;
    strip.lastX = lastX;
}

// Copies a tile's low-pass samples from the strip of level + 1 into the tile's top-left corner.
// Columns start at tileX * half, and an odd tileY takes the lower half of the strip's rows.
void LevelTileLayout::addLowPassQuarter(int level, int tileX, int tileY, TileBuffer& tile) const
{
    const Strip& strip = strips_[static_cast<std::size_t>(level) + 1];
    const int half = shape_.tileSize() / 2;
    const int width = lowPassLength(tile.width, 1);
    const int height = lowPassLength(tile.height, 1);
    const int top = (tileY % 2) * half;
    for (int p = 0; p < shape_.samplesPerPixel(); ++p) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(tile.plane(p) + static_cast<std::size_t>(y) * static_cast<std::size_t>(tile.stride),
                        strip.at(p, tileX * half, top + y), sizeof(std::int32_t) * static_cast<std::size_t>(width));
        }
    }
}

void LevelTileLayout::decodeTile(int level, int tileX, int tileY, TileBuffer& tile)
{
    const Grid& grid = grids_[static_cast<std::size_t>(level)];
    const int tileSize = shape_.tileSize();
    const int planeCount = shape_.samplesPerPixel();
    tile.reserve(planeCount, tileSize);
    // Edge tiles are clipped to the level's grid.
    tile.width = std::min(tileSize, grid.width - tileX * tileSize);
    tile.height = std::min(tileSize, grid.height - tileY * tileSize);
    Planes planes{{nullptr, nullptr, nullptr}, planeCount, tileSize};
    for (int p = 0; p < planeCount; ++p) {
        planes.plane[p] = tile.plane(p);
    }
    const std::size_t index = tileIndex(level, tileX, tileY);
    assert(grid.blockOffsets[index] >= blocksStart_
           && grid.blockOffsets[index] + grid.blockSizes[index] <= blocksStart_ + blocks_.size());
    // The block is cut from the buffer of the last readBlocks call by its offset from
    // blocksStart_; the assert requires it to lie inside that buffer.
    const auto block = std::span<const std::uint8_t>(blocks_).subspan(
        static_cast<std::size_t>(grid.blockOffsets[index] - blocksStart_), grid.blockSizes[index]);
    bool decoded = false;
    // The coarsest level decodes its samples as one band with step 1 and takes no inverse wavelet
    // step.
    if (level == shape_.levels) {
        const BandRect whole{0, 0, tile.width, tile.height, 0};
        decoded = blockDecoder_.decode(block, planes, std::span(&whole, 1), 1);
    } else {
        // The low-pass quarter is put in place first. The detail bands are then decoded with the
        // level's step, and one inverse step per plane rebuilds the tile.
        addLowPassQuarter(level, tileX, tileY, tile);
        const auto bands = detailBandsOfOneLevel(tile.width, tile.height);
        decoded = blockDecoder_.decode(block, planes, bands, shape_.quantSteps[static_cast<std::size_t>(level)]);
    }
    if (!decoded) {
        fail("has a corrupt block (level " + std::to_string(level) + ", tile " + std::to_string(tileX) + ", "
             + std::to_string(tileY) + ").");
    }
    if (level < shape_.levels) {
        for (int p = 0; p < planeCount; ++p) {
            inverseWavelet(PlaneRef{tile.plane(p), tile.width, tile.height, tileSize}, 1, 0, tile.scratch);
        }
    }
}

BlockSummary LevelTileLayout::summary() const
{
    BlockSummary summary;
    summary.bytesByLevel.assign(grids_.size(), 0);
    for (std::size_t level = 0; level < grids_.size(); ++level) {
        // A level's blocks hold the detail from the level above down to it;
        // the coarsest level's hold its low-pass image.
        const std::size_t slot = level + 1 < grids_.size() ? level + 1 : 0;
        for (const std::uint32_t size : grids_[level].blockSizes) {
            summary.bytesByLevel[slot] += size;
            summary.bytes += size;
            ++summary.blocks;
        }
    }
    return summary;
}

} // namespace lumawave
