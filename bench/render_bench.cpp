// One 720x1280 frame (a full-screen background and 300 rotated, alpha-blended 82x82 sprites of
// one texture) drawn headless by our GLES2Backend and, for comparison, by SDL_Renderer.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <vector>
#include "engine/platform/Window.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"

namespace {

// The literals 41 and 82 in `poseOf` and in the SDL destination rectangle are half and all of
// `kSpriteSide`, so a new sprite size has to be changed there too.
constexpr int kWidth = 720, kHeight = 1280, kSpriteSide = 82, kSprites = 300;

std::vector<uint8_t> backgroundPixels()
{
    std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
            // Integer division keeps the ramp inside a byte: the last column gives 719 * 255 / 720
            // = 254.
            p[0] = static_cast<uint8_t>(x * 255 / kWidth);
            p[1] = static_cast<uint8_t>(y * 255 / kHeight);
            p[2] = 128;
            p[3] = 255;
        }
    return px;
}

// A disc with a soft edge, so blending does real work at every sprite's border.
std::vector<uint8_t> spritePixels()
{
    std::vector<uint8_t> px(static_cast<size_t>(kSpriteSide) * kSpriteSide * 4);
    const float c = kSpriteSide / 2.0f;
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x) {
            // Distance from the pixel's middle, hence the 0.5, to the disc's centre at (41, 41).
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            uint8_t* p = &px[(static_cast<size_t>(y) * kSpriteSide + static_cast<size_t>(x)) * 4];
            p[0] = 240;
            p[1] = static_cast<uint8_t>(x * 3);
            p[2] = static_cast<uint8_t>(y * 3);
            // Alpha climbs 64 per pixel inwards from the rim: 0 at d = 41, 64 at d = 40, full
            // about four pixels in. Corners lie beyond the rim and go negative, so the clamp must
            // come before the cast to a byte.
            p[3] = static_cast<uint8_t>(std::clamp((c - d) * 64.0f, 0.0f, 255.0f));
        }
    return px;
}

// Centre of a sprite with y growing upwards, and its clockwise angle.
struct SpritePose {
    float x, y, degrees;
};

// Depends on nothing but its arguments, so both renderers draw identical frames. Positions stay
// put and the angle advances 3 degrees a frame. The remainders keep centres within 41..678 across
// and 41..1238 up: sprite 20 at frame 0 has x = 41 + 740 % 638 = 143, y = 1101 and 260 degrees.
SpritePose poseOf(int i, int frame)
{
    return {static_cast<float>(41 + (i * 37) % (kWidth - 82)), static_cast<float>(41 + (i * 53) % (kHeight - 82)),
            static_cast<float>((i * 13 + frame * 3) % 360)};
}

// Centre at (x, y), turned clockwise by `degrees`, content 82x82 with the anchor in the middle.
eng::AffineTransform spriteTransform(const SpritePose& s)
{
    // Negated because a positive angle turns anticlockwise when y points up.
    const float rad = -s.degrees * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(rad), sn = std::sin(rad), h = kSpriteSide / 2.0f;
    eng::AffineTransform t{cs, sn, -sn, cs, 0, 0};
    // Solved so that the content's middle (h, h) lands on (s.x, s.y); with no rotation this is
    // just s.x - 41.
    t.tx = s.x - (t.a * h + t.c * h);
    t.ty = s.y - (t.b * h + t.d * h);
    return t;
}

void BM_GLES2Backend(benchmark::State& state)
{
    auto window = eng::Window::open({"bench", kWidth, kHeight, true});
    auto backend = window ? eng::GLES2Backend::create() : nullptr;
    if (!backend) {
        state.SkipWithError("no offscreen GL ES context");
        return;
    }
    // Only a raw pointer is handed over, so it is reset to null below before `backend` goes out of
    // scope.
    eng::RenderContext::setBackend(backend.get());
    {
        // Pixels and textures are made ahead of the loop, so uploads are not timed. The enclosing
        // block ends the textures while the backend still exists.
        const auto bgPixels = backgroundPixels(), spPixels = spritePixels();
        auto background = backend->createTexture(bgPixels.data(), kWidth, kHeight);
        auto sprite = backend->createTexture(spPixels.data(), kSpriteSide, kSpriteSide);
        eng::DrawState bgState, spState;
        bgState.texture = background.get();
        spState.texture = sprite.get();
        const eng::Rect spriteRect(0, 0, kSpriteSide, kSpriteSide);

        eng::RenderQueue queue;
        int frame = 0;
        for (auto _ : state) {
            // Rebuilding the queue is part of the timed frame, as are the 300 sine and cosine
            // pairs.
            queue.clear();
            eng::Vertex v[4];
            eng::makeQuad(v, {}, eng::Rect(0, 0, kWidth, kHeight), {255, 255, 255, 255});
            // Goes in first so that the sprites blend over it.
            queue.addQuad(bgState, 0, v);
            for (int i = 0; i < kSprites; ++i) {
                // Alpha 200 matches the alpha mod set on the SDL sprite.
                eng::makeQuad(v, spriteTransform(poseOf(i, frame)), spriteRect, {255, 255, 255, 200});
                queue.addQuad(spState, 0, v);
            }
            queue.finish();
            backend->render(queue, {kWidth, kHeight}, {0, 0, 0, 255});
            // Waits for the drawing to complete; otherwise an iteration could end with work still
            // pending.
            glFinish();
            ++frame;
        }
        state.counters["draw_calls"] = backend->getLastDrawCalls();
    }
    eng::RenderContext::setBackend(nullptr);
}
// llvmpipe shares the machine's cores with everything else running: the minimum of several
// repetitions is the figure least disturbed by other load.
double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_GLES2Backend)->Unit(benchmark::kMillisecond)->Repetitions(8)->ComputeStatistics("min", minimum);

SDL_Texture* uploadTexture(SDL_Renderer* renderer, const std::vector<uint8_t>& px, int w, int h)
{
    // RGBA32 means bytes in R, G, B, A order on either endianness, which is how the pixel
    // functions write them.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// `driver`: SDL's render driver, "opengl" (its default here) or "opengles2" (the API ours uses).
void BM_SDLRenderer(benchmark::State& state, const char* driver)
{
    // Has to precede the video initialisation, which reads it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError("no SDL renderer");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // Same look as ours: linear filtering (SDL's default is nearest).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // The driver hint is a request and SDL may fall back to another, so the label shows which one
    // really ran.
    state.SetLabel(info.name);
    // SDL takes the filtering hint when a texture is created, so uploads come after it.
    SDL_Texture* background = uploadTexture(renderer, backgroundPixels(), kWidth, kHeight);
    SDL_Texture* sprite = uploadTexture(renderer, spritePixels(), kSpriteSide, kSpriteSide);
    SDL_SetTextureAlphaMod(sprite, 200);

    int frame = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        for (int i = 0; i < kSprites; ++i) {
            const SpritePose p = poseOf(i, frame);
            // SDL's y axis points down.
            const SDL_FRect dst{p.x - 41, static_cast<float>(kHeight) - p.y - 41, kSpriteSide, kSpriteSide};
            // A null centre turns the sprite about the middle of `dst`, and SDL's positive angles
            // are already clockwise, so no negation is needed. For p.y = 41 the top edge is 1280 -
            // 41 - 41 = 1198, touching the bottom of the frame.
            SDL_RenderCopyExF(renderer, sprite, nullptr, &dst, p.degrees, nullptr, SDL_FLIP_NONE);
        }
        // SDL batches its draw commands; without this the wait below would not cover those still
        // queued.
        SDL_RenderFlush(renderer);
        glFinish(); // the renderer's GL context is current after its flush
        ++frame;
    }
    // Textures go before their renderer, since destroying the renderer frees its remaining
    // textures.
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(background);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK_CAPTURE(BM_SDLRenderer, opengl, "opengl")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(8)
    ->ComputeStatistics("min", minimum);
BENCHMARK_CAPTURE(BM_SDLRenderer, opengles2, "opengles2")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(8)
    ->ComputeStatistics("min", minimum);

} // namespace

BENCHMARK_MAIN();
