#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include "engine/base/Geometry.h"
#include "engine/render/Texture2D.h"

namespace eng {

// TextureAtlas: one square page texture that small images are packed into, shelf by shelf, each
// ringed by a border of copies of its own edge pixels so filtering never samples a neighbour.
// Owned by the TextureCache; sprites hold counts on the page. Allocates the page once, then a
// padded copy of each image while it is uploaded.
class TextureAtlas {
public:
    static constexpr int kPadding = 2;

    // Null when the page texture cannot be made.
    static std::unique_ptr<TextureAtlas> create(int side);

    // Packs straight RGBA pixels (top row first); the image's rect in page pixels, or nothing
    // when it does not fit in the room left.
    std::optional<Rect> add(const uint8_t* rgba, int width, int height);
    Texture2D* getTexture() const { return _texture; }

    // The image surrounded by kPadding copies of its edge rows and columns.
    static std::vector<uint8_t> padded(const uint8_t* rgba, int width, int height);

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    struct Spot {
        int x = 0, y = 0;
    };

    explicit TextureAtlas(RefPtr<Texture2D> texture, int side) : _texture(std::move(texture)), _side(side) {}
    // Top-left corner for a padded block, opening a shelf when no open one fits.
    std::optional<Spot> place(int width, int height);

    RefPtr<Texture2D> _texture;
    int _side = 0;
    int _nextShelfY = 0;
    std::vector<Shelf> _shelves;
};

} // namespace eng
