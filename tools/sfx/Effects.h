#pragma once
// The game's eighteen sound effects, each built from the synthesis toolkit.
#include <span>
#include <string_view>
#include "tools/sfx/Synth.h"

namespace sfx {

struct Effect {
    std::string_view file;    // written as sound/ogg/<file>.ogg
    std::string_view meaning; // what the game plays it for
    Samples (*build)(Rng& rng);
};

std::span<const Effect> effects();
// The finished, mastered sound; its noise is seeded from the file name alone.
Samples renderEffect(const Effect& effect);

} // namespace sfx
