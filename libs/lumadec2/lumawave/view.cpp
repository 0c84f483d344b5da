/*
 * Holds a level and a window of it, and decodes the window tile row by tile row. The setters only
 * store values; the window is checked when decode runs. For each tile row, decode prepares the
 * row's tiles, copies the window's part of each decoded tile into one strip of converted pixels
 * and hands that strip to the sink.
 */
#include "view.h"

#include "error.h"

#include <algorithm>
#include <vector>

namespace lumawave {

View::View(Image& image) : image_(image) { setLevel(0); }

void View::setLevel(int level)
{
    if (level < 0 || level > image_.levels()) {
        throw Error("Error: " + image_.name() + " has no resolution level " + std::to_string(level) + ".");
    }
    level_ = level;
    // A window in one level's coordinates means nothing in another, so choosing a level resets it
    // to the whole level.
    window_ = {0, 0, levelWidth(), levelHeight()};
}

void View::moveUpperLeftTo(int x, int y)
{
    window_.x = x;
    window_.y = y;
}

void View::resizeFromUpperLeft(int width, int height)
{
    window_.width = width;
    window_.height = height;
}

void View::decode(ImageSink& sink, PixelFormat format)
{
    const Window w = window_;
    // Comparing x with the level width minus the window width keeps the bound free of an int sum
    // that could overflow.
    if (w.width < 1 || w.height < 1 || w.x < 0 || w.y < 0 || w.x > levelWidth() - w.width
        || w.y > levelHeight() - w.height) {
        throw Error("Error: the window " + std::to_string(w.width) + " x " + std::to_string(w.height) + " at ("
                    + std::to_string(w.x) + ", " + std::to_string(w.y) + ") is not inside level "
                    + std::to_string(level_) + " of " + image_.name() + ".");
    }
    const ImageShape& shape = image_.shape();
    TileSource& tiles = image_.tiles();
    const int tileSide = tiles.tileSide(level_);
    // With tiles of 256 and a window at x 300 of width 500, tiles 1 (300 / 256) to 3 (799 / 256)
    // are needed.
    const int firstTileX = w.x / tileSide;
    const int lastTileX = (w.x + w.width - 1) / tileSide;
    const int firstTileY = w.y / tileSide;
    const int lastTileY = (w.y + w.height - 1) / tileSide;
    const std::size_t pixelBytes = static_cast<std::size_t>(bytesPerPixel(format));
    const std::size_t rowBytes = static_cast<std::size_t>(w.width) * pixelBytes;
    std::vector<std::uint8_t> strip(rowBytes * static_cast<std::size_t>(std::min(tileSide, w.height)));

    for (int tileY = firstTileY; tileY <= lastTileY; ++tileY) {
        // The first and last tile rows may be cut by the window; the strip holds only the rows
        // inside it.
        const int top = std::max(w.y, tileY * tileSide);
        const int bottom = std::min(w.y + w.height, (tileY + 1) * tileSide);
        tiles.prepareRow(level_, tileY, firstTileX, lastTileX);
        for (int tileX = firstTileX; tileX <= lastTileX; ++tileX) {
            tiles.decodeTile(level_, tileX, tileY, tile_);
            const int left = std::max(w.x, tileX * tileSide);
            const int right = std::min(w.x + w.width, (tileX + 1) * tileSide);
            for (int row = top; row < bottom; ++row) {
                const PlaneRow planes = tile_.rowAt(left - tileX * tileSide, row - tileY * tileSide, shape.samplesPerPixel());
                std::uint8_t* out = strip.data() + static_cast<std::size_t>(row - top) * rowBytes
                                    + static_cast<std::size_t>(left - w.x) * pixelBytes;
                convertRow(shape.colourScheme, planes, right - left, format, out);
            }
        }
        sink.writeStrip(strip.data(), bottom - top);
    }
}

} // namespace lumawave
