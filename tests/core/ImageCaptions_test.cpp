/*
 * Checks the captions painted onto the game's images by laying them out, measuring them and
 * painting them with the real text tables. Each language runs as its own test parameter: SetUp
 * selects it, the test loads the caption file into the shared ImageCaptions instance, and TearDown
 * drops that instance so no entries carry over. The main test goes from caption to measured layout
 * to decoded pixels, which are painted in place and packed into Sheet pages saved as PNG. A last
 * test needs no built resources and feeds in damaged text directly.
 */
#include "core/ImageCaptions.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "core/GameManager.h"
#include "core/RecordingHost.h"
#include "core/StringUtil.h"
#include "core/util/LocalNum.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/TextureCache.h"

// The words of the shipped art, painted from the shipped text tables: every caption of every
// image fits its room in every language. Each language's captioned art is also written as one
// set of sheets under the build tree (caption-sheets/<code>-<page>.png) for a look.
namespace {

// The slash is part of the constant, so file names are appended to it directly.
const std::string kBuildDir = TESS_BUILD_DIR "/";
const std::vector<std::string> kLanguages = {"en", "ko", "ja", "zhs", "zht", "de", "it", "es",
                                             "fr", "in", "pt", "vi",  "tr",  "th", "ru", "hi"};

// Images placed left to right in rows on a grey sheet of the screen's size.
class Sheet {
public:
    // False when the image does not fit below the rows already placed.
    bool add(const std::vector<uint8_t>& rgba, int w, int h)
    {
        // Starts a new row when the image would cross the right edge. Two images 360 wide do not
        // share a row: the first leaves _x at 366, and 366 + 360 is more than 720.
        if (_x + w > _width) {
            _x = 0;
            _y += _rowHeight + kGap;
            _rowHeight = 0;
        }
        // The check needs _y > 0, so an image in the first row is taken even when it is taller
        // than the limit; otherwise it could fit on no sheet at all. On false no pixels were
        // drawn, though the position may already have moved to the next row.
        if (_y + h > kMaxHeight && _y > 0) return false;
        if (_y + h > _height) grow(_y + h);
        // The width test keeps an image wider than the whole sheet from being drawn past the row's
        // end. Such an image takes up its place but leaves no pixels.
        for (int row = 0; row < h && _x + w <= _width; ++row)
            for (int col = 0; col < w; ++col)
                blend(&rgba[(static_cast<size_t>(row) * w + col) * 4], _x + col, _y + row);
        _x += w + kGap;
        _rowHeight = std::max(_rowHeight, h);
        return true;
    }
    bool save(const std::string& path) const { return eng::writePng(_pixels, _width, _height, path); }

private:
    static constexpr int kGap = 6, kMaxHeight = 1280;
    void grow(int height)
    {
        // The width never changes, so the rows already drawn keep their place and the new ones are
        // added at the end. Only those are filled with opaque grey.
        _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(height) * 4, 0);
        for (size_t i = static_cast<size_t>(_width) * _height * 4; i < _pixels.size(); i += 4) {
            _pixels[i] = _pixels[i + 1] = _pixels[i + 2] = 96;
            _pixels[i + 3] = 255;
        }
        // Set last, because the loop above uses the old height to find where the new rows begin.
        _height = height;
    }
    // Mixes the source over the sheet by its alpha and leaves the sheet's own alpha at 255. White
    // at alpha 128 over the grey 96 gives (255 * 128 + 96 * 127) / 255 = 175. The row must already
    // exist, so add() grows the sheet first.
    void blend(const uint8_t* src, int x, int y)
    {
        uint8_t* dst = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
        for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>((src[c] * src[3] + dst[c] * (255 - src[3])) / 255);
    }
    int _width = 720, _height = 0, _x = 0, _y = 0, _rowHeight = 0;
    std::vector<uint8_t> _pixels;
};

// The parameter is a language code from kLanguages; it selects the text table, goes to the host
// and names the saved sheets.
class ImageCaptionsTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a tree without built resources
        // reports skipped tests, not failures.
        if (!std::filesystem::exists(kBuildDir + ImageCaptions::kDefaultFile)) GTEST_SKIP() << "resources not built";
        eng::FileUtils::getInstance()->setSearchPaths({kBuildDir});
        // The language is set in two places, the host and the text table, and both must agree
        // before a test loads or paints captions.
        host.texts[HostText::Language] = GetParam();
        StringUtil::getInstance()->loadTxt(GetParam());
    }
    void TearDown() override
    {
        // These instances are shared by the whole process; without the resets the next language
        // could meet entries or textures left by this one.
        ImageCaptions::reset();
        eng::TextureCache::reset();
        GameManager::reset();
    }
    RecordingHost host;
};

TEST_P(ImageCaptionsTest, EveryCaptionFitsItsRoomAndComesFromTheLanguagesTable)
{
    const std::string language = GetParam();
    ImageCaptions* captions = ImageCaptions::getInstance();
    ASSERT_TRUE(captions->loadText(eng::FileUtils::getInstance()->getDataFromFile(ImageCaptions::kDefaultFile)));
    ASSERT_FALSE(captions->getEntries().empty());
    // Starts with one empty sheet so that sheets.back() is valid from the first image on.
    std::vector<Sheet> sheets(1);
    for (const auto& [path, entries] : captions->getEntries()) {
        for (const ImageCaptions::Entry& entry : entries) {
            const eng::ImageCaption caption = ImageCaptions::captionFor(entry);
            // This is the text that stands in for a key the table lacks. It could well fit its
            // room, so the size checks alone would not notice a missing translation.
            EXPECT_NE(caption.text, "Text Load Fail") << language << " has no " << entry.key;
            eng::LabelTextRenderer layout;
            ASSERT_TRUE(layout.layout(caption.text, caption.style)) << path;
            EXPECT_TRUE(layout.fitsBox() && layout.textWidth() <= caption.style.box.width)
                << language << " " << path << ": \"" << caption.text << "\" is " << layout.textWidth() << "x"
                << layout.textHeight() << " in a " << caption.style.box.width << "x" << caption.style.box.height
                << " room";
        }
        // The picture is decoded afresh from its file, and paint() then writes the words into
        // these same pixels, so it has to run before the image is copied to a sheet.
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(
            eng::TextureCache::decodeImage(eng::FileUtils::getInstance()->getDataFromFile(path), rgba, width, height))
            << path;
        EXPECT_TRUE(captions->paint(path, rgba, width, height)) << language << " " << path;
        // A full sheet refuses the image, and the same image then opens a new one. Earlier sheets
        // are not tried again, so the pages keep the order of the entries.
        if (!sheets.back().add(rgba, width, height)) sheets.emplace_back().add(rgba, width, height);
    }
    // An existing directory is no error here, so each language can ask for it and add its own
    // pages.
    std::filesystem::create_directories(kBuildDir + "caption-sheets");
    for (size_t i = 0; i < sheets.size(); ++i) {
        const std::string name = language + "-" + std::to_string(i + 1) + ".png";
        EXPECT_TRUE(sheets[i].save(kBuildDir + "caption-sheets/" + name));
    }
}

// Buttons that stand side by side (the results' pills; a dialog's YES, MORE GAMES and NO): one
// size per group in each language, the largest at which all of them fit, never so small that one
// reads tiny beside the art.
TEST_P(ImageCaptionsTest, ButtonsOfAGroupShareOneSizeThatFits)
{
    const std::string language = GetParam();
    ImageCaptions* captions = ImageCaptions::getInstance();
    ASSERT_TRUE(captions->loadText(eng::FileUtils::getInstance()->getDataFromFile(ImageCaptions::kDefaultFile)));
    // Members are listed in the order in which getEntries() yields their paths, since the
    // comparison below is between whole lists. A button added to a group in the caption file has
    // to be added here too.
    const std::map<std::string, std::vector<std::string>> groups = {
        {"result_pill",
         {"res/ingame/result_retry.webp", "res/ingame/resutl_main.webp", "res/ingame/resutl_next_stage.webp"}},
        {"dialog_pill", {"res/popup/more_game.webp", "res/popup/no.webp", "res/popup/yes.webp"}},
    };
    for (const auto& [group, members] : groups) {
        std::vector<std::string> found;
        std::vector<int> sizes;
        for (const auto& [path, entries] : captions->getEntries()) {
            for (const ImageCaptions::Entry& entry : entries) {
                if (entry.group != group) continue;
                found.push_back(path);
                // Asks the loaded instance, unlike the static captionFor() used above, which sees
                // a single entry: a size shared by a group depends on its other members.
                const eng::ImageCaption caption = captions->paintedCaption(entry);
                eng::LabelTextRenderer layout;
                ASSERT_TRUE(layout.layout(caption.text, caption.style)) << path;
                EXPECT_TRUE(layout.fitsBox()) << language << " " << path << " \"" << caption.text << "\"";
                sizes.push_back(layout.fontSize());
                EXPECT_GE(layout.fontSize(), 16) << language << " " << path << " \"" << caption.text << "\" is tiny";
            }
        }
        // Catches a missing or extra member, and also a path with two captions in the same group,
        // which would be listed twice.
        EXPECT_EQ(found, members) << group;
        // With no sizes, min_element and max_element return the end iterator, which must not be
        // dereferenced. The comparison above has already reported the empty group.
        if (sizes.empty()) continue;
        // Smallest equal to largest means that all sizes in the group are the same.
        EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()), *std::max_element(sizes.begin(), sizes.end()))
            << language << " " << group;
    }
}

// The gold packs' amounts are painted over clean art, grouped the way the language writes numbers.
TEST_P(ImageCaptionsTest, PackAmountsAreGroupedTheLanguagesWay)
{
    const std::string language = GetParam();
    ImageCaptions* captions = ImageCaptions::getInstance();
    ASSERT_TRUE(captions->loadText(eng::FileUtils::getInstance()->getDataFromFile(ImageCaptions::kDefaultFile)));
    // The position in the list is the number in the image's name: index 3 checks
    // res/shop/shop_cash3.webp for 3600.
    const int amounts[] = {200, 500, 1100, 3600, 6500, 15000};
    for (int i = 0; i < 6; ++i) {
        const std::string path = "res/shop/shop_cash" + std::to_string(i) + ".webp";
        const auto it = captions->getEntries().find(path);
        // Has to be fatal, as the iterator is dereferenced just below.
        ASSERT_NE(it, captions->getEntries().end()) << path;
        std::vector<std::string> numbers;
        // An entry without a key is an amount; keyed captions on the same image are left out.
        for (const ImageCaptions::Entry& entry : it->second)
            if (entry.key.empty()) numbers.push_back(ImageCaptions::captionFor(entry).text);
        // Comparing whole lists also requires exactly one amount on the image, so a missing or
        // doubled one fails as well.
        EXPECT_EQ(numbers, std::vector<std::string>{localNum(amounts[i], language)}) << path;
    }
}

// Runs the three tests above once for each of the 16 languages, 48 runs in all. A language added
// to kLanguages is covered without further changes.
INSTANTIATE_TEST_SUITE_P(Languages, ImageCaptionsTest, ::testing::ValuesIn(kLanguages));

// A damaged file keeps the good captions and says so; no file at all leaves the art as drawn.
TEST(ImageCaptionsFile, DamagedCaptionsAreSkipped)
{
    ImageCaptions* captions = ImageCaptions::getInstance();
    // Of the six entries for res/a.webp two survive: "OK" with its box, and the numeric 12.
    // Dropped are the one without a box, the one with neither key nor number, the box with a zero
    // size, and the number given as a string. res/b.webp holds no list and gets no entry. The
    // result is false although good captions were kept.
    EXPECT_FALSE(captions->loadText(R"({"res/a.webp": [{"key": "OK", "box": [0, 0, 10, 10]}, {"key": "NO"},
                                     {"box": [0, 0, 1, 1]}, {"key": "X", "box": [0, 0, 0, 5]},
                                     {"number": "12", "box": [0, 0, 9, 9]}, {"number": 12, "box": [0, 0, 9, 9]}],
                                     "res/b.webp": 3})"));
    ASSERT_EQ(captions->getEntries().size(), 1u);
    EXPECT_EQ(captions->getEntries().at("res/a.webp").size(), 2u) << "a keyed caption and an amount";
    // Text that can't be parsed also clears what was loaded before, so old captions do not linger.
    EXPECT_FALSE(captions->loadText("not json"));
    EXPECT_TRUE(captions->getEntries().empty());
    // A 4 x 4 image of four bytes a pixel, all 7, so that a single changed byte would show in the
    // comparison.
    std::vector<uint8_t> rgba(4 * 4 * 4, 7);
    EXPECT_TRUE(captions->paint("res/a.webp", rgba, 4, 4)) << "an image without captions is left alone";
    EXPECT_EQ(rgba, std::vector<uint8_t>(4 * 4 * 4, 7));
    // Outside the fixture there is no TearDown to do this, and the instance would stay for later
    // tests.
    ImageCaptions::reset();
}

} // namespace
