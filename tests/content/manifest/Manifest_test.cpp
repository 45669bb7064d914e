/*
 * Tests the manifest syntax on short inline texts, then holds the project's real manifest against
 * the build tree and the source tree. The real manifest is parsed once and shared by the file
 * tests, which pick its entries by extension and try to decode or load each one that was built.
 * Those checks return a reason as text, empty for success, so one run can list all the failing
 * entries. Entries that were not built are skipped there and reported by a test of their own. The
 * last test goes the other way, from path literals in the sources back to the manifest.
 */
#include "content/manifest/Manifest.h"
#include <gtest/gtest.h>
#include <SDL_ttf.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include "core/GameSettings.h"
#include "core/ImageCaptions.h"
#include "core/StringUtil.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistLoader.h"
#include "engine/nodes/SkeletonData.h"
#include "engine/platform/Window.h"
#include "engine/render/GLES2Backend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"
#include "gameplay/data/BlockLevelData.h"
#include "gameplay/data/ClassicData.h"
#include "gameplay/data/LevelFile.h"
#include "gameplay/data/StageData.h"
#include "tools/sfx/OggVorbis.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file, so callers
    // have to treat empty as failure. Binary mode keeps the bytes unchanged for the image and
    // level decoders.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string built(const std::string& rel) { return std::string(TESS_BUILD_DIR) + "/" + rel; }

std::string extensionOf(const std::string& path)
{
    // The dot is part of the result (".webp"), and a path without a dot gives an empty string.
    const size_t dot = path.find_last_of('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string listed(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& s : items) out += "\n  " + s;
    return out;
}

const Manifest& manifest()
{
    // Parsed on the first call and kept for the whole run; it is const, so no test can change what
    // another one sees.
    static const Manifest m = Manifest::parse(readFile(std::string(TESS_SOURCE_DIR) + "/resources/manifest.txt"));
    return m;
}

// The entries with the extension that exist in the build tree (missing ones fail elsewhere).
std::vector<std::string> builtEntries(const std::string& extension)
{
    std::vector<std::string> out;
    for (const std::string& p : manifest().getPaths())
        if (extensionOf(p) == extension && fs::is_regular_file(built(p))) out.push_back(p);
    return out;
}

// Runs `check` on every built entry of the extension; fails with the list of those it rejects.
void expectEveryEntry(const std::string& extension, const std::function<std::string(const std::string&)>& check)
{
    const std::vector<std::string> entries = builtEntries(extension);
    // An extension without built entries fails here instead of passing with nothing checked.
    // ASSERT leaves only this helper, so the calling test still runs its remaining steps.
    ASSERT_FALSE(entries.empty()) << "no built " << extension << " entry to check";
    std::vector<std::string> bad;
    for (const std::string& rel : entries)
        if (const std::string why = check(rel); !why.empty()) bad.push_back(rel + ": " + why);
    EXPECT_TRUE(bad.empty()) << bad.size() << " of " << entries.size() << " fail:" << listed(bad);
}

} // namespace

TEST(ManifestSyntax, ExpandsPathsRangesAndWords)
{
    struct Case {
        const char* text;
        std::vector<std::string> paths;
        // Only the number of errors is compared; the messages are free to change.
        size_t errors;
    };
    // The last case pins what happens in the middle of a line: "a" is stored, the empty value is
    // an error, and "b" is never reached.
    const Case cases[] = {
        {"# comment\n\n  res/a.webp  \r\n", {"res/a.webp"}, 0},
        {"res/map/%04d.dat 9..11", {"res/map/0009.dat", "res/map/0010.dat", "res/map/0011.dat"}, 0},
        {"res/block/%d.webp 20,101..102", {"res/block/20.webp", "res/block/101.webp", "res/block/102.webp"}, 0},
        {"res/txt/%s.txt en, pt-br", {"res/txt/en.txt", "res/txt/pt-br.txt"}, 0},
        {"res/b/%02d.webp 7", {"res/b/07.webp"}, 0},
        {"res/%d.webp", {}, 1},      // a format needs values
        {"res/a.webp 1..3", {}, 1},  // values need a format
        {"res/%d/%d.webp 1", {}, 1}, // one conversion only
        {"res/%x.webp 1", {}, 1},
        {"res/%d.webp 5..2", {}, 1},
        {"res/%d.webp 1..x", {}, 1},
        {"res/%d.webp one", {}, 1},
        {"res/%s.webp a,,b", {"res/a.webp"}, 1},
    };
    for (const Case& c : cases) {
        const Manifest m = Manifest::parse(c.text);
        EXPECT_EQ(m.getPaths(), c.paths) << c.text;
        EXPECT_EQ(m.getErrors().size(), c.errors) << c.text << listed(m.getErrors());
    }
}

TEST(ManifestSyntax, CoversPlainLiteralsPrefixesAndFormats)
{
    const Manifest m =
        Manifest::parse("res/ingame/num_top0.webp\nres/block/01.webp\nsound/ogg/Sn1.ogg\nres/txt/en.txt");
    // The false cases mark the limits. "res/%s.webp" fails because a placeholder cannot cross a
    // '/', and both .webp entries lie one folder deeper. "res/txt/%s.txt.bak" fails because a
    // format has to fit a whole entry, whereas a plain literal may stop early.
    const std::pair<const char*, bool> cases[] = {
        {"res/block/01.webp", true},   {"res/ingame/num_top", true},   {"res/", true},
        {"res/block/%02d.webp", true}, {"sound/ogg/<name>.ogg", true}, {"res/txt/%s.txt", true},
        {"res/block/02.webp", false},  {"res/ingame/num_topx", false}, {"res/block/%02d.png", false},
        {"res/%s.webp", false},        {"fonts/arial.ttf", false},     {"res/txt/%s.txt.bak", false},
    };
    for (const auto& [literal, covered] : cases) EXPECT_EQ(m.covers(literal), covered) << literal;
}

TEST(ManifestFiles, ReadsCleanlyWithoutDuplicates)
{
    EXPECT_TRUE(manifest().getErrors().empty()) << listed(manifest().getErrors());
    // A duplicate can come from overlapping ranges as well as from a repeated line, so the
    // expanded paths are compared, not the lines.
    std::set<std::string> seen;
    std::vector<std::string> twice;
    for (const std::string& p : manifest().getPaths())
        if (!seen.insert(p).second) twice.push_back(p);
    EXPECT_TRUE(twice.empty()) << "listed twice:" << listed(twice);
}

TEST(ManifestFiles, EveryEntryIsBuiltAndHasACheck)
{
    // The extensions that some test below decodes or loads. A new file type needs both a check and
    // a place in this set; with the extension alone its files would count as checked without being
    // opened.
    static const std::set<std::string> checked = {".webp", ".png", ".ogg",  ".ttf",   ".txt", ".xml",
                                                  ".csv",  ".dat", ".json", ".atlas", ".vsh", ".fsh"};
    // Both lists are filled before anything is asserted, so one run shows all missing files and
    // all unknown types together.
    std::vector<std::string> missing, unchecked;
    for (const std::string& p : manifest().getPaths()) {
        if (!fs::is_regular_file(built(p))) missing.push_back(p);
        if (!checked.contains(extensionOf(p))) unchecked.push_back(p);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " not in " << TESS_BUILD_DIR << ":" << listed(missing);
    EXPECT_TRUE(unchecked.empty()) << "no decoder for:" << listed(unchecked);
}

TEST(ManifestFiles, ImagesDecode)
{
    for (const char* ext : {".webp", ".png"})
        expectEveryEntry(ext, [](const std::string& rel) {
            std::vector<uint8_t> rgba;
            // The sizes start at zero, so a decoder that reports success without setting them is
            // caught as an empty image.
            int w = 0, h = 0;
            if (!eng::TextureCache::decodeImage(readFile(built(rel)), rgba, w, h))
                return std::string("does not decode");
            return w > 0 && h > 0 ? std::string() : std::string("empty image");
        });
}

TEST(ManifestFiles, SoundsDecode)
{
    expectEveryEntry(".ogg", [](const std::string& rel) {
        // An exception becomes the reason for this one entry, so the remaining sounds are still
        // checked.
        try {
            const sfx::Bytes bytes = sfx::readFile(built(rel));
            return sfx::decodeOgg(bytes).empty() ? std::string("no samples") : std::string();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    });
}

TEST(ManifestFiles, FontsOpen)
{
    // SDL_ttf has to be initialised before a font is opened, and without it every entry would fail
    // for the same reason.
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    expectEveryEntry(".ttf", [](const std::string& rel) {
        TTF_Font* font = TTF_OpenFont(built(rel).c_str(), 24);
        if (!font) return std::string(TTF_GetError());
        // The glyph for 'A' stands in for the Latin letters. The answer is stored so that the font
        // can be closed before returning, which leaves no font open when TTF_Quit runs.
        const bool hasLatin = TTF_GlyphIsProvided(font, 'A') != 0;
        TTF_CloseFont(font);
        return hasLatin ? std::string() : std::string("no Latin glyphs");
    });
    TTF_Quit();
}

TEST(ManifestFiles, TextsAndTermsLoad)
{
    expectEveryEntry(".txt", [](const std::string& rel) {
        // The instance is shared between files; without a reset, entries from the previous text
        // could make an empty one pass.
        StringUtil::reset();
        StringUtil::getInstance()->loadFromText(readFile(built(rel)));
        return StringUtil::getInstance()->size() > 0 ? std::string() : std::string("no entries");
    });
    // Drops the last text loaded, so that later tests in the same process do not start with it.
    StringUtil::reset();
    expectEveryEntry(".xml", [](const std::string& rel) {
        return eng::PlistLoader::parseDictionary(readFile(built(rel))).empty() ? std::string("no dictionary entries")
                                                                               : std::string();
    });
}

TEST(ManifestFiles, TablesCoverEveryStageAndLevel)
{
    const std::string stages = readFile(built(std::string(tess::rules::kStageDataPath)));
    const std::string blockLevels = readFile(built(std::string(tess::rules::kBlockLevelDataPath)));
    const std::string classic = readFile(built(std::string(tess::rules::kClassicDataPath)));
    // Missing and empty tables look alike here, and the lookups below would only repeat that
    // failure for each stage.
    ASSERT_FALSE(stages.empty() || blockLevels.empty() || classic.empty());

    std::vector<std::string> bad;
    // Only names with exactly four digits count as stages: "res/map/0009.dat" captures "0009",
    // which stoi reads as stage 9.
    const std::regex levelPath(R"(res/map/(\d{4})\.dat)");
    for (const std::string& p : manifest().getPaths()) {
        std::smatch m;
        if (!std::regex_match(p, m, levelPath)) continue;
        const int stage = std::stoi(m[1]);
        // Follows a chain: the level file's number needs a stage row, and the piece level in that
        // row needs a row in the block level table. Only the first broken link is reported for a
        // stage.
        const auto row = tess::rules::findStageRow(stages, stage);
        if (!row) bad.push_back("stage " + std::to_string(stage) + ": no stage row");
        else if (!tess::rules::findBlockLevelRow(blockLevels, row->pieceLevel))
            bad.push_back("stage " + std::to_string(stage) + ": no piece level row " + std::to_string(row->pieceLevel));
    }
    tess::rules::ClassicTable table;
    EXPECT_GE(tess::rules::readClassicTable(classic, 0, table), 1);
    ASSERT_FALSE(table.classicThresholds.empty());
    // Classic mode draws on the same block level table, so each level paired with a score
    // threshold needs a row there too.
    for (const auto& [threshold, level] : table.classicLevels)
        if (!tess::rules::findBlockLevelRow(blockLevels, level))
            bad.push_back("classic score " + std::to_string(threshold) + ": no piece level row " +
                          std::to_string(level));
    EXPECT_TRUE(bad.empty()) << listed(bad);
    // The three tables are the .csv entries; any other would go unchecked.
    EXPECT_EQ(builtEntries(".csv").size(), 3u);
}

TEST(ManifestFiles, LevelsParse)
{
    expectEveryEntry(".dat", [](const std::string& rel) {
        const auto level = tess::rules::parseLevelFile(readFile(built(rel)));
        if (!level) return std::string("too short");
        // The accepted types are single bits, so a combination such as 3 is rejected as well as 0.
        const int type = level->missionType;
        return type == 1 || type == 2 || type == 4 || type == 8 ? std::string()
                                                                : "mission type " + std::to_string(type);
    });
}

TEST(ManifestFiles, SkeletonsAndSettingsLoad)
{
    // Emptied here and again at the end, so the test neither relies on textures from earlier tests
    // nor leaves its own behind.
    eng::TextureCache::reset();
    expectEveryEntry(".json", [](const std::string& rel) {
        // Two .json entries are not skeletons and have to be recognised by path first. Any other
        // .json is taken for a skeleton with an atlas of the same name beside it.
        if (rel == GameSettings::kDefaultFile)
            return GameSettings::getInstance()->loadText(readFile(built(rel))) ? std::string()
                                                                               : std::string("rejected");
        if (rel == ImageCaptions::kDefaultFile)
            return ImageCaptions::getInstance()->loadText(readFile(built(rel))) ? std::string()
                                                                                : std::string("rejected");
        // 5 is the length of ".json": "res/spine/rock.json" leaves "res/spine/rock", to which
        // ".atlas" is added.
        const std::string stem = rel.substr(0, rel.size() - 5);
        const auto data = eng::SkeletonData::load(built(rel), built(stem + ".atlas"), 1);
        if (!data) return std::string("not a skeleton");
        if (!data->getTexture()) return std::string("atlas page missing");
        return data->findClip("animation") ? std::string() : std::string("no animation \"animation\"");
    });
    GameSettings::reset();
    ImageCaptions::reset();
    // The reverse direction: an atlas without a skeleton would never be opened by the pass over
    // the .json entries. Here 6 is the length of ".atlas".
    expectEveryEntry(".atlas", [](const std::string& rel) {
        const std::string json = rel.substr(0, rel.size() - 6) + ".json";
        return fs::is_regular_file(built(json)) ? std::string() : "no skeleton " + json;
    });
    eng::TextureCache::reset();
}

TEST(ManifestFiles, ShadersBuild)
{
    // Shaders need a current GL context to build. The window is declared before the backend and so
    // destroyed after it, which keeps the context alive for as long as the backend exists.
    const auto window = eng::Window::open({"manifest", 16, 16, true});
    ASSERT_TRUE(window) << "no offscreen GL ES context";
    const auto backend = eng::GLES2Backend::create();
    ASSERT_TRUE(backend);
    const std::vector<std::string> vertex = builtEntries(".vsh");
    // Also makes front() valid below. With a second vertex shader it would be unclear which one a
    // fragment shader belongs to.
    ASSERT_EQ(vertex.size(), 1u) << "fragment shaders are built against the one vertex shader";
    const std::string vertexSource = readFile(built(vertex.front()));
    expectEveryEntry(".fsh", [&](const std::string& rel) {
        return backend->createProgram(vertexSource, readFile(built(rel))) ? std::string()
                                                                          : std::string("does not build");
    });
}

// Every resource path the game's code names is in the manifest, so the checks above see it.
TEST(ManifestCoverage, EveryPathInTheCodeIsListed)
{
    // Matches a quoted string that starts with one of the three folders and holds no backslash;
    // group 1 is the path without its quotes. The raw string needs its own delimiter because the
    // pattern itself contains )" and would end early.
    const std::regex literal(R"re("((?:res|sound|fonts)/[^"\\]*)")re");
    std::map<std::string, std::string> uncovered; // literal -> first file naming it
    int scanned = 0;
    for (const char* dir : {"engine", "ui", "core", "gameplay", "menus", "popups", "consent", "app", "host"}) {
        const fs::path root = fs::path(TESS_SOURCE_DIR) / dir;
        // A listed folder may be absent; the count of scanned files below catches the case where
        // none was found at all.
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++scanned;
            // The regex iterator keeps positions inside this string, so it has to be a named
            // variable that lives through the loop.
            const std::string text = readFile(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
                if (!manifest().covers((*it)[1].str()))
                    uncovered.emplace((*it)[1].str(), fs::relative(entry.path(), TESS_SOURCE_DIR).string());
        }
    }
    EXPECT_GT(scanned, 0);
    std::vector<std::string> lines;
    for (const auto& [path, file] : uncovered) lines.push_back(path + "  (" + file + ")");
    EXPECT_TRUE(lines.empty()) << "named in code, not in resources/manifest.txt:" << listed(lines);
}
