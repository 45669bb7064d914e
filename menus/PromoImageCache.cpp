#include "menus/PromoImageCache.h"
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <vector>
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr std::size_t kMaxNameLength = 96;

bool isPlainName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    if (!eng::FileUtils::isSafeFileName(name)) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

std::string hashName(const std::string& url)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    static const char* hex = "0123456789abcdef";
    std::string out = "url_";
    for (int shift = 60; shift >= 0; shift -= 4) out += hex[(h >> shift) & 0xF];
    return out;
}

std::string folder() { return eng::FileUtils::getInstance()->getWritablePath() + PromoImageCache::kFolder; }

} // namespace

std::string PromoImageCache::fileNameFor(const std::string& url)
{
    const std::size_t slash = url.rfind('/');
    const std::string last = slash == std::string::npos ? url : url.substr(slash + 1);
    return isPlainName(last) ? last : hashName(url);
}

std::string PromoImageCache::pathFor(const std::string& url) { return folder() + fileNameFor(url); }

bool PromoImageCache::isCached(const std::string& url)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(pathFor(url), ignored);
}

bool PromoImageCache::isImage(std::string_view bytes)
{
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (bytes.empty() || !eng::TextureCache::decodeImage(bytes, rgba, width, height)) return false;
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

bool PromoImageCache::loads(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ignored;
    const auto size = std::filesystem::file_size(path, ignored);
    if (ignored || size == 0 || size > kMaxImageBytes) return false;
    return isImage(eng::FileUtils::getInstance()->getDataFromFile(path));
}

void PromoImageCache::discard(const std::string& path)
{
    if (path.rfind(folder(), 0) != 0) return;
    eng::FileUtils::getInstance()->removeFile(path);
}

std::string PromoImageCache::store(const std::string& url, std::string_view bytes)
{
    if (!isImage(bytes)) return {};
    std::error_code ignored;
    std::filesystem::create_directories(folder(), ignored);
    const std::string path = pathFor(url);
    return eng::FileUtils::getInstance()->writeFileAtomically(path, bytes) ? path : std::string();
}

eng::HttpClient::RequestId PromoImageCache::download(const std::string& url, Saved onSaved)
{
    eng::HttpRequest request;
    request.url = url;
    request.connectTimeoutSeconds = kConnectTimeout;
    request.readTimeoutSeconds = kReadTimeout;
    request.maxResponseBytes = kMaxImageBytes;
    request.onComplete = [url, onSaved = std::move(onSaved)](const eng::HttpResponse& response) {
        const bool ok = response.succeeded && response.statusCode == 200;
        onSaved(url, ok ? store(url, response.body) : std::string());
    };
    return eng::HttpClient::getInstance()->send(std::move(request));
}
