/*
 * Works out whether the player must be asked for consent and keeps the decision in the key-value
 * store. init() stores the reported country and derives the flags from it; checkGdprOn() then
 * either settles the question at once or starts an IP check. That check is a race between a
 * request and a scheduler timer, and both ends lead to requireConsent() unless the answer places
 * the player outside. The set... methods record the outcome, and the stored check flag decides
 * whether later calls of checkGdprOn() ask at all.
 */
#include "consent/GdprManager.h"
#include <array>
#include <string_view>
#include "consent/ConsentServer.h"
#include "core/bridge/GdprBridge.h"
#include "engine/director/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/HttpClient.h"

namespace {

constexpr const char* kTimerKey = "gdpr_ip_check";
// The answer is one word; anything longer is not an answer.
constexpr std::size_t kMaxAnswerBytes = 1024;

constexpr std::array<std::string_view, 31> kEuCountries = {
    "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR", "HU", "IE",
    "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "IS", "LI", "NO"};

// Returned by reference so that getInstance() can fill the pointer and purgeGdprManager() can
// clear it; after a purge the next getInstance() builds and initialises a new object.
eng::RefPtr<GdprManager>& slot()
{
    static eng::RefPtr<GdprManager> instance;
    return instance;
}

eng::KeyValueStore& store() { return *eng::KeyValueStore::getInstance(); }

// Changes ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 characters,
// pass through as they are.
char toLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isSuccessStatus(long status) { return status >= 200 && status < 300; }

enum class Answer { Eu, NotEu, Unreadable };

// "Y..." is inside, "N..." or nothing outside; anything else is no answer at all.
Answer readAnswer(const std::string& body)
{
    if (body.empty()) return Answer::NotEu;
    const char first = toLower(body.front());
    if (first == 'y') return Answer::Eu;
    if (first == 'n') return Answer::NotEu;
    return Answer::Unreadable;
}

} // namespace

GdprManager* GdprManager::getInstance()
{
    auto& instance = slot();
    if (!instance) instance = eng::makeInitialized<GdprManager>();
    return instance.get();
}

void GdprManager::purgeGdprManager() { slot() = nullptr; }

GdprManager::~GdprManager() { stopIpCheck(); }

bool GdprManager::init()
{
    const std::string country = gdpr_getCountry();
    // Must come before isEuCountry(), which reads the country back from the store.
    setCountry(country);
    _gdprApplied = getGdprAgree();
    _euCountry = isEuCountry();
    _countryUnknown = country.empty() || iequals(country, "null");
    return true;
}

bool GdprManager::checkGdprOn()
{
    // Off after setAgree() or setNoEu(), so a settled player is not asked again and no request is
    // sent.
    if (!getGdprCheckOn()) return false;
    if (_countryUnknown) {
        checkIp(ConsentServer::getIpCheckUrl());
        return true;
    }
    if (_euCountry) {
        requireConsent();
        return true;
    }
    setNoEu();
    return false;
}

void GdprManager::checkIp(const std::string& url)
{
    // Ends an earlier check, so two never share the timer and the flags. It has to run before the
    // flags are set, because it can clear _ipCheckPending.
    stopIpCheck();
    _ipCheckTimedOut = false;
    _ipCheckPending = true;
    _elapsed = 0;
    eng::Director::getInstance()->getScheduler()->schedule([this](float dt) { stepIpCheck(dt); }, this, 0,
                                                           eng::Scheduler::kRepeatForever, 0, false, kTimerKey);
    eng::HttpRequest request;
    request.url = url;
    request.method = eng::HttpRequest::Method::Post;
    request.connectTimeoutSeconds = kIpCheckTimeout;
    request.readTimeoutSeconds = kIpCheckTimeout;
    request.maxResponseBytes = kMaxAnswerBytes;
    request.onComplete = [this](const eng::HttpResponse& response) {
        // A finished request has no id left to cancel, so a later stopIpCheck() skips the HTTP
        // client.
        _requestId = 0;
        onIpCheckAnswer(response);
    };
    _requestId = eng::HttpClient::getInstance()->send(std::move(request));
}

void GdprManager::stepIpCheck(float dt)
{
    _elapsed += dt;
    // Steps are summed until the limit: with dt at 0.5, the sixth call reaches 3.0 and ends the
    // wait.
    if (_elapsed < kIpCheckTimeout) return;
    eng::Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
    if (!_ipCheckPending) return;
    _ipCheckPending = false;
    // The request itself keeps running, since connecting and reading may take 3 seconds each; this
    // flag makes onIpCheckAnswer() drop its late answer.
    _ipCheckTimedOut = true;
    requireConsent();
}

void GdprManager::onIpCheckAnswer(const eng::HttpResponse& response)
{
    _ipCheckPending = false;
    if (_ipCheckTimedOut) return;
    eng::Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
    // A failed or unreadable check must not record "never ask": it counts as inside.
    const Answer answer =
        response.succeeded && isSuccessStatus(response.statusCode) ? readAnswer(response.body) : Answer::Unreadable;
    if (answer == Answer::NotEu) {
        _gdprApplied = false;
        setNoEu();
        return;
    }
    requireConsent();
}

// Sets process flags only. Nothing is stored, so the question stays open until one of the set...
// methods records a decision.
void GdprManager::requireConsent()
{
    _gdprApplied = true;
    _showConsent = true;
}

void GdprManager::stopIpCheck()
{
    if (_requestId != 0 && eng::HttpClient::getInstance()->cancel(_requestId)) _ipCheckPending = false;
    _requestId = 0;
    // The destructor can run at process exit, as slot() holds a static, so the Director is used
    // only if it still exists.
    if (eng::Director::hasInstance()) eng::Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
}

void GdprManager::setCountry(const std::string& country)
{
    store().setString(kKeyCountry, country);
    store().flush();
}

std::string GdprManager::getCountry() { return store().getString(kKeyCountry); }

bool GdprManager::isEuCountry()
{
    const std::string country = getCountry();
    // Only the first two characters count, in either case: "de-DE" is cut to "de" and matches
    // "DE", while a single letter never matches.
    if (country.size() < 2) return false;
    const std::string code = country.substr(0, 2);
    for (const std::string_view eu : kEuCountries) {
        if (iequals(code, std::string(eu))) return true;
    }
    return false;
}

bool GdprManager::getGdprCheckOn() { return store().getBool(kKeyCheckOn, true); }

void GdprManager::setGdprCheckOn(bool on)
{
    store().setBool(kKeyCheckOn, on);
    store().flush();
}

bool GdprManager::getGdprAgree() { return store().getBool(kKeyAgree, false); }

void GdprManager::setGdprAgree(bool agree)
{
    store().setBool(kKeyAgree, agree);
    store().flush();
}

void GdprManager::setAgree()
{
    setGdprAgree(true);
    setGdprCheckOn(false);
}

// Unlike setAgree() and setNoEu(), a refusal leaves the check on, so the next checkGdprOn() raises
// the question again.
void GdprManager::setDisAgree()
{
    setGdprAgree(false);
    setGdprCheckOn(true);
}

void GdprManager::setNoEu()
{
    setGdprAgree(false);
    setGdprCheckOn(false);
}

void GdprManager::goDetailView()
{
    const std::string url = ConsentServer::getDetailsUrl();
    if (!url.empty()) gdpr_openUrl(url);
}

bool GdprManager::iequals(const std::string& a, const std::string& b)
{
    // Equal lengths also keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (toLower(a[i]) != toLower(b[i])) return false;
    }
    return true;
}
