/*
 * Loads sprite sheets described by property lists and checks which frames the cache then knows by
 * name. The helpers build the plist text, and the fixture supplies a directory for plists and
 * sheet images. The cache is a singleton and the tests expect exact frame counts, so each must
 * start with an empty cache.
 */
#include "engine/render/SpriteFrameCache.h"
#include <gtest/gtest.h>
#include <string>
#include "engine/nodes/TestImages.h"

using namespace eng;

namespace {

// The entries go inside the "frames" dict, while the metadata becomes a sibling key beside it.
std::string framePlist(const std::string& entries, const std::string& metadata = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           entries + "</dict>" + metadata + "</dict></plist>";
}

// The rect is text in the form {{x,y},{width,height}}. Anything in extra lands inside the frame's
// own dict, after its "frame" key.
std::string frameEntry(const std::string& name, const std::string& rect, const std::string& extra = "")
{
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string>" + extra + "</dict>";
}

class SpriteFrameCacheTest : public ImageDirTest {};

} // namespace

TEST_F(SpriteFrameCacheTest, LoadsFramesOfTheNamedSheet)
{
    image("sheet.png", 64, 32);
    dir.write("ui.plist",
              framePlist(frameEntry("a.png", "{{0,0},{32,32}}") + frameEntry("b.png", "{{32, 8},{16,24}}"),
                         "<key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // The result is the number of frames added.
    EXPECT_EQ(cache->addSpriteFramesWithFile("ui.plist"), 2);
    SpriteFrame* b = cache->getSpriteFrameByName("b.png");
    ASSERT_TRUE(b);
    // The space in "{{32, 8}" is accepted. The rect ends at y 8 + 24 = 32, exactly the sheet's
    // height, so touching the edge is still inside.
    EXPECT_EQ(b->getRect(), Rect(32, 8, 16, 24));
    // Both frames share the one sheet texture.
    EXPECT_EQ(b->getTexture(), cache->getSpriteFrameByName("a.png")->getTexture());
    EXPECT_EQ(b->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(cache->getSpriteFrameByName("c.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, WithoutMetadataTheSheetIsThePlistsNameAsPng)
{
    image("icons.png", 16, 16);
    // With no texture name given, icons.plist leads to icons.png.
    dir.write("icons.plist", framePlist(frameEntry("x", "{{0,0},{8,8}}")));
    EXPECT_EQ(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("icons.plist"), 1);
    EXPECT_TRUE(SpriteFrameCache::getInstance()->getSpriteFrameByName("x"));
}

TEST_F(SpriteFrameCacheTest, BadEntriesAreLeftOutGoodOnesKept)
{
    image("s.png", 32, 32);
    // Each bad entry breaks one rule: "outside" ends at 30 + 8 = 38 on a 32-pixel sheet, "short"
    // lacks a height, "words" has no numbers, "extra" has a third pair and "empty" has no width.
    // "rotated" is refused for its flag although its rect is good, and "noframe" has no rect.
    const std::string entries = frameEntry("good", "{{0,0},{8,8}}") + frameEntry("outside", "{{30,30},{8,8}}") +
                                frameEntry("short", "{{0,0},{8}}") + frameEntry("words", "{{a,b},{c,d}}") +
                                frameEntry("extra", "{{0,0},{8,8},{1,1}}") + frameEntry("empty", "{{0,0},{0,8}}") +
                                frameEntry("rotated", "{{0,0},{8,8}}", "<key>rotated</key><true/>") +
                                "<key>noframe</key><dict/>";
    dir.write("s.plist", framePlist(entries));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(cache->addSpriteFramesWithFile("s.plist"), 1);
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    EXPECT_TRUE(cache->getSpriteFrameByName("good"));
}

TEST_F(SpriteFrameCacheTest, MissingPlistOrSheetAddsNothing)
{
    // This plist is valid, but no nosheet.png is written, so its frame has nothing to show.
    dir.write("nosheet.plist", framePlist(frameEntry("x", "{{0,0},{8,8}}")));
    // The text breaks off inside a tag, so it does not parse.
    dir.write("garbage.plist", "<plist><dict><key>frames");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const char* name : {"missing.plist", "nosheet.plist", "garbage.plist"})
        EXPECT_EQ(cache->addSpriteFramesWithFile(name), 0) << name;
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, AddedFramesCanBeRemoved)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // The test holds its own reference, so comparing with f.get() stays valid whatever the cache
    // does.
    RefPtr<SpriteFrame> f = SpriteFrame::create(image("a.png", 4, 4));
    cache->addSpriteFrame(f, "a");
    // Adding null is harmless and leaves the name unknown.
    cache->addSpriteFrame(nullptr, "null");
    EXPECT_EQ(cache->getSpriteFrameByName("a"), f.get());
    EXPECT_EQ(cache->getSpriteFrameByName("null"), nullptr);
    cache->removeSpriteFrameByName("a");
    EXPECT_EQ(cache->getSpriteFrameByName("a"), nullptr);
}
