#pragma once
#include <string>
#include <vector>
#include "engine/nodes/SpriteFrame.h"

namespace eng {

// Animation: the recipe of a frame animation: frames shown for the same delay each, played `loops`
// times. Holds one count on each frame; an image that was missing keeps its slot (and its time) empty.
// Shared by the Animate actions that play it and their clones.
class Animation : public Ref {
public:
    static RefPtr<Animation> create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit, unsigned loops = 1);
    static RefPtr<Animation> createWithImages(const std::vector<std::string>& imagePaths, float delayPerUnit,
                                              unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame) { _frames.emplace_back(frame); }
    void addSpriteFrameWithFile(const std::string& imagePath);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }

    void setDelayPerUnit(float seconds) { _delay = seconds < 0 ? 0 : seconds; }
    float getDelayPerUnit() const { return _delay; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    // Put the sprite's frame from before back when the animation ends or is stopped.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    float getDuration() const { return _delay * static_cast<float>(_frames.size() * _loops); }

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delay = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace eng
