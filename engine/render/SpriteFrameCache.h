#pragma once
#include <string>
#include <unordered_map>
#include "engine/nodes/SpriteFrame.h"

namespace eng {

// SpriteFrameCache: named sprite frames, added one by one or from a sheet's property list.
// Holds one count on each frame. Process-wide singleton; reset() drops it (tests).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void reset();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Reads "frames" {name: {frame: "{{x,y},{w,h}}"}} and the texture named by
    // metadata.textureFileName (else the plist's name with .png). Returns the frames added.
    int addSpriteFramesWithFile(const std::string& plistPath);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
};

} // namespace eng
