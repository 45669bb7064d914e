/*
 * Answers signup requests from a queue group with the text a SignupDesk produces. start reads the
 * account and the signing key from files, builds the desk from them and hands it to the
 * constructor, which opens the connection and subscribes. Each request then runs through answer,
 * where _mutex guards the desk.
 */
#include "service/SignupService.h"
#include <chrono>
#include <ctime>
#include "host/desktop/net/PeerKey.h"
#include "host/desktop/net/ServiceSubjects.h"
#include "service/identity/Credentials.h"
#include "service/identity/Jwt.h"
#include "service/identity/SecretFile.h"

using identity::NKey;
using identity::NKeyKind;

namespace {

// The account the service's own token belongs to: the players' too.
std::optional<std::string> accountOf(const std::string& credentialsFile)
{
    const std::optional<std::string> text = identity::readWholeFile(credentialsFile);
    const std::optional<identity::Credentials> creds = text ? identity::Credentials::parse(*text) : std::nullopt;
    const std::optional<Json::Value> claims = creds ? identity::jwt::verify(creds->jwt) : std::nullopt;
    if (!claims) return std::nullopt;
    const Json::Value& account = (*claims)["nats"]["issuer_account"];
    // A token signed with one of an account's signing keys names the account in issuer_account;
    // without that field the issuer is the account itself.
    return account.isString() ? account.asString() : (*claims)["iss"].asString();
}

std::optional<NKey> roleKeyOf(const std::string& path)
{
    const std::optional<std::string> text = identity::readWholeFile(path);
    if (!text) return std::nullopt;
    // Only the text before the first space or line break is parsed, so a trailing newline does no
    // harm; with neither, the whole text is used.
    return NKey::parseSeed(text->substr(0, text->find_first_of(" \r\n")), NKeyKind::Account);
}

} // namespace

std::unique_ptr<SignupService> SignupService::start(const Settings& settings, std::string& why)
{
    const std::optional<std::string> account = accountOf(settings.link.credentialsFile);
    std::optional<NKey> roleKey = roleKeyOf(settings.roleKeyFile);
    if (!account || !roleKey) {
        // When both are missing, the reason names the account only.
        why = !account ? "the service's credentials name no account" : settings.roleKeyFile + " holds no signing key";
        return nullptr;
    }
    identity::SignupDesk desk(
        identity::UserIssuer(std::move(*roleKey), *account),
        [](const auto& key) {
            // Ids come from the same function that ServiceNode checks tickets with, so a guest's
            // id here matches the one its key gives there.
            return PeerKey::idOf({key.begin(), key.end()});
        },
        settings.limits);
    return std::make_unique<SignupService>(std::move(desk), settings);
}

SignupService::SignupService(identity::SignupDesk desk, const Settings& settings) : _desk(std::move(desk))
{
    NatsLink::Options options = settings.link;
    options.name += "-signup";
    _link = std::make_unique<NatsLink>(
        options,
        [this](const std::string&, std::vector<std::uint8_t> data, const std::string& reply) { answer(data, reply); },
        NatsLink::ConnectionFn{});
    // Subscribed last, because answer publishes through _link, which must be set before a request
    // can arrive.
    _link->subscribe(signupSubject(settings.prefix), settings.queue);
}

void SignupService::answer(const std::vector<std::uint8_t>& request, const std::string& reply)
{
    // Without a reply subject nobody could receive the credentials, so the desk is not asked at
    // all.
    if (reply.empty()) return;
    const double steady = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::string text;
    {
        // The lock covers the desk only; publishing happens after it is released.
        std::lock_guard lock(_mutex);
        text = _desk.answer(std::string(request.begin(), request.end()), std::time(nullptr), steady);
    }
    _link->publish(reply, {text.begin(), text.end()});
}
