/*
 * Reads a version 1 block index and decodes single tiles from it. The constructor loads the whole
 * index, from indexOffset to the end of the source, into one offset per tile and one size per
 * block, and rejects any tile whose blocks would leave the data region. decodeTile then fetches in
 * one read the prefix of a tile's blocks its level needs, decodes each block into its band and
 * inverts the wavelet down to that level. summary adds up the indexed sizes by level.
 */
#include "whole_tile_layout.h"

#include "error.h"
#include "format.h"
#include "little_endian.h"
#include "tile_layout.h"
#include "wavelet53.h"

#include <cassert>
#include <numeric>

namespace lumawave {

WholeTileLayout::WholeTileLayout(ByteSource& source, const ImageShape& shape, std::uint64_t dataStart,
                                 std::uint64_t indexOffset)
    : source_(source), shape_(shape)
{
    const std::uint64_t fileSize = source_.size();
    const std::uint64_t tiles = static_cast<std::uint64_t>(shape_.tilesAcross()) * static_cast<std::uint64_t>(shape_.tilesDown());
    const int perTile = blocksPerTile(shape_.levels);
    const std::uint64_t entrySize = kIndexTileOffsetSize + kIndexBlockSizeSize * static_cast<std::uint64_t>(perTile);
    // The index must run exactly to the end of the source; indexOffset > fileSize is tested before
    // the subtraction so that the subtraction cannot wrap.
    if (indexOffset < dataStart || indexOffset > fileSize || fileSize - indexOffset != tiles * entrySize) {
        fail("is truncated or has a damaged block index.");
    }
    std::vector<std::uint8_t> index(static_cast<std::size_t>(fileSize - indexOffset));
    source_.read(indexOffset, index);
    tileOffsets_.resize(static_cast<std::size_t>(tiles));
    blockSizes_.resize(static_cast<std::size_t>(tiles) * static_cast<std::size_t>(perTile));
    const std::uint8_t* at = index.data();
    for (std::size_t tile = 0; tile < tileOffsets_.size(); ++tile) {
        const std::uint64_t offset = readLittleEndian<std::uint64_t>(at);
        at += kIndexTileOffsetSize;
        // Summed in 64 bits so that the 32-bit block sizes cannot overflow the total.
        std::uint64_t total = 0;
        for (int block = 0; block < perTile; ++block) {
            const std::uint32_t size = readLittleEndian<std::uint32_t>(at);
            at += kIndexBlockSizeSize;
            blockSizes_[tile * static_cast<std::size_t>(perTile) + static_cast<std::size_t>(block)] = size;
            total += size;
        }
        // Every tile's blocks lie between the metadata and the index.
        if (offset < dataStart || offset > indexOffset || total > indexOffset - offset) {
            fail("has a damaged block index.");
        }
        tileOffsets_[tile] = offset;
    }
    // Rechecks the same rules from the stored vectors in builds with assertions.
    assert(indexInvariantsHold(indexOffset, dataStart));
}

void WholeTileLayout::fail(const std::string& what) const { throw Error("Error: " + source_.name() + " " + what); }

// Invariants of an opened image's block index, which decodeTile relies on:
//   1. there is one offset per tile and one size per block of every tile;
//   2. the blocks of each tile lie wholly between the data start and the index,
//      so every read of a prefix of them stays inside the file.
bool WholeTileLayout::indexInvariantsHold(std::uint64_t indexOffset, std::uint64_t dataStart) const
{
    const std::size_t tiles = static_cast<std::size_t>(shape_.tilesAcross()) * static_cast<std::size_t>(shape_.tilesDown());
    const std::size_t perTile = static_cast<std::size_t>(blocksPerTile(shape_.levels));
    if (tileOffsets_.size() != tiles || blockSizes_.size() != tiles * perTile) {
        return false;
    }
    for (std::size_t tile = 0; tile < tiles; ++tile) {
        const auto first = blockSizes_.begin() + static_cast<std::ptrdiff_t>(tile * perTile);
        const std::uint64_t total = std::accumulate(first, first + static_cast<std::ptrdiff_t>(perTile), std::uint64_t{0});
        if (tileOffsets_[tile] < dataStart || tileOffsets_[tile] + total > indexOffset) {
            return false;
        }
    }
    return true;
}

std::span<const std::uint32_t> WholeTileLayout::blockSizes(std::size_t tile) const
{
    const std::size_t perTile = static_cast<std::size_t>(blocksPerTile(shape_.levels));
    // The sizes of one tile are stored back to back, perTile of them from tile * perTile on.
    return std::span(blockSizes_).subspan(tile * perTile, perTile);
}

void WholeTileLayout::decodeTile(int level, int tileX, int tileY, TileBuffer& tile)
{
    assert(tileX >= 0 && tileX < shape_.tilesAcross() && tileY >= 0 && tileY < shape_.tilesDown());
    assert(level >= 0 && level <= shape_.levels);
    const int tileSize = shape_.tileSize();
    const int samples = shape_.samplesPerPixel();
    // Edge tiles are clipped: a 1000-pixel-wide image with tiles of 256 gives tile 3 a width of
    // min(256, 1000 - 768) = 232.
    tile.width = std::min(tileSize, shape_.width - tileX * tileSize);
    tile.height = std::min(tileSize, shape_.height - tileY * tileSize);
    // The stride is the full tile size, so edge tiles share the plane layout of inner ones.
    tile.reserve(samples, tileSize);

    // With 3 levels, level 3 needs only the low-pass block and level 0 all 10.
    const int needed = blocksForLevel(shape_.levels, level);
    const std::size_t tileIndex = static_cast<std::size_t>(tileY) * static_cast<std::size_t>(shape_.tilesAcross())
                                  + static_cast<std::size_t>(tileX);
    const auto sizes = blockSizes(tileIndex).first(static_cast<std::size_t>(needed));
    const std::uint64_t total = std::accumulate(sizes.begin(), sizes.end(), std::uint64_t{0});
    blocks_.resize(static_cast<std::size_t>(total));
    // A tile's blocks are contiguous from its offset, so the prefix is one read, kept inside the
    // file by the constructor's checks.
    source_.read(tileOffsets_[tileIndex], blocks_);

    Planes planes{{nullptr, nullptr, nullptr}, samples, tileSize};
    for (int p = 0; p < samples; ++p) {
        planes.plane[p] = tile.plane(p);
    }
    std::size_t at = 0;
    for (int block = 0; block < needed; ++block) {
        // Bands come from the clipped size so that they match the samples an edge tile has.
        const BandRect band = bandOfBlock(tile.width, tile.height, shape_.levels, block);
        // The low-pass band takes step 1; detail of level l uses quantSteps[l - 1].
        const int step = band.level == 0 ? 1 : shape_.quantSteps[static_cast<std::size_t>(band.level - 1)];
        const auto bytes = std::span<const std::uint8_t>(blocks_).subspan(at, sizes[static_cast<std::size_t>(block)]);
        if (!blockDecoder_.decode(bytes, planes, std::span(&band, 1), step)) {
            fail("has a corrupt block (tile " + std::to_string(tileX) + ", " + std::to_string(tileY) + ", block "
                 + std::to_string(block) + ").");
        }
        // Blocks follow each other without gaps, so the next one starts where this one ended.
        at += bytes.size();
    }
    for (int p = 0; p < samples; ++p) {
        // Each plane is inverted only down to `level`, leaving that level's samples in its
        // upper-left corner.
        inverseWavelet(PlaneRef{planes.plane[p], tile.width, tile.height, tileSize}, shape_.levels, level, tile.scratch);
    }
}

BlockSummary WholeTileLayout::summary() const
{
    BlockSummary summary;
    // One entry for the low-pass band and one per detail level.
    summary.bytesByLevel.assign(static_cast<std::size_t>(shape_.levels) + 1, 0);
    const int perTile = blocksPerTile(shape_.levels);
    for (std::size_t tile = 0; tile < tileOffsets_.size(); ++tile) {
        const auto sizes = blockSizes(tile);
        for (int block = 0; block < perTile; ++block) {
            // A block's level depends only on its number, so the full tile size serves for every
            // tile.
            const int level = bandOfBlock(shape_.tileSize(), shape_.tileSize(), shape_.levels, block).level;
            summary.bytesByLevel[static_cast<std::size_t>(level)] += sizes[static_cast<std::size_t>(block)];
            summary.bytes += sizes[static_cast<std::size_t>(block)];
            ++summary.blocks;
        }
    }
    return summary;
}

} // namespace lumawave
