#include "engine/platform/InputMapping.h"
#include <gtest/gtest.h>
#include <SDL_keyboard.h>

using eng::KeyCode;
using eng::Vec2;

TEST(InputMappingTest, WindowPixelsMapToDesignUnitsWithYFlipped)
{
    struct Case {
        int x, y, w, h;
        Vec2 design;
        float band = 0;
    };
    const Case cases[] = {
        {0, 0, 720, 1280, {0, 1280}}, // top-left of the window is the design's top-left
        {0, 1280, 720, 1280, {0, 0}}, // bottom edge is y = 0
        {360, 320, 720, 1280, {360, 960}},
        {180, 160, 360, 640, {360, 960}}, // a half-size window stretches by two
        {100, 100, 200, 200, {360, 640}}, // a square window stretches unevenly
        {5, 5, 0, 0, {0, 0}},             // a window of no size maps nothing
        // A band of 96 below the design area: the design area keeps its units, the band is below 0.
        {0, 0, 720, 1376, {0, 1280}, 96},
        {0, 1280, 720, 1376, {0, 0}, 96},
        {360, 1376, 720, 1376, {360, -96}, 96},
        {180, 344, 360, 688, {360, 592}, 96},
    };
    for (const Case& c : cases) {
        const Vec2 p = eng::windowToDesign(c.x, c.y, c.w, c.h, eng::Size(720, 1280), c.band);
        EXPECT_FLOAT_EQ(p.x, c.design.x) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(p.y, c.design.y) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
    }
}

TEST(InputMappingTest, SdlKeysMapToEngineKeys)
{
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::BACK},    {SDLK_BACKSPACE, KeyCode::BACK},  {SDLK_RETURN, KeyCode::ENTER},
        {SDLK_KP_ENTER, KeyCode::ENTER}, {SDLK_LEFT, KeyCode::LEFT_ARROW}, {SDLK_RIGHT, KeyCode::RIGHT_ARROW},
        {SDLK_UP, KeyCode::UP_ARROW},    {SDLK_DOWN, KeyCode::DOWN_ARROW}, {SDLK_a, KeyCode::KEY_A},
        {SDLK_z, KeyCode::KEY_Z},        {SDLK_0, KeyCode::KEY_0},         {SDLK_9, KeyCode::KEY_9},
        {SDLK_KP_0, KeyCode::KEY_0},     {SDLK_KP_7, KeyCode::KEY_7},      {SDLK_SPACE, KeyCode::SPACE},
        {SDLK_F1, KeyCode::NONE},        {SDLK_LSHIFT, KeyCode::NONE},     {SDLK_SLASH, KeyCode::NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::keyCodeForSdlKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}
