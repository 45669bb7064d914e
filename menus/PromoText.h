#pragma once
#include <string>
#include <string_view>
#include <vector>

// Text rules shared by the more-games and cross-promotion readers: comparisons without case,
// the "|" lists of feeds, country codes and query escaping. Pure functions.

bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view prefix);
// Empty parts between two bars are kept; a trailing empty part is dropped.
std::vector<std::string> splitBars(const std::string& text);
// "empty", "" and "all" (any case) mean no list.
bool isListInForce(const std::string& list);
// Equal first two characters, without case; shorter texts never match.
bool countryMatches(std::string_view country, std::string_view code);
bool countryMatchesAny(std::string_view country, const std::vector<std::string>& codes);
// A country the host could not tell: "" or "null" (any case).
bool isUnknownCountry(std::string_view country);
// A "DENY_APPID" text (bars) that names this app (no case); "empty" and "" name none.
bool deniesApp(const std::string& denyList, std::string_view ownAppId);
// Percent-encodes everything but unreserved characters, for query values.
std::string escapeQueryValue(std::string_view text);
