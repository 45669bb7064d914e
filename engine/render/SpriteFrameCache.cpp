/*
 * Loads a sheet's property list, finds its image through the TextureCache, and stores a frame
 * under each entry name whose rectangle parses and lies inside the texture. Bad entries are
 * skipped one at a time, while a missing frame list or texture ends the load with nothing added.
 * Lookups return pointers the cache keeps alive, so a caller that outlasts removal or reset() must
 * hold its own count.
 */
#include "engine/render/SpriteFrameCache.h"
#include <SDL_log.h>
#include <cstdlib>
#include <memory>
#include <optional>
#include "engine/io/FileUtils.h"
#include "engine/io/PlistLoader.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {
std::unique_ptr<SpriteFrameCache>& instanceSlot()
{
    // Created on first use; getInstance() refills the slot after reset(), so pointers fetched
    // before a reset must not be kept.
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

// "{{x,y},{w,h}}": exactly four numbers between braces and commas.
std::optional<Rect> parseRect(const std::string& text)
{
    float n[4];
    int count = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        // strtof leaves end at p when it finds no number, which also would loop forever if not
        // caught here. A fifth number is refused before it can write past n.
        if (end == p || count == 4) return std::nullopt;
        n[count++] = value;
        p = end;
    }
    if (count != 4) return std::nullopt;
    return Rect(n[0], n[1], n[2], n[3]);
}

bool fitsTexture(const Rect& r, const Texture2D& texture)
{
    // Far edges may touch the border: x 32 with width 32 fits a texture 64 wide, width 33 does
    // not.
    return r.getMinX() >= 0 && r.getMinY() >= 0 && r.size.width > 0 && r.size.height > 0 &&
           r.getMaxX() <= static_cast<float>(texture.getPixelsWide()) &&
           r.getMaxY() <= static_cast<float>(texture.getPixelsHigh());
}

// The sheet's image: named by its metadata beside the plist, else the plist's name with .png.
std::string texturePathFor(const std::string& plistPath, const PlistValue::Dict& root)
{
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plistPath);
    // Keeps the trailing slash. Without any slash, npos + 1 wraps to 0 and dir is empty.
    const std::string dir = full.substr(0, full.find_last_of('/') + 1);
    std::string name;
    if (const auto it = root.find("metadata"); it != root.end()) {
        if (const PlistValue* v = it->second.find("textureFileName")) name = v->asString();
    }
    if (name.empty()) {
        const size_t dot = full.find_last_of('.');
        // A dot inside a directory name is no extension: for "a/b.c/hero" the dot is at 3 and dir
        // has 6 characters, so the result is "a/b.c/hero.png".
        const bool hasExtension = dot != std::string::npos && dot >= dir.size();
        return full.substr(0, hasExtension ? dot : full.size()) + ".png";
    }
    return name.front() == '/' ? name : dir + name;
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<SpriteFrameCache>();
    return slot.get();
}

void SpriteFrameCache::reset() { instanceSlot().reset(); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame || name.empty()) return;
    // An existing name is replaced, and the cache's count on the old frame is released.
    _frames[name] = frame;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath)
{
    const PlistValue::Dict root = PlistLoader::loadDictionary(plistPath);
    const auto frames = root.find("frames");
    // Checked before the image is requested, so a list without frames loads no texture.
    if (frames == root.end() || frames->second.asDict().empty()) return 0;
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(texturePathFor(plistPath, root));
    if (!texture) {
        SDL_Log("SpriteFrameCache: no texture for %s", plistPath.c_str());
        return 0;
    }
    int added = 0;
    for (const auto& [name, entry] : frames->second.asDict()) {
        const PlistValue* frameText = entry.find("frame");
        const std::optional<Rect> rect = frameText ? parseRect(frameText->asString()) : std::nullopt;
        // Rotated packing is not produced by our sheet tool; such entries are left out.
        const PlistValue* rotated = entry.find("rotated");
        if (!rect || !fitsTexture(*rect, *texture) || (rotated && rotated->asBool())) continue;
        addSpriteFrame(SpriteFrame::create(texture, *rect), name);
        // Counts entries accepted, including those that replaced a frame of the same name, so it
        // can exceed the growth of the cache.
        ++added;
    }
    return added;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    const auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { _frames.clear(); }

} // namespace eng
