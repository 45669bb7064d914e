/*
 * Builds the frame list that Animate plays, either from ready frames or by loading one frame per
 * image path in order.
 */
#include "engine/actions/Animation.h"

namespace eng {

RefPtr<Animation> Animation::create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit, unsigned loops)
{
    RefPtr<Animation> a(new Animation());
    a->_frames = std::move(frames);
    // Goes through the setter so that a negative delay becomes 0.
    a->setDelayPerUnit(delayPerUnit);
    a->_loops = loops;
    return a;
}

RefPtr<Animation> Animation::createWithImages(const std::vector<std::string>& imagePaths, float delayPerUnit,
                                              unsigned loops)
{
    // Starts with no frames; the duration is worked out on request, so it grows with each one
    // added.
    RefPtr<Animation> a = create({}, delayPerUnit, loops);
    for (const std::string& path : imagePaths) a->addSpriteFrameWithFile(path);
    return a;
}

void Animation::addSpriteFrameWithFile(const std::string& imagePath)
{
    _frames.push_back(SpriteFrame::create(imagePath));
}

} // namespace eng
