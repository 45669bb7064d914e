/*
 * Reads the images a move can bring up into the texture cache ahead of time.
 */
#include "gameplay/EffectArt.h"

#include <string>

#include "engine/render/TextureCache.h"
#include "gameplay/Cell.h"
#include "gameplay/modes/HudNodes.h"

namespace effect_art {

namespace {

void preload(const std::string& path) { eng::TextureCache::getInstance()->addImageRegion(path); }

// Digits and the thousands separator.
void preloadDigits(const std::string& prefix)
{
    // With kScoreDigits as the prefix, the character 7 gives "res/ingame/score7.webp"; the comma
    // has an image of its own.
    for (const char c : std::string("0123456789,")) preload(prefix + c + ".webp");
}

} // namespace

void preloadMoveArt()
{
    preload(kFlashImage);
    preload(kAttackImage);
    preloadDigits(kScoreDigits);
    preloadDigits(kHudDigits);
    for (const std::string& image : Cell::allImages()) preload(image);
}

} // namespace effect_art
