/*
 * Works out the URLs for the IP check and the details page. An override wins over the game's
 * settings; it is normalized once, in setOverride, while settings are normalized at each request.
 * An empty string means no usable URL.
 */
#include "consent/ConsentServer.h"
#include <string_view>
#include <strings.h>
#include "core/GameSettings.h"

namespace {

// Holds either an empty string, meaning no override, or a URL that has passed normalize(), so
// paths are appended to it directly.
std::string& overrideUrl()
{
    static std::string url;
    return url;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

size_t schemeLength(std::string_view url)
{
    if (startsWithNoCase(url, "http://")) return 7;
    if (startsWithNoCase(url, "https://")) return 8;
    return 0;
}

bool hasUnsafeCharacter(std::string_view url)
{
    for (const char c : url) {
        // Compared as unsigned, since a byte such as 0xC3 could be negative as a char and count as
        // a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '?' || c == '#' || c == '\\') return true;
    }
    return false;
}

std::string withPath(const std::string& server, const char* path)
{
    const std::string base = ConsentServer::normalize(server);
    return base.empty() ? std::string() : base + path;
}

} // namespace

std::string ConsentServer::normalize(const std::string& url)
{
    const size_t scheme = schemeLength(url);
    if (scheme == 0 || hasUnsafeCharacter(url)) return {};
    std::string out = url;
    while (out.size() > scheme && out.back() == '/') out.pop_back();
    // The authority (host[:port]) must not be empty.
    if (out.size() == scheme || out[scheme] == '/') return {};
    return out;
}

bool ConsentServer::setOverride(const std::string& serverUrl)
{
    std::string usable = normalize(serverUrl);
    // A refused URL leaves the previous override in place.
    if (usable.empty()) return false;
    overrideUrl() = std::move(usable);
    return true;
}

void ConsentServer::clearOverride() { overrideUrl().clear(); }

const std::string& ConsentServer::getOverride() { return overrideUrl(); }

std::string ConsentServer::getIpCheckUrl()
{
    if (!overrideUrl().empty()) return overrideUrl() + kIpCheckPath;
    return withPath(GameSettings::getInstance()->getConsentServer(), kIpCheckPath);
}

std::string ConsentServer::getDetailsUrl()
{
    if (!overrideUrl().empty()) return overrideUrl() + kDetailsPath;
    const GameSettings& settings = *GameSettings::getInstance();
    // A configured page is used whole, with no path added; if it is unusable the result is empty,
    // not the server's page.
    if (!settings.getConsentDetailsPage().empty()) return normalize(settings.getConsentDetailsPage());
    return withPath(settings.getConsentServer(), kDetailsPath);
}
