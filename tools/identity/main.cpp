// tess-identity: a deployment's trust chain, kept in a folder.
//   init DIR ROLES.json          new chain with the roles of the settings file ({"roles": [...]});
//                                writes DIR/auth.conf (for the servers' configuration),
//                                DIR/service.creds (of the role "service" when there is one)
//                                and DIR/ROLE.creds for each bearer role
//   user DIR ROLE NAME OUT [H]   a new user key of the role, its credentials in OUT (H hours, 0: no end)
//   revoke DIR USER              the user's tokens issued until now are refused; rewrites auth.conf
// Secret files are written readable by their owner only; nothing secret is printed.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "service/identity/Credentials.h"
#include "service/identity/JsonText.h"
#include "service/identity/SecretFile.h"
#include "service/identity/TrustChain.h"
#include "service/identity/UserIssuer.h"

using namespace identity;

namespace {

constexpr const char* kServiceRole = "service";

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

int fail(const std::string& why)
{
    std::fprintf(stderr, "tess-identity: %s\n", why.c_str());
    return 1;
}

bool writeCreds(const std::string& path, const std::string& jwt, const NKey& key)
{
    return writeSecretFile(path, Credentials{jwt, key.seedText()}.format());
}

bool writeConfig(const TrustChain& chain, const std::string& dir)
{
    std::ofstream out(dir + "/auth.conf");
    out << chain.serverConfig(now());
    return static_cast<bool>(out);
}

std::optional<std::vector<UserRole>> readRoles(const std::string& path)
{
    const std::optional<std::string> text = readWholeFile(path);
    std::optional<Json::Value> settings = text ? json::parseObject(*text) : std::nullopt;
    if (!settings || !(*settings)["roles"].isArray()) return std::nullopt;
    std::vector<UserRole> roles;
    for (const Json::Value& entry : (*settings)["roles"]) {
        std::optional<UserRole> role = UserRole::fromSettings(entry);
        if (!role) return std::nullopt;
        roles.push_back(std::move(*role));
    }
    return roles;
}

UserIssuer issuerOf(const TrustChain& chain, const std::string& role)
{
    return UserIssuer(*NKey::parseSeed(chain.roleKey(role).seedText(), NKeyKind::Account),
                      chain.account().publicText());
}

int init(const std::string& dir, const std::string& rolesFile)
{
    const std::optional<std::vector<UserRole>> roles = readRoles(rolesFile);
    if (!roles) return fail(rolesFile + ": not a roles settings file");
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    TrustChain chain(now());
    for (const UserRole& r : *roles) chain.addRole(r);
    bool ok = chain.save(dir) && writeConfig(chain, dir);
    bool scopedService = false;
    for (const UserRole& r : *roles) {
        if (!r.bearer && r.name != kServiceRole) continue;
        scopedService = scopedService || r.name == kServiceRole;
        const NKey key = NKey::generate(NKeyKind::User);
        ok = ok && writeCreds(dir + "/" + r.name + ".creds",
                              issuerOf(chain, r.name).issue(key.publicText(), r.name, now(), 0), key);
    }
    if (!scopedService) {
        const NKey service = NKey::generate(NKeyKind::User);
        ok = ok &&
             writeCreds(dir + "/service.creds",
                        UserIssuer::issueUnscoped(chain.account(), service.publicText(), "service", now(), 0), service);
    }
    return ok ? 0 : fail("cannot write into " + dir);
}

int user(const TrustChain& chain, const std::vector<std::string>& args)
{
    const std::string& role = args[3];
    const std::int64_t hours = args.size() > 6 ? std::stoll(args[6]) : 0;
    const NKey key = NKey::generate(NKeyKind::User);
    const std::string jwt =
        issuerOf(chain, role).issue(key.publicText(), args[4], now(), hours > 0 ? now() + hours * 3600 : 0);
    if (!writeCreds(args[5], jwt, key)) return fail("cannot write " + args[5]);
    std::printf("%s\n", key.publicText().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv, argv + argc);
    const std::string verb = args.size() > 1 ? args[1] : "";
    if (verb == "init" && args.size() == 4) return init(args[2], args[3]);
    if ((verb == "user" && args.size() >= 6) || (verb == "revoke" && args.size() == 4)) {
        std::optional<TrustChain> chain = TrustChain::load(args[2]);
        if (!chain) return fail(args[2] + ": no trust chain there");
        try {
            if (verb == "user") return user(*chain, args);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
        chain->revoke(args[3], now());
        return chain->save(args[2]) && writeConfig(*chain, args[2]) ? 0 : fail("cannot write into " + args[2]);
    }
    return fail("usage: init DIR ROLES.json | user DIR ROLE NAME OUT [HOURS] | revoke DIR USER");
}
