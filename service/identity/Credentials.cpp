/*
 * Writes and reads the two-part credentials text. parse looks for each BEGIN marker on its own, so
 * the order of the parts does not matter, and it checks only that both are present, not that the
 * token or seed is well formed.
 */
#include "Credentials.h"
#include <cctype>

namespace identity {

namespace {

// The first line after the marker's line that is neither blank nor a dashed marker line, trimmed.
std::optional<std::string> partAfter(std::string_view text, std::string_view marker)
{
    std::size_t at = text.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    // Skips the rest of the marker's own line, including its closing dashes.
    at = text.find('\n', at);
    while (at != std::string_view::npos && at + 1 < text.size()) {
        // A last line without a line break ends at the end of the text.
        const std::size_t end = std::min(text.find('\n', at + 1), text.size());
        std::string line(text.substr(at + 1, end - at - 1));
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.erase(0, 1);
        // Meeting a dashed line first means the part is empty; reading on could return a line from
        // the next part.
        if (line.rfind("---", 0) == 0) return std::nullopt;
        if (!line.empty()) return line;
        at = end;
    }
    return std::nullopt;
}

} // namespace

std::string Credentials::format() const
{
    return "-----BEGIN NATS USER JWT-----\n" + jwt +
           "\n------END NATS USER JWT------\n\n"
           "The seed below is this user's secret key: keep this file to its owner.\n\n"
           "-----BEGIN USER NKEY SEED-----\n" +
           seed + "\n------END USER NKEY SEED------\n";
}

std::optional<Credentials> Credentials::parse(std::string_view text)
{
    std::optional<std::string> jwt = partAfter(text, "BEGIN NATS USER JWT");
    std::optional<std::string> seed = partAfter(text, "BEGIN USER NKEY SEED");
    if (!jwt || !seed) return std::nullopt;
    return Credentials{std::move(*jwt), std::move(*seed)};
}

} // namespace identity
