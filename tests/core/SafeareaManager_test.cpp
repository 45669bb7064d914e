/*
 * Checks that screen and background scale are stored separately, start at (1, 1) and return there
 * on reset.
 */
#include "core/SafeareaManager.h"
#include <gtest/gtest.h>

namespace {

TEST(SafeareaManagerTest, KeepsTwoIndependentScalePairs)
{
    SafeareaManager* m = SafeareaManager::getInstance();
    EXPECT_EQ(m->getScreenScale(), eng::Vec2(1, 1));
    EXPECT_EQ(m->getBgScale(), eng::Vec2(1, 1));
    m->setScreenScale(0.5f, 2);
    EXPECT_EQ(m->getScreenScale(), eng::Vec2(0.5f, 2));
    EXPECT_EQ(m->getBgScale(), eng::Vec2(1, 1));
    m->setBgScale(3, 4);
    EXPECT_EQ(m->getBgScale(), eng::Vec2(3, 4));
    // The old pointer is read after this call, so reset() has to keep the object alive.
    SafeareaManager::reset();
    EXPECT_EQ(m->getScreenScale(), eng::Vec2(1, 1));
    EXPECT_EQ(m->getBgScale(), eng::Vec2(1, 1));
}

} // namespace
