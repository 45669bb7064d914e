#pragma once
#include <cstdint>
#include <string>
#include "engine/base/Ref.h"

namespace eng {
struct HttpResponse;
}

// GdprManager: decides at launch whether the player must give GDPR consent, from the device
// country the host reports or, when it reports none, from an IP check against the consent
// server. The stored decision lives in the engine's key-value store; the flags live for the
// process. Singleton, created on first use; an IP check in flight is cancelled when it goes.
class GdprManager : public eng::Ref {
public:
    static constexpr const char* kKeyCountry = "GDPR_COUNTRY";
    static constexpr const char* kKeyCheckOn = "GDPR_CHECK_ON";
    static constexpr const char* kKeyAgree = "GDPR_AGREE";
    // Seconds, on the engine's clock and for each of the request's connect and read phases.
    static constexpr float kIpCheckTimeout = 3.0f;

    static GdprManager* getInstance();
    static void purgeGdprManager();

    // Reads the device country from the host; run once by getInstance().
    bool init();
    // True when consent is in question at this launch (the IP check may still be running).
    bool checkGdprOn();
    void checkIp(const std::string& url);

    void setCountry(const std::string& country);
    std::string getCountry();
    bool isEuCountry();
    bool getGdprCheckOn();
    void setGdprCheckOn(bool on);
    bool getGdprAgree();
    void setGdprAgree(bool agree);

    void setAgree();
    void setDisAgree();
    void setNoEu();
    void goDetailView();

    static bool iequals(const std::string& a, const std::string& b);

    bool isEu() const { return _euCountry; }
    bool isCountryUnknown() const { return _countryUnknown; }
    // Consent rules apply to this player (the settings panel offers the consent popup).
    bool isGdprApplied() const { return _gdprApplied; }
    bool isShowConsent() const { return _showConsent; }
    bool isIpCheckPending() const { return _ipCheckPending; }
    bool isIpCheckTimedOut() const { return _ipCheckTimedOut; }

protected:
    ~GdprManager() override;

private:
    void stepIpCheck(float dt);
    void onIpCheckAnswer(const eng::HttpResponse& response);
    void requireConsent();
    void stopIpCheck();

    bool _euCountry = false;
    bool _countryUnknown = false;
    bool _gdprApplied = false;
    bool _showConsent = false;
    bool _ipCheckPending = false;
    bool _ipCheckTimedOut = false;
    float _elapsed = 0;
    std::uint64_t _requestId = 0;
};
