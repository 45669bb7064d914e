#pragma once
#include <functional>
#include <string>
#include <vector>
#include "core/bridge/HostInterface.h"
#include "host/desktop/AdOverlay.h"
#include "host/desktop/DesktopHostOptions.h"
#include "host/desktop/DeviceLocale.h"
#include "host/desktop/HostLog.h"
#include "host/desktop/SandboxGameService.h"

class VersusOpponent;

// DesktopHost: the desktop program's host, answering as a phone would: prices, purchases, ads
// drawn as marked areas, a sandbox game service with remote profile storage, recorded links.
// Answers go through NativeEntryPoints from the engine scheduler, never inside a request.
// Owned by the program; install() puts it behind HostBridge, the destructor takes it out.
class DesktopHost : public HostInterface {
public:
    explicit DesktopHost(DesktopHostOptions options);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Behind HostBridge, the overlay shown, prices and the first reward ad on their way, and
    // an account that was signed in last time signed in again.
    void install();
    void uninstall();

    void send(const HostRequest& request) override;
    std::string getText(HostText which) override;

    // Null: versus searches find no match.
    void setVersusOpponent(VersusOpponent* opponent) { _opponent = opponent; }
    // Answers other parts of the host deliver to the game, for the host log.
    void logAnswer(const HostRequest& answer) { _log.writeAnswer(answer); }
    void logLine(const std::string& line) { _log.writeLine(line); }
    // A short notice over the game, as the phone's system shows one; the host log notes it.
    void showNotice(const std::string& text)
    {
        _log.writeLine("notice " + text);
        notice(text);
    }
    // Where the host keeps a file of its own in the data folder.
    std::string dataFile(const char* name) const;

    const AdOverlay& getOverlay() const { return _overlay; }
    const SandboxGameService& getGameService() const { return _service; }
    // Share, store, web and reward-page requests, one line each ("store com.example").
    const std::vector<std::string>& getOpenedLinks() const { return _links; }
    const std::string& getScreen() const { return _screen; }

private:
    // A timer of this key replaces the pending one; answers each get their own.
    void later(const std::string& key, float delay, std::function<void()> action);
    void answer(std::function<void()> action);
    void showFor(AdOverlay::Area area, const std::string& text, float seconds);
    void notice(const std::string& text);
    void openLink(const std::string& link);

    void signIn(const HostRequest& request);
    void signOut();
    void followUp(int code, const HostRequest& request);
    void unlockAchievement(const std::string& id);
    void stepAchievement(const std::string& id, int current, int target);
    void purchase(int index);
    void showRewardedAd();
    void loadRewardedAd();
    void searchMatch(const HostRequest& request);
    void relayToOpponent(const HostRequest& request);
    bool handleAd(int code);
    bool handleGameService(const HostRequest& request);
    bool handleLink(const HostRequest& request);

    DesktopHostOptions _options;
    DeviceLocale _locale;
    HostLog _log;
    AdOverlay _overlay;
    SandboxGameService _service;
    VersusOpponent* _opponent = nullptr;
    std::vector<std::string> _links;
    std::string _screen;
    bool _rewardReady = false;
    unsigned _answers = 0;
};
