#pragma once
#include <string>
#include <vector>
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

namespace eng {

struct SkeletonBone {
    std::string name;
    int parent = -1; // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlot {
    std::string name;
    int bone = 0;
    std::string attachment; // region name; empty shows nothing
    Color4B color;
    BlendMode blend = BlendMode::Alpha;
};

struct SkeletonRegion {
    std::string name;
    Rect rect;   // in page pixels, origin top-left
    Vec2 offset; // centre of the drawn region in bone space, before the skeleton scale
};

// One keyed value (up to four numbers) of a timeline.
struct SkeletonKey {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
};

struct SkeletonAttachmentKey {
    float time = 0;
    std::string attachment;
};

struct SkeletonBoneTimeline {
    int bone = 0;
    std::vector<SkeletonKey> translate, rotate, scale;
};

struct SkeletonSlotTimeline {
    int slot = 0;
    std::vector<SkeletonKey> color;
    std::vector<SkeletonAttachmentKey> attachment;
};

struct SkeletonClip {
    std::string name;
    float duration = 0;
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotTimeline> slots;
};

// SkeletonData: the parsed skeleton file and atlas (format in SkeletonAnimation.h), shared by
// every animation node made from the same files. Holds a count on the atlas page texture, which
// may be missing (nothing is drawn). Positions are stored already multiplied by the scale.
class SkeletonData : public Ref {
public:
    // Null when the skeleton file is missing or damaged; a missing atlas only loses the regions.
    static RefPtr<SkeletonData> load(const std::string& jsonPath, const std::string& atlasPath, float scale);
    // Parses in-memory text; `atlasDir` (ends with '/') is where the page image is looked up.
    static RefPtr<SkeletonData> parse(const std::string& json, const std::string& atlas, const std::string& atlasDir,
                                      float scale);

    const std::vector<SkeletonBone>& getBones() const { return _bones; }
    const std::vector<SkeletonSlot>& getSlots() const { return _slots; }
    const std::vector<SkeletonClip>& getClips() const { return _clips; }
    const SkeletonClip* findClip(const std::string& name) const;
    const SkeletonRegion* findRegion(const std::string& name) const;
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    Texture2D* getTexture() const { return _texture; }
    float getScale() const { return _scale; }

    // Samples a keyed timeline at `time` (clamped to its ends, linear between keys).
    static void sample(const std::vector<SkeletonKey>& keys, float time, int count, float* out);

private:
    bool parseSkeleton(const std::string& json);
    void parseAtlas(const std::string& atlas, const std::string& atlasDir);

    std::vector<SkeletonBone> _bones;
    std::vector<SkeletonSlot> _slots;
    std::vector<SkeletonRegion> _regions;
    std::vector<SkeletonClip> _clips;
    RefPtr<Texture2D> _texture;
    float _scale = 1;
};

} // namespace eng
