/*
 * Builds and takes apart match subjects; the builders and the parser share matchPart(), so they
 * agree on the prefix.
 */
#include "host/desktop/net/MatchSubjects.h"
#include "host/desktop/net/PeerId.h"

namespace {
std::string matchPart(const std::string& prefix) { return prefix + ".match."; }
} // namespace

std::string matchSubject(const std::string& prefix, const std::string& match, const std::string& sender)
{
    return matchPart(prefix) + match + '.' + sender;
}

std::string matchWildcard(const std::string& prefix, const std::string& match)
{
    // In NATS `*` stands for exactly one token, here any sender.
    return matchPart(prefix) + match + ".*";
}

std::optional<MatchSubject> parseMatchSubject(const std::string& prefix, const std::string& subject)
{
    const std::string head = matchPart(prefix);
    if (subject.rfind(head, 0) != 0) return std::nullopt;
    const std::string rest = subject.substr(head.size());
    // Splits at the first dot. A further dot ends up in the sender and fails isPeerId(), so extra
    // tokens are refused.
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos) return std::nullopt;
    MatchSubject s{rest.substr(0, dot), rest.substr(dot + 1)};
    if (!isPeerId(s.match) || !isPeerId(s.sender)) return std::nullopt;
    return s;
}
