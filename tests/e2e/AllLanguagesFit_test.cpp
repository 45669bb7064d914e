/*
 * Runs the desktop program through several scripts for one language per test instance, then reads
 * the dumped screens back as node trees. The fixture gives each run's dumps a prefix of their own
 * in one scratch directory, and LanguageTour walks the trees, gathering findings against that
 * language's table and the English one. The test also confirms that the expected screens were
 * reached, because a walk over too few dumps would find nothing wrong.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "AppRunner.h"
#include "core/StringUtil.h"
#include "tools/automation/DumpTree.h"

// Every screen with words, played in every language: each label's text fits its box and none is
// left in English where the language has its own words. (The words of the art are checked for
// every image and language by the caption tests.)
namespace {

const std::vector<std::string> kLanguages = {"en", "ko", "ja", "zhs", "zht", "de", "it", "es",
                                             "fr", "in", "pt", "vi",  "tr",  "th", "ru", "hi"};
// Languages not written in Latin letters: a Latin word of theirs must come from their own table,
// or be a name: the game's, its maker's, or a player's (a label of one word).
const std::vector<std::string> kOtherScripts = {"ko", "ja", "zhs", "zht", "th", "ru", "hi"};
const std::vector<std::string> kNames = {"tessaroo", "vantelo"};

// Parses only the length that StringUtil::getSize reports for the file's bytes. Each step returns
// the offset to go on from; a negative one ends the loop and its pair is not stored. A key that
// comes twice keeps its last value.
std::map<std::string, std::string> textTable(const std::string& language)
{
    std::ifstream in(std::string(TESS_SOURCE_DIR) + "/resources/res/txt/" + language + ".txt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str().substr(0, StringUtil::getSize(bytes.str()));
    std::map<std::string, std::string> table;
    std::string key, value;
    for (long at = 0; at >= 0 && static_cast<size_t>(at) < text.size();) {
        at = StringUtil::getNextKeyValuePair(text, static_cast<size_t>(at), key, value);
        if (at >= 0) table[key] = value;
    }
    return table;
}

// The longest run of a text between its printf conversions, the part a label shows verbatim.
std::string fixedPart(const std::string& text)
{
    static const std::regex conversion("%[-+ #0-9.]*[dsu]");
    std::string longest;
    // Submatch -1 yields the pieces between the matches: "Get %d coins now" gives "Get" and "coins
    // now" once trimmed, and the longer is returned. A blank piece trims to empty and never wins.
    for (std::sregex_token_iterator it(text.begin(), text.end(), conversion, -1), end; it != end; ++it) {
        std::string part = *it;
        part.erase(0, part.find_first_not_of(" \n"));
        part.erase(part.find_last_not_of(" \n") + 1);
        if (part.size() > longest.size()) longest = part;
    }
    return longest;
}

struct Finding {
    std::string screen, text, why;
};

// Gathers findings over many check calls instead of stopping at the first, so one run can list the
// problems of all its screens.
class LanguageTour {
public:
    explicit LanguageTour(std::string language)
        : _language(std::move(language)), _english(textTable("en")), _own(textTable(_language))
    {
        // The newline keeps a word from matching across the end of one value and the start of the
        // next.
        for (const auto& [key, value] : _own) _ownTexts += value + "\n";
    }

    void check(const std::string& screen, const Json::Value& node, bool shown = true)
    {
        // Visibility is passed down, so a visible label under a hidden parent is not checked.
        shown = shown && node.get("visible", true).asBool();
        if (shown && node.get("class", "").asString() == "Label") checkLabel(screen, node);
        for (const Json::Value& child : node["children"]) check(screen, child, shown);
    }
    const std::vector<Finding>& findings() const { return _findings; }
    const std::string& own(const std::string& key) const { return _own.at(key); }

private:
    void checkLabel(const std::string& screen, const Json::Value& label)
    {
        const std::string text = label["text"].asString();
        if (text.empty()) return;
        const Json::Value& box = label["box"];
        // Half a unit of slack on the width absorbs rounding; a label without a box array is
        // judged by its own flag alone.
        if (!label["fits"].asBool() || (box.isArray() && label["textSize"][0].asFloat() > box[0].asFloat() + 0.5f))
            _findings.push_back({screen, text, "does not fit its box"});
        if (text.find("Text Load Fail") != std::string::npos) _findings.push_back({screen, text, "a missing text"});
        for (const auto& [key, english] : _english) {
            const std::string part = fixedPart(english);
            const auto own = _own.find(key);
            // Parts under four characters are skipped, as they would turn up inside unrelated
            // words. A part that the language's own text for that key also contains is no finding,
            // so English itself never reports here.
            if (part.size() < 4 || text.find(part) == std::string::npos) continue;
            if (own == _own.end() || own->second.find(part) == std::string::npos)
                _findings.push_back({screen, text, "English text of " + key});
        }
        if (std::find(kOtherScripts.begin(), kOtherScripts.end(), _language) == kOtherScripts.end()) return;
        static const std::regex latinWord("[A-Za-z]{4,}"), name("[A-Za-z]+");
        // A label made only of Latin letters may be a player's name, so it passes. This comes
        // after the English check, which can still catch an untranslated one-word label.
        if (std::regex_match(text, name)) return;
        for (std::sregex_iterator it(text.begin(), text.end(), latinWord), end; it != end; ++it)
            if (_ownTexts.find(it->str()) == std::string::npos &&
                std::find(kNames.begin(), kNames.end(), it->str()) == kNames.end())
                _findings.push_back({screen, text, "Latin word \"" + it->str() + "\" not in the table"});
    }

    // Must stay declared before _own, whose initialiser reads it after the constructor's argument
    // has been moved from.
    std::string _language;
    std::map<std::string, std::string> _english, _own;
    std::string _ownTexts;
    std::vector<Finding> _findings;
};

// Needs an exact match of the whole label text, and skips everything beneath a hidden node.
bool showsText(const Json::Value& node, const std::string& text)
{
    if (node.get("visible", true).asBool() == false) return false;
    if (node.get("text", "").asString() == text) return true;
    for (const Json::Value& child : node["children"])
        if (showsText(child, text)) return true;
    return false;
}

class AllLanguagesFit : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override
    {
        // The scratch directory goes when app is destroyed, which happens after TearDown, so this
        // is still in time to keep it.
        if (HasFailure()) {
            app.keep();
            std::cout << "runs kept in " << app.path("") << '\n';
        }
    }
    // Plays the script; its dumps "fit_X.json" are kept as "<run>_X.json".
    AppRun play(const std::string& run, const std::string& script, const AppRunner::Args& extra = {})
    {
        AppRunner::Args args{"--lang", GetParam(), "--country", "DE"};
        args.insert(args.end(), extra.begin(), extra.end());
        const AppRun result = app.run(AppRunner::script(script), AppRunner::kDay1, args);
        // The stage and classic runs play the same script and so write the same dump names;
        // without the rename the second would overwrite the first. For example, fit_quit.json from
        // the run "later" becomes later_quit.json.
        for (const auto& entry : std::filesystem::directory_iterator(app.path(""))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("fit_", 0) == 0 && entry.path().extension() == ".json")
                std::filesystem::rename(entry.path(), app.path(run + "_" + name.substr(4)));
        }
        return result;
    }
    AppRunner app;
};

TEST_P(AllLanguagesFit, EveryScreenShowsItsWordsWhole)
{
    const std::string language = GetParam();
    // The runs share one data directory, so their order matters: each starts from what the earlier
    // ones saved. The terms script is played for Korean alone, and its dumps share the "first"
    // prefix with the consent run.
    if (language == "ko") {
        ASSERT_EQ(play("first", "fit_terms.txt").exitCode, 0);
    }
    ASSERT_EQ(play("first", "fit_consent.txt").exitCode, 0);
    ASSERT_EQ(play("later", "fit_tour.txt").exitCode, 0);
    ASSERT_EQ(play("stage", "fit_games.txt", {"--stage", "2"}).exitCode, 0);
    ASSERT_EQ(play("classic", "fit_games.txt", {"--classic"}).exitCode, 0);
    ASSERT_EQ(play("versus", "fit_versus.txt", {"--versus"}).exitCode, 0);

    LanguageTour tour(language);
    for (const auto& entry : std::filesystem::directory_iterator(app.path(""))) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        const auto dump = DumpTree::load(entry.path().string());
        ASSERT_TRUE(dump) << name;
        tour.check(name, dump->root());
    }
    // The tour reached the screens it names, each showing its own words (a "%s" filled with the
    // text of the fill key, as the item lines take the item's name).
    const struct {
        const char* screen;
        const char* key;
        const char* fill;
    } reached[] = {
        {"later_shop_items.json", "ITEM_CLEAR_DESC", "ITEM_CLEAR_NAME"},
        {"later_shop_short.json", "NOT_ENOUGH_GOLD", ""},
        {"later_quit.json", "QUIT_APPLICATION", ""},
        {"stage_game_question.json", "QUIT_GAME", ""},
        {"classic_game_question.json", "QUIT_GAME", ""},
    };
    for (const auto& [screen, key, fill] : reached) {
        const auto dump = DumpTree::load(app.path(screen));
        ASSERT_TRUE(dump) << screen << " was not reached";
        std::string text = tour.own(key);
        // A row with a fill key needs a "%s" in its text, or replace throws; an empty fill leaves
        // the text as it is.
        if (*fill) text.replace(text.find("%s"), 2, tour.own(fill));
        EXPECT_TRUE(showsText(dump->root(), text)) << screen << " shows " << key;
    }
    // For these screens only the dump's existence is checked, not a particular text.
    for (const char* screen : {"first_gdpr.json", "later_settings.json", "versus_versus.json"})
        EXPECT_TRUE(std::filesystem::exists(app.path(screen))) << screen << " was not reached";
    if (language == "ko") {
        EXPECT_TRUE(std::filesystem::exists(app.path("first_terms.json")));
    }
    // ADD_FAILURE does not end the test, so every finding is printed with its screen and text.
    for (const Finding& f : tour.findings())
        ADD_FAILURE() << language << " " << f.screen << ": \"" << f.text << "\" " << f.why;
}

INSTANTIATE_TEST_SUITE_P(Languages, AllLanguagesFit, ::testing::ValuesIn(kLanguages));

} // namespace
