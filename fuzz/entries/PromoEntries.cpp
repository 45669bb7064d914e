/*
 * Runs the promotion parsers on one input and checks the limits on what they accept: list sizes
 * and image extensions. Input a parser refuses passes without further checks.
 */
#include <string>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"
#include "menus/CrossFeed.h"
#include "menus/MoreDocument.h"

namespace fuzz {

namespace {

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix.
bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void checkCross(const std::optional<CrossFeed>& feed)
{
    if (feed) check(feed->entries.size() <= CrossFeed::kMaxEntries, "feed entries capped");
}

} // namespace

void moreDocument(std::string_view bytes)
{
    const std::string body(bytes);
    // The same body is read twice, once with each platform flag set, since the reader's settings
    // can decide what is accepted.
    for (const bool ios : {false, true}) {
        const MoreDocument::Reader reader{ios, !ios, "com.tessaroo.game", "KR", ".webp"};
        const auto doc = MoreDocument::read(body, reader);
        if (!doc) continue;
        check(doc->apps.size() <= MoreDocument::kMaxApps, "apps capped");
        for (const auto& app : doc->apps) check(endsWith(app.imageUrl, reader.imageExt), "app image extension");
        for (const auto& url : doc->decorUrls) check(endsWith(url, reader.imageExt), "decor image extension");
    }
}

void crossFeed(std::string_view bytes)
{
    const std::string body(bytes);
    checkCross(CrossFeed::readPush(body, {"com.tessaroo.game", "KR", "IMG_URL", "AOS_PACKAGE"}));
    checkCross(CrossFeed::readNotify(body));
}

} // namespace fuzz
