/*
 * Turns the game's requests into overlay areas, sandbox service updates and opponent calls, and
 * schedules the replies. send() offers a request to the ad, game service and link handlers in
 * turn; one that returns true ends the search, and what is left goes to send()'s own switch.
 * Replies wait on scheduler timers that have this object as target, so they reach the game after
 * send() has returned and uninstall() can cancel them.
 */
#include "host/desktop/DesktopHost.h"
#include <filesystem>
#include "core/bridge/HostBridge.h"
#include "core/bridge/Message.h"
#include "core/bridge/NativeEntryPoints.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "host/desktop/VersusOpponent.h"

namespace {

using Area = AdOverlay::Area;
using Form = HostRequest::Form;
constexpr int kProductCount = 6;
constexpr const char* kKeyPrefix = "desktop_host_";

// An empty dataDir means the engine's writable folder. A given one is created here, and the error
// code keeps a failed creation from throwing. "save" and "a.txt" give "save/a.txt", with no second
// slash if dataDir already ends in one.
std::string dataPath(const std::string& dataDir, const char* file)
{
    std::string dir = dataDir;
    if (dir.empty()) {
        dir = eng::FileUtils::getInstance()->getWritablePath();
    } else {
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
    }
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + file;
}

eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }

// In these two forms ints[0] of a sign-in request holds the code of the request to carry out once
// signed in.
bool hasFollowUp(const HostRequest& r) { return r.form == Form::Int || r.form == Form::IntBytes; }

} // namespace

// The later initializers read _options, not the moved-from parameter, so _options must stay
// declared before the members built from it.
DesktopHost::DesktopHost(DesktopHostOptions options)
    : _options(std::move(options)), _locale(DeviceLocale::fromEnvironment(_options.language, _options.country)),
      _log(_options.hostLogPath), _service(dataPath(_options.dataDir, SandboxGameService::kFileName))
{}

DesktopHost::~DesktopHost() { uninstall(); }

void DesktopHost::install()
{
    HostBridge::getInstance()->setHost(this);
    _overlay.install();
    answer([this] { NativeEntryPoints::receiveChar(MSG_PRICES, _options.prices); });
    loadRewardedAd();
    // Takes the ordinary sign-in path, so a stored profile is sent to the game too.
    if (_service.isSignedIn()) signIn(HostRequest{});
}

void DesktopHost::uninstall()
{
    // Another host may have taken the bridge since, and its registration must stay.
    if (HostBridge::getInstance()->getHost() == this) HostBridge::getInstance()->setHost(nullptr);
    _overlay.uninstall();
    // The timers' actions capture this, so they must go before the object does. The director may
    // already be gone when the destructor runs.
    if (eng::Director::hasInstance()) scheduler()->unscheduleAllForTarget(this);
}

void DesktopHost::later(const std::string& key, float delay, std::function<void()> action)
{
    scheduler()->schedule([action = std::move(action)](float) { action(); }, this, 0, 0, delay, false,
                          kKeyPrefix + key);
}

void DesktopHost::answer(std::function<void()> action)
{
    // The running number gives each answer its own key, so two answers scheduled in one frame do
    // not displace each other.
    later("answer_" + std::to_string(_answers++), 0, std::move(action));
}

void DesktopHost::showFor(Area area, const std::string& text, float seconds)
{
    _overlay.show(area, text);
    later(AdOverlay::getAreaName(area), seconds, [this, area] { _overlay.hide(area); });
}

std::string DesktopHost::dataFile(const char* name) const { return dataPath(_options.dataDir, name); }

void DesktopHost::notice(const std::string& text) { showFor(Area::Notice, text, _options.noticeTime); }

void DesktopHost::openLink(const std::string& link)
{
    _links.push_back(link);
    notice("opened: " + link);
}

std::string DesktopHost::getText(HostText which)
{
    switch (which) {
    case HostText::AppName: return _options.appName;
    case HostText::VersionName: return _options.versionName;
    case HostText::Language: return _locale.language;
    case HostText::National: return _locale.country;
    }
    return {};
}

void DesktopHost::send(const HostRequest& request)
{
    // Logged before the handlers run, so a request that nothing here handles still appears in the
    // log.
    _log.write(request);
    if (handleAd(request.code) || handleGameService(request) || handleLink(request)) return;
    switch (request.code) {
    case MSG_PURCHASE:
        if (request.form == Form::Int) purchase(request.ints[0]);
        break;
    case MSG_SCREEN: _screen = request.texts[0]; break;
    case MSG_MULTI_QUICK:
    case MSG_MULTI_FRIENDS:
    case MSG_MULTI_INVITATIONS:
    case MSG_MULTI_REMATCH: searchMatch(request); break;
    case MSG_MULTI_READY:
    case MSG_MULTI_DATA:
    case MSG_MULTI_WIN:
    case MSG_MULTI_LOSE:
    case MSG_MULTI_INFO:
    case MSG_MULTI_LEAVE: relayToOpponent(request); break;
    default: break;
    }
}

bool DesktopHost::handleAd(int code)
{
    switch (code) {
    case MSG_AD_BANNER_SHOW: _overlay.show(Area::Banner); return true;
    case MSG_AD_BANNER_HIDE: _overlay.hide(Area::Banner); return true;
    case MSG_AD_POPUP_SHOW: _overlay.show(Area::Popup); return true;
    // The quit popup's ad is a popup ad too: it leaves with its popup.
    case MSG_AD_POPUP_HIDE:
        _overlay.hide(Area::Popup);
        _overlay.hide(Area::QuitAd);
        return true;
    case MSG_AD_QUIT: _overlay.show(Area::QuitAd); return true;
    case MSG_AD_INTERSTITIAL: showFor(Area::Interstitial, {}, _options.interstitialTime); return true;
    case MSG_AD_REWARDED: showRewardedAd(); return true;
    case MSG_AD_NONE: return true;
    default: return false;
    }
}

bool DesktopHost::handleGameService(const HostRequest& r)
{
    // These come before the signed-in check because signing in must work while signed out; for the
    // two panels followUp() makes that check itself.
    switch (r.code) {
    case MSG_SIGN_IN: signIn(r); return true;
    case MSG_SIGN_OUT: signOut(); return true;
    case MSG_SHOW_ACHIEVEMENTS:
    case MSG_SHOW_LEADERBOARDS: followUp(r.code, r); return true;
    default: break;
    }
    // A signed-out phone drops these; the game sends them again after the next sign-in.
    if (!_service.isSignedIn())
        return r.code == MSG_CLOUD_SAVE || r.code == MSG_UNLOCK_ACHIEVEMENT || r.code == MSG_STEP_ACHIEVEMENT ||
               r.code == MSG_SUBMIT_SCORE;
    switch (r.code) {
    case MSG_CLOUD_SAVE: _service.storeProfile(r.texts[0]); return true;
    case MSG_UNLOCK_ACHIEVEMENT: unlockAchievement(r.texts[0]); return true;
    case MSG_STEP_ACHIEVEMENT: stepAchievement(r.texts[0], r.ints[0], r.ints[1]); return true;
    case MSG_SUBMIT_SCORE: _service.submit(r.texts[0], r.ints[0]); return true;
    default: return false;
    }
}

bool DesktopHost::handleLink(const HostRequest& r)
{
    switch (r.code) {
    case MSG_MORE_GAMES: openLink("more-games"); return true;
    case MSG_OPEN_STORE: openLink("store " + r.texts[0]); return true;
    case MSG_OPEN_FACEBOOK: openLink("facebook"); return true;
    case MSG_OPEN_REWARD: openLink("reward " + r.texts[0]); return true;
    case MSG_SHARE: openLink("share"); return true;
    case MSG_OPEN_YOUTUBE: openLink("youtube"); return true;
    case MSG_OPEN_HELP: openLink("help"); return true;
    default: return false;
    }
}

void DesktopHost::signIn(const HostRequest& request)
{
    // The state changes at once, but the game hears of it later. The answer reads the profile only
    // when it runs, so a cloud save handled in between is already stored by then.
    _service.setSignedIn(true);
    answer([this, request] {
        NativeEntryPoints::receive(MSG_SIGN_IN);
        if (const auto& profile = _service.getStoredProfile()) NativeEntryPoints::receiveChar(MSG_CLOUD_LOAD, *profile);
        if (hasFollowUp(request)) followUp(request.ints[0], request);
    });
}

void DesktopHost::signOut()
{
    _service.setSignedIn(false);
    answer([] { NativeEntryPoints::receive(MSG_SIGN_OUT); });
}

void DesktopHost::followUp(int code, const HostRequest& request)
{
    // A sign-out can overtake a pending sign-in answer, so the state is checked again here.
    if (!_service.isSignedIn()) return;
    if (code == MSG_SHOW_ACHIEVEMENTS) {
        showFor(Area::Panel, "achievements\n" + _service.describeAchievements(), _options.panelTime);
    } else if (code == MSG_SHOW_LEADERBOARDS) {
        showFor(Area::Panel, "leaderboards\n" + _service.describeLeaderboards(), _options.panelTime);
    } else if (code == MSG_MULTI_QUICK || code == MSG_MULTI_FRIENDS || code == MSG_MULTI_INVITATIONS) {
        // Rebuilt in the Bytes form under the search's own code, so the opponent does not see the
        // sign-in request that carried it.
        HostRequest search;
        search.code = code;
        search.form = Form::Bytes;
        search.bytes = request.bytes;
        searchMatch(search);
    }
}

void DesktopHost::unlockAchievement(const std::string& id)
{
    _service.unlock(id);
    answer([id] { NativeEntryPoints::callbackAchievement(id); });
}

void DesktopHost::stepAchievement(const std::string& id, int current, int target)
{
    // Progress that step() answers with false is not reported to the game, while
    // unlockAchievement() answers each time.
    if (!_service.step(id, current, target)) return;
    answer([id] { NativeEntryPoints::callbackAchievement(id); });
}

void DesktopHost::purchase(int index)
{
    // Valid indexes are 0 to 5, one for each entry of the default price list; 6 gives a failure
    // notice and no answer to the game.
    if (index < 0 || index >= kProductCount) {
        notice("purchase failed: no product " + std::to_string(index));
        return;
    }
    notice("purchased gold pack " + std::to_string(index));
    answer([index] { NativeEntryPoints::receiveInt(MSG_PURCHASE, index); });
}

void DesktopHost::showRewardedAd()
{
    if (!_rewardReady) {
        notice("no rewarded ad loaded");
        return;
    }
    // Cleared before the ad plays, so a second request meanwhile gets the notice instead. With the
    // default times the ad runs 2.5 s and the next is ready 3 s after that, 5.5 s after the
    // request.
    _rewardReady = false;
    _overlay.show(Area::Rewarded, "playing");
    later("rewarded_done", _options.rewardViewTime, [this] {
        _overlay.hide(Area::Rewarded);
        NativeEntryPoints::receive(MSG_AD_REWARD_DONE);
        loadRewardedAd();
    });
}

void DesktopHost::loadRewardedAd()
{
    later("reward_ready", _options.rewardReadyDelay, [this] {
        _rewardReady = true;
        NativeEntryPoints::receive(MSG_AD_REWARD_READY);
    });
}

void DesktopHost::searchMatch(const HostRequest& request)
{
    // A search the opponent turns down ends in the same notice as having no opponent.
    if (_opponent != nullptr && _opponent->search(request)) return;
    notice("no opponent found");
}

void DesktopHost::relayToOpponent(const HostRequest& request)
{
    if (_opponent != nullptr) _opponent->relay(request);
}
