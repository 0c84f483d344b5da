// A Lumawave image opened for reading: its header and metadata, checked
// against each other and against the file size when it is opened, and the
// tiles of its format version.
#pragma once

#include "byte_source.h"
#include "image_shape.h"
#include "metadata.h"
#include "tile_source.h"

#include <memory>
#include <string>

namespace lumawave {

class Image {
public:
    // Opens and checks an image; raises Error with a message naming the file.
    static std::unique_ptr<Image> open(const std::string& path);
    explicit Image(std::unique_ptr<ByteSource> source);

    const ImageShape& shape() const { return shape_; }
    const Metadata& metadata() const { return metadata_; }
    const std::string& name() const { return source_->name(); }
    int width() const { return shape_.width; }
    int height() const { return shape_.height; }
    int levels() const { return shape_.levels; }
    int levelWidth(int level) const { return levelSize(shape_.width, level); }
    int levelHeight(int level) const { return levelSize(shape_.height, level); }

    TileSource& tiles() { return *tiles_; }
    const TileSource& tiles() const { return *tiles_; }

private:
    void readHeader();
    [[noreturn]] void fail(const std::string& what) const;

    std::unique_ptr<ByteSource> source_;
    ImageShape shape_;
    Metadata metadata_;
    std::unique_ptr<TileSource> tiles_;
};

} // namespace lumawave
