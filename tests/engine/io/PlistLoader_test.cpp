/*
 * Feeds property-list XML to the loader, from strings and once from a file found through a search
 * path, and checks the resulting dictionary. Bad input shows in one of two ways: a document that
 * is cut off or has the wrong root gives an empty dictionary, while an unreadable number inside a
 * good document becomes zero.
 */
#include "engine/io/PlistLoader.h"

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"

namespace {

using eng::PlistLoader;
using eng::PlistValue;

// Holds an entry for each reading rule checked below: escaped characters, a string of one space,
// an empty element, padding round a number, a key without a value, nesting, and count given twice,
// as 1 and later as 7.
constexpr const char* kAgreement = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>agree_content_0</key>
    <string>Terms &amp; conditions, "quoted" &lt;text&gt;</string>
    <key>agree_content_1</key>
    <string> </string>
    <key>empty</key>
    <string/>
    <key>count</key>
    <integer>1</integer>
    <key>lives</key>
    <integer> -42 </integer>
    <key>ratio</key>
    <real>0.75</real>
    <key>enabled</key>
    <true/>
    <key>hidden</key>
    <false/>
    <key>orphan</key>
    <key>frames</key>
    <array>
        <dict>
            <key>name</key>
            <string>coin_1.webp</string>
            <key>offset</key>
            <array><integer>3</integer><real>-1.5</real></array>
        </dict>
        <string>tail</string>
    </array>
    <key>stamp</key>
    <date>2024-01-02T03:04:05Z</date>
    <key>blob</key>
    <data>AAEC</data>
    <key>count</key>
    <integer>7</integer>
</dict>
</plist>
)";

TEST(PlistLoader, ReadsNestedDictionary)
{
    // Wrapped in a PlistValue so that top-level and nested entries are looked up with the same
    // find().
    const PlistValue root(PlistLoader::parseDictionary(kAgreement));

    EXPECT_EQ(root.find("agree_content_0")->asString(), R"(Terms & conditions, "quoted" <text>)");
    EXPECT_EQ(root.find("agree_content_1")->asString(), " ");
    EXPECT_EQ(root.find("empty")->getType(), PlistValue::Type::String);
    EXPECT_EQ(root.find("count")->asInteger(), 7) << "a repeated key keeps the later value";
    EXPECT_EQ(root.find("lives")->asInteger(), -42);
    EXPECT_DOUBLE_EQ(root.find("ratio")->asReal(), 0.75);
    EXPECT_TRUE(root.find("enabled")->asBool());
    // The fallback true shows that the false comes from the document.
    EXPECT_FALSE(root.find("hidden")->asBool(true));
    EXPECT_EQ(root.find("orphan"), nullptr) << "a key followed by a key has no value";
    EXPECT_EQ(root.find("stamp")->asString(), "2024-01-02T03:04:05Z");
    // Data stays as the text between the tags and is not decoded.
    EXPECT_EQ(root.find("blob")->asString(), "AAEC");

    const auto& frames = root.find("frames")->asArray();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].find("name")->asString(), "coin_1.webp");
    const auto& offset = frames[0].find("offset")->asArray();
    ASSERT_EQ(offset.size(), 2u);
    EXPECT_EQ(offset[0].asInteger(), 3);
    EXPECT_DOUBLE_EQ(offset[1].asReal(), -1.5);
    EXPECT_EQ(frames[1].asString(), "tail");
}

TEST(PlistLoader, UnreadableNumbersReadAsZero)
{
    const auto dict = PlistLoader::parseDictionary("<plist><dict><key>i</key><integer>x1</integer>"
                                                   "<key>r</key><real>--</real></dict></plist>");
    // The value is of the right kind, so the fallback 99 is not used: x1 reads as 0.
    EXPECT_EQ(dict.at("i").asInteger(99), 0);
    EXPECT_DOUBLE_EQ(dict.at("r").asReal(99.0), 0.0);
}

TEST(PlistLoader, DamagedOrForeignDocumentsGiveEmptyDictionary)
{
    // Nothing is salvaged: the cut-off case has a whole key and the start of its string, and still
    // the result is empty.
    const std::string cases[] = {
        "",
        "not xml at all",
        std::string("\0\xff\xfe<dict>", 8),
        "<plist><dict><key>a</key><string>cut off",
        "<plist><array><string>a</string></array></plist>",
        "<plist></plist>",
        "<other><key>a</key><string>b</string></other>",
    };
    for (const auto& bytes : cases) {
        EXPECT_TRUE(PlistLoader::parseDictionary(bytes).empty()) << bytes;
    }
}

TEST(PlistLoader, BareDictionaryRootIsAccepted)
{
    const auto dict = PlistLoader::parseDictionary("<dict><key>a</key><string>b</string></dict>");
    EXPECT_EQ(dict.at("a").asString(), "b");
}

TEST(PlistLoader, DeepNestingDoesNotExhaustTheStack)
{
    // 100000 arrays are opened and never closed, so a parser that recurses once per level could
    // run out of stack. Like the shorter cut-off document, this one gives nothing.
    std::string deep = "<plist><dict><key>top</key><string>kept</string><key>deep</key>";
    for (int i = 0; i < 100000; ++i) {
        deep += "<array>";
    }
    deep += "</plist>";
    // Here the inner dictionaries are closed again and one more tag ends the outer one. The
    // document is whole, so top must survive, whatever becomes of the value of deep.
    std::string closed = "<plist><dict><key>top</key><string>kept</string><key>deep</key>";
    for (int i = 0; i < 100000; ++i) {
        closed += "<dict><key>k</key>";
    }
    for (int i = 0; i < 100000; ++i) {
        closed += "</dict>";
    }
    closed += "</dict></plist>";

    EXPECT_TRUE(PlistLoader::parseDictionary(deep).empty());
    EXPECT_EQ(PlistLoader::parseDictionary(closed).at("top").asString(), "kept");
}

TEST(PlistLoader, LoadsThroughSearchPaths)
{
    TempDir dir;
    dir.write("res/agree/agree_k.xml", kAgreement);
    // The names passed to loadDictionary() are relative and are looked up under this path; reset()
    // at the end drops it before dir is deleted.
    eng::FileUtils::getInstance()->setSearchPaths({dir.path()});

    EXPECT_EQ(PlistLoader::loadDictionary("res/agree/agree_k.xml").count("agree_content_0"), 1u);
    EXPECT_TRUE(PlistLoader::loadDictionary("res/agree/missing.xml").empty());
    eng::FileUtils::reset();
}

} // namespace
