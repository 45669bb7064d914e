/*
 * Opens headless windows and checks the drawable size and the kind of GL context, and that a zero
 * width gives no window.
 */
#include "engine/platform/Window.h"
#include <gtest/gtest.h>
#include <GLES2/gl2.h>
#include <string>

TEST(WindowTest, HeadlessOpensAGLES2ContextOfTheAskedSize)
{
    auto window = eng::Window::open({"test", 180, 320, true});
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isHeadless());
    int w = 0, h = 0;
    window->getDrawableSize(w, h);
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 320);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(std::string(version).rfind("OpenGL ES", 0), 0u) << version;
}

TEST(WindowTest, RefusesAnEmptySize) { EXPECT_FALSE(eng::Window::open({"test", 0, 320, true})); }
