#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "engine/nodes/Node.h"
#include "engine/nodes/SkeletonData.h"

namespace eng {

// SkeletonAnimation: a node that plays named animations of a skeleton on numbered tracks (a higher
// track overrides what a lower one keys) and draws each slot's atlas region as a quad carried by
// its bone. Holds a count on the shared SkeletonData; advanced by its own per-frame update, so it
// plays only while in the running scene. A missing or damaged file gives a node that draws nothing.
//
// Skeleton file (JSON; unknown members are ignored, malformed entries skipped):
//   { "bones": [ {"name": "root"},
//                {"name": "arm", "parent": "root", "x": 10, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1} ],
//     "slots": [ {"name": "armSlot", "bone": "arm", "attachment": "arm_region",
//                 "color": [255, 255, 255, 255], "blend": "additive"} ],
//     "animations": { "animation": { "duration": 1.0,
//         "bones": { "arm": { "translate": [[0, 0, 0], [1, 5, 0]],      // [time, dx, dy] added to the setup
//                             "rotate":    [[0, 0], [1, 90]],            // [time, degrees] added, clockwise
//                             "scale":     [[0, 1, 1], [1, 2, 2]] } },   // [time, sx, sy] multiplied
//         "slots": { "armSlot": { "color": [[0, 255, 255, 255, 255], [1, 255, 255, 255, 0]],
//                                 "attachment": [[0.5, "other_region"], [0.8, null]] } } } } }
// Bones list parents before children (a parent named later is ignored); coordinates are y up.
// Keys are interpolated linearly, colours replace the slot's, an attachment holds until the next
// key (null hides the slot). "duration" defaults to the last key's time.
//
// Atlas file (text, one item per line, '#' starts a comment line): the page image file name
// (relative to the atlas file), then one line per region: "name x y width height [offsetX offsetY]"
// in page pixels from the top-left; the region is drawn centred on its bone plus the offset.
//
// Completion: the listener gets the animation's name when a one-shot animation ends and at the end
// of every pass of a looping one. Playing an unknown name (or anything on a damaged file) changes
// nothing, but a one-shot request still "completes" at the next update, so effects that remove
// themselves on completion never linger.
class SkeletonAnimation : public Node {
public:
    using CompleteListener = std::function<void(const std::string& name)>;

    static RefPtr<SkeletonAnimation> createWithFile(const std::string& jsonPath, const std::string& atlasPath,
                                                    float scale = 1);
    static RefPtr<SkeletonAnimation> createWithData(SkeletonData* data);

    using Node::init;
    bool init(SkeletonData* data);

    // Replaces what the track plays (and its queue).
    void setAnimation(int trackIndex, const std::string& name, bool loop);
    // Plays after the track's current animation ends (or its current pass, when looping).
    void addAnimation(int trackIndex, const std::string& name, bool loop);
    void clearTracks();
    void setCompleteListener(CompleteListener listener) { _completeListener = std::move(listener); }
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // True while some track plays a looping animation or a one-shot not yet at its end.
    bool isPlaying() const;
    // The name the track plays (or held at its end); empty when none.
    std::string getCurrentAnimation(int trackIndex) const;

    // The current animated pose, for placing things on a bone and for tests.
    const SkeletonBone* getBonePose(const std::string& bone) const;
    const SkeletonSlot* getSlotPose(const std::string& slot) const;
    SkeletonData* getSkeletonData() const { return _data; }

    void update(float dt) override;
    void draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity) override;
    const char* getDescription() const override { return "SkeletonAnimation"; }

private:
    struct Entry {
        const SkeletonClip* clip = nullptr;
        bool loop = false;
        float time = 0;
        bool done = false;
    };
    struct Track {
        Entry current;
        std::deque<Entry> queued;
    };

    void advance(Track& track, float dt, std::vector<std::string>& completed);
    void applyPose();
    void applyClip(const SkeletonClip& clip, float time);

    RefPtr<SkeletonData> _data;
    std::map<int, Track> _tracks;
    std::vector<SkeletonBone> _bones;
    std::vector<SkeletonSlot> _slots;
    std::vector<AffineTransform> _boneWorld;
    std::vector<std::string> _pendingCompletions;
    CompleteListener _completeListener;
    float _timeScale = 1;
};

} // namespace eng
