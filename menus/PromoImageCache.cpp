/*
 * Keeps promotion images in one folder of the writable directory, under names derived from their
 * URLs. download sends the request, a background job runs store to check, write and trim, and the
 * outcome returns to the frame thread, which reports it through onSaved. Two sets tie these steps
 * together: the live request ids, which show whether a download was cancelled meanwhile, and the
 * refused URLs, which are not requested again until reset. Both belong to the frame thread, so
 * store must not touch them.
 */
#include "menus/PromoImageCache.h"
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>
#include "engine/io/BackgroundJobs.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "menus/PromoImageHeader.h"

namespace {

constexpr std::size_t kMaxNameLength = 96;

// Accepts 1 to 96 letters, digits, dots, underscores and hyphens. A leading dot is turned down,
// which also rules out "." and "..".
bool isPlainName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    if (!eng::FileUtils::isSafeFileName(name)) return false;
    for (char c : name) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

// The name depends on nothing but the URL's bytes, so a later run finds the same file again.
// Unsigned overflow simply wraps.
std::string hashName(const std::string& url)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    static const char* hex = "0123456789abcdef";
    std::string out = "url_";
    // Takes four bits at a time from the top, 16 digits with leading zeros kept, so each name is 4
    // + 16 = 20 characters long.
    for (int shift = 60; shift >= 0; shift -= 4) out += hex[(h >> shift) & 0xF];
    return out;
}

// pathFor appends the file name directly, so kFolder has to end with a separator.
std::string folder() { return eng::FileUtils::getInstance()->getWritablePath() + PromoImageCache::kFolder; }

// Frame thread only.
std::set<std::string>& refusedUrls()
{
    static std::set<std::string> urls;
    return urls;
}
// Ids that were sent and have neither finished nor been cancelled.
std::set<eng::HttpClient::RequestId>& liveDownloads()
{
    static std::set<eng::HttpClient::RequestId> ids;
    return ids;
}

bool hasUsableSize(std::string_view bytes)
{
    const std::optional<PromoImageSize> size = readPromoImageSize(bytes);
    return size && size->width > 0 && size->height > 0 && size->width <= PromoImageCache::kMaxImageSide &&
           size->height <= PromoImageCache::kMaxImageSide;
}

// Oldest out first until kept's folder is within both caps; `kept` always stays.
void trimFolder(const std::filesystem::path& kept)
{
    namespace fs = std::filesystem;
    struct Entry {
        fs::file_time_type time;
        std::uintmax_t bytes;
        fs::path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(kept.parent_path(), ec)) {
        if (!e.is_regular_file(ec)) continue;
        Entry entry{e.last_write_time(ec), e.file_size(ec), e.path()};
        total += entry.bytes;
        entries.push_back(std::move(entry));
    }
    // Files are ranked by last write time, so reading a cached image does not make it younger.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    std::size_t count = entries.size();
    for (const Entry& e : entries) {
        // Checked before each removal, so no more goes than needed: two files over the count cap,
        // with the bytes in bounds, cost just the two oldest.
        if (count <= PromoImageCache::kMaxFolderFiles && total <= PromoImageCache::kMaxFolderBytes) break;
        // The entries come from kept's own parent path and are spelled the same way, so comparing
        // paths is enough. The kept file still counts towards both totals.
        if (e.path == kept) continue;
        // A file that cannot be removed stays in the totals, and the next oldest is tried instead.
        if (fs::remove(e.path, ec)) {
            --count;
            total -= e.bytes;
        }
    }
}

} // namespace

std::string PromoImageCache::fileNameFor(const std::string& url)
{
    const std::size_t slash = url.rfind('/');
    const std::string last = slash == std::string::npos ? url : url.substr(slash + 1);
    // "a/icon.png" gives "icon.png"; "a/icon.png?v=2" fails on the question mark and "a/" leaves
    // an empty name, so both are hashed.
    return isPlainName(last) ? last : hashName(url);
}

std::string PromoImageCache::pathFor(const std::string& url) { return folder() + fileNameFor(url); }

// Tests only that a regular file exists; loads is the check that reads and decodes it. A file
// system error counts as not cached.
bool PromoImageCache::isCached(const std::string& url)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(pathFor(url), ignored);
}

// The header is read first: an image declaring a huge size is refused before any decoding.
bool PromoImageCache::isImage(std::string_view bytes)
{
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!hasUsableSize(bytes) || !eng::TextureCache::decodeImage(bytes, rgba, width, height)) return false;
    // The decoder's own result is held to the same limits as the header's claim.
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

bool PromoImageCache::loads(const std::string& path)
{
    std::string bytes;
    if (path.empty() || eng::FileUtils::readRegularFile(path, kMaxImageBytes, bytes) != eng::FileUtils::ReadStatus::Ok)
        return false;
    return !bytes.empty() && isImage(bytes);
}

void PromoImageCache::discard(const std::string& path)
{
    // rfind from position 0 can match only at the very start, so a path that does not begin with
    // the cache folder is left alone.
    if (path.rfind(folder(), 0) != 0) return;
    eng::FileUtils::getInstance()->removeFile(path);
}

std::string PromoImageCache::store(const std::string& path, std::string_view bytes)
{
    // A link in the folder's place would send images, and the trimming, into another folder.
    const std::filesystem::path target(path);
    // The bytes are checked before the disk is touched, so a bad image neither creates the folder
    // nor replaces an earlier file.
    if (!isImage(bytes) || !eng::FileUtils::prepareFolder(target.parent_path().string())) return {};
    if (!eng::FileUtils::writeFileAtomically(path, bytes)) return {};
    // Trimming follows the write so that the new file is counted too. An empty result from store
    // means nothing new was kept.
    trimFolder(target);
    return path;
}

bool PromoImageCache::isRefused(const std::string& url) { return refusedUrls().count(url) != 0; }

void PromoImageCache::cancel(eng::HttpClient::RequestId id)
{
    // Dropping the id also covers a job already past the network stage: it may still write its
    // file, but onSaved is not called.
    liveDownloads().erase(id);
    eng::HttpClient::getInstance()->cancel(id);
}

void PromoImageCache::reset()
{
    refusedUrls().clear();
    // Jobs still running find their id gone and end without a callback or a new refusal.
    liveDownloads().clear();
}

// The reply is checked and written by a background job, to the path chosen here; its result
// comes back to the frame thread, where a cancelled download ends quietly.
eng::HttpClient::RequestId PromoImageCache::download(const std::string& url, Saved onSaved)
{
    // Returns 0 for a refused URL, with nothing sent and no call to onSaved.
    if (isRefused(url)) return 0;
    const std::string target = pathFor(url);
    // The callback is built before send returns the id, so both share this slot, which is filled
    // afterwards.
    auto id = std::make_shared<eng::HttpClient::RequestId>(0);
    eng::HttpRequest request;
    request.url = url;
    request.connectTimeoutSeconds = kConnectTimeout;
    request.readTimeoutSeconds = kReadTimeout;
    request.maxResponseBytes = kMaxImageBytes;
    request.onComplete = [url, target, id, onSaved = std::move(onSaved)](const eng::HttpResponse& response) {
        if (!response.succeeded || response.statusCode != 200) {
            liveDownloads().erase(*id);
            // A failed request reports an empty path but does not refuse the URL, so it can be
            // tried again later.
            onSaved(url, std::string());
            return;
        }
        // The job takes its own copy of the body, as the response is only lent to this callback.
        eng::BackgroundJobs::getInstance()->post(
            [url, target, id, onSaved, body = response.body]() -> eng::BackgroundJobs::Then {
                std::string path = store(target, body);
                return [url, id, onSaved, path = std::move(path)] {
                    // erase returns 0 when cancel or reset took the id first; otherwise it retires
                    // the id before onSaved runs.
                    if (liveDownloads().erase(*id) == 0) return;
                    if (path.empty()) refusedUrls().insert(url);
                    onSaved(url, path);
                };
            });
    };
    *id = eng::HttpClient::getInstance()->send(std::move(request));
    liveDownloads().insert(*id);
    return *id;
}
