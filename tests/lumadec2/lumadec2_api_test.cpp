// The library as a host sees it: loaded with dlopen, called through its two
// C entry points with paths passed by reference, reading Lumawave files made
// by the encoder and writing BMP files read back here independently.
#include "encode_file.h"
#include "lumadec2.h"
#include "lumawave/format.h"
#include "lumawave/little_endian.h"
#include "test_support.h"
#include "window_placement.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

namespace lumadec2 {
namespace {

using lumawave::testing::Raster;
using GetLumawaveTabFunction = decltype(&GetLumawaveTab);
using GetLumawaveFunction = decltype(&GetLumawave);

// Loads the built library afresh for each test and calls it only through the two symbols looked up
// by name. RTLD_NOW resolves all its symbols at load, so an unresolved dependency fails in SetUp,
// not mid-test.
class Lumadec2Library : public lumawave::testing::ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        handle_ = dlopen(LUMADEC2_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        getTab_ = reinterpret_cast<GetLumawaveTabFunction>(dlsym(handle_, "GetLumawaveTab"));
        get_ = reinterpret_cast<GetLumawaveFunction>(dlsym(handle_, "GetLumawave"));
        ASSERT_NE(getTab_, nullptr);
        ASSERT_NE(get_, nullptr);
    }

    void TearDown() override
    {
        // The handle is null if dlopen failed, and TearDown still runs after a failed ASSERT in
        // SetUp.
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
        ScratchFolder::TearDown();
    }

    int tab(const std::string& image, double& width, double& height)
    {
        // The C entry points take each path as a pointer to a const char*. imagePath points into
        // `image`, which lives through the call.
        const char* imagePath = image.c_str();
        return getTab_(&width, &height, &imagePath);
    }

    struct Result {
        int status;
        MapRect rect;
    };

    // `rect` is a copy whose four fields are passed by address; the library writes the rectangle
    // it actually used back through them, and that adjusted rectangle is returned with the status.
    Result get(double wantedRes, MapRect rect, const std::string& image, const std::string& bmp)
    {
        const char* imagePath = image.c_str();
        const char* bmpPath = bmp.c_str();
        const int status = get_(wantedRes, &rect.west, &rect.north, &rect.east, &rect.south, &imagePath, &bmpPath);
        return {status, rect};
    }

    // Encodes `raster` through the encoder's PPM/PGM path, as a person would.
    std::string encodeFromPnm(const Raster& raster, int levels, std::optional<Georeference> geo = std::nullopt)
    {
        // The georeference fields are set only when one is given; otherwise the encoder keeps its
        // defaults and the file has none.
        writePnm(raster, path("source.pnm"));
        lumawave::tools::EncodeOptions options;
        options.levels = levels;
        if (geo) {
            options.originX = geo->originX;
            options.originY = geo->originY;
            options.resolution = geo->resolution;
        }
        lumawave::tools::encodeFile(path("source.pnm"), path("image.lmw"), options);
        return path("image.lmw");
    }

    GetLumawaveTabFunction getTab_ = nullptr;
    GetLumawaveFunction get_ = nullptr;

private:
    void* handle_ = nullptr;
};

TEST_F(Lumadec2Library, TheSizeIsTheFullResolutionSizeAtAnyNumberOfLevels)
{
    const Raster raster = lumawave::testing::makeRaster(600, 400, 1);
    // Levels 0..9 all report 600 x 400, so the size reported does not depend on how many levels
    // the file holds.
    for (int levels = 0; levels <= 9; ++levels) {
        encodeRaster(raster, path("image.lmw"), levels);
        double width = 0;
        double height = 0;
        ASSERT_EQ(tab(path("image.lmw"), width, height), LUMADEC2_SUCCESS) << levels;
        EXPECT_EQ(width, 600.0);
        EXPECT_EQ(height, 400.0);
    }
}

TEST_F(Lumadec2Library, AWindowAtFullResolutionIsExactlyTheSourcePixels)
{
    const Raster source = lumawave::testing::makeRaster(600, 400, 3);
    const std::string image = encodeFromPnm(source, 3, Georeference{500000.0, 4200000.0, 0.5});
    // Columns 100..349, rows 40..219.
    const Result result = get(0.5, {500050.0, 4199980.0, 500175.0, 4199890.0}, image, path("window.bmp"));
    ASSERT_EQ(result.status, LUMADEC2_SUCCESS);
    EXPECT_EQ(result.rect.west, 500050.0);
    EXPECT_EQ(result.rect.south, 4199890.0);
    const auto bmp = lumawave::testing::readBmp(path("window.bmp"));
    EXPECT_EQ(bmp.bitsPerPixel, 24);
    // 54 is the 14-byte BMP file header plus the 40-byte info header; a 24-bit image has no
    // palette.
    EXPECT_EQ(bmp.pixelOffset, 54u);
    EXPECT_EQ(bmp.fileSize, bmp.bytes.size());
    EXPECT_EQ(bmp.raster().pixels, source.crop(100, 40, 250, 180).pixels);
}

TEST_F(Lumadec2Library, FilesOfFormatVersion1GiveTheBmpsTheyAlwaysGave)
{
    // Lossless files give their source pixels; the lossy one the windows the
    // version-1 decoder saved beside it. A world file puts each image's
    // upper-left corner at (0, 24) with pixels of one map unit.
    struct Case {
        const char* file;
        double wantedRes;
        Raster expected;
    };
    const std::string folder = LUMAWAVE_VERSION1_FILES;
    const std::string lossy = "v1-rgb-260x24-2levels-quality50";
    // Seed 5 gives the same test images the version-1 files were encoded from.
    for (const Case& c : {Case{"v1-grey-260x24-2levels", 1, lumawave::testing::makeRaster(260, 24, 1, 5)},
                          Case{"v1-ycocg-260x24-3levels", 1, lumawave::testing::makeRaster(260, 24, 3, 5)},
                          Case{lossy.c_str(), 1, lumawave::testing::readPnm(folder + "/" + lossy + ".level0.ppm")},
                          Case{lossy.c_str(), 4, lumawave::testing::readPnm(folder + "/" + lossy + ".level2.ppm")}}) {
        SCOPED_TRACE(::testing::Message() << c.file << " at resolution " << c.wantedRes);
        std::filesystem::copy_file(folder + "/" + c.file + ".lmw", path("old.lmw"),
                                   std::filesystem::copy_options::overwrite_existing);
        // A six-line world file: pixel width 1, two rotation terms of 0, pixel height -1, then the
        // upper-left corner at (0, 24). It sits beside old.lmw with the same stem.
        std::ofstream(path("old.QRW")) << "1.0\n0.0\n0.0\n-1.0\n0.0\n24.0\n";
        // The rectangle covers the whole 260 x 24 image. Resolution 4 must give the same window as
        // the level-2 file saved beside it.
        ASSERT_EQ(get(c.wantedRes, {0, 24, 260, 0}, path("old.lmw"), path("window.bmp")).status, LUMADEC2_SUCCESS);
        EXPECT_EQ(lumawave::testing::readBmp(path("window.bmp")).raster().pixels, c.expected.pixels);
    }
}

TEST_F(Lumadec2Library, AGreyImageGivesAn8BitBmpAndALargerRectangleIsClipped)
{
    const Raster source = lumawave::testing::makeRaster(97, 61, 1);
    const std::string image = encodeFromPnm(source, 2, Georeference{100.0, 200.0, 1.0});
    // The rectangle is far larger than the image. With origin (100, 200) and 1 unit per pixel, the
    // 97 x 61 image clips it to west 100, north 200, east 197 and south 139.
    const Result result = get(1.0, {-1000, 1000, 1000, -1000}, image, path("window.bmp"));
    ASSERT_EQ(result.status, LUMADEC2_SUCCESS);
    EXPECT_EQ(result.rect.west, 100.0);
    EXPECT_EQ(result.rect.north, 200.0);
    EXPECT_EQ(result.rect.east, 197.0);
    EXPECT_EQ(result.rect.south, 139.0);
    const auto bmp = lumawave::testing::readBmp(path("window.bmp"));
    EXPECT_EQ(bmp.bitsPerPixel, 8);
    // 1078 is the 54 header bytes plus a 256-entry palette of 4 bytes each.
    EXPECT_EQ(bmp.pixelOffset, 1078u);
    EXPECT_EQ(bmp.fileSize, 1078u + 61 * 100);  // 97 bytes a row padded to 100
    EXPECT_EQ(bmp.raster().pixels, source.pixels);
}

TEST_F(Lumadec2Library, ACoarseResolutionReadsTheCoarsestLevel)
{
    const Raster source = lumawave::testing::makeRaster(600, 400, 3);
    encodeRaster(source, path("image.lmw"), 4);
    // No georeference: pixel units, upper-left at (0, 400).
    const Result result = get(1e6, {0, 400, 600, 0}, path("image.lmw"), path("window.bmp"));
    ASSERT_EQ(result.status, LUMADEC2_SUCCESS);
    const auto bmp = lumawave::testing::readBmp(path("window.bmp"));
    EXPECT_EQ(bmp.width, 38);
    EXPECT_EQ(bmp.height, 25);
}

TEST_F(Lumadec2Library, WithoutGeoreferenceRowsCountDownFromTheNorthEdge)
{
    const Raster source = lumawave::testing::makeRaster(97, 61, 1);
    encodeRaster(source, path("image.lmw"), 2);
    // Map x = column, map y = 61 - row: columns 10..29, rows 5..19.
    const Result result = get(1.0, {10, 56, 30, 41}, path("image.lmw"), path("window.bmp"));
    ASSERT_EQ(result.status, LUMADEC2_SUCCESS);
    EXPECT_EQ(lumawave::testing::readBmp(path("window.bmp")).raster().pixels, source.crop(10, 5, 20, 15).pixels);
}

TEST_F(Lumadec2Library, AWindowReachingTheEastEdgeHasAnEvenWidth)
{
    const Raster source = lumawave::testing::makeRaster(97, 61, 3);
    encodeRaster(source, path("image.lmw"), 2);
    // Columns 10..96 are 87 wide: the window starts one column later.
    const Result result = get(1.0, {10, 61, 500, 31}, path("image.lmw"), path("window.bmp"));
    ASSERT_EQ(result.status, LUMADEC2_SUCCESS);
    // The east edge stays at 97 because the window gives up its first column, not its last, to
    // make the width even.
    EXPECT_EQ(result.rect.east, 97.0);
    const auto bmp = lumawave::testing::readBmp(path("window.bmp"));
    EXPECT_EQ(bmp.width, 86);
    EXPECT_EQ(bmp.raster().pixels, source.crop(11, 0, 86, 30).pixels);
}

TEST_F(Lumadec2Library, AWorldFileOverridesTheMetadata)
{
    const Raster source = lumawave::testing::makeRaster(97, 61, 1);
    const std::string image = encodeFromPnm(source, 2, Georeference{100.0, 200.0, 1.0});
    // The world file gives 2 units per pixel with the corner at (5000, 7000). West 5020 maps to
    // column 10, east 5060 to 30, north 6990 to row 5 and south 6960 to row 20, instead of the
    // metadata's origin (100, 200).
    std::ofstream(path("image.QRW")) << "2.0\n0.0\n0.0\n-2.0\n5000.0\n7000.0\n";
    // In the world file's terms columns 10..29 and rows 5..19.
    const Result result = get(2.0, {5020, 6990, 5060, 6960}, image, path("window.bmp"));
    ASSERT_EQ(result.status, LUMADEC2_SUCCESS);
    EXPECT_EQ(lumawave::testing::readBmp(path("window.bmp")).raster().pixels, source.crop(10, 5, 20, 15).pixels);

    // An unreadable line makes the call fail; the decoder does not fall back to the metadata.
    std::ofstream(path("image.QRW")) << "2.0\n0.0\nnot a number\n-2.0\n5000.0\n7000.0\n";
    EXPECT_EQ(get(2.0, {5020, 6990, 5060, 6960}, image, path("window.bmp")).status, LUMADEC2_FAILURE);
}

TEST_F(Lumadec2Library, RectanglesOutsideTheImageStillGiveAValidBmp)
{
    const Raster source = lumawave::testing::makeRaster(97, 61, 3);
    encodeRaster(source, path("image.lmw"), 2);
    // The rectangle lies wholly outside the image, yet the call succeeds and writes a 1 x 1 BMP
    // whose size field matches its bytes.
    const Result result = get(1.0, {500, 1000, 600, 900}, path("image.lmw"), path("window.bmp"));
    ASSERT_EQ(result.status, LUMADEC2_SUCCESS);
    const auto bmp = lumawave::testing::readBmp(path("window.bmp"));
    EXPECT_EQ(bmp.width, 1);
    EXPECT_EQ(bmp.height, 1);
    EXPECT_EQ(bmp.fileSize, bmp.bytes.size());
}

TEST_F(Lumadec2Library, FailuresReturnZeroAndNeverThrow)
{
    encodeRaster(lumawave::testing::makeRaster(20, 20, 1), path("image.lmw"), 1);
    auto newer = lumawave::testing::readBytes(path("image.lmw"));
    // Version 9 is newer than this decoder reads.
    lumawave::writeLittleEndian<std::uint16_t>(newer.data() + lumawave::kOffsetVersion, 9);
    lumawave::testing::writeBytes(path("newer.lmw"), newer);
    lumawave::testing::writeBytes(path("foreign.lmw"), {'G', 'I', 'F', '8', '9', 'a'});

    double width = -1;
    double height = -1;
    for (const char* name : {"missing.lmw", "newer.lmw", "foreign.lmw"}) {
        EXPECT_EQ(tab(path(name), width, height), LUMADEC2_FAILURE) << name;
        EXPECT_EQ(get(1.0, {0, 20, 20, 0}, path(name), path("out.bmp")).status, LUMADEC2_FAILURE) << name;
    }
    // A failing size query leaves the caller's width untouched.
    EXPECT_EQ(width, -1);
    EXPECT_EQ(get(1.0, {0, 20, 20, 0}, path("image.lmw"), path("no/such/folder/out.bmp")).status, LUMADEC2_FAILURE);
    const auto imageBytes = lumawave::testing::readBytes(path("image.lmw"));
    // An output path that names the input image is refused, and the image's bytes are left as they
    // were.
    EXPECT_EQ(get(1.0, {0, 20, 20, 0}, path("image.lmw"), path("./image.lmw")).status, LUMADEC2_FAILURE);
    EXPECT_EQ(lumawave::testing::readBytes(path("image.lmw")), imageBytes);
    // Null pointers, and a null path behind a valid pointer, give a failure status and do not
    // crash.
    EXPECT_EQ(getTab_(nullptr, &height, nullptr), LUMADEC2_FAILURE);
    const char* imagePath = nullptr;
    EXPECT_EQ(getTab_(&width, &height, &imagePath), LUMADEC2_FAILURE);
    // None of the failed calls left a partial out.bmp behind.
    EXPECT_FALSE(std::filesystem::exists(path("out.bmp")));
}

} // namespace
} // namespace lumadec2
