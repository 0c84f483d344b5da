// Exit angles are the C library's atan2 rounded to float, bit for bit: the knot files
// store them and order the ends by them.
#include "exit_angle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

void expectLibraryAngle(double dy, double dx)
{
    const float expected = static_cast<float>(std::atan2(dy, dx));
    const float found = strandel::atan2AsFloat(dy, dx);
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(found)) << "dy " << dy << " dx " << dx;
        return;
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(found), std::bit_cast<uint32_t>(expected))
        << "dy " << dy << " dx " << dx << ": " << found << " instead of " << expected;
}

TEST(ExitAngle, AxesZerosInfinitiesAndNaNAsTheLibrary)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<double, double>> cases = {
        {0.0, 1.0},   {0.0, -1.0},  {-0.0, 1.0},       {-0.0, -1.0},     {1.0, 0.0},       {-1.0, 0.0},
        {0.0, 0.0},   {-0.0, -0.0}, {0.0, -0.0},       {kNaN, 1.0},      {1.0, kNaN},      {kInfinity, 1.0},
        {1.0, -kInfinity}, {kInfinity, kInfinity}, {-kInfinity, -kInfinity}, {1e-300, 1.0}, {1.0, 1e300},
        {-1e-45, -1.0}, {1.0, 1.0},  {-1.0, 1.0},       {1.0, -1.0},      {-1.0, -1.0},
    };
    for (const auto& [dy, dx] : cases) {
        expectLibraryAngle(dy, dx);
    }
}

// The differences of float coordinates the joining takes angles of, over many
// magnitudes, and ratios next to the eighths the estimate's table is built on.
TEST(ExitAngle, FloatDifferencesAsTheLibrary)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-1.0F, 1.0F);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 2000000; ++i) {
        const float scale = std::ldexp(1.0F, exponent(random));
        const float x = coordinate(random) * scale;
        const float y = coordinate(random) * scale;
        const float nearX = x + coordinate(random) * std::ldexp(scale, exponent(random) % 8 - 8);
        const float nearY = y + coordinate(random) * std::ldexp(scale, exponent(random) % 8 - 8);
        expectLibraryAngle(static_cast<double>(nearY) - y, static_cast<double>(nearX) - x);
        if (HasFailure()) {
            return;
        }
    }
    for (int sixteenth = 0; sixteenth <= 16; ++sixteenth) {
        for (const double nudge : {-1e-15, 0.0, 1e-15}) {
            const double ratio = sixteenth / 16.0 + nudge;
            expectLibraryAngle(ratio, 1.0);
            expectLibraryAngle(-1.0, -ratio);
        }
    }
}

} // namespace
