#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// CrossFeed: the two cross-promotion feeds read into plain data. The push feed keeps its gating
// numbers and the apps that pass the deny, country and own-app filters; the notification feed
// keeps its entries. Image URLs are returned as given (the manager appends the extension).
struct CrossFeed {
    struct Entry {
        std::string imageUrl;
        std::string package;
    };
    struct PushReader {
        std::string ownAppId;
        std::string country;
        std::string imageField;   // the feed field named by the stored "size"
        std::string packageField; // the feed field named by the stored "os"
    };

    // Each entry is an image download; a feed cannot queue more than this.
    static constexpr std::size_t kMaxEntries = 32;

    // Nothing when the body is not a JSON object or (push) the feed denies this app.
    static std::optional<CrossFeed> readPush(const std::string& body, const PushReader& reader);
    static std::optional<CrossFeed> readNotify(const std::string& body);

    int startPlayCount = 0;
    int execPlayCount = 0;
    std::vector<Entry> entries;
};
