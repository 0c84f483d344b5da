/*
 * Packs the coefficients of a tile's bands into one zstd-compressed block and unpacks them again.
 * The encoder quantises and zigzag-codes each coefficient, picks the narrowest of 1, 2 or 4 bytes
 * that holds the largest code, stores that width first and then, per colour plane, each byte
 * position of all codes as its own byte plane, lowest byte first. The decoder reverses this into
 * the same band rectangles, checking that the decompressed size matches them exactly. Each object
 * keeps its zstd context and scratch buffers between calls.
 */
#include "block_codec.h"

#include "error.h"
#include "format.h"

#include <zstd.h>

#include <cstdlib>

namespace lumawave {
namespace {

// Fast compression: the encoder streams large images, and higher levels gain
// little on wavelet coefficients.
constexpr int kCompressionLevel = 1;
// Largest codes that fit in one and in two bytes; anything larger takes four.
constexpr std::uint32_t kOneByteLimit = 0xFFu;
constexpr std::uint32_t kTwoByteLimit = 0xFFFFu;

inline std::uint32_t zigzag(std::int32_t value)
{
    // value >> 31 is all ones for negatives, so 0, -1, 1, -2, 2 become 0, 1, 2, 3, 4 and small
    // values of either sign leave the high bytes zero.
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}

inline std::int32_t unzigzag(std::uint32_t code)
{
    // Inverse of zigzag: code 3 gives 1 ^ 0xFFFFFFFF = -2.
    return static_cast<std::int32_t>((code >> 1) ^ (0u - (code & 1u)));
}

inline std::int32_t quantise(std::int32_t value, int step)
{
    if (step == 1) {
        return value;
    }
    // Rounds the magnitude to nearest, halves away from zero: value -7 with step 4 gives (7 + 2) /
    // 4 = 2, returned as -2, which the decoder restores as -8.
    const std::int64_t magnitude = (std::llabs(value) + step / 2) / step;
    return static_cast<std::int32_t>(value < 0 ? -magnitude : magnitude);
}

std::int32_t* bandRow(const Planes& planes, int plane, const BandRect& band, int row)
{
    // Rows of a plane lie stride values apart; band.x and band.y place the band inside it.
    return planes.plane[plane] + static_cast<std::ptrdiff_t>(band.y + row) * planes.stride + band.x;
}

std::size_t totalArea(std::span<const BandRect> bands)
{
    std::size_t area = 0;
    for (const BandRect& band : bands) {
        area += static_cast<std::size_t>(band.area());
    }
    return area;
}

// Gathers the byte planes of one colour plane back into the coefficients of
// its bands; `area` is the bands' total area, the length of a byte plane.
template <int Width>
void unpackPlane(const std::uint8_t* bytes, std::size_t area, const Planes& planes, int plane,
                 std::span<const BandRect> bands, int step)
{
    const std::uint32_t multiplier = static_cast<std::uint32_t>(step);
    std::size_t i = 0;
    for (const BandRect& band : bands) {
        for (int row = 0; row < band.height; ++row) {
            std::int32_t* values = bandRow(planes, plane, band, row);
            const std::uint8_t* rowBytes = bytes + i;
            for (int col = 0; col < band.width; ++col) {
                std::uint32_t code = rowBytes[col];
                for (int byte = 1; byte < Width; ++byte) {
                    // Byte k of a code lies area * k bytes further on, in the k-th byte plane.
                    code |= static_cast<std::uint32_t>(rowBytes[col + area * static_cast<std::size_t>(byte)]) << (8 * byte);
                }
                // The product is taken in unsigned arithmetic, so an overflow wraps instead of
                // being undefined.
                values[col] = static_cast<std::int32_t>(static_cast<std::uint32_t>(unzigzag(code)) * multiplier);
            }
            i += static_cast<std::size_t>(band.width);
        }
    }
}

} // namespace

struct BlockEncoder::Context {
    ZSTD_CCtx* zstd = ZSTD_createCCtx();
    ~Context() { ZSTD_freeCCtx(zstd); }
};

struct BlockDecoder::Context {
    ZSTD_DCtx* zstd = ZSTD_createDCtx();
    ~Context() { ZSTD_freeDCtx(zstd); }
};

BlockEncoder::BlockEncoder() : context_(std::make_unique<Context>())
{
    if (context_->zstd == nullptr) {
        throw Error("Error: out of memory for the block compressor.");
    }
}

BlockEncoder::~BlockEncoder() = default;

const std::vector<std::uint8_t>& BlockEncoder::encode(const Planes& planes, std::span<const BandRect> bands, int step)
{
    compressed_.clear();
    const std::size_t area = totalArea(bands);
    if (area == 0) {
        return compressed_;
    }
    // All codes are gathered first because the byte width depends on the largest code across every
    // plane.
    codes_.resize(area * static_cast<std::size_t>(planes.count));
    std::uint32_t largest = 0;
    std::size_t at = 0;
    for (int p = 0; p < planes.count; ++p) {
        for (const BandRect& band : bands) {
            for (int row = 0; row < band.height; ++row) {
                const std::int32_t* values = bandRow(planes, p, band, row);
                for (int col = 0; col < band.width; ++col) {
                    const std::uint32_t code = zigzag(quantise(values[col], step));
                    largest = std::max(largest, code);
                    codes_[at++] = code;
                }
            }
        }
    }
    const int width = largest <= kOneByteLimit ? 1 : largest <= kTwoByteLimit ? 2 : 4;
    // Layout: the width byte, then for each plane `width` byte planes of `area` bytes each.
    raw_.resize(kBlockWidthCodeSize + codes_.size() * static_cast<std::size_t>(width));
    raw_[0] = static_cast<std::uint8_t>(width);
    std::uint8_t* out = raw_.data() + kBlockWidthCodeSize;
    for (int p = 0; p < planes.count; ++p) {
        const std::uint32_t* planeCodes = codes_.data() + area * static_cast<std::size_t>(p);
        for (int byte = 0; byte < width; ++byte) {
            for (std::size_t i = 0; i < area; ++i) {
                *out++ = static_cast<std::uint8_t>(planeCodes[i] >> (8 * byte));
            }
        }
    }
    // ZSTD_compressBound is room enough for any input, so compression cannot fail for lack of
    // space.
    compressed_.resize(ZSTD_compressBound(raw_.size()));
    const std::size_t size = ZSTD_compressCCtx(context_->zstd, compressed_.data(), compressed_.size(), raw_.data(),
                                               raw_.size(), kCompressionLevel);
    if (ZSTD_isError(size)) {
        throw Error(std::string("Error: block compression failed: ") + ZSTD_getErrorName(size));
    }
    compressed_.resize(size);
    return compressed_;
}

BlockDecoder::BlockDecoder() : context_(std::make_unique<Context>())
{
    if (context_->zstd == nullptr) {
        throw Error("Error: out of memory for the block decompressor.");
    }
}

BlockDecoder::~BlockDecoder() = default;

bool BlockDecoder::decode(std::span<const std::uint8_t> block, const Planes& planes, std::span<const BandRect> bands,
                          int step)
{
    const std::size_t area = totalArea(bands);
    if (area == 0) {
        // Bands of no area match only an empty block, which is what the encoder produces for them.
        return block.empty();
    }
    if (block.empty()) {
        return false;
    }
    const std::size_t codes = area * static_cast<std::size_t>(planes.count);
    // Sized for the widest code width, so any valid block fits.
    raw_.resize(kBlockWidthCodeSize + codes * sizeof(std::uint32_t));
    const std::size_t size = ZSTD_decompressDCtx(context_->zstd, raw_.data(), raw_.size(), block.data(), block.size());
    if (ZSTD_isError(size) || size < kBlockWidthCodeSize) {
        return false;
    }
    const int width = raw_[0];
    // The exact size check also rejects a block made for other bands or another plane count.
    if ((width != 1 && width != 2 && width != 4) || size != kBlockWidthCodeSize + codes * static_cast<std::size_t>(width)) {
        return false;
    }
    const std::uint8_t* in = raw_.data() + kBlockWidthCodeSize;
    for (int p = 0; p < planes.count; ++p) {
        const std::uint8_t* planeBytes = in + area * static_cast<std::size_t>(width) * static_cast<std::size_t>(p);
        switch (width) {
        case 1: unpackPlane<1>(planeBytes, area, planes, p, bands, step); break;
        case 2: unpackPlane<2>(planeBytes, area, planes, p, bands, step); break;
        default: unpackPlane<4>(planeBytes, area, planes, p, bands, step); break;
        }
    }
    return true;
}

} // namespace lumawave
