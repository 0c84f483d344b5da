/*
 * Rebuilds, from the formulas alone, the image a lossless file decodes to at a given level. Pixels
 * are turned into stored planes (YCoCg lifting or plain RGB), and each plane is low-passed tile by
 * tile. A low pass is referenceForward over every row and then over every column, keeping the low
 * half each time. referenceLevel picks whole-tile or per-level tiling, then converts the planes
 * back to clamped bytes.
 */
#include "reference_transform.h"

#include <algorithm>
#include <cmath>

namespace lumawave::testing {
namespace {

using Plane = std::vector<std::vector<long>>;  // [row][column]

// Divides through double so the result rounds toward minus infinity, unlike C++ `/`: floorDiv(-3,
// 2) is -2, where -3 / 2 is -1.
long floorDiv(long a, long b) { return static_cast<long>(std::floor(static_cast<double>(a) / static_cast<double>(b))); }

// Whole-sample symmetric extension: ... x2 x1 | x0 x1 ... x(n-1) | x(n-2) ...
int mirror(int i, int n)
{
    // With one sample, the reflection 2 * (n - 1) - i would swing between -1 and 1 without end, so
    // n == 1 is answered directly.
    if (n == 1) {
        return 0;
    }
    while (i < 0 || i >= n) {
        // Reflects about both ends until the index falls in range. For n = 4: -1 maps to 1, 4 maps
        // to 2 and 5 maps to 1.
        i = i < 0 ? -i : 2 * (n - 1) - i;
    }
    return i;
}

std::vector<long> lowPart(const std::vector<long>& x)
{
    const auto both = referenceForward(x);
    // A line of n samples has (n + 1) / 2 low coefficients, for example 3 of 5.
    return {both.begin(), both.begin() + static_cast<long>((x.size() + 1) / 2)};
}

Plane lowPass2d(const Plane& in)
{
    Plane rows;
    for (const auto& row : in) {
        rows.push_back(lowPart(row));
    }
    // Rows are halved first, then columns; an odd count keeps the extra row. `in` must hold at
    // least one row.
    Plane out(( rows.size() + 1) / 2, std::vector<long>(rows.front().size()));
    for (std::size_t c = 0; c < rows.front().size(); ++c) {
        std::vector<long> column;
        for (const auto& row : rows) {
            column.push_back(row[c]);
        }
        const auto low = lowPart(column);
        for (std::size_t r = 0; r < low.size(); ++r) {
            out[r][c] = low[r];
        }
    }
    return out;
}

// The tiles of `plane`, tileSize x tileSize from the upper-left, each
// low-passed `times` times on its own and put together again.
Plane lowPassTiles(const Plane& plane, int tileSize, int times)
{
    const int height = static_cast<int>(plane.size());
    const int width = static_cast<int>(plane.front().size());
    // `side` is the height of a full tile after `times` halvings, for example 256 >> 2 = 64. Only
    // the last tile row can be shorter, so `top / tileSize * side` gives each tile row's start.
    const int side = tileSize >> times;
    Plane out;
    for (int top = 0; top < height; top += tileSize) {
        for (int left = 0; left < width; left += tileSize) {
            Plane tile;
            for (int y = top; y < std::min(top + tileSize, height); ++y) {
                const auto& row = plane[static_cast<std::size_t>(y)];
                tile.emplace_back(row.begin() + left, row.begin() + std::min(left + tileSize, width));
            }
            for (int l = 0; l < times; ++l) {
                tile = lowPass2d(tile);
            }
            for (std::size_t r = 0; r < tile.size(); ++r) {
                const std::size_t y = static_cast<std::size_t>(top / tileSize * side) + r;
                // Tiles of one tile row are appended to the same output rows from left to right.
                if (out.size() <= y) {
                    out.resize(y + 1);
                }
                auto& row = out[y];
                row.insert(row.end(), tile[r].begin(), tile[r].end());
            }
        }
    }
    return out;
}

std::uint8_t toByte(long v) { return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L)); }

} // namespace

std::vector<long> referenceForward(const std::vector<long>& x)
{
    const int n = static_cast<int>(x.size());
    // A single sample has no neighbour to predict from and passes through unchanged.
    if (n == 1) {
        return x;
    }
    auto sample = [&](int i) { return x[static_cast<std::size_t>(mirror(i, n))]; };
    // Detail at odd positions k, extended symmetrically like the samples.
    auto detail = [&](int k) {
        // The detail index is reflected too, so detail(-1) is detail(1), and past the end it lands
        // on an odd position.
        const int odd = mirror(k, n);
        return sample(odd) - floorDiv(sample(odd - 1) + sample(odd + 1), 2);
    };
    std::vector<long> low;
    std::vector<long> high;
    for (int k = 0; k < n; k += 2) {
        // Worked example for x = {10, 20, 30, 40}: details are 0 and 10, lows are 10 + floor(2 /
        // 4) = 10 and 30 + floor(12 / 4) = 33. The result is {10, 33, 0, 10}.
        low.push_back(sample(k) + floorDiv(detail(k - 1) + detail(k + 1) + 2, 4));
    }
    for (int k = 1; k < n; k += 2) {
        high.push_back(detail(k));
    }
    low.insert(low.end(), high.begin(), high.end());
    return low;
}

Raster referenceLevel(const Raster& raster, ColourScheme scheme, Tiling tiling, int tileSize, int level, int levelWidth,
                      int levelHeight)
{
    const int planes = raster.samples;
    // Stored planes of the whole image, then low-passed tile by tile.
    std::vector<Plane> stored(static_cast<std::size_t>(planes), Plane(static_cast<std::size_t>(raster.height)));
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            const std::uint8_t* p = raster.at(x, y);
            long values[3] = {p[0], 0, 0};
            if (planes == 3) {
                const long r = p[0], g = p[1], b = p[2];
                if (scheme == ColourScheme::YCoCg) {
                    // Forward YCoCg lifting. For r=105, g=105, b=85: co=20, t=95, cg=10 and luma
                    // 100, stored in that order as Y, Co, Cg.
                    const long co = r - b;
                    const long t = b + floorDiv(co, 2);
                    const long cg = g - t;
                    values[0] = t + floorDiv(cg, 2);
                    values[1] = co;
                    values[2] = cg;
                } else {
                    values[1] = g;
                    values[2] = b;
                }
            }
            for (int c = 0; c < planes; ++c) {
                stored[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)].push_back(values[c]);
            }
        }
    }
    std::vector<Plane> levelPlanes;
    for (const Plane& plane : stored) {
        // Whole tiles are low-passed `level` times as they stand. Per-level tiling re-cuts every
        // level into tileSize tiles and low-passes each of them once.
        if (tiling == Tiling::WholeTiles) {
            levelPlanes.push_back(lowPassTiles(plane, tileSize, level));
        } else {
            Plane low = plane;
            for (int l = 0; l < level; ++l) {
                low = lowPassTiles(low, tileSize, 1);
            }
            levelPlanes.push_back(std::move(low));
        }
    }
    // Only levelWidth x levelHeight samples are read from the level planes, so those sizes must
    // not exceed the planes'.
    Raster out{levelWidth, levelHeight, planes, {}};
    for (int y = 0; y < levelHeight; ++y) {
        for (int x = 0; x < levelWidth; ++x) {
            long v[3] = {};
            for (int c = 0; c < planes; ++c) {
                v[c] = levelPlanes[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            }
            if (planes == 1) {
                out.pixels.push_back(toByte(v[0]));
            } else if (scheme == ColourScheme::YCoCg) {
                // The inverse of the lifting above, with floors, then clamped to bytes.
                const long t = v[0] - floorDiv(v[2], 2);
                const long g = v[2] + t;
                const long b = t - floorDiv(v[1], 2);
                const long r = b + v[1];
                out.pixels.insert(out.pixels.end(), {toByte(r), toByte(g), toByte(b)});
            } else {
                out.pixels.insert(out.pixels.end(), {toByte(v[0]), toByte(v[1]), toByte(v[2])});
            }
        }
    }
    return out;
}

} // namespace lumawave::testing
