// Main-thread CPU per drawn frame, our GLES2Backend against SDL_Renderer on the same GL stack
// (Mesa's software rasteriser, headless), on two 720x1280 scenes drawn to the same pixels:
//   sprites:    a full-screen background and 300 rotated, alpha-blended 82x82 sprites;
//   gamescreen: what the game screen draws: background, bars, board panel, 64 squares and the
//               tray's pieces from one atlas, digits, buttons and two text images.
// The rasteriser's own threads do the pixel work; the thread that issues the frame is what the
// game's frame loop pays, so the figure is that thread's CPU time (CLOCK_THREAD_CPUTIME_ID) from
// the first draw call to glFinish. Both renderers live side by side and take turns in rounds of
// a few frames, the calling thread pinned to one core (TESS_BENCH_CPU, default the last one
// allowed): the ratio of each round is compared within the same moment of machine load, and the
// median ratio is given with its 10th and 90th percentiles. The frames are read back once and
// compared pixel by pixel. Two more turns of ours give floors against SDL's whole frame: the
// background alone (clear, one full-screen quad, the flush: the least any renderer that redraws
// the frame pays), as floor_ratio; every quad from one texture in one draw call (what is left is
// the rasteriser's own work per vertex and triangle on this thread), as one_draw_ratio.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <sched.h>
#include <vector>
#include "engine/platform/Window.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// One textured quad as the game places it: a source rectangle of an image, a destination in
// window pixels (y down, as SDL takes it), turned clockwise about its centre.
struct Quad {
    int image = 0;
    SDL_Rect source;
    SDL_FRect target;
    float degrees = 0;
    uint8_t alpha = 255;
};

struct Scene {
    std::vector<Image> images;
    std::vector<Quad> quads;
    bool turning = false; // the quads turn a little every frame
};

template <class Shade>
Image paint(int width, int height, Shade shade)
{
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shade(x, y,
                  &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]);
    return image;
}

Image gradientBackground()
{
    return paint(kWidth, kHeight, [](int x, int y, uint8_t* p) {
        p[0] = static_cast<uint8_t>(x * 255 / kWidth);
        p[1] = static_cast<uint8_t>(y * 255 / kHeight);
        p[2] = 128;
        p[3] = 255;
    });
}

// A disc with a soft edge, so blending does real work at every border.
Image softDisc(int side, uint8_t red)
{
    const float c = static_cast<float>(side) / 2.0f;
    return paint(side, side, [c, red](int x, int y, uint8_t* p) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
        p[0] = red;
        p[1] = static_cast<uint8_t>(x * 3);
        p[2] = static_cast<uint8_t>(y * 3);
        p[3] = static_cast<uint8_t>(std::clamp((c - d) * 64.0f, 0.0f, 255.0f));
    });
}

// 512x512: eight 64x64 square colours in the top row, digits and buttons below, all with
// transparent, soft borders as the game's art has.
Image gameAtlas()
{
    return paint(512, 512, [](int x, int y, uint8_t* p) {
        const int cx = x % 64, cy = y % 64, cell = x / 64 + (y / 64) * 8;
        const int edge = std::min(std::min(cx, 63 - cx), std::min(cy, 63 - cy));
        p[0] = static_cast<uint8_t>(40 + cell * 23);
        p[1] = static_cast<uint8_t>(200 - cell * 11);
        p[2] = static_cast<uint8_t>(90 + (cx + cy) * 2);
        p[3] = static_cast<uint8_t>(std::min(255, edge * 64));
    });
}

Image textImage(int width, int height)
{
    return paint(width, height, [](int x, int y, uint8_t* p) {
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(((x / 6 + y / 9) % 3 == 0) ? 255 : (x % 7) * 20);
    });
}

Scene spritesScene()
{
    Scene scene;
    scene.turning = true;
    scene.images = {gradientBackground(), softDisc(82, 240)};
    scene.quads.push_back({0, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 0, 255});
    for (int i = 0; i < 300; ++i) {
        const float x = static_cast<float>(41 + (i * 37) % (kWidth - 82));
        const float y = static_cast<float>(41 + (i * 53) % (kHeight - 82));
        scene.quads.push_back({1, {0, 0, 82, 82}, {x - 41, y - 41, 82, 82}, static_cast<float>((i * 13) % 360), 200});
    }
    return scene;
}

Scene gameScreenScene()
{
    Scene scene;
    scene.images = {gradientBackground(), gameAtlas(), textImage(300, 60), textImage(200, 48)};
    auto add = [&scene](int image, SDL_Rect source, SDL_FRect target, uint8_t alpha = 255) {
        scene.quads.push_back({image, source, target, 0, alpha});
    };
    add(0, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight});
    add(1, {8, 456, 48, 48}, {0, 0, kWidth, 150});       // top bar
    add(1, {72, 456, 48, 48}, {24, 300, 672, 672}, 230); // board panel
    for (int row = 0; row < 8; ++row)                    // the board's squares
        for (int col = 0; col < 8; ++col)
            if ((row * 3 + col) % 4 != 0)
                add(1, {((row + col) % 8) * 64, 0, 64, 64}, {40.0f + col * 80.0f, 316.0f + row * 80.0f, 80, 80});
    for (int piece = 0; piece < 3; ++piece) // the tray
        for (int i = 0; i < 4; ++i)
            add(1, {piece * 64, 0, 64, 64}, {70.0f + piece * 220 + (i % 2) * 44, 1040.0f + (i / 2) * 44, 44, 44});
    for (int d = 0; d < 6; ++d) // score digits
        add(1, {d * 64, 64, 64, 64}, {220.0f + d * 44, 40, 44, 60});
    for (int b = 0; b < 3; ++b) // item buttons
        add(1, {b * 64, 128, 64, 64}, {60.0f + b * 120, 1160, 100, 100});
    add(2, {0, 0, 300, 60}, {210, 160, 300, 60});        // mission text
    add(3, {0, 0, 200, 48}, {500, 60, 200, 48});         // stage number
    add(1, {0, 192, 64, 64}, {560, 1170, 120, 80}, 160); // a fading effect
    return scene;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

float turnOf(const Scene& scene, const Quad& q, int frame)
{
    return scene.turning ? q.degrees + static_cast<float>(frame * 3 % 360) : q.degrees;
}

// Ours: the engine's draw list and backend, as the Director draws a frame.
class OurRenderer {
public:
    bool open()
    {
        _window = eng::Window::open({"bench", kWidth, kHeight, true});
        _context = SDL_GL_GetCurrentContext();
        _backend = _window ? eng::GLES2Backend::create() : nullptr;
        return _backend != nullptr;
    }
    void upload(const Scene& scene)
    {
        makeCurrent();
        for (const Image& image : scene.images)
            _textures.push_back(_backend->createTexture(image.rgba.data(), image.width, image.height));
    }
    void makeCurrent() { SDL_GL_MakeCurrent(_window->getSDLWindow(), _context); }
    void draw(const Scene& scene, int frame)
    {
        _queue.clear();
        for (const Quad& q : scene.quads) {
            const eng::Texture2D& texture = *_textures[static_cast<size_t>(q.image)];
            eng::DrawState state;
            state.texture = &texture;
            const float tw = static_cast<float>(texture.getPixelsWide()),
                        th = static_cast<float>(texture.getPixelsHigh());
            eng::Vertex v[4];
            eng::makeQuad(v, transformOf(q, turnOf(scene, q, frame)), eng::Rect(0, 0, q.target.w, q.target.h),
                          {255, 255, 255, q.alpha}, static_cast<float>(q.source.x) / tw,
                          static_cast<float>(q.source.y) / th, static_cast<float>(q.source.x + q.source.w) / tw,
                          static_cast<float>(q.source.y + q.source.h) / th);
            _queue.addQuad(state, 0, v);
        }
        _queue.finish();
        _backend->render(_queue, {kWidth, kHeight}, {0, 0, 0, 255});
        _backend->finishDrawing();
    }
    bool read(std::vector<uint8_t>& rgba)
    {
        int w = 0, h = 0;
        return _backend->readPixels(rgba, w, h);
    }
    int drawCalls() const { return _backend->getLastDrawCalls(); }
    void close()
    {
        makeCurrent();
        _textures.clear();
        _backend.reset();
        _window.reset();
    }

private:
    // SDL's target rectangle (y down, clockwise degrees) as a transform of the design area (y up).
    static eng::AffineTransform transformOf(const Quad& q, float degrees)
    {
        const float rad = -degrees * std::numbers::pi_v<float> / 180;
        const float cs = std::cos(rad), sn = std::sin(rad), hw = q.target.w / 2, hh = q.target.h / 2;
        const float cx = q.target.x + hw, cy = static_cast<float>(kHeight) - (q.target.y + hh);
        eng::AffineTransform t{cs, sn, -sn, cs, 0, 0};
        t.tx = cx - (t.a * hw + t.c * hh);
        t.ty = cy - (t.b * hw + t.d * hh);
        return t;
    }

    std::unique_ptr<eng::Window> _window;
    SDL_GLContext _context = nullptr;
    std::unique_ptr<eng::GLES2Backend> _backend;
    std::vector<eng::RefPtr<eng::Texture2D>> _textures;
    eng::RenderQueue _queue;
};

// SDL_Renderer on its own window and GL context; `driver` "opengl" (its default here) or
// "opengles2" (the API ours uses).
class SdlRenderer {
public:
    bool open(const char* driver)
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        // Same look as ours: linear filtering (SDL's default is nearest).
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        _window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        _renderer = _window ? SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        return _renderer != nullptr;
    }
    void upload(const Scene& scene)
    {
        for (const Image& image : scene.images) {
            SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                               image.height);
            SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            _textures.push_back(t);
        }
    }
    void draw(const Scene& scene, int frame)
    {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        for (const Quad& q : scene.quads) {
            SDL_Texture* t = _textures[static_cast<size_t>(q.image)];
            SDL_SetTextureAlphaMod(t, q.alpha);
            SDL_RenderCopyExF(_renderer, t, &q.source, &q.target, turnOf(scene, q, frame), nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(_renderer);
        glFinish(); // the renderer's context is current after its flush
    }
    bool read(std::vector<uint8_t>& rgba)
    {
        rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
        return SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kWidth * 4) == 0;
    }
    const char* name()
    {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(_renderer, &info);
        return info.name;
    }
    void close()
    {
        for (SDL_Texture* t : _textures) SDL_DestroyTexture(t);
        _textures.clear();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
    }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::vector<SDL_Texture*> _textures;
};

// Pins the calling thread only: the rasteriser's threads, made with the contexts, keep theirs
// (a context made on a thread allowed one core would rasterise on that thread). The destructor
// gives the thread back its cores.
class PinnedThread {
public:
    PinnedThread()
    {
        CPU_ZERO(&_allowed);
        if (sched_getaffinity(0, sizeof _allowed, &_allowed) != 0) return;
        if (const char* chosen = std::getenv("TESS_BENCH_CPU")) _cpu = std::atoi(chosen);
        else
            for (int i = 0; i < CPU_SETSIZE; ++i)
                if (CPU_ISSET(i, &_allowed)) _cpu = i;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(_cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) _cpu = -1;
    }
    ~PinnedThread() { sched_setaffinity(0, sizeof _allowed, &_allowed); }
    PinnedThread(const PinnedThread&) = delete;
    PinnedThread& operator=(const PinnedThread&) = delete;
    int cpu() const { return _cpu; }

private:
    cpu_set_t _allowed;
    int _cpu = -1;
};

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// Pixels whose channels differ by more than `tolerance` (filtering and blending round a little
// differently from one shader to another).
int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance)
{
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > tolerance) {
                ++count;
                break;
            }
    return count;
}

constexpr int kFramesPerTurn = 5;

// Each benchmark iteration is one round: kFramesPerTurn frames of ours, then as many of SDL's
// (the order swaps every round).
void BM_DrawAgainstSDL(benchmark::State& state, Scene (*makeScene)(), const char* driver)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const Scene scene = makeScene();
    OurRenderer ours;
    SdlRenderer theirs;
    if (!ours.open() || !theirs.open(driver)) {
        state.SkipWithError("no offscreen GL context or SDL renderer");
        theirs.close();
        ours.close();
        return;
    }
    state.SetLabel(theirs.name());
    ours.upload(scene);
    theirs.upload(scene);
    const PinnedThread pinned;
    int frame = 0;
    const auto turn = [&](auto&& drawOne) {
        const double begin = threadCpuMs();
        for (int i = 0; i < kFramesPerTurn; ++i) drawOne(frame + i);
        return (threadCpuMs() - begin) / kFramesPerTurn;
    };
    const auto oursOn = [&](const Scene& drawn) {
        ours.makeCurrent();
        return turn([&](int f) { ours.draw(drawn, f); });
    };
    const auto oursTurn = [&] { return oursOn(scene); };
    const auto theirsTurn = [&] { return turn([&](int f) { theirs.draw(scene, f); }); };
    Scene background = scene, oneTexture = scene;
    background.quads.resize(1);
    for (Quad& q : oneTexture.quads) q.image = 0;
    oursTurn(); // the first frames compile the shader variants
    oursOn(background);
    oursOn(oneTexture);
    theirsTurn();
    std::vector<double> ourMs, theirMs, ratios, floorRatios, oneDrawRatios;
    bool oursFirst = true;
    for (auto _ : state) {
        const double a = oursFirst ? oursTurn() : theirsTurn();
        const double least = oursOn(background), oneDraw = oursOn(oneTexture);
        const double b = oursFirst ? theirsTurn() : oursTurn();
        const double mine = oursFirst ? a : b, sdl = oursFirst ? b : a;
        ourMs.push_back(mine);
        theirMs.push_back(sdl);
        ratios.push_back(mine / sdl);
        floorRatios.push_back(least / sdl);
        oneDrawRatios.push_back(oneDraw / sdl);
        oursFirst = !oursFirst;
        frame += kFramesPerTurn;
    }
    std::vector<uint8_t> ourPixels, sdlPixels;
    ours.makeCurrent();
    ours.draw(scene, 0);
    ours.read(ourPixels);
    theirs.draw(scene, 0);
    theirs.read(sdlPixels);
    double load[1] = {0};
    getloadavg(load, 1);
    state.counters["ours_ms"] = percentile(ourMs, 0.5);
    state.counters["sdl_ms"] = percentile(theirMs, 0.5);
    state.counters["ratio"] = percentile(ratios, 0.5);
    state.counters["ratio_p10"] = percentile(ratios, 0.1);
    state.counters["ratio_p90"] = percentile(ratios, 0.9);
    state.counters["floor_ratio"] = percentile(floorRatios, 0.5);
    state.counters["one_draw_ratio"] = percentile(oneDrawRatios, 0.5);
    state.counters["draw_calls"] = ours.drawCalls();
    state.counters["pixels_off"] = differingPixels(ourPixels, sdlPixels, 2);
    state.counters["cpu"] = pinned.cpu();
    state.counters["load"] = load[0];
    theirs.close(); // before ours: our window owns SDL's video subsystem
    ours.close();
}

Scene (*const kSprites)() = spritesScene;
Scene (*const kGameScreen)() = gameScreenScene;
constexpr int kRounds = 100;
BENCHMARK_CAPTURE(BM_DrawAgainstSDL, sprites_opengl, kSprites, "opengl")
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawAgainstSDL, gamescreen_opengl, kGameScreen, "opengl")
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawAgainstSDL, sprites_opengles2, kSprites, "opengles2")
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawAgainstSDL, gamescreen_opengles2, kGameScreen, "opengles2")
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
