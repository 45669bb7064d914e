/*
 * Builds a piece as child nodes: one cell per offset of the shape, plus a hidden shadow sprite for
 * each cell that has a main sprite. createBlock clears the old piece, adds the cells, shifts them
 * so their box is centred on the node, then makes the shadows. _cells and _shadows share slot
 * numbers, and an empty slot is null, so loops over them test each pointer.
 */
#include "gameplay/Block.h"

#include <algorithm>
#include <limits>

#include "gameplay/rules/BoardGeometry.h"

namespace {

constexpr int kCellZ = 1;

} // namespace

eng::RefPtr<Block> Block::create() { return eng::makeInitialized<Block>(); }

std::span<const tess::rules::CellOffset> Block::getBlockIndexList(int shapeId)
{
    return tess::rules::ShapeTable::getBlockIndexList(shapeId);
}

void Block::createBlock(int shapeId)
{
    clearBlock();
    _piece.createBlock(shapeId);
    int slot = 0;
    for (const tess::rules::CellOffset& c : _piece.cells()) addCell(slot++, shapeId, eng::Vec2(c.dx, c.dy));
    // Runs after the last cell is added, because the shift comes from the box around all of them.
    organizerlBlock();
    createShadow();
}

void Block::clearBlock()
{
    _piece.clearBlock();
    for (size_t i = 0; i < kMaxCells; ++i) {
        if (_cells[i]) _cells[i]->removeFromParent();
        if (_shadows[i]) _shadows[i]->removeFromParent();
        _cells[i] = nullptr;
        _shadows[i] = nullptr;
    }
}

void Block::addCell(int slot, int value, eng::Vec2 offset)
{
    // A slot outside the array is ignored, so a shape with more than kMaxCells offsets would lose
    // the extra cells.
    if (slot < 0 || slot >= kMaxCells) return;
    auto& target = _cells[static_cast<size_t>(slot)];
    if (target) target->removeFromParent();
    eng::RefPtr<Cell> cell = Cell::create();
    cell->setOffset(offset);
    // Offsets count cells: (2, 1) lands at 2 * kCellSize, 1 * kCellSize from the node.
    cell->setPosition(offset.x * tess::rules::kCellSize, offset.y * tess::rules::kCellSize);
    cell->setPieceImage(value);
    addChild(cell, kCellZ);
    target = cell;
}

// Stands in for a scale of 0, which would collapse the box and make organizerlBlock divide by
// zero.
float Block::trayScale() const { return getScale() == 0 ? kTrayScale : getScale(); }

// Joins the cells' sprite boxes in the node's own units, then scales and moves the result. With
// scale 0.5, position x 100 and cells spanning -20 to 60, the box starts at 90 and is 40 wide.
eng::Rect Block::getBoundingBox() const
{
    const eng::Vec2 p = getPosition();
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const Cell* cell : _cells) {
        if (!cell || !cell->getMainSprite()) continue;
        eng::Rect box = cell->getMainSprite()->getBoundingBox();
        box.origin = box.origin + cell->getPosition();
        minX = std::min(minX, box.getMinX());
        minY = std::min(minY, box.getMinY());
        maxX = std::max(maxX, box.getMaxX());
        maxY = std::max(maxY, box.getMaxY());
        any = true;
    }
    // With no sprite to measure, the start values would give a meaningless box, so the result is
    // an empty one at the node's position.
    if (!any) return eng::Rect(p.x, p.y, 0, 0);
    const float s = trayScale();
    return eng::Rect(s * minX + p.x, s * minY + p.y, s * maxX - s * minX, s * maxY - s * minY);
}

void Block::organizerlBlock()
{
    const eng::Rect b = getBoundingBox();
    const eng::Vec2 p = getPosition();
    const float s = trayScale();
    // The gap is measured after scaling, so it is divided by the scale to fit cell positions. In
    // the example of getBoundingBox the middle is 110, the shift is (100 - 110) / 0.5 = -20, and
    // the cells then span -40 to 40.
    const eng::Vec2 shift((p.x - b.getMidX()) / s, (p.y - b.getMidY()) / s);
    for (Cell* cell : _cells)
        if (cell) cell->setPosition(cell->getPosition() + shift);
}

// Gives the place of the cell in slot 0, not the middle of the box, or the node's position when
// that slot is empty.
eng::Vec2 Block::getCenterPos() const
{
    const Cell* anchor = _cells[0];
    return anchor ? getPosition() + anchor->getPosition() : getPosition();
}

void Block::createShadow()
{
    for (size_t i = 0; i < kMaxCells; ++i) {
        if (_shadows[i]) _shadows[i]->removeFromParent();
        _shadows[i] = nullptr;
        const Cell* cell = _cells[i];
        if (!cell || !cell->getMainSprite()) continue;
        const eng::Sprite* main = cell->getMainSprite();
        // The shadow shows the same part of the same texture as its cell, so it must be made after
        // the cell's image is set.
        eng::RefPtr<eng::Sprite> shadow = eng::Sprite::createWithTexture(main->getTexture(), main->getTextureRect());
        shadow->setOpacity(kShadowOpacity);
        shadow->setVisible(false);
        addChild(shadow);
        _shadows[i] = shadow;
    }
}

void Block::hideShadow()
{
    for (eng::Sprite* shadow : _shadows)
        if (shadow) shadow->setVisible(false);
}

bool Block::isEnabledBlock() const
{
    return std::any_of(_cells.begin(), _cells.end(), [](const Cell* c) { return c != nullptr; });
}

int Block::getCellCount() const
{
    return static_cast<int>(std::count_if(_cells.begin(), _cells.end(), [](const Cell* c) { return c != nullptr; }));
}

void Block::setGold(bool gold)
{
    _piece.setGold(gold);
    // The cells take the flag read back from the piece, so they show what it actually holds.
    for (Cell* cell : _cells)
        if (cell) cell->setGold(_piece.isGold());
}
