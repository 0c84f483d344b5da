// Conversion of stored planes to 8-bit pixels against the plain formulas, for
// every run length around the 16-pixel vectors (the tails), samples far
// outside 0..255 (clamped, wrapping arithmetic never undefined) and each
// pixel format's sample order.
#include "lumawave/colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace lumawave {
namespace {

// Saturates a sample to a byte, as the decoder is expected to do: -600 gives 0, 300 gives 255, and
// INT_MIN or INT_MAX give 0 or 255.
std::uint8_t clamp(std::int64_t v) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255)); }

// Keeps the low 32 bits and reads them back as signed, so the 64-bit sums below wrap like 32-bit
// two's-complement arithmetic. For example, INT_MAX + 1 becomes INT_MIN.
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xFFFFFFFF)); }

// Red, green and blue of one stored pixel, computed as FORMAT.md states it.
std::vector<std::uint8_t> expectedRgb(ColourScheme scheme, std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (scheme == ColourScheme::Rgb) {
        return {clamp(a), clamp(b), clamp(c)};
    }
    // Inverse YCoCg lifting with a as luma, b as Co and c as Cg; each step is summed in 64 bits
    // and then wrapped. Worked example: a=100, b=20, c=10 gives t=95, green=105, blue=85, red=105.
    const std::int32_t t = wrap(std::int64_t{a} - (c >> 1));
    const std::int32_t green = wrap(std::int64_t{c} + t);
    const std::int32_t blue = wrap(std::int64_t{t} - (b >> 1));
    const std::int32_t red = wrap(std::int64_t{blue} + b);
    return {clamp(red), clamp(green), clamp(blue)};
}

// Each sample picks one of four kinds with equal odds: a byte value, an overshoot in -600..599, a
// value at a 32-bit extreme, or any 32-bit value.
std::vector<std::int32_t> samples(std::mt19937& random, int count)
{
    std::vector<std::int32_t> out(static_cast<std::size_t>(count));
    for (auto& v : out) {
        switch (random() % 4) {
        case 0: v = static_cast<std::int32_t>(random() % 256); break;                // in range
        case 1: v = static_cast<std::int32_t>(random() % 1200) - 600; break;         // overshoot
        // Picks INT_MAX minus 0..2, or INT_MIN, so the lifting sums overflow 32 bits and the wrap
        // in expectedRgb matters.
        case 2: v = random() % 2 == 0 ? INT_MAX - static_cast<std::int32_t>(random() % 3) : INT_MIN; break;
        default: v = static_cast<std::int32_t>(random()); break;
        }
    }
    return out;
}

TEST(ColourConversion, ColourPlanesGiveTheFormulasPixelsInEachOrder)
{
    // A fixed seed makes any failing row reproducible.
    std::mt19937 random(17);
    for (const ColourScheme scheme : {ColourScheme::YCoCg, ColourScheme::Rgb}) {
        // Counts 0..50 cover an empty row, rows shorter than one 16-pixel vector, and 16, 32 and
        // 48 with every tail length between them.
        for (int count = 0; count <= 50; ++count) {
            const auto p0 = samples(random, count), p1 = samples(random, count), p2 = samples(random, count);
            const PlaneRow row{{p0.data(), p1.data(), p2.data()}};
            // The one extra byte past 3 * count pixels is a guard; if it is still 0xAB afterwards,
            // nothing was written beyond the row.
            std::vector<std::uint8_t> rgb(3 * static_cast<std::size_t>(count) + 1, 0xAB);
            std::vector<std::uint8_t> bgr(rgb.size(), 0xAB);
            convertRow(scheme, row, count, PixelFormat::Rgb8, rgb.data());
            convertRow(scheme, row, count, PixelFormat::Bgr8, bgr.data());
            for (int i = 0; i < count; ++i) {
                const auto expected = expectedRgb(scheme, p0[i], p1[i], p2[i]);
                ASSERT_EQ(std::vector<std::uint8_t>(rgb.begin() + 3 * i, rgb.begin() + 3 * i + 3), expected)
                    << colourSchemeName(scheme) << ", " << count << " pixels, pixel " << i;
                ASSERT_EQ(std::vector<std::uint8_t>(bgr.begin() + 3 * i, bgr.begin() + 3 * i + 3),
                          (std::vector<std::uint8_t>{expected[2], expected[1], expected[0]}))
                    << colourSchemeName(scheme) << ", " << count << " pixels, pixel " << i;
            }
            // Nothing is written past the row.
            EXPECT_EQ(rgb.back(), 0xAB) << count;
            EXPECT_EQ(bgr.back(), 0xAB) << count;
        }
    }
}

TEST(ColourConversion, GreyPlanesAreClampedToBytes)
{
    std::mt19937 random(5);
    for (int count = 0; count <= 50; ++count) {
        const auto grey = samples(random, count);
        // The same array fills all three plane slots, so whichever plane greyscale reads, the
        // expected byte is clamp(grey[i]).
        const PlaneRow row{{grey.data(), grey.data(), grey.data()}};
        std::vector<std::uint8_t> out(static_cast<std::size_t>(count) + 1, 0xAB);
        convertRow(ColourScheme::Greyscale, row, count, PixelFormat::Grey8, out.data());
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(out[static_cast<std::size_t>(i)], clamp(grey[static_cast<std::size_t>(i)])) << count << " pixels, pixel " << i;
        }
        EXPECT_EQ(out.back(), 0xAB) << count;
    }
}

} // namespace
} // namespace lumawave
