#pragma once
#include <cstdint>
#include "engine/render/Texture2D.h"

namespace eng {

// Makes a texture from straight RGBA pixels through the current backend; with no backend (tests
// that need no pixels) the texture carries its size only. Null for empty or oversized input.
RefPtr<Texture2D> createTextureFromPixels(const uint8_t* rgba, int width, int height);
// A texture of undefined pixels, to be filled in parts (atlas pages).
RefPtr<Texture2D> createBlankTexture(int width, int height);

} // namespace eng
