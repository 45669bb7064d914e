#pragma once
#include <string>
#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"

namespace eng {

// LabelAtlas: text drawn from a character-map image of equal cells, read left to right, top to
// bottom, the first cell showing `startChar`. One quad per byte of the text; holds a count on the
// texture that has the image (a small one sits on a shared atlas page, so numbers batch with the
// sprites around them). Characters without a cell leave a gap. Anchor (0.5, 0.5); content size = length x cell.
class LabelAtlas : public Node {
public:
    // Always a label; a missing image leaves it drawing nothing (the size still follows the text).
    static RefPtr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, int startChar);

    using Node::init;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Texture2D* getTexture() const { return _texture; }
    // Where the character map lies in the texture, in pixels (origin top-left).
    const Rect& getImageRect() const { return _imageRect; }
    // The cell of character `c` in image pixels (origin top-left); false when it has none.
    bool getGlyphRect(char c, Rect& out) const;

    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity) override;
    const char* getDescription() const override { return "LabelAtlas"; }

private:
    std::string _text;
    RefPtr<Texture2D> _texture;
    Rect _imageRect;
    int _itemWidth = 0, _itemHeight = 0, _startChar = 0;
};

} // namespace eng
