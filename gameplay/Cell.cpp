/*
 * Keeps a Square record and the sprites that picture it. setBlock and clearCell change both
 * together, while setLife and setValue touch the record alone and rely on refreshLife or
 * revertTile to bring the images after it. Grey twins lie over the coloured sprites at opacity 0
 * until setGameoverCell fades them in. The sprite pointers don't own anything, so they are nulled
 * whenever a sprite is removed or left to remove itself.
 */
#include "gameplay/Cell.h"

#include <cstdio>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "gameplay/rules/DropResult.h"

namespace {

constexpr int kMainZ = 5;
constexpr int kGreyZ = 6;
constexpr int kTileCoverZ = 10;
constexpr int kTileCoverGreyZ = 11;
constexpr int kCoinZ = 15;
constexpr int kLifeZ = 15;
constexpr float kLifeScale = 0.55f;
constexpr float kGameoverFade = 0.5f;
constexpr int kColours = 8;
constexpr int kTileCover = 31; // the image code of a tile's cover
const char* const kCoinGreyImage = "res/ingame/2classic/block_coin2.webp";

std::string blockImage(int code)
{
    char name[32];
    // Codes are padded to two digits but may be longer: 3 gives "03.webp", 131 gives "131.webp".
    std::snprintf(name, sizeof name, "res/block/%02d.webp", code);
    return name;
}

eng::RefPtr<eng::Action> delayedFade(float delay, uint8_t opacity)
{
    return eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeTo::create(kGameoverFade, opacity));
}

void runFade(eng::Node* node, float delay, uint8_t opacity)
{
    if (node) node->runAction(delayedFade(delay, opacity));
}

bool hasLifeNumber(int value) { return value == tess::rules::kStone || value == tess::rules::kTile; }

} // namespace

eng::RefPtr<Cell> Cell::create() { return eng::makeInitialized<Cell>(); }

// Integer division picks the image: 300 gives code 3, and its grey twin 103.
std::string Cell::imageFor(int value) { return blockImage(value / 100); }
std::string Cell::greyImageFor(int value) { return blockImage(value / 100 + 100); }

std::vector<std::string> Cell::allImages()
{
    std::vector<std::string> images{kCoinImage, kCoinGreyImage, blockImage(kTileCover), blockImage(kTileCover + 100)};
    // Three special contents and eight colours, each in colour and grey, plus the four images
    // above make 26 paths.
    std::vector<int> values{tess::rules::kStone, tess::rules::kFixedBlock, tess::rules::kTile};
    for (int colour = 1; colour <= kColours; ++colour) values.push_back(colour * 100);
    for (const int value : values) {
        images.push_back(imageFor(value));
        images.push_back(greyImageFor(value));
    }
    return images;
}

eng::Sprite* Cell::addSprite(const std::string& path, int z, uint8_t opacity)
{
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(path);
    sprite->setOpacity(opacity);
    addChild(sprite, z);
    return sprite;
}

// Takes the pointer by reference so that the member itself becomes null and can't be used after
// removal.
void Cell::removeSprite(eng::Sprite*& sprite)
{
    if (!sprite) return;
    sprite->removeFromParent();
    sprite = nullptr;
}

void Cell::setBlock(int value, int life)
{
    _square.setBlock(value, life);
    if (value == tess::rules::kEmpty) {
        clearCell();
        return;
    }
    // A bare tile is drawn by its main image, so the cover is hidden.
    if (value == tess::rules::kTile) setTileExtra(false);
    removeSprite(_mainSprite);
    removeSprite(_greySprite);
    _mainSprite = addSprite(imageFor(value), kMainZ, 255);
    _greySprite = addSprite(greyImageFor(value), kGreyZ, 0);
    if (hasLifeNumber(value)) showLifeNumber();
    else if (_lifeNumber) _lifeNumber->setVisible(false);
}

void Cell::setBlock(int value, int life, bool tile)
{
    setBlock(value, life);
    _square.tile = tile;
    // The cover is for a tile lying under other content; a bare tile needs none.
    if (tile && value != tess::rules::kTile) setTileExtra(true);
}

void Cell::setPieceImage(int value)
{
    // No grey twin is made here, and setGameoverCell skips a cell that lacks one.
    _square.value = value;
    removeSprite(_mainSprite);
    _mainSprite = addSprite(imageFor(value), kMainZ, 255);
}

void Cell::clearCell()
{
    _square.clearCell();
    removeSprite(_mainSprite);
    removeSprite(_greySprite);
    if (_lifeNumber) {
        _lifeNumber->removeFromParent();
        _lifeNumber = nullptr;
    }
    // Cover and coin are hidden, not removed, and are reused when next shown.
    setTileExtra(false);
    setGold(false);
}

void Cell::detachMainSprite(float delay)
{
    if (!_mainSprite) return;
    _mainSprite->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::RemoveSelf::create()));
    // Forgetting the pointer keeps clearCell and setBlock from removing the image early; its own
    // action removes it after the delay.
    _mainSprite = nullptr;
    _square.hasImage = false;
}

void Cell::revertTile() { setBlock(tess::rules::kTile, _square.life); }

void Cell::showLifeNumber()
{
    if (!_lifeNumber) {
        eng::RefPtr<SpriteNumber> number = SpriteNumber::create(_square.life, "res/ingame/num_top", "webp");
        number->setScale(kLifeScale);
        addChild(number, kLifeZ);
        _lifeNumber = number;
    }
    _lifeNumber->setVisible(true);
    // Set on every call, since a reused number still shows the earlier life.
    _lifeNumber->setNum(_square.life);
}

void Cell::refreshLife()
{
    if (_square.value == tess::rules::kEmpty) return;
    if (hasLifeNumber(_square.value)) showLifeNumber();
    else if (_lifeNumber) _lifeNumber->setVisible(false);
}

// Hidden sprites are not made until they are first shown: most squares never need them.
void Cell::setTileExtra(bool show)
{
    if (!_tileCoverSprite) {
        if (!show) return;
        _tileCoverSprite = addSprite(blockImage(kTileCover), kTileCoverZ, 255);
        _tileCoverGreySprite = addSprite(blockImage(kTileCover + 100), kTileCoverGreyZ, 0);
    }
    _tileCoverSprite->setVisible(show);
    _tileCoverGreySprite->setVisible(show);
}

void Cell::setGold(bool gold)
{
    // Recorded even when no coin sprite exists yet.
    _square.gold = gold;
    if (!_coinSprite) {
        if (!gold) return;
        _coinSprite = addSprite(kCoinImage, kCoinZ, 255);
        _coinGreySprite = addSprite(kCoinGreyImage, kCoinZ, 0);
    }
    _coinSprite->setVisible(gold);
    _coinGreySprite->setVisible(gold);
}

void Cell::setGameoverCell(bool toGrey, int delayIndex)
{
    // An empty square, or one whose image was detached, has nothing to fade.
    if (!_mainSprite || !_greySprite) return;
    // The delay index staggers the start: step 3 waits three ripple steps, then fades for half a
    // second.
    const float delay = static_cast<float>(delayIndex) * tess::rules::kRippleStep;
    const uint8_t colour = toGrey ? 0 : 255;
    const uint8_t grey = toGrey ? 255 : 0;
    runFade(_mainSprite, delay, colour);
    runFade(_greySprite, delay, grey);
    const bool coveredTile = _square.tile && _square.value != tess::rules::kTile;
    // Turning grey needs a tile under other content, otherwise a hidden cover would be faded in.
    // Fading back applies to any cover, and runFade ignores a null one.
    if (coveredTile || !toGrey) runFade(_tileCoverGreySprite, delay, grey);
    if (_square.gold) runFade(_coinGreySprite, delay, grey);
}
