/*
 * Parses the more-games JSON and filters it down to what suits one device. read() first decides
 * whether the body counts at all, then takes the rate and decoration URLs from the root, and last
 * passes the PACKAGE objects through isKept(). No state survives a call: the Reader brings in the
 * device facts the filters compare against.
 */
#include "menus/MoreDocument.h"
#include <algorithm>
#include <array>
#include <limits>
#include "menus/PromoJson.h"
#include "menus/PromoText.h"

namespace {

constexpr const char* kEmpty = "empty";

std::string field(const Json::Value& object, const std::string& name) { return promoField(object, name); }

int rateOf(const Json::Value& root)
{
    // MoreManager narrows the rate to 16 bits. Clamped here, 70000 becomes 32767; unclamped it
    // would wrap to 4464.
    return std::clamp(promoNumber(root, "RATE", MoreDocument::kDefaultRate), int{std::numeric_limits<short>::min()},
                      int{std::numeric_limits<short>::max()});
}

std::vector<std::string> readDecorUrls(const Json::Value& root, const MoreDocument::Reader& reader)
{
    // The position in this array is the image's slot in _MoreEtcImgInfo, so both orders must
    // change together.
    const std::array<const char*, 6> names = {reader.portrait ? "BG_IMG_URL_COL" : "BG_IMG_URL_ROW",
                                              "GOTIT_IMG_URL",
                                              "ICONBACK_IMG_URL",
                                              "MORE_IMG_URL",
                                              "START_IMG_URL",
                                              "X_IMG_URL"};
    std::vector<std::string> urls;
    for (const char* name : names) {
        const std::string url = field(root, name);
        // Stopping instead of skipping keeps positions true. If the third URL is "empty", two are
        // returned; skipping it would slide the fourth into the icon frame's slot.
        if (url == kEmpty) break;
        urls.push_back(url + reader.imageExt);
    }
    return urls;
}

bool isKept(const Json::Value& element, const MoreDocument::Reader& reader, std::string& package, std::string& image)
{
    const char* prefix = reader.ios ? "IOS_" : "AOS_";
    const std::string allow = field(element, std::string(prefix) + "ALLOW_CONTRY_CODE");
    const std::string deny = field(element, std::string(prefix) + "DENY_CONTRY_CODE");
    package = field(element, reader.ios ? "iOS_APPID" : "AOS_PACKAGE");
    image = field(element, "IMG_URL");
    if (package == kEmpty || image == kEmpty) return false;
    const bool allowInForce = isListInForce(allow), denyInForce = isListInForce(deny);
    // Neither list can be judged without a country, so one list in force is enough to drop the
    // app.
    if (isUnknownCountry(reader.country) && (allowInForce || denyInForce)) return false;
    if (equalsNoCase(package, reader.ownAppId)) return false;
    // The allow list wins: when it is in force, the deny list is not consulted, even if it names
    // the same country.
    if (allowInForce) return countryMatchesAny(reader.country, splitBars(allow));
    if (denyInForce) return !countryMatchesAny(reader.country, splitBars(deny));
    return true;
}

} // namespace

std::optional<MoreDocument> MoreDocument::read(const std::string& body, const Reader& reader)
{
    const std::optional<Json::Value> parsed = parsePromoObject(body);
    if (!parsed || deniesApp(field(*parsed, "DENY_APPID"), reader.ownAppId)) return std::nullopt;
    const Json::Value& root = *parsed;

    MoreDocument doc;
    doc.rate = rateOf(root);
    doc.decorUrls = readDecorUrls(root, reader);
    const Json::Value& list = root["PACKAGE"];
    if (!list.isArray()) return doc;
    for (const Json::Value& element : list) {
        std::string package, image;
        // The cap counts kept apps, so filtered elements do not use it up.
        if (doc.apps.size() == kMaxApps) break;
        if (element.isObject() && isKept(element, reader, package, image))
            doc.apps.push_back({package, image + reader.imageExt});
    }
    return doc;
}
