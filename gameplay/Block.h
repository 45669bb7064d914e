#pragma once
#include <array>
#include <span>
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/Cell.h"
#include "gameplay/rules/Piece.h"

// Block: a tray piece on screen: up to nine Cells in one shape plus their drag shadows. Its
// rules::Piece is the piece's truth (shape id, cells, coin); the nodes follow it. Owns cells and
// shadows through the tree; createBlock allocates them, clearBlock drops them.
class Block : public eng::Node {
public:
    static constexpr int kMaxCells = 9;
    static constexpr float kTrayScale = 0.42f;
    static constexpr uint8_t kShadowOpacity = 128;

    static eng::RefPtr<Block> create();

    void createBlock(int shapeId);
    void clearBlock();
    static std::span<const tess::rules::CellOffset> getBlockIndexList(int shapeId);
    void addCell(int slot, int value, eng::Vec2 offset);
    void organizerlBlock();
    eng::Rect getBoundingBox() const override;
    eng::Vec2 getCenterPos() const;
    void createShadow();
    void hideShadow();
    bool isEnabledBlock() const;
    int getCellCount() const;
    void setGold(bool gold);
    bool isGold() const { return _piece.isGold(); }

    int getShapeId() const { return _piece.shapeId(); }
    tess::rules::Piece& piece() { return _piece; }
    const tess::rules::Piece& piece() const { return _piece; }
    Cell* getCell(int slot) const { return _cells[static_cast<size_t>(slot)]; }
    eng::Sprite* getShadow(int slot) const { return _shadows[static_cast<size_t>(slot)]; }
    eng::Vec2 getHomePosition() const { return _homePosition; }
    void setHomePosition(eng::Vec2 home) { _homePosition = home; }

    const char* getDescription() const override { return "Block"; }

private:
    float trayScale() const;

    tess::rules::Piece _piece;
    std::array<Cell*, kMaxCells> _cells{};
    std::array<eng::Sprite*, kMaxCells> _shadows{};
    eng::Vec2 _homePosition;
};
