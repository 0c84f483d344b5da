// Images written in format version 1 (each tile decomposed through all its
// levels) read as they always did: the files in version1/ were written by the
// version-1 encoder from the test images named in them, and the lossy one's
// decoded windows were saved beside it by the version-1 decoder.
#include "lumawave/image.h"
#include "lumawave/view.h"
#include "reference_transform.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace lumawave {
namespace {

using testing::Raster;

// The folder of version-1 files comes from a macro defined at build time.
const std::string kFolder = LUMAWAVE_VERSION1_FILES;

// Appends strips in the order decode delivers them and grows the height by each strip's rows. Each
// row is expected to hold raster.width pixels of `samples` bytes.
class RasterSink : public ImageSink {
public:
    explicit RasterSink(int width, int samples) : raster{width, 0, samples, {}} {}
    void writeStrip(const std::uint8_t* pixels, int rows) override
    {
        raster.height += rows;
        raster.pixels.insert(raster.pixels.end(), pixels,
                             pixels + static_cast<std::size_t>(rows) * raster.width * raster.samples);
    }
    Raster raster;
};

// Sets the level first, then moves the upper-left corner, then resizes from that corner. The
// sink's width and sample count follow the window and pixel format.
Raster decode(Image& image, int level, Window window, PixelFormat format)
{
    View view(image);
    view.setLevel(level);
    view.moveUpperLeftTo(window.x, window.y);
    view.resizeFromUpperLeft(window.width, window.height);
    RasterSink sink(window.width, bytesPerPixel(format));
    view.decode(sink, format);
    return sink.raster;
}

TEST(FormatVersion1, LosslessFilesDecodeToTheirSourceAndItsTileLowPassImages)
{
    struct Case {
        const char* file;
        int samples;
        ColourScheme scheme;
        int levels;
    };
    for (const Case c : {Case{"v1-grey-260x24-2levels.lmw", 1, ColourScheme::Greyscale, 2},
                         Case{"v1-ycocg-260x24-3levels.lmw", 3, ColourScheme::YCoCg, 3}}) {
        SCOPED_TRACE(c.file);
        // Seed 5 rebuilds the test image the file was encoded from.
        const Raster source = testing::makeRaster(260, 24, c.samples, 5);
        const auto image = Image::open(kFolder + "/" + c.file);
        ASSERT_EQ(image->shape().formatVersion, 1);
        ASSERT_EQ(image->levels(), c.levels);
        const PixelFormat format = c.samples == 1 ? PixelFormat::Grey8 : PixelFormat::Rgb8;
        EXPECT_EQ(decode(*image, 0, {0, 0, 260, 24}, format).pixels, source.pixels);
        // Across the border of the two tiles.
        EXPECT_EQ(decode(*image, 0, {250, 3, 10, 20}, format).pixels, source.crop(250, 3, 10, 20).pixels);
        for (int level = 1; level <= c.levels; ++level) {
            const int w = image->levelWidth(level);
            const int h = image->levelHeight(level);
            // Version-1 files decompose each full-resolution tile through all levels, so the
            // expected images come from WholeTiles.
            const Raster expected =
                testing::referenceLevel(source, c.scheme, testing::Tiling::WholeTiles, image->shape().tileSize(), level, w, h);
            EXPECT_EQ(decode(*image, level, {0, 0, w, h}, format).pixels, expected.pixels) << "level " << level;
        }
    }
}

TEST(FormatVersion1, LossyFilesDecodeAsTheyDidWhenWritten)
{
    const std::string stem = kFolder + "/v1-rgb-260x24-2levels-quality50";
    const auto image = Image::open(stem + ".lmw");
    // A quantised transform is lossy, so the expected pixels are the windows the version-1 decoder
    // saved, not the source image.
    ASSERT_EQ(image->shape().transform, Transform::Quantised53);
    EXPECT_EQ(decode(*image, 0, {0, 0, 260, 24}, PixelFormat::Rgb8).pixels, testing::readPnm(stem + ".level0.ppm").pixels);
    EXPECT_EQ(decode(*image, 2, {0, 0, 65, 6}, PixelFormat::Rgb8).pixels, testing::readPnm(stem + ".level2.ppm").pixels);
}

} // namespace
} // namespace lumawave
