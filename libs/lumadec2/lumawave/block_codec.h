// Compression of one or more bands of a tile (all their colour planes) into
// one block: zigzag-coded coefficients of the narrowest width that holds
// them, split into byte planes (the high planes of detail bands are nearly all
// zero), compressed with zstd. Per colour plane the bands follow each other
// in the order given, each in row order.
#pragma once

#include "tile_layout.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace lumawave {

struct Planes {
    std::int32_t* plane[3];
    int count;  // planes in use
    int stride;
};

class BlockEncoder {
public:
    BlockEncoder();
    ~BlockEncoder();
    // Quantises the bands' coefficients by `step` (1 keeps them exact) and
    // returns the compressed block; bands of no area give an empty block.
    const std::vector<std::uint8_t>& encode(const Planes& planes, std::span<const BandRect> bands, int step);

private:
    struct Context;
    std::unique_ptr<Context> context_;
    std::vector<std::uint8_t> raw_;
    std::vector<std::uint32_t> codes_;
    std::vector<std::uint8_t> compressed_;
};

class BlockDecoder {
public:
    BlockDecoder();
    ~BlockDecoder();
    // Decompresses a block into the bands of `planes`, multiplying by `step`.
    // Returns false when the block does not hold exactly those bands.
    [[nodiscard]] bool decode(std::span<const std::uint8_t> block, const Planes& planes, std::span<const BandRect> bands,
                              int step);

private:
    struct Context;
    std::unique_ptr<Context> context_;
    std::vector<std::uint8_t> raw_;
};

} // namespace lumawave
