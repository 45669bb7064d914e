/*
 * Reads caption descriptions from JSON and paints their words into image pixels through a filter
 * on the texture cache. loadText() turns each valid description into an Entry under its image
 * path, and apply() installs the filter and drops the cached textures of those images. When such
 * an image is decoded again, paint() looks up its entries and builds each text through
 * captionFor() and paintedCaption(). Texts are looked up at that moment, so after a language
 * change apply() has to run again for the images to follow.
 */
#include "core/ImageCaptions.h"
#include <algorithm>
#include <cstdio>
#include <memory>
#include "core/StringUtil.h"
#include "core/util/JsonObject.h"
#include "core/util/LocalNum.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";

std::unique_ptr<ImageCaptions>& slot()
{
    static std::unique_ptr<ImageCaptions> instance;
    return instance;
}

// "#RRGGBB" or "#RRGGBBAA"; anything else gives the fallback.
eng::Color4B colourOf(const Json::Value& value, eng::Color4B fallback)
{
    if (!value.isString()) return fallback;
    const std::string text = value.asString();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return fallback;
    // Alpha starts at 255 for the short form: "#FF8000" has three pairs and gives 255, 128, 0,
    // 255, while a fourth pair replaces the alpha.
    unsigned parts[4] = {0, 0, 0, 255};
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        if (std::sscanf(text.c_str() + 1 + i * 2, "%2x", &parts[i]) != 1) return fallback;
    }
    return {static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]), static_cast<uint8_t>(parts[2]),
            static_cast<uint8_t>(parts[3])};
}

float numberOf(const Json::Value& value, float fallback = 0) { return value.isNumeric() ? value.asFloat() : fallback; }

eng::TextHAlignment alignmentOf(const Json::Value& value)
{
    const std::string text = value.isString() ? value.asString() : "";
    return text == "left"    ? eng::TextHAlignment::LEFT
           : text == "right" ? eng::TextHAlignment::RIGHT
                             : eng::TextHAlignment::CENTER;
}

// One caption object; nothing for a damaged one (no box, or neither a key nor a number).
bool readEntry(const Json::Value& item, ImageCaptions::Entry& entry)
{
    // Checked before any member is looked up, because jsoncpp allows lookup by name only on
    // objects and null.
    if (!item.isObject()) return false;
    const Json::Value& box = item["box"];
    const bool keyed = item["key"].isString();
    // The box is x, y, width, height. A key and a number may both be present: the number then
    // fills the "%d" in the key's text.
    if ((!keyed && !item["number"].isInt()) || !box.isArray() || box.size() != 4) return false;
    for (Json::ArrayIndex i = 0; i < 4; ++i)
        if (!box[i].isNumeric()) return false;
    entry.key = keyed ? item["key"].asString() : "";
    entry.number = item["number"].isInt() ? item["number"].asInt() : 0;
    entry.group = item["group"].isString() ? item["group"].asString() : "";
    eng::ImageCaption& c = entry.caption;
    c.origin = eng::Vec2(box[0].asFloat(), box[1].asFloat());
    c.style.font = kFont;
    c.style.size = static_cast<int>(numberOf(item["size"], 20));
    c.style.bold = item["bold"].isBool() && item["bold"].asBool();
    c.style.box = eng::Size(box[2].asFloat(), box[3].asFloat());
    c.style.hAlign = alignmentOf(item["align"]);
    c.style.vAlign = eng::TextVAlignment::CENTER;
    // Title art words are drawn large: they may shrink further than body text and stay legible.
    c.style.smallestScale = 0.25f;
    c.fillTop = colourOf(item["fill"], c.fillTop);
    // Falls back on the top colour just read, so a caption that gives only "fill" gets one flat
    // colour; the two lines must stay in this order.
    c.fillBottom = colourOf(item["fillBottom"], c.fillTop);
    c.stroke = colourOf(item["stroke"], c.stroke);
    c.strokeWidth = numberOf(item["strokeWidth"]);
    c.shadow = colourOf(item["shadow"], c.shadow);
    c.shadowOffsetY = numberOf(item["shadowDy"]);
    // An empty box is refused only here, after the entry has been filled, so the caller must
    // discard the entry on false.
    return c.style.box.width > 0 && c.style.box.height > 0;
}

// The path under the run-time tree: a full path keeps only its part from "res/" on.
std::string treePath(const std::string& path)
{
    if (path.rfind("res/", 0) == 0) return path;
    // The last "/res/" counts, and the slash before it is dropped: "/data/app/res/img/a.png"
    // becomes "res/img/a.png", the form used for the keys of _entries.
    const size_t at = path.rfind("/res/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

} // namespace

ImageCaptions* ImageCaptions::getInstance()
{
    if (!slot()) slot() = std::make_unique<ImageCaptions>();
    return slot().get();
}

void ImageCaptions::reset()
{
    // The filter tolerates an empty slot, so an image decoded between these two steps is simply
    // left unpainted.
    slot().reset();
    eng::TextureCache::setImageFilter(nullptr);
}

bool ImageCaptions::loadText(const std::string& json)
{
    // Set even when parsing fails, so a later apply() keeps the result of this call and does not
    // load the default file over it.
    _loaded = true;
    _entries.clear();
    const std::optional<Json::Value> root = parseJsonObject(json);
    if (!root) return false;
    bool whole = true;
    for (const std::string& path : root->getMemberNames()) {
        const Json::Value& list = (*root)[path];
        whole = whole && list.isArray();
        if (!list.isArray()) continue;
        for (const Json::Value& item : list) {
            Entry entry;
            const bool read = readEntry(item, entry);
            whole = whole && read;
            // The path gets its list only with the first valid caption, so an image whose captions
            // are all damaged is treated as having none.
            if (read) _entries[path].push_back(std::move(entry));
        }
    }
    return whole;
}

void ImageCaptions::apply()
{
    if (!_loaded) loadText(eng::FileUtils::getInstance()->getDataFromFile(kDefaultFile));
    // Goes through slot() and captures no pointer, so the filter cannot reach an instance that
    // reset() has destroyed.
    eng::TextureCache::setImageFilter([](const std::string& path, std::vector<uint8_t>& rgba, int w, int h) {
        if (slot()) slot()->paint(path, rgba, w, h);
    });
    // Comes after the filter is installed, so that images loaded again from here on pass through
    // it.
    for (const auto& [path, entries] : _entries) eng::TextureCache::getInstance()->removeTextureForKey(path);
}

eng::ImageCaption ImageCaptions::captionFor(const Entry& entry)
{
    eng::ImageCaption caption = entry.caption;
    // An entry without a key is treated as the bare text "%d", so the replacement below serves
    // both kinds. Only the first "%d" is filled, and a text without one stays unchanged.
    caption.text = entry.key.empty() ? "%d" : StringUtil::getInstance()->getText(entry.key);
    const size_t at = caption.text.find("%d");
    if (at != std::string::npos) caption.text.replace(at, 2, localNum(entry.number));
    return caption;
}

// Lays out every member of the group, across all images, and takes the smallest font size that
// results: members that fit at 30, 24 and 28 are all painted at 24. A member whose layout fails
// has no say in the size. Nothing is cached, so the size follows the current texts.
eng::ImageCaption ImageCaptions::paintedCaption(const Entry& entry) const
{
    eng::ImageCaption caption = captionFor(entry);
    if (entry.group.empty()) return caption;
    for (const auto& [path, entries] : _entries) {
        for (const Entry& other : entries) {
            if (other.group != entry.group) continue;
            const eng::ImageCaption member = captionFor(other);
            eng::LabelTextRenderer layout;
            if (layout.layout(member.text, member.style))
                caption.style.size = std::min(caption.style.size, layout.fontSize());
        }
    }
    return caption;
}

bool ImageCaptions::paint(const std::string& path, std::vector<uint8_t>& rgba, int width, int height) const
{
    const auto it = _entries.find(treePath(path));
    // An image without captions keeps its pixels and counts as fitting.
    if (it == _entries.end()) return true;
    bool fits = true;
    // paintCaption() stands before "&& fits" so that the remaining captions are still painted
    // after one has failed to fit.
    for (const Entry& entry : it->second) fits = eng::paintCaption(rgba, width, height, paintedCaption(entry)) && fits;
    return fits;
}
