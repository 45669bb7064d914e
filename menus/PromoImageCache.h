#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include "engine/net/HttpClient.h"

// PromoImageCache: where promotion images live on disk and how they get there. Files go into
// the "promo/" folder of the writable directory under a name we check or derive, so no server
// can pick where a file goes. Only bytes that decode as an image of a usable size are written,
// the size read from the header before anything is decoded; checking and writing run off the
// frame thread, on the path the frame thread chose. The folder is kept to a number of files and bytes, oldest out
// first. Remembers, for the session, the downloads under way and the URLs whose image was refused.
class PromoImageCache {
public:
    static constexpr const char* kFolder = "promo/";
    static constexpr std::size_t kMaxImageBytes = 4 * 1024 * 1024;
    static constexpr int kMaxImageSide = 4096;
    static constexpr std::size_t kMaxFolderFiles = 96;
    static constexpr std::size_t kMaxFolderBytes = 48 * 1024 * 1024;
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
    // be written. A URL refused earlier in the session is not asked again (0, and no call).
    using Saved = std::function<void(const std::string& url, const std::string& path)>;
    static eng::HttpClient::RequestId download(const std::string& url, Saved onSaved);
    // Stops a download, including the check and write after its reply: onSaved is not called.
    static void cancel(eng::HttpClient::RequestId id);
    static bool isRefused(const std::string& url);
    // Checks the bytes, writes them to path (one of pathFor's) and trims its folder; reads no
    // singleton, so it is safe off the frame thread.
    static std::string store(const std::string& path, std::string_view bytes);
    // Test hook: forgets refused URLs and downloads under way.
    static void reset();
};
