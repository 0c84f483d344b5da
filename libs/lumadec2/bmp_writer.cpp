#include "bmp_writer.h"

#include "bmp_layout.h"
#include "lumawave/error.h"
#include "lumawave/little_endian.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace lumadec2 {
namespace {

using lumawave::Error;
using lumawave::PixelFormat;

// Zeros are written 64 KiB at a time, so reserving a large file needs no buffer of its full size.
constexpr std::size_t kReserveChunk = 1 << 16;

std::size_t paddedRowBytes(int width, PixelFormat format)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(lumawave::bytesPerPixel(format));
    // Rounds up to a multiple of the row alignment; with an alignment of 4, three Bgr8 pixels (9
    // bytes) take 12.
    return (bytes + bmp::kRowAlignment - 1) / bmp::kRowAlignment * bmp::kRowAlignment;
}

std::vector<std::uint8_t> headerBytes(int width, int rows, PixelFormat format, std::uint32_t fileSize,
                                      std::uint32_t pixelOffset, std::size_t rowBytes)
{
    const bool grey = format == PixelFormat::Grey8;
    std::vector<std::uint8_t> out;
    using lumawave::appendLittleEndian;
    appendLittleEndian(out, bmp::kSignature);
    appendLittleEndian(out, fileSize);
    appendLittleEndian(out, std::uint16_t{0});
    appendLittleEndian(out, std::uint16_t{0});
    appendLittleEndian(out, pixelOffset);
    appendLittleEndian(out, bmp::kInfoHeaderSize);
    appendLittleEndian(out, static_cast<std::int32_t>(width));
    appendLittleEndian(out, static_cast<std::int32_t>(rows));  // positive: rows stored bottom-up
    appendLittleEndian(out, bmp::kPlanes);
    appendLittleEndian(out, grey ? bmp::kGreyBitsPerPixel : bmp::kColourBitsPerPixel);
    appendLittleEndian(out, bmp::kNoCompression);
    // The size of the padded pixel data; readers may leave it 0 for 24-bit.
    appendLittleEndian(out, grey ? static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)) : 0u);
    for (int unused = 0; unused < 4; ++unused) {
        appendLittleEndian(out, std::uint32_t{0});  // pixels per metre x, y; colours used, important
    }
    if (grey) {
        // Index i maps to blue = green = red = i with a zero fourth byte, so each stored byte is
        // its own grey level.
        for (std::uint32_t i = 0; i < bmp::kPaletteEntries; ++i) {
            const auto level = static_cast<std::uint8_t>(i);
            out.insert(out.end(), {level, level, level, 0});
        }
    }
    return out;
}

} // namespace

BmpWriter::BmpWriter(const std::string& path, int width, int rows, PixelFormat format)
    : path_(path), width_(width), rows_(rows), format_(format), rowBytes_(paddedRowBytes(width, format)),
      pixelOffset_(format == PixelFormat::Grey8 ? bmp::kGreyPixelOffset : bmp::kColourPixelOffset), fileSize_(0)
{
    if (format == PixelFormat::Rgb8) {
        throw Error("Error: a BMP file takes its colour pixels in the order blue, green, red.");
    }
    if (width < 1 || rows < 1) {
        throw Error("Error: cannot write a BMP file of " + std::to_string(width) + " x " + std::to_string(rows) + " pixels.");
    }
    // Computed in 64 bits so a huge window cannot wrap before the check; the limit also keeps
    // every offset within the long used by writeStrip's seeks.
    const std::uint64_t size = pixelOffset_ + static_cast<std::uint64_t>(rowBytes_) * static_cast<std::uint64_t>(rows);
    if (size > std::numeric_limits<std::int32_t>::max()) {
        throw Error("Error: a window of " + std::to_string(width) + " x " + std::to_string(rows)
                    + " pixels is too large for a BMP file.");
    }
    fileSize_ = static_cast<std::uint32_t>(size);
    file_ = std::fopen(path.c_str(), "w+b");
    if (file_ == nullptr) {
        throw Error("Error: cannot create the BMP file " + path + ".");
    }
    try {
        reserveAndWriteHeader();
    } catch (...) {
        std::fclose(file_);
        std::remove(path_.c_str());
        throw;
    }
}

BmpWriter::~BmpWriter()
{
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    // complete_ is set only by a successful close, so an error or a missing row leaves no partial
    // BMP behind.
    if (!complete_) {
        std::remove(path_.c_str());
    }
}

void BmpWriter::reserveAndWriteHeader()
{
    const std::vector<std::uint8_t> zeros(kReserveChunk, 0);
    // Writing fileSize_ zero bytes gives the file its final length, so each strip can be placed by
    // seeking back from the end.
    for (std::uint64_t left = fileSize_; left > 0;) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left, kReserveChunk));
        if (std::fwrite(zeros.data(), 1, chunk, file_) != chunk) {
            throw Error("Error writing to file");
        }
        left -= chunk;
    }
    if (std::fseek(file_, 0, SEEK_SET) != 0) {
        throw Error("ERROR: failed on seek (Creation)");
    }
    const std::vector<std::uint8_t> header = headerBytes(width_, rows_, format_, fileSize_, pixelOffset_, rowBytes_);
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        throw Error("Error writing to file");
    }
    if (std::fseek(file_, 0, SEEK_END) != 0) {
        throw Error("ERROR: failed on seek (header)");
    }
}

void BmpWriter::writeStrip(const std::uint8_t* pixels, int rows)
{
    if (file_ == nullptr) {
        throw Error("Bmp File Buffer flush error: file is NULL.");
    }
    const std::size_t stripBytes = rowBytes_ * static_cast<std::size_t>(rows);
    // written_ counts padded bytes already placed; a strip that would pass the rows declared in
    // the header is refused.
    if (rows < 0 || written_ + stripBytes > rowBytes_ * static_cast<std::size_t>(rows_)) {
        throw Error("Error writing to file");
    }
    // Rows within the strip are reversed here; the strip itself goes just
    // before the strips already written, which lie at the end of the file.
    const std::size_t pixelBytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(lumawave::bytesPerPixel(format_));
    // Zero-filled so each row's padding bytes go out as zeros.
    stripBuffer_.assign(stripBytes, 0);
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* in = pixels + static_cast<std::size_t>(row) * pixelBytes;
        // The strip's first (top) row goes to its last slot: a 3-row strip puts input rows 0, 1, 2
        // into slots 2, 1, 0.
        std::uint8_t* out = stripBuffer_.data() + static_cast<std::size_t>(rows - 1 - row) * rowBytes_;
        std::memcpy(out, in, pixelBytes);
    }
    if (std::fseek(file_, 0, SEEK_END) != 0) {
        throw Error("Error: Failed on SEEK (0)");
    }
    const long end = std::ftell(file_);
    // Each strip ends where the previous one began: in a 1000-byte file with 12-byte rows, a first
    // 2-row strip lands at 976 and a following 3-row strip at 1000 - 60 = 940.
    if (end < 0 || std::fseek(file_, end - static_cast<long>(stripBytes + written_), SEEK_SET) != 0) {
        throw Error("Error: Failed on SEEK (1) ");
    }
    if (std::fwrite(stripBuffer_.data(), 1, stripBytes, file_) != stripBytes) {
        throw Error("Error writing to file");
    }
    written_ += stripBytes;
}

void BmpWriter::flush()
{
    if (file_ == nullptr) {
        throw Error("Bmp File Buffer flush error: file is NULL.");
    }
    if (std::fflush(file_) != 0) {
        throw Error("Error writing to file");
    }
}

void BmpWriter::close()
{
    flush();
    // Checked before fclose so the file is closed even when rows are missing.
    const bool allRows = written_ == rowBytes_ * static_cast<std::size_t>(rows_);
    const int closed = std::fclose(file_);
    // Cleared whatever fclose returns, so the destructor never closes the stream a second time.
    file_ = nullptr;
    if (closed != 0 || !allRows) {
        throw Error("Error writing to file");
    }
    complete_ = true;
}

} // namespace lumadec2
