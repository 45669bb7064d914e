#pragma once
#include <optional>
#include <string>

// Subjects of a match: PREFIX.match.MATCH.SENDER, where MATCH and SENDER are ids this client
// made (PeerId). The parser accepts only that shape, with both ids well formed.
struct MatchSubject {
    std::string match;
    std::string sender;
};

std::string matchSubject(const std::string& prefix, const std::string& match, const std::string& sender);
// Everything said in a match.
std::string matchWildcard(const std::string& prefix, const std::string& match);
std::optional<MatchSubject> parseMatchSubject(const std::string& prefix, const std::string& subject);
