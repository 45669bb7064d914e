/*
 * Splits a comma-separated text into server URLs and refuses the whole list at the first bad one.
 * parseServerList cuts the pieces, checkUrl strips a known scheme, and checkHostPort judges what
 * is left. The checkers answer with a reason, and an empty string means accepted.
 */
#include "host/desktop/net/ServerList.h"
#include <charconv>
#include <optional>
#include <string_view>
#include "host/desktop/net/NetLink.h"

namespace {

bool isHostChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool isPort(std::string_view text)
{
    int port = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The end check refuses trailing characters: "80/x" yields 80 but stops at the slash. Empty
    // text fails through ec.
    return ec == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 65535;
}

// "" when rest is HOST:PORT, else why not.
std::string checkHostPort(std::string_view rest)
{
    // The last colon splits, so "u:p@h:80" gives the host "u:p@h", which isHostChar then refuses.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos) return "a server needs HOST:PORT";
    const std::string_view host = rest.substr(0, colon);
    if (host.empty()) return "a server needs a host";
    for (char c : host)
        if (!isHostChar(c)) return "the host may hold letters, digits, dots and dashes only";
    if (!isPort(rest.substr(colon + 1))) return "the port must be a number from 1 to 65535";
    return "";
}

// "" when the URL is acceptable, else why not.
std::string checkUrl(std::string_view url)
{
    std::optional<std::string_view> rest;
    std::string named;
    for (const std::string& scheme : netLinkSchemes()) {
        if (url.rfind(scheme, 0) == 0) rest = url.substr(scheme.size());
        named += (named.empty() ? "" : " and ") + scheme;
    }
    if (!rest) return "only " + named + " servers are accepted";
    return checkHostPort(*rest);
}

} // namespace

std::optional<std::vector<std::string>> parseServerList(const std::string& text, std::string& error)
{
    std::vector<std::string> urls;
    std::size_t start = 0;
    // With <=, the empty piece after a trailing comma is still checked and refused, as is an empty
    // text. Without a further comma, start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string url = text.substr(start, comma - start);
        const std::string why = checkUrl(url);
        if (!why.empty()) {
            error = why + ": \"" + url + "\"";
            return std::nullopt;
        }
        urls.push_back(url);
        start = comma + 1;
    }
    return urls;
}
