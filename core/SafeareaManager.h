#pragma once
#include "engine/base/Geometry.h"

// SafeareaManager: the screen scale (applied to screens' roots) and the background scale (applied
// to full-screen backgrounds and dimmers), both (1, 1) unless set. Process-wide singleton.
class SafeareaManager {
public:
    static SafeareaManager* getInstance();
    // Test hook: back to (1, 1) and (1, 1).
    static void reset();

    void setScreenScale(float x, float y) { _screenScale = {x, y}; }
    eng::Vec2 getScreenScale() const { return _screenScale; }
    void setBgScale(float x, float y) { _bgScale = {x, y}; }
    eng::Vec2 getBgScale() const { return _bgScale; }

private:
    eng::Vec2 _screenScale{1, 1};
    eng::Vec2 _bgScale{1, 1};
};
