#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include "engine/net/HttpClient.h"

// PromoImageCache: where promotion images live on disk and how they get there. Files go into
// the "promo/" folder of the writable directory under a name we check or derive, so no server
// can pick where a file goes. Only bytes that decode as an image are written. Stateless.
class PromoImageCache {
public:
    static constexpr const char* kFolder = "promo/";
    static constexpr std::size_t kMaxImageBytes = 4 * 1024 * 1024;
    static constexpr int kMaxImageSide = 4096;
    static constexpr double kConnectTimeout = 10.0, kReadTimeout = 20.0;

    // The last segment of the URL when it is a plain, short name; a hash of the URL otherwise.
    static std::string fileNameFor(const std::string& url);
    static std::string pathFor(const std::string& url);
    static bool isCached(const std::string& url);
    // Decodes to a usable size; a missing, corrupt or oversized file does not load.
    static bool loads(const std::string& path);
    static bool isImage(std::string_view bytes);
    // Removes a file only when it lies in the cache folder.
    static void discard(const std::string& path);

    // Saved path, or empty when the reply failed, was not 200, was not an image or could not
    // be written.
    using Saved = std::function<void(const std::string& url, const std::string& path)>;
    static eng::HttpClient::RequestId download(const std::string& url, Saved onSaved);
    static std::string store(const std::string& url, std::string_view bytes);
};
