/*
 * Plays skeletal clips on numbered tracks and draws the resulting pose as textured quads. update()
 * advances the tracks, rebuilds the pose from the setup data, and only then reports completed
 * clips to the listener. The pose lives in _bones and _slots, copies of the data's setup that
 * applyClip() modifies; draw() turns the bones into world transforms and places each slot's region
 * on its bone. With null data the node still updates but has no pose and draws nothing.
 */
#include "engine/nodes/SkeletonAnimation.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderQueue.h"

namespace eng {

namespace {

// A huge frame step on a very short looping clip must not flood the listener.
constexpr long kMaxCompletionsPerUpdate = 100;

// The axes are scaled before they are turned, and the bone's x and y become the translation. The
// angle is negated because a positive mathematical angle turns counter-clockwise when y points up.
AffineTransform boneToParent(const SkeletonBone& bone)
{
    // Clockwise degrees with y up, as node rotation.
    const double rad = -static_cast<double>(bone.rotation) * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    return {cs * bone.scaleX, sn * bone.scaleX, -sn * bone.scaleY, cs * bone.scaleY, bone.x, bone.y};
}

// Rounds before clamping, so 254.6 becomes 255 and -3 becomes 0 instead of wrapping in the cast.
uint8_t toChannel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Treats 255 as one: 200 with 255 stays 200, and 200 with 128 gives 100, rounded down.
uint8_t modulate(uint8_t a, uint8_t b) { return static_cast<uint8_t>(unsigned(a) * b / 255); }

} // namespace

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& jsonPath, const std::string& atlasPath,
                                                            float scale)
{
    const RefPtr<SkeletonData> data = SkeletonData::load(jsonPath, atlasPath, scale);
    return makeInitialized<SkeletonAnimation>(data.get());
}

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithData(SkeletonData* data)
{
    return makeInitialized<SkeletonAnimation>(data);
}

bool SkeletonAnimation::init(SkeletonData* data)
{
    _data = data;
    applyPose();
    scheduleUpdate();
    return true;
}

void SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop)
{
    const SkeletonClip* clip = _data ? _data->findClip(name) : nullptr;
    if (!clip) {
        // A missing one-shot clip counts as completed at the next update(), so code waiting for
        // its end still goes on. A missing looping clip reports nothing. Either way the track
        // keeps what it was playing.
        if (!loop) _pendingCompletions.push_back(name);
        return;
    }
    // Replaces the whole track, including its queue; the clip cut off here is not reported as
    // completed.
    _tracks[trackIndex] = Track{Entry{clip, loop, 0, false}, {}};
    applyPose();
}

void SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop)
{
    const auto it = _tracks.find(trackIndex);
    const SkeletonClip* clip = _data ? _data->findClip(name) : nullptr;
    // With nothing left to wait for, the clip starts now. An unknown name also goes this way, so a
    // one-shot's completion is reported at the next update(), not after the queued clips.
    if (!clip || it == _tracks.end() || it->second.current.done) {
        setAnimation(trackIndex, name, loop);
        return;
    }
    it->second.queued.push_back(Entry{clip, loop, 0, false});
}

void SkeletonAnimation::clearTracks()
{
    _tracks.clear();
    // Without tracks this restores the setup pose at once.
    applyPose();
}

bool SkeletonAnimation::isPlaying() const
{
    return std::any_of(_tracks.begin(), _tracks.end(), [](const auto& t) { return !t.second.current.done; });
}

std::string SkeletonAnimation::getCurrentAnimation(int trackIndex) const
{
    const auto it = _tracks.find(trackIndex);
    // A finished clip is still named here, as it stays current until replaced.
    return it == _tracks.end() ? std::string() : it->second.current.clip->name;
}

const SkeletonBone* SkeletonAnimation::getBonePose(const std::string& bone) const
{
    const int i = _data ? _data->findBone(bone) : -1;
    // Points into _bones, which applyPose() refills, so callers should look the bone up again
    // rather than keep the pointer. The values are relative to the parent bone.
    return i < 0 ? nullptr : &_bones[static_cast<size_t>(i)];
}

const SkeletonSlot* SkeletonAnimation::getSlotPose(const std::string& slot) const
{
    const int i = _data ? _data->findSlot(slot) : -1;
    return i < 0 ? nullptr : &_slots[static_cast<size_t>(i)];
}

// Moves one track by dt; the leftover time of an ended animation carries into the queued one.
void SkeletonAnimation::advance(Track& track, float dt, std::vector<std::string>& completed)
{
    // With a clip of 1.0 s at 0.9, a step of 0.3 completes it and leaves 0.2, which becomes the
    // queued clip's starting time.
    float left = dt;
    while (true) {
        Entry& e = track.current;
        if (e.done) {
            // A finished clip with no successor keeps its time at the duration, so its last pose
            // stays on show.
            if (track.queued.empty()) return;
            e = track.queued.front();
            track.queued.pop_front();
        }
        e.time += left;
        const float duration = e.clip->duration;
        if (e.time < duration) return;
        // A looping clip with something queued falls through instead, ending at the close of its
        // current pass.
        if (e.loop && track.queued.empty()) {
            // A clip of no length completes once per update rather than endlessly.
            const long passes = duration > 0 ? static_cast<long>(e.time / duration) : 1;
            completed.insert(completed.end(), static_cast<size_t>(std::min(passes, kMaxCompletionsPerUpdate)),
                             e.clip->name);
            // Removes every full pass, even those beyond the reporting cap. At duration 0.5, a
            // time of 1.2 means two completions and a new time of about 0.2.
            e.time = duration > 0 ? e.time - static_cast<float>(passes) * duration : 0;
            return;
        }
        completed.push_back(e.clip->name);
        left = e.time - duration;
        e.time = duration;
        e.done = true;
    }
}

void SkeletonAnimation::update(float dt)
{
    // A listener may remove this node from its parent.
    const RefPtr<SkeletonAnimation> keepAlive(this);
    std::vector<std::string> completed;
    // Swapping into a local list lets a listener call setAnimation() during the loop below; a name
    // added then waits for the next update(). Names already pending are reported before clips that
    // end in this step.
    completed.swap(_pendingCompletions);
    for (auto& [index, track] : _tracks) advance(track, dt * _timeScale, completed);
    applyPose();
    // The call goes through a copy, so a listener may replace _completeListener while it runs.
    // Calling after the track loop also lets it change _tracks without upsetting that iteration.
    const CompleteListener listener = _completeListener;
    if (!listener) return;
    for (const std::string& name : completed) listener(name);
}

void SkeletonAnimation::applyPose()
{
    if (!_data) return;
    // Starting from the setup pose each time keeps offsets from piling up over frames and undoes
    // what a removed clip had changed.
    _bones = _data->getBones();
    _slots = _data->getSlots();
    // Finished tracks are applied too. Where two tracks drive the same property, the one visited
    // later wins; they are not blended.
    for (const auto& [index, track] : _tracks) applyClip(*track.current.clip, track.current.time);
}

void SkeletonAnimation::applyClip(const SkeletonClip& clip, float time)
{
    const auto& setupBones = _data->getBones();
    for (const SkeletonBoneTimeline& line : clip.bones) {
        const SkeletonBone& setup = setupBones[static_cast<size_t>(line.bone)];
        SkeletonBone& bone = _bones[static_cast<size_t>(line.bone)];
        float v[4];
        if (!line.translate.empty()) {
            SkeletonData::sample(line.translate, time, 2, v);
            // Translation and rotation keys are offsets from the setup pose, while scale keys are
            // factors: a setup rotation of 30 with a sample of 15 gives 45, and a setup scale of 2
            // with 1.5 gives 3. An empty timeline leaves the value as it is.
            bone.x = setup.x + v[0];
            bone.y = setup.y + v[1];
        }
        if (!line.rotate.empty()) {
            SkeletonData::sample(line.rotate, time, 1, v);
            bone.rotation = setup.rotation + v[0];
        }
        if (!line.scale.empty()) {
            SkeletonData::sample(line.scale, time, 2, v);
            bone.scaleX = setup.scaleX * v[0];
            bone.scaleY = setup.scaleY * v[1];
        }
    }
    for (const SkeletonSlotTimeline& line : clip.slots) {
        SkeletonSlot& slot = _slots[static_cast<size_t>(line.slot)];
        if (!line.color.empty()) {
            float v[4];
            SkeletonData::sample(line.color, time, 4, v);
            // Colour keys replace the slot's colour outright, unlike the bone keys.
            slot.color = Color4B(toChannel(v[0]), toChannel(v[1]), toChannel(v[2]), toChannel(v[3]));
        }
        // The last key in the list that has been reached wins: with keys at 0, 0.5 and 1, time 0.7
        // shows the one at 0.5. Before the first key the attachment stays unchanged.
        for (const SkeletonAttachmentKey& key : line.attachment)
            if (key.time <= time) slot.attachment = key.attachment;
    }
}

void SkeletonAnimation::draw(RenderQueue& queue, const AffineTransform& world, uint8_t opacity)
{
    Texture2D* texture = _data ? _data->getTexture() : nullptr;
    if (!texture || opacity == 0) return;
    // Sized before the loop because `base` refers into this vector, and growing it there could
    // invalidate the reference.
    _boneWorld.resize(_bones.size());
    for (size_t i = 0; i < _bones.size(); ++i) {
        const int parent = _bones[i].parent;
        // A parent must come before its children in _bones; otherwise this would read a transform
        // not yet computed for this frame.
        const AffineTransform& base = parent < 0 ? world : _boneWorld[static_cast<size_t>(parent)];
        _boneWorld[i] = base * boneToParent(_bones[i]);
    }
    const auto texW = static_cast<float>(texture->getPixelsWide()), texH = static_cast<float>(texture->getPixelsHigh());
    const float scale = _data->getScale();
    // Slots are queued in list order, each with its own blend mode.
    for (const SkeletonSlot& slot : _slots) {
        const SkeletonRegion* region = slot.attachment.empty() ? nullptr : _data->findRegion(slot.attachment);
        if (!region || slot.color.a == 0) continue;
        const float w = region->rect.size.width * scale, h = region->rect.size.height * scale;
        // The offset is the region's centre in bone space. At scale 0.5, a width of 100 and an
        // offset of 20 give a left edge of 10 - 25 = -15. The texture coordinates below use the
        // unscaled rectangle, since they address the page's pixels.
        const Rect rect(region->offset.x * scale - w / 2, region->offset.y * scale - h / 2, w, h);
        const Color4B color(modulate(slot.color.r, _color.r), modulate(slot.color.g, _color.g),
                            modulate(slot.color.b, _color.b), modulate(slot.color.a, opacity));
        Vertex v[4];
        makeQuad(v, _boneWorld[static_cast<size_t>(slot.bone)], rect, color, region->rect.getMinX() / texW,
                 region->rect.getMinY() / texH, region->rect.getMaxX() / texW, region->rect.getMaxY() / texH);
        DrawState state;
        state.texture = texture;
        state.program = _program;
        state.blend = slot.blend;
        state.scissor = queue.currentScissor();
        queue.addQuad(state, getGlobalZOrder(), v);
    }
}

} // namespace eng
