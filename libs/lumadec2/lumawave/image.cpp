/*
 * Reads and checks the fixed header, quantisation steps and metadata of a byte source, then hands
 * the block index to the tile layout of the file's format version. All checks run before a layout
 * is built. A file that passes them therefore has a known transform, colour scheme, size, level
 * count, tile side and steps.
 */
#include "image.h"

#include "colour.h"
#include "error.h"
#include "level_tile_layout.h"
#include "little_endian.h"
#include "whole_tile_layout.h"

#include <algorithm>

namespace lumawave {
namespace {

constexpr const char* kNotLumawave = "Error: stream does not contain a bonafide Lumawave image.";

} // namespace

std::unique_ptr<Image> Image::open(const std::string& path) { return std::make_unique<Image>(openFileSource(path)); }

Image::Image(std::unique_ptr<ByteSource> source) : source_(std::move(source)) { readHeader(); }

void Image::fail(const std::string& what) const { throw Error("Error: " + name() + " " + what); }

void Image::readHeader()
{
    const std::uint64_t fileSize = source_->size();
    std::uint8_t header[kFixedHeaderSize] = {};
    // A file shorter than the magic, or with a different magic, is reported as not Lumawave
    // without its name; later checks go through fail() and name the source.
    if (fileSize < sizeof(kMagic)) {
        throw Error(kNotLumawave);
    }
    // Only as many bytes as the file holds are read. A short file still has its magic checked
    // before it is called truncated.
    source_->read(0, std::span(header, std::min<std::uint64_t>(fileSize, kFixedHeaderSize)));
    if (!std::equal(std::begin(kMagic), std::end(kMagic), header + kOffsetMagic)) {
        throw Error(kNotLumawave);
    }
    if (fileSize < kFixedHeaderSize) {
        fail("is truncated: its header is incomplete.");
    }
    const auto version = readLittleEndian<std::uint16_t>(header + kOffsetVersion);
    // Only versions 1 and 2 get past this and the next check.
    if (version > kFormatVersion) {
        fail("is a Lumawave image of format version " + std::to_string(version)
             + ", newer than this decoder reads (up to version " + std::to_string(kFormatVersion) + ").");
    }
    if (version == 0) {
        fail("has an invalid format version 0.");
    }
    const auto transform = header[kOffsetTransform];
    const auto scheme = header[kOffsetColourScheme];
    const auto width = readLittleEndian<std::uint32_t>(header + kOffsetWidth);
    const auto height = readLittleEndian<std::uint32_t>(header + kOffsetHeight);
    if (transform > static_cast<std::uint8_t>(Transform::Quantised53)) {
        fail("uses an unknown transform " + std::to_string(transform) + ".");
    }
    if (scheme > static_cast<std::uint8_t>(ColourScheme::YCoCg)) {
        fail("uses an unknown colour scheme " + std::to_string(scheme) + ".");
    }
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension) {
        fail("has invalid dimensions " + std::to_string(width) + " x " + std::to_string(height) + ".");
    }
    shape_.formatVersion = version;
    shape_.width = static_cast<int>(width);
    shape_.height = static_cast<int>(height);
    shape_.transform = static_cast<Transform>(transform);
    shape_.colourScheme = static_cast<ColourScheme>(scheme);
    shape_.levels = header[kOffsetLevels];
    shape_.tileSizeLog2 = header[kOffsetTileSizeLog2];
    // maxLevelsFor never exceeds kMaxLevels, so this also bounds the level count read from a
    // single byte.
    if (shape_.levels > maxLevelsFor(shape_.width, shape_.height)) {
        fail("has too many resolution levels (" + std::to_string(shape_.levels) + ") for its size.");
    }
    if (header[kOffsetSamples] != shape_.samplesPerPixel()) {
        fail("has " + std::to_string(header[kOffsetSamples]) + " samples per pixel, which its colour scheme "
             + colourSchemeName(shape_.colourScheme) + " does not have.");
    }
    // Version 1 tiles must be at least max(8, levels) in log2 so they can halve once per level;
    // version 2 tiles must be at least 6. Both are capped at 10, which is 1024 pixels.
    const int smallestTile =
        version == kWholeTileFormatVersion ? wholeTileSizeLog2For(shape_.levels) : kMinLevelTileSizeLog2;
    if (shape_.tileSizeLog2 < smallestTile || shape_.tileSizeLog2 > kMaxTileSizeLog2) {
        fail("has an invalid tile size.");
    }

    // The sizes are 64-bit, so a 32-bit metadata length plus at most 20 bytes of steps cannot
    // overflow. Checking the sum against the file size before allocating keeps the buffer no
    // larger than the file.
    const std::uint64_t stepsSize = kQuantStepSize * static_cast<std::uint64_t>(shape_.levels);
    const std::uint64_t metadataLength = readLittleEndian<std::uint32_t>(header + kOffsetMetadataLength);
    const std::uint64_t dataStart = kFixedHeaderSize + stepsSize + metadataLength;
    if (dataStart > fileSize) {
        fail("is truncated: its metadata is incomplete.");
    }
    std::vector<std::uint8_t> section(static_cast<std::size_t>(stepsSize + metadataLength));
    source_->read(kFixedHeaderSize, section);
    for (int level = 0; level < shape_.levels; ++level) {
        const auto step = readLittleEndian<std::uint16_t>(section.data() + kQuantStepSize * static_cast<std::size_t>(level));
        // A step of 0 is refused, and lossless files must use 1 at every level.
        if (step == 0 || (shape_.transform == Transform::Reversible53 && step != 1)) {
            fail("has an invalid quantisation step.");
        }
        shape_.quantSteps.push_back(step);
    }
    auto metadata = Metadata::parse(std::span(section).subspan(static_cast<std::size_t>(stepsSize)));
    if (!metadata) {
        fail("has damaged metadata.");
    }
    metadata_ = std::move(*metadata);
    // The index offset is checked by the layout that reads the index.
    const auto indexOffset = readLittleEndian<std::uint64_t>(header + kOffsetIndexOffset);
    // After the version checks above, 2 is the only other value here. tiles_ is declared after
    // source_, so it is destroyed before the source it reads from.
    if (version == kWholeTileFormatVersion) {
        tiles_ = std::make_unique<WholeTileLayout>(*source_, shape_, dataStart, indexOffset);
    } else {
        tiles_ = std::make_unique<LevelTileLayout>(*source_, shape_, dataStart, indexOffset);
    }
}

} // namespace lumawave
