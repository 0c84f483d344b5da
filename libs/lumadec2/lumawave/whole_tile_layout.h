// Tiles of format version 1: the image is cut into tiles of T x T pixels and
// each tile is decomposed through all its levels on its own, so that a tile
// covers T / 2^L pixels of level L. The blocks of a tile are stored coarse to
// fine (tile_layout.h) and the low-pass image of level L needs a prefix of
// them; the index gives per tile its offset and the size of every block.
#pragma once

#include "block_codec.h"
#include "byte_source.h"
#include "image_shape.h"
#include "tile_source.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lumawave {

class WholeTileLayout final : public TileSource {
public:
    // Reads and checks the block index; raises Error naming the source.
    WholeTileLayout(ByteSource& source, const ImageShape& shape, std::uint64_t dataStart, std::uint64_t indexOffset);

    int tileSide(int level) const override { return shape_.tileSize() >> level; }
    void prepareRow(int, int, int, int) override {}
    void decodeTile(int level, int tileX, int tileY, TileBuffer& tile) override;
    BlockSummary summary() const override;

private:
    std::span<const std::uint32_t> blockSizes(std::size_t tile) const;
    bool indexInvariantsHold(std::uint64_t indexOffset, std::uint64_t dataStart) const;
    [[noreturn]] void fail(const std::string& what) const;

    ByteSource& source_;
    ImageShape shape_;
    std::vector<std::uint64_t> tileOffsets_;
    std::vector<std::uint32_t> blockSizes_;
    std::vector<std::uint8_t> blocks_;
    BlockDecoder blockDecoder_;
};

} // namespace lumawave
