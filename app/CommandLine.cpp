/*
 * Turns the argument list into Options in one pass from left to right, stopping at the first
 * problem with a message in the result's error. Options that stand alone are handled first, then
 * unknown names are refused, and only then is the following argument taken as a value. Plain text
 * values are stored through a table of pointers into the result, while the others go through a
 * small parser that reports failure as false. Options read before a problem stay set in the
 * result, so error has to be looked at before they are used.
 */
#include "app/CommandLine.h"
#include <charconv>
#include <functional>
#include <map>
#include "host/desktop/net/ServerList.h"

namespace {

// The whole text must be the number: "12" passes, while "12x", "+12", " 12" and the empty string
// fail, and so does a value too big for a long. A minus sign is accepted, so callers that need a
// positive number check the range themselves.
bool parseLong(const std::string& text, long& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Without the end check "12x" would count as 12, because from_chars stops without an error at
    // the first character it cannot use.
    return ec == std::errc() && ptr == end;
}

bool parseScale(const std::string& text, float& out)
{
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        // For "1.5x" used is 3 but the size is 4, so it is refused. "nan" parses, yet fails both
        // comparisons and is refused too.
        return used == text.size() && out >= 0.1f && out <= 8;
    } catch (...) {
        // stof throws when the text holds no number or one beyond float's range; both end as a
        // plain false.
        return false;
    }
}

// "X,Y": two whole numbers from 0 to 20000.
bool parsePlace(const std::string& text, int& x, int& y)
{
    // Only the first comma splits: "10,20,30" leaves "20,30" as the second part, which parseLong
    // refuses.
    const std::size_t comma = text.find(',');
    long a = 0, b = 0;
    if (comma == std::string::npos || !parseLong(text.substr(0, comma), a) || !parseLong(text.substr(comma + 1), b))
        return false;
    // The range is checked on the longs, before they are narrowed to int. x and y are written only
    // after every check, so a refused place leaves them as they were.
    if (a < 0 || b < 0 || a > 20000 || b > 20000) return false;
    x = static_cast<int>(a);
    y = static_cast<int>(b);
    return true;
}

// The error message for --stage and the usage text spell this limit out as 1000, so all three
// change together.
constexpr int kLastStage = 1000;

// Shortcuts that need no value. --stage takes one and so has its own branch, but it claims the
// first screen through the same chooseFirstScreen.
const std::map<std::string, FirstScreen> kShortcuts = {
    {"--dev", FirstScreen::Dev}, {"--classic", FirstScreen::Classic}, {"--versus", FirstScreen::Versus}};

const char* const kOneFirstScreen = "give only one of --dev, --stage, --classic and --versus";

// False when another first screen was asked for already.
bool chooseFirstScreen(Options& o, FirstScreen screen)
{
    // StartUp doubles as "nothing chosen yet", so even giving --dev twice is refused.
    if (o.firstScreen != FirstScreen::StartUp) return false;
    o.firstScreen = screen;
    return true;
}

} // namespace

const char* commandLineUsage()
{
    return "usage: tessaroo [options]\n"
           "  --data-dir DIR       where the profile and saved games live\n"
           "  --res-dir DIR        root of the game's res/, sound/ and fonts/\n"
           "  --lang CODE          device language (e.g. en, ko)\n"
           "  --country CODE       device country (e.g. DE, KR)\n"
           "  --seed N             fixed clock value the game seeds its random numbers with\n"
           "  --window-at X,Y      where the window opens on the desktop\n"
           "  --window-scale F     window size as a fraction of 720x1280 (0.1 to 8)\n"
           "  --headless           no window: draw offscreen\n"
           "  --script FILE        drive the run with an automation script, then quit\n"
           "                       (- reads it from standard input, answering each line)\n"
           "  --screenshot FILE    write a PNG of the last frame before quitting\n"
           "  --whole-window       screenshots show the whole window, the ad band below the game too\n"
           "  --host-log FILE      one line per request sent to the host\n"
           "  --frame-log FILE     one CSV line per frame: milliseconds, and 1 when it loaded\n"
           "  --gdpr-server URL    consent server for the EU check (http or https)\n"
           "  --cross-feed URL     cross-promotion feed\n"
           "  --more-feed URL      more-games document\n"
           "  --dev                open the developer screen (level editor) first\n"
           "  --stage N            open a new game of stage N (1 to 1000), whatever the progress\n"
           "  --classic            open a classic game (the suspended one, if any)\n"
           "  --versus             open a match against the configured opponent\n"
           "  --versus-server URLS online versus on a NATS cluster: nats://HOST:PORT[,...]\n"
           "                       (tls:// too); implies --realtime\n"
           "  --versus-name NAME   the name other players see\n"
           "  --versus-creds FILE  sign in to the versus service with these credentials (the\n"
           "                       player's own, or guest ones that ask the service for them)\n"
           "  --versus-ca FILE     the CA that signed the versus servers' certificates\n"
           "  --realtime           headless frames paced by the clock, one per 1/60 s\n"
           "  --help               this text\n";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args)
{
    CommandLineResult r;
    Options& o = r.options;
    // The pointers lead into r, which stays in place while the loop runs. An option listed here is
    // known and stored without a branch of its own.
    const std::map<std::string, std::string*> textOptions = {
        {"--data-dir", &o.dataDir},         {"--res-dir", &o.resDir},         {"--lang", &o.lang},
        {"--country", &o.country},          {"--script", &o.scriptFile},      {"--screenshot", &o.screenshotFile},
        {"--host-log", &o.hostLogFile},     {"--frame-log", &o.frameLogFile}, {"--gdpr-server", &o.gdprServer},
        {"--cross-feed", &o.crossFeedUrl},  {"--more-feed", &o.moreFeedUrl},  {"--versus-name", &o.versusName},
        {"--versus-creds", &o.versusCreds}, {"--versus-ca", &o.versusCa},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--whole-window") {
            o.wholeWindowShots = true;
            continue;
        }
        if (auto shortcut = kShortcuts.find(a); shortcut != kShortcuts.end()) {
            if (!chooseFirstScreen(o, shortcut->second)) {
                r.error = kOneFirstScreen;
                return r;
            }
            continue;
        }
        if (a == "--realtime") {
            o.realtime = true;
            continue;
        }
        // Parsing goes on after --help, so a bad option later in the line still sets error beside
        // showHelp.
        if (a == "--help" || a == "-h") {
            o.showHelp = true;
            continue;
        }
        // Each name here that is not in textOptions needs a branch below: the last one takes
        // whatever is left as --window-scale.
        const bool known = textOptions.count(a) || a == "--seed" || a == "--window-scale" || a == "--stage" ||
                           a == "--versus-server" || a == "--window-at";
        if (!known) {
            r.error = "unknown option " + a;
            return r;
        }
        if (i + 1 >= args.size()) {
            r.error = a + " needs a value";
            return r;
        }
        // The value is taken whatever it looks like: "--lang --headless" sets the language to
        // "--headless". Advancing i keeps the loop from reading the value as an option.
        const std::string& value = args[++i];
        // A repeated text option overwrites the earlier value, so the last one counts.
        if (auto it = textOptions.find(a); it != textOptions.end()) {
            *it->second = value;
        } else if (a == "--versus-server") {
            std::string why;
            const auto servers = parseServerList(value, why);
            if (!servers) {
                r.error = "--versus-server: " + why;
                return r;
            }
            o.versusServers = *servers;
            o.realtime = true;
        } else if (a == "--window-at") {
            if (!parsePlace(value, o.windowX, o.windowY)) {
                r.error = "--window-at needs X,Y in whole pixels, not " + value;
                return r;
            }
        } else if (a == "--seed") {
            long seed = 0;
            if (!parseLong(value, seed)) {
                r.error = "--seed needs a whole number, not " + value;
                return r;
            }
            // Negative seeds are accepted, and because the field is optional, 0 counts as a seed
            // that was given.
            o.seed = seed;
        } else if (a == "--stage") {
            long stage = 0;
            // The range is checked before the first screen is claimed, so "--dev --stage 0"
            // reports the bad stage, not the clash.
            if (!parseLong(value, stage) || stage < 1 || stage > kLastStage) {
                r.error = "--stage needs a stage from 1 to 1000, not " + value;
                return r;
            }
            if (!chooseFirstScreen(o, FirstScreen::Stage)) {
                r.error = kOneFirstScreen;
                return r;
            }
            o.stage = static_cast<int>(stage);
        } else if (!parseScale(value, o.windowScale)) {
            r.error = "--window-scale needs a number from 0.1 to 8, not " + value;
            return r;
        }
    }
    return r;
}
