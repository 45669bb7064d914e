/*
 * Settles which identity a player signs in with and turns it into link options. The constructor
 * sorts the given credentials into a class and fixes the seed; prepare() later fills in the
 * options from both. For a guest it may first run signUp(), which asks the service for a token
 * over a short-lived link of its own. The inbox and the sign-up request both come from that one
 * seed, so they name the same player.
 */
#include "host/desktop/net/VersusSignIn.h"
#include <ctime>
#include "host/desktop/net/NatsLink.h"
#include "host/desktop/net/PeerKey.h"
#include "host/desktop/net/ServiceSubjects.h"
#include "service/identity/Credentials.h"
#include "service/identity/Jwt.h"
#include "service/identity/NKey.h"
#include "service/identity/SecretFile.h"

using identity::NKey;
using identity::NKeyKind;

namespace {

std::int64_t wallClock() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::string idOf(const NKey& key) { return PeerKey::idOf({key.publicKey().begin(), key.publicKey().end()}); }

std::optional<identity::Credentials> readCredentials(const std::string& path)
{
    const std::optional<std::string> text = identity::readWholeFile(path);
    return text ? identity::Credentials::parse(*text) : std::nullopt;
}

// The name a token gives its holder ("" when it is not a readable token).
std::string nameIn(const std::string& jwt)
{
    const std::optional<Json::Value> claims = identity::jwt::verify(jwt);
    return claims && (*claims)["name"].isString() ? (*claims)["name"].asString() : std::string();
}

std::string inboxOf(const std::string& name) { return "_INBOX." + name; }

} // namespace

// The freshly generated seed stands unless the body finds a better one, so open servers get a new
// id with each object. The settings are held by reference and must outlive this object.
VersusSignIn::VersusSignIn(const NetSettings& settings)
    : _settings(settings), _kept(settings.keptCredentials), _seed(NKey::generate(NKeyKind::User).seed())
{
    if (_settings.credentialsFile.empty()) return;
    const std::optional<identity::Credentials> given = readCredentials(_settings.credentialsFile);
    std::optional<NKey> givenKey = given ? NKey::parseSeed(given->seed, NKeyKind::User) : std::nullopt;
    const std::string name = given ? nameIn(given->jwt) : std::string();
    // Own credentials are those whose token is named after the id of their own key. An unreadable
    // file or seed leaves givenKey empty and falls through to the guest case.
    if (givenKey && name == idOf(*givenKey)) {
        _given = Given::Own;
        _seed = givenKey->seed();
        return;
    }
    // Damaged given credentials count as a guest's: the servers say no to them.
    _given = Given::Guest;
    _guestName = name;
    // A key kept earlier gives the player the same id again; without one the generated seed stays
    // and is the key that gets signed up.
    if (const std::optional<NKey> kept = _kept.keptKey()) _seed = kept->seed();
}

bool VersusSignIn::prepare(NetLink::Options& options, bool renew, std::string& why) const
{
    options.caFile = _settings.caFile;
    options.credentialsFile.clear();
    options.inboxPrefix.clear();
    switch (_given) {
    case Given::None: return true;
    case Given::Own: options.credentialsFile = _settings.credentialsFile; break;
    case Given::Guest:
        if (_settings.keptCredentials.empty()) {
            why = "there is no place to keep the player's credentials";
            return false;
        }
        // renew is tested first, so credentials the servers refused are replaced even where load()
        // would still accept them.
        if ((renew || !_kept.load(wallClock(), kRenewMargin)) && !signUp(options, why)) return false;
        options.credentialsFile = _settings.keptCredentials;
        break;
    }
    options.inboxPrefix = inboxOf(idOf(NKey::fromSeed(NKeyKind::User, _seed)));
    return true;
}

// As a guest: the player's key to the service, the token it answers kept with the key.
bool VersusSignIn::signUp(const NetLink::Options& base, std::string& why) const
{
    NatsLink::Options options = base;
    options.credentialsFile = _settings.credentialsFile;
    options.inboxPrefix = inboxOf(_guestName);
    // The callback writes into the caller's why, so a refusal's own text takes precedence over the
    // general message below.
    options.onRefusal = [&why](NatsLink::Refusal, const std::string& text) { why = text; };
    const NKey key = NKey::fromSeed(NKeyKind::User, _seed);
    std::optional<std::vector<std::uint8_t>> reply;
    {
        // The inner scope closes the guest link before the reply is examined. The wait adds both
        // timeouts because the link has only just been created.
        NatsLink guest(options, {}, {});
        const std::string request = VersusCredentials::signupRequest(key);
        reply = guest.request(signupSubject(_settings.subjectPrefix), {request.begin(), request.end()},
                              _settings.connectTimeout + _settings.requestTimeout);
    }
    if (!reply) {
        if (why.empty()) why = "the service did not answer the sign-up";
        return false;
    }
    const std::optional<std::string> fault =
        _kept.acceptSignupReply(std::string(reply->begin(), reply->end()), key, wallClock());
    if (fault) why = *fault;
    return !fault;
}
