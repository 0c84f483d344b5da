/*
 * Encodes an image from rows given top first. Each row is split into colour planes and buffered in
 * the full-resolution level's strip. A full strip, or a level's last rows, is encoded tile by
 * tile: each tile takes one 5/3 wavelet step, its detail bands become one compressed block, and
 * its low-pass quarter is buffered in the next coarser level's strip, which is encoded in turn
 * once it fills. The coarsest level stores its tiles untransformed, and finish() appends every
 * level's index and patches the index offset into the header.
 */
#include "encoder.h"

#include "colour.h"
#include "error.h"
#include "image_shape.h"
#include "little_endian.h"
#include "tile_layout.h"
#include "wavelet53.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumawave {
namespace {

// Step of the finest detail at the lowest quality; coarser levels get
// proportionally finer steps, as their coefficients spread over more pixels.
constexpr double kStepPerQualityPoint = 0.4;

// Builds the 32-byte header with the index offset still zero; finish() writes it once the index
// position is known. Quality kLosslessQuality selects the reversible transform, any other quality
// the quantised one.
std::vector<std::uint8_t> fixedHeader(const EncoderSettings& settings, std::uint32_t metadataLength)
{
    std::vector<std::uint8_t> header(kFixedHeaderSize, 0);
    std::copy(std::begin(kMagic), std::end(kMagic), header.begin() + kOffsetMagic);
    writeLittleEndian(header.data() + kOffsetVersion, kFormatVersion);
    header[kOffsetTransform] = static_cast<std::uint8_t>(
        settings.quality == kLosslessQuality ? Transform::Reversible53 : Transform::Quantised53);
    writeLittleEndian(header.data() + kOffsetWidth, static_cast<std::uint32_t>(settings.width));
    writeLittleEndian(header.data() + kOffsetHeight, static_cast<std::uint32_t>(settings.height));
    header[kOffsetLevels] = static_cast<std::uint8_t>(settings.levels);
    header[kOffsetSamples] = static_cast<std::uint8_t>(samplesPerPixel(settings.colourScheme));
    header[kOffsetColourScheme] = static_cast<std::uint8_t>(settings.colourScheme);
    header[kOffsetTileSizeLog2] = static_cast<std::uint8_t>(kLevelTileSizeLog2);
    writeLittleEndian(header.data() + kOffsetMetadataLength, metadataLength);
    return header;
}

// Accepts sides of 1 to kMaxDimension pixels, 0 to maxLevelsFor levels, and a quality of
// kLosslessQuality or 1 to 100.
void checkSettings(const EncoderSettings& settings)
{
    if (settings.width < 1 || settings.height < 1 || static_cast<std::uint32_t>(settings.width) > kMaxDimension
        || static_cast<std::uint32_t>(settings.height) > kMaxDimension) {
        throw Error("Error: cannot encode an image of " + std::to_string(settings.width) + " x "
                    + std::to_string(settings.height) + " pixels.");
    }
    const int maxLevels = maxLevelsFor(settings.width, settings.height);
    if (settings.levels < 0 || settings.levels > maxLevels) {
        throw Error("Error: an image of " + std::to_string(settings.width) + " x " + std::to_string(settings.height)
                    + " pixels can have 0 to " + std::to_string(maxLevels) + " levels, not "
                    + std::to_string(settings.levels) + ".");
    }
    if (settings.quality != kLosslessQuality && (settings.quality < kMinQuality || settings.quality > kMaxQuality)) {
        throw Error("Error: the quality must be 1 to 100, not " + std::to_string(settings.quality) + ".");
    }
}

} // namespace

// Each level's step is the finest step 1 + 0.4 * (100 - quality), divided by the level number,
// rounded and kept at least 1. Quality 50 gives 21, so levels 1 to 3 get 21, 11 (10.5 rounds away
// from zero) and 7; quality 100 gives 1 throughout.
std::vector<std::uint16_t> quantisationSteps(int levels, int quality)
{
    std::vector<std::uint16_t> steps(static_cast<std::size_t>(levels), 1);
    if (quality == kLosslessQuality) {
        return steps;
    }
    const double finest = 1.0 + kStepPerQualityPoint * (kMaxQuality - quality);
    for (int level = 1; level <= levels; ++level) {
        steps[static_cast<std::size_t>(level - 1)] =
            static_cast<std::uint16_t>(std::max(1L, std::lround(finest / level)));
    }
    return steps;
}

Encoder::Encoder(const std::string& path, const EncoderSettings& settings)
    : path_(path), partialPath_(path + ".partial"), settings_(settings)
{
    checkSettings(settings_);
    steps_ = quantisationSteps(settings_.levels, settings_.quality);
    tileSize_ = 1 << kLevelTileSizeLog2;
    samples_ = samplesPerPixel(settings_.colourScheme);
    coefficients_.resize(static_cast<std::size_t>(tileSize_) * static_cast<std::size_t>(tileSize_)
                         * static_cast<std::size_t>(samples_));
    for (int level = 0; level <= settings_.levels; ++level) {
        Level& added = levels_.emplace_back();
        added.width = lowPassLength(settings_.width, level);
        added.height = lowPassLength(settings_.height, level);
        added.tileSide = tileSize_;
        added.strip.resize(static_cast<std::size_t>(samples_) * static_cast<std::size_t>(tileSize_)
                           * static_cast<std::size_t>(added.width));
    }

    file_.reset(std::fopen(partialPath_.c_str(), "wb"));
    if (!file_) {
        throw Error("Error: cannot create " + path_ + ".");
    }
    // The header carries the metadata length, so the metadata is serialised first. Header, steps
    // and metadata then go out in file order, which leaves fileOffset_ at the first block.
    const std::vector<std::uint8_t> metadata = settings_.metadata.serialise();
    const std::vector<std::uint8_t> header = fixedHeader(settings_, static_cast<std::uint32_t>(metadata.size()));
    writeBytes(header.data(), header.size());
    for (const std::uint16_t step : steps_) {
        std::uint8_t bytes[kQuantStepSize];
        writeLittleEndian(bytes, step);
        writeBytes(bytes, sizeof(bytes));
    }
    writeBytes(metadata.data(), metadata.size());
}

Encoder::~Encoder()
{
    if (!finished_) {
        file_.reset();
        std::remove(partialPath_.c_str());
    }
}

void Encoder::writeBytes(const void* bytes, std::size_t size)
{
    // All writes pass through here, so fileOffset_ matches the file position that block offsets
    // are taken from. Empty writes skip fwrite, as data() of an empty vector may be null.
    if (size > 0 && std::fwrite(bytes, 1, size, file_.get()) != size) {
        throw Error("Error: cannot write " + path_ + ".");
    }
    fileOffset_ += size;
}

void Encoder::writeRows(const std::uint8_t* pixels, int rows)
{
    if (rows < 0 || rows > settings_.height - rowsWritten_) {
        throw Error("Error: more rows than the image's " + std::to_string(settings_.height) + " were given.");
    }
    const std::size_t rowBytes = static_cast<std::size_t>(settings_.width) * static_cast<std::size_t>(samples_);
    Level& full = levels_.front();
    for (int given = 0; given < rows; ++given) {
        // These point at the next free row of each plane in the full-resolution strip; with one
        // sample all three point at plane 0, so none lies outside the strip.
        std::int32_t* const planes[3] = {full.row(0, full.stripRows), full.row(std::min(1, samples_ - 1), full.stripRows),
                                         full.row(std::min(2, samples_ - 1), full.stripRows)};
        splitRow(settings_.colourScheme, pixels + static_cast<std::size_t>(given) * rowBytes, settings_.width, planes);
        ++rowsWritten_;
        // Rows are passed on one at a time, so a tile row is encoded as soon as its last row
        // arrives, even in the middle of this call.
        rowsGiven(0, 1);
    }
}

void Encoder::rowsGiven(int level, int rows)
{
    Level& receiver = levels_[static_cast<std::size_t>(level)];
    receiver.stripRows += rows;
    receiver.rowsGiven += rows;
    // With a height of 300, level 0 encodes tile rows after rows 128, 256 and 300, holding 128,
    // 128 and 44 rows.
    if (receiver.stripRows == tileSize_ || receiver.rowsGiven == receiver.height) {
        encodeTileRow(level);
    }
}

std::int32_t* Encoder::tilePlane(int plane)
{
    return coefficients_.data() + static_cast<std::size_t>(plane) * static_cast<std::size_t>(tileSize_) * static_cast<std::size_t>(tileSize_);
}

void Encoder::loadTile(Level& level, int left, int width, int height)
{
    for (int p = 0; p < samples_; ++p) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(tilePlane(p) + static_cast<std::size_t>(y) * static_cast<std::size_t>(tileSize_), level.row(p, y) + left,
                        sizeof(std::int32_t) * static_cast<std::size_t>(width));
        }
    }
}

// Hands the low-pass quarter of the tile at `left` of the level below to the
// rows of `toLevel`.
void Encoder::passLowPassQuarter(int toLevel, int left, int width, int height)
{
    Level& receiver = levels_[static_cast<std::size_t>(toLevel)];
    const int lowWidth = lowPassLength(width, 1);
    for (int p = 0; p < samples_; ++p) {
        for (int y = 0; y < lowPassLength(height, 1); ++y) {
            // The receiver's stripRows advances only after the whole tile row has been passed up,
            // so every tile writes the same rows. Because left is a multiple of the even tile
            // side, the tile at column 256 fills columns from 128 onwards.
            std::memcpy(receiver.row(p, receiver.stripRows + y) + left / 2,
                        tilePlane(p) + static_cast<std::size_t>(y) * static_cast<std::size_t>(tileSize_),
                        sizeof(std::int32_t) * static_cast<std::size_t>(lowWidth));
        }
    }
}

void Encoder::encodeTileRow(int level)
{
    Level& source = levels_[static_cast<std::size_t>(level)];
    const bool coarsest = level == settings_.levels;
    const int height = source.stripRows;
    Planes planes{{nullptr, nullptr, nullptr}, samples_, tileSize_};
    for (int p = 0; p < samples_; ++p) {
        planes.plane[p] = tilePlane(p);
    }
    // The row's index entry starts with the offset of its first block, and the reader finds later
    // blocks by adding the sizes appended below, so the row's blocks must follow one another.
    appendLittleEndian(source.index, fileOffset_);
    for (int left = 0; left < source.width; left += tileSize_) {
        const int width = std::min(tileSize_, source.width - left);
        loadTile(source, left, width, height);
        const std::vector<std::uint8_t>* block = nullptr;
        if (coarsest) {
            // The coarsest level stores its low-pass samples as one band covering the tile, with
            // step 1.
            const BandRect whole{0, 0, width, height, 0};
            block = &blockEncoder_.encode(planes, std::span(&whole, 1), 1);
        } else {
            for (int p = 0; p < samples_; ++p) {
                // Each plane takes one wavelet step; only the detail bands are encoded here, and
                // the low-pass quarter goes to level + 1.
                forwardWavelet(PlaneRef{planes.plane[p], width, height, tileSize_}, 1, scratch_);
            }
            block = &blockEncoder_.encode(planes, detailBandsOfOneLevel(width, height),
                                          steps_[static_cast<std::size_t>(level)]);
            passLowPassQuarter(level + 1, left, width, height);
        }
        writeBytes(block->data(), block->size());
        appendLittleEndian(source.index, static_cast<std::uint32_t>(block->size()));
    }
    source.stripRows = 0;
    if (!coarsest) {
        // This runs only after every block of this row is written, so a coarser tile row it
        // triggers cannot land between them. The halves add up: level-0 strips of 128, 128 and 44
        // rows pass 64, 64 and 22, which are the 150 rows of level 1 for a height of 300.
        rowsGiven(level + 1, lowPassLength(height, 1));
    }
}

void Encoder::finish()
{
    if (rowsWritten_ != settings_.height) {
        throw Error("Error: " + path_ + " is incomplete: " + std::to_string(rowsWritten_) + " of "
                    + std::to_string(settings_.height) + " rows were given.");
    }
    // The indexes follow the last block, level 0 first, which is the order the reader expects.
    const std::uint64_t indexOffset = fileOffset_;
    for (const Level& level : levels_) {
        writeBytes(level.index.data(), level.index.size());
    }
    std::uint8_t offsetBytes[sizeof(std::uint64_t)];
    writeLittleEndian(offsetBytes, indexOffset);
    // Patching seeks back into the header. release() hands the handle to fclose, so the destructor
    // cannot close it a second time.
    if (std::fseek(file_.get(), static_cast<long>(kOffsetIndexOffset), SEEK_SET) != 0
        || std::fwrite(offsetBytes, 1, sizeof(offsetBytes), file_.get()) != sizeof(offsetBytes)
        || std::fclose(file_.release()) != 0) {
        throw Error("Error: cannot write " + path_ + ".");
    }
    // finished_ stays false if renaming fails, so the destructor deletes the partial file.
    if (std::rename(partialPath_.c_str(), path_.c_str()) != 0) {
        throw Error("Error: cannot create " + path_ + ".");
    }
    finished_ = true;
}

} // namespace lumawave
