#pragma once
#include <string>
#include <vector>
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/rules/Square.h"
#include "ui/SpriteNumber.h"

// Cell: the images of one board square, or of one square of a tray piece. Its content code and
// life mirror the rules' Square (for board cells the Board stays the source of truth; the screen
// copies what the rules report). Owns its sprites through the tree; the cover, coin and life
// sprites are made on first use.
class Cell : public eng::Node {
public:
    static constexpr const char* kCoinImage = "res/ingame/2classic/block_coin.webp";

    static eng::RefPtr<Cell> create();

    // "res/block/%02d.webp" of value / 100 (colour image); grey = the same pattern plus 100.
    static std::string imageFor(int value);
    static std::string greyImageFor(int value);
    // Every image a square can show (colours, stones, tiles, covers, coins, in colour and grey).
    static std::vector<std::string> allImages();

    void setBlock(int value, int life);
    void setBlock(int value) { setBlock(value, 1); }
    void setBlock(int value, int life, bool tile);
    void clearCell();
    void revertTile();
    void refreshLife();
    void setTileExtra(bool show);
    void setGold(bool gold);
    void setGameoverCell(bool toGrey, int delayIndex);

    // A piece cell: only the colour image, life 0 (Block::addCell).
    void setPieceImage(int value);
    // The square forgets its colour image at once; the image stays on screen for `delay` seconds.
    void detachMainSprite(float delay);
    void setLife(int life) { _square.life = life; }
    // The content code only (a covered tile turns back to 3000 before its images follow).
    void setValue(int value) { _square.value = value; }

    const tess::rules::Square& square() const { return _square; }
    int getValue() const { return _square.value; }
    int getLife() const { return _square.life; }
    bool isTile() const { return _square.tile; }
    bool isGold() const { return _square.gold; }
    eng::Vec2 getOffset() const { return _offset; }
    void setOffset(eng::Vec2 offset) { _offset = offset; }

    eng::Sprite* getMainSprite() const { return _mainSprite; }
    eng::Sprite* getGreySprite() const { return _greySprite; }
    SpriteNumber* getLifeNumber() const { return _lifeNumber; }
    eng::Sprite* getTileCoverSprite() const { return _tileCoverSprite; }
    eng::Sprite* getCoinSprite() const { return _coinSprite; }
    eng::Sprite* getCoinGreySprite() const { return _coinGreySprite; }

    const char* getDescription() const override { return "Cell"; }

private:
    void removeSprite(eng::Sprite*& sprite);
    void showLifeNumber();
    eng::Sprite* addSprite(const std::string& path, int z, uint8_t opacity);

    eng::Vec2 _offset;
    tess::rules::Square _square;
    SpriteNumber* _lifeNumber = nullptr;
    eng::Sprite* _mainSprite = nullptr;
    eng::Sprite* _greySprite = nullptr;
    eng::Sprite* _tileCoverSprite = nullptr;
    eng::Sprite* _tileCoverGreySprite = nullptr;
    eng::Sprite* _coinSprite = nullptr;
    eng::Sprite* _coinGreySprite = nullptr;
};
