/*
 * Turns the skeleton JSON and the atlas text into flat vectors whose entries refer to each other
 * by index, and interpolates keyed timelines. Loading fetches both texts and hands them to the
 * parser, which fixes the scale first because positions are multiplied as they are read. Bones are
 * read before slots and slots before clips, since each stage resolves names against the vectors
 * filled so far. The atlas comes last and adds only the page texture and its regions. Name lookups
 * are linear and return the first match, so a duplicate name hides the later entry.
 */
#include "engine/nodes/SkeletonData.h"
#include <algorithm>
#include <cmath>
#include <json/json.h>
#include <memory>
#include <sstream>
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// The object test must come first: jsoncpp raises an error when a string key is applied to an
// array or a number. A missing key reads as null, which is not numeric and so gives the fallback.
float number(const Json::Value& object, const char* key, float fallback)
{
    if (!object.isObject() || !object[key].isNumeric()) return fallback;
    const double v = object[key].asDouble();
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}

std::string text(const Json::Value& object, const char* key)
{
    return object.isObject() && object[key].isString() ? object[key].asString() : std::string();
}

// Clamps before the cast and drops the fraction: 300 becomes 255, 12.9 becomes 12. Anything that
// is not a number counts as 255.
uint8_t channel(const Json::Value& v)
{
    const double d = v.isNumeric() ? v.asDouble() : 255.0;
    return static_cast<uint8_t>(std::isfinite(d) ? std::clamp(d, 0.0, 255.0) : 255.0);
}

// A missing colour arrives here as null and gives the default Color4B, as does an array that does
// not have four entries.
Color4B color(const Json::Value& rgba)
{
    if (!rgba.isArray() || rgba.size() != 4) return {};
    return {channel(rgba[0]), channel(rgba[1]), channel(rgba[2]), channel(rgba[3])};
}

// [time, v0 .. v(count-1)]; keys with the wrong shape are skipped.
std::vector<SkeletonKey> keys(const Json::Value& list, unsigned count, float valueScale)
{
    std::vector<SkeletonKey> out;
    if (!list.isArray()) return out;
    for (const Json::Value& k : list) {
        // The extra element is the time, so a translate key (count 2) must have exactly three
        // numbers.
        if (!k.isArray() || k.size() != count + 1) continue;
        bool ok = true;
        for (const Json::Value& v : k) ok = ok && v.isNumeric() && std::isfinite(v.asDouble());
        if (!ok) continue;
        SkeletonKey key;
        key.time = std::max(0.0f, k[0].asFloat());
        // With a valueScale of 0.5 the key [1, 10, 4] is stored as time 1 with values 5 and 2; the
        // time is not scaled.
        for (unsigned i = 0; i < count; ++i) key.value[i] = k[i + 1].asFloat() * valueScale;
        out.push_back(key);
    }
    // sample() and lastKeyTime() need ascending times. The stable sort keeps file order for equal
    // times, so two keys at one time make a jump: the first ends the old segment, the second
    // starts the new one.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

std::vector<SkeletonAttachmentKey> attachmentKeys(const Json::Value& list)
{
    std::vector<SkeletonAttachmentKey> out;
    if (!list.isArray()) return out;
    for (const Json::Value& k : list) {
        if (!k.isArray() || k.size() != 2 || !k[0].isNumeric() || !(k[1].isString() || k[1].isNull())) continue;
        // A null name is stored as an empty string, which a slot treats as showing nothing.
        out.push_back({std::max(0.0f, k[0].asFloat()), k[1].isString() ? k[1].asString() : std::string()});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

// Relies on the key lists being sorted, so back() holds the largest time of each. A clip without
// keys gives 0.
float lastKeyTime(const SkeletonClip& clip)
{
    float t = 0;
    for (const auto& b : clip.bones)
        for (const auto* list : {&b.translate, &b.rotate, &b.scale})
            if (!list->empty()) t = std::max(t, list->back().time);
    for (const auto& s : clip.slots) {
        if (!s.color.empty()) t = std::max(t, s.color.back().time);
        if (!s.attachment.empty()) t = std::max(t, s.attachment.back().time);
    }
    return t;
}

// Keeps the trailing slash so that a file name can be appended directly; a path without a slash
// gives an empty directory.
std::string directoryOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

RefPtr<SkeletonData> SkeletonData::load(const std::string& jsonPath, const std::string& atlasPath, float scale)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string json = files->getStringFromFile(jsonPath);
    if (json.empty()) return nullptr;
    // The resolved path is needed, not just the text, because the page image is looked up beside
    // the atlas file.
    const std::string atlasFull = files->fullPathForFilename(atlasPath);
    const std::string atlas = atlasFull.empty() ? std::string() : files->getStringFromFile(atlasFull);
    return parse(json, atlas, directoryOf(atlasFull), scale);
}

RefPtr<SkeletonData> SkeletonData::parse(const std::string& json, const std::string& atlas, const std::string& atlasDir,
                                         float scale)
{
    RefPtr<SkeletonData> data(new SkeletonData());
    // Must be set before parseSkeleton(), which multiplies bone positions and translate keys by
    // it. A scale that is not finite becomes 1.
    data->_scale = std::isfinite(scale) ? scale : 1.0f;
    if (!data->parseSkeleton(json)) return nullptr;
    data->parseAtlas(atlas, atlasDir);
    return data;
}

// Fails only for unreadable JSON, a root that is not an object or a missing bones array. Slots and
// animations are optional.
bool SkeletonData::parseSkeleton(const std::string& json)
{
    Json::Value root;
    // jsoncpp reports some errors, such as nesting that is too deep, by throwing instead of
    // returning false.
    try {
        const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
        std::string errors;
        if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject()) return false;
    } catch (const std::exception&) {
        return false;
    }
    const Json::Value& bones = root["bones"];
    if (!bones.isArray()) return false;
    for (const Json::Value& b : bones) {
        SkeletonBone bone;
        bone.name = text(b, "name");
        // Skipped bones take no index: when the first entry has no name, the second one becomes
        // bone 0.
        if (bone.name.empty()) continue;
        // Only earlier bones can be parents: the hierarchy stays acyclic and ordered.
        bone.parent = findBone(text(b, "parent"));
        bone.x = number(b, "x", 0) * _scale;
        bone.y = number(b, "y", 0) * _scale;
        bone.rotation = number(b, "rotation", 0);
        bone.scaleX = number(b, "scaleX", 1);
        bone.scaleY = number(b, "scaleY", 1);
        _bones.push_back(bone);
    }
    // The conditional yields a temporary array, which the range-for keeps alive for the whole
    // loop.
    for (const Json::Value& s : root["slots"].isArray() ? root["slots"] : Json::Value(Json::arrayValue)) {
        SkeletonSlot slot;
        slot.name = text(s, "name");
        slot.bone = findBone(text(s, "bone"));
        // Dropping slots with an unknown bone guarantees that a stored slot's bone is a valid
        // index into _bones.
        if (slot.name.empty() || slot.bone < 0) continue;
        slot.attachment = text(s, "attachment");
        if (s.isObject()) slot.color = color(s["color"]);
        slot.blend = text(s, "blend") == "additive" ? BlendMode::Additive : BlendMode::Alpha;
        _slots.push_back(slot);
    }
    const Json::Value& animations = root["animations"];
    if (!animations.isObject()) return true;
    for (const std::string& name : animations.getMemberNames()) {
        const Json::Value& a = animations[name];
        if (!a.isObject()) continue;
        SkeletonClip clip;
        clip.name = name;
        const Json::Value& boneLines = a["bones"];
        for (const std::string& boneName :
             boneLines.isObject() ? boneLines.getMemberNames() : std::vector<std::string>()) {
            const Json::Value& t = boneLines[boneName];
            const int index = findBone(boneName);
            if (index < 0 || !t.isObject()) continue;
            // Only translate keys take the skeleton scale, to match the setup positions; rotations
            // are degrees and scales are factors.
            clip.bones.push_back(
                {index, keys(t["translate"], 2, _scale), keys(t["rotate"], 1, 1), keys(t["scale"], 2, 1)});
        }
        const Json::Value& slotLines = a["slots"];
        for (const std::string& slotName :
             slotLines.isObject() ? slotLines.getMemberNames() : std::vector<std::string>()) {
            const Json::Value& t = slotLines[slotName];
            const int index = findSlot(slotName);
            if (index < 0 || !t.isObject()) continue;
            clip.slots.push_back({index, keys(t["color"], 4, 1), attachmentKeys(t["attachment"])});
        }
        // Runs after the timelines are filled, as the fallback reads them. Keys ending at 1.5 with
        // no duration give 1.5, while a given duration wins even when it is shorter; a negative
        // one becomes 0.
        clip.duration = std::max(0.0f, number(a, "duration", lastKeyTime(clip)));
        _clips.push_back(std::move(clip));
    }
    return true;
}

void SkeletonData::parseAtlas(const std::string& atlas, const std::string& atlasDir)
{
    std::istringstream lines(atlas);
    std::string line;
    bool havePage = false;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string first;
        // Blank lines fail the extraction. Since the first word is tested, an indented '#' also
        // starts a comment.
        if (!(fields >> first) || first[0] == '#') continue;
        if (!havePage) {
            // Set whether or not the image loads, so a missing page never makes the first region
            // line pass for a page name.
            havePage = true;
            _texture = TextureCache::getInstance()->addImage(atlasDir + first);
            continue;
        }
        float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0;
        if (!(fields >> x >> y >> w >> h) || w <= 0 || h <= 0) continue;
        // Both offsets or none: "hat 0 0 32 16 5" has only one, so both go back to 0.
        if (!(fields >> ox >> oy)) ox = oy = 0;
        _regions.push_back({first, Rect(x, y, w, h), Vec2(ox, oy)});
    }
}

// The pointer leads into _clips, which does not change after parse(), so it stays valid as long as
// this object lives.
const SkeletonClip* SkeletonData::findClip(const std::string& name) const
{
    const auto it = std::find_if(_clips.begin(), _clips.end(), [&](const auto& c) { return c.name == name; });
    return it == _clips.end() ? nullptr : &*it;
}

const SkeletonRegion* SkeletonData::findRegion(const std::string& name) const
{
    const auto it = std::find_if(_regions.begin(), _regions.end(), [&](const auto& r) { return r.name == name; });
    return it == _regions.end() ? nullptr : &*it;
}

// Returns -1 for an unknown name; parseSkeleton() stores that as "no parent" for bones and uses it
// to drop slots and timelines.
int SkeletonData::findBone(const std::string& name) const
{
    const auto it = std::find_if(_bones.begin(), _bones.end(), [&](const auto& b) { return b.name == name; });
    return it == _bones.end() ? -1 : static_cast<int>(it - _bones.begin());
}

int SkeletonData::findSlot(const std::string& name) const
{
    const auto it = std::find_if(_slots.begin(), _slots.end(), [&](const auto& s) { return s.name == name; });
    return it == _slots.end() ? -1 : static_cast<int>(it - _slots.begin());
}

// Leaves `out` untouched when there are no keys, so the caller must fill it with the neutral
// values first. `count` may not exceed the four values of a key.
void SkeletonData::sample(const std::vector<SkeletonKey>& keys, float time, int count, float* out)
{
    if (keys.empty()) return;
    // Finds the first key later than `time`. Before the first key or from the last one on, a and b
    // are the same key, the span is 0 and that key's value is used unchanged.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SkeletonKey& k) { return t < k.time; });
    const SkeletonKey& b = next == keys.end() ? keys.back() : *next;
    const SkeletonKey& a = next == keys.begin() ? keys.front() : *(next - 1);
    const float span = b.time - a.time;
    // With keys 10 at time 0 and 30 at time 2, time 0.5 gives f = 0.25 and the value 15. The span
    // test also prevents a division by zero.
    const float f = span > 0 ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 0.0f;
    for (int i = 0; i < count; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
}

} // namespace eng
