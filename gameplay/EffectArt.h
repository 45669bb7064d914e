#pragma once
// effect_art: images a game shows only once a move makes them appear (a clear's flash and score
// digits, coin flights, the top bar's digits as numbers grow, stone and tile looks, piece colours
// not dealt yet). They are read while the screen is built, so the first move reads no file.
// Animations' page images are kept by the screen holding their data (BoardView, GameScene).
namespace effect_art {

inline constexpr const char* kFlashImage = "res/effect/block2.webp";
inline constexpr const char* kAttackImage = "res/effect/multi_effect.webp";
inline constexpr const char* kScoreDigits = "res/ingame/score"; // then the character and ".webp"
inline constexpr const char* kStoneBreakJson = "res/spine/rock.json";
inline constexpr const char* kStoneBreakAtlas = "res/spine/rock.atlas";
inline constexpr const char* kIceBreakJson = "res/spine/ice.json";
inline constexpr const char* kIceBreakAtlas = "res/spine/ice.atlas";
inline constexpr const char* kCoinGetJson = "res/spine/coin_get.json";
inline constexpr const char* kCoinGetAtlas = "res/spine/coin_get.atlas";

// The plain images above, both digit sets and every square's images.
void preloadMoveArt();

} // namespace effect_art
