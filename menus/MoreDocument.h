#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// MoreDocument: what the more-games document says for this device: the chance of the intro's
// showing, the decoration image URLs (in screen order, up to the first one missing) and the apps
// kept after the deny, country and own-app filters. Every URL already ends in the image extension.
struct MoreDocument {
    struct App {
        std::string package;
        std::string imageUrl;
    };
    struct Reader {
        bool ios = false;
        bool portrait = true;
        std::string ownAppId;
        std::string country;
        std::string imageExt;
    };

    static constexpr int kDefaultRate = 10;
    // A document may list no more apps than this; the rest are ignored (each one is a download).
    static constexpr std::size_t kMaxApps = 64;

    // Nothing when the body is not a JSON object or the document denies this app.
    static std::optional<MoreDocument> read(const std::string& body, const Reader& reader);

    int rate = kDefaultRate;
    std::vector<std::string> decorUrls;
    std::vector<App> apps;
};
