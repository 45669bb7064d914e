/*
 * Parses the two promotion feeds into a capped list of image and package pairs. Both readers
 * return nullopt for a body that parsePromoObject rejects, and a feed without entries when the
 * list is absent. readPush also applies the country and own-app rules through isKept, while
 * readNotify checks just that both fields are present.
 */
#include "menus/CrossFeed.h"
#include "menus/PromoJson.h"
#include "menus/PromoText.h"

namespace {

constexpr const char* kEmpty = "empty";

std::string field(const Json::Value& object, const std::string& name) { return promoField(object, name); }

// The text "empty", in any letter case, stands for no value.
bool isPresent(const std::string& value) { return !equalsNoCase(value, kEmpty); }

// An allow list in force outranks the deny list: a country named in both is kept, as deny is
// consulted just when allow is not in force.
bool isKept(const Json::Value& element, const CrossFeed::PushReader& reader, const CrossFeed::Entry& entry)
{
    const std::string allow = field(element, "ALLOW_CONTRY_CODE"), deny = field(element, "DENY_CONTRY_CODE");
    const bool allowInForce = isListInForce(allow), denyInForce = isListInForce(deny);
    // An unknown country cannot be checked against a list, so any list in force drops the entry.
    if (isUnknownCountry(reader.country) && (allowInForce || denyInForce)) return false;
    if (equalsNoCase(entry.package, reader.ownAppId)) return false;
    if (allowInForce && !countryMatchesAny(reader.country, splitBars(allow))) return false;
    if (!allowInForce && denyInForce && countryMatchesAny(reader.country, splitBars(deny))) return false;
    return isPresent(entry.imageUrl) && isPresent(entry.package);
}

} // namespace

std::optional<CrossFeed> CrossFeed::readPush(const std::string& body, const PushReader& reader)
{
    const std::optional<Json::Value> root = parsePromoObject(body);
    if (!root || deniesApp(field(*root, "DENY_APPID"), reader.ownAppId)) return std::nullopt;
    CrossFeed feed;
    feed.startPlayCount = promoNumber(*root, "START_PLAY_COUNT", 0);
    feed.execPlayCount = promoNumber(*root, "EXEC_PLAY_COUNT", 0);
    const Json::Value& list = (*root)["PACKAGE"];
    // Play counts survive a missing list: this feed has them but no entries.
    if (!list.isArray()) return feed;
    for (const Json::Value& element : list) {
        // Counts kept entries, so rejected ones do not use up the limit.
        if (feed.entries.size() == kMaxEntries) break;
        const Entry entry{field(element, reader.imageField), field(element, reader.packageField)};
        if (isKept(element, reader, entry)) feed.entries.push_back(entry);
    }
    return feed;
}

std::optional<CrossFeed> CrossFeed::readNotify(const std::string& body)
{
    const std::optional<Json::Value> root = parsePromoObject(body);
    if (!root) return std::nullopt;
    CrossFeed feed;
    const Json::Value& list = (*root)["notilist"];
    if (!list.isArray()) return feed;
    for (const Json::Value& element : list) {
        if (feed.entries.size() == kMaxEntries) break;
        const Entry entry{field(element, "url"), field(element, "id")};
        if (isPresent(entry.imageUrl) && isPresent(entry.package)) feed.entries.push_back(entry);
    }
    return feed;
}
