#pragma once
#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"

namespace eng {

class Sprite;

// Animate: plays an Animation on a Sprite target (does nothing to other nodes). Frame k of a loop
// shows from k * delay on; at the end the last frame stays, or the original comes back if asked.
class Animate : public ActionInterval {
public:
    // Null without an animation.
    static RefPtr<Animate> create(Animation* animation);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

    Animation* getAnimation() const { return _animation; }
    // The frame shown now, -1 before the first.
    int getCurrentFrameIndex() const { return _shown; }

private:
    explicit Animate(Animation* animation);
    void show(int index);
    void restoreOriginal();

    RefPtr<Animation> _animation;
    Sprite* _sprite = nullptr;
    RefPtr<SpriteFrame> _original;
    int _shown = -1;
};

} // namespace eng
