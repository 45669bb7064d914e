/*
 * Takes the more-games data from host settings to a screen that is ready to show. connect_cdn()
 * stores the settings and requests the document, setMoreJson() turns it into icon and decoration
 * entries, and fetch() downloads images not yet cached. Finished downloads come back through
 * onImageSaved(), which replaces the URL with a file path and raises a counter. Once both counters
 * are full, package_install_check() test-loads the files, marks installed apps and sets
 * _viewReady, which isMoreViewOk() and getIconlist() depend on.
 */
#include "menus/MoreManager.h"
#include <algorithm>
#include <cstdlib>
#include <memory>
#include "core/GameClock.h"
#include "menus/MoreDocument.h"
#include "menus/PromoImageCache.h"
#include "menus/PromoText.h"

namespace {

constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;
constexpr int kRatePercent = 100;

std::unique_ptr<MoreManager>& slot()
{
    static std::unique_ptr<MoreManager> instance;
    return instance;
}

} // namespace

MoreManager* MoreManager::getInstance()
{
    auto& instance = slot();
    if (!instance) instance.reset(new MoreManager());
    return instance.get();
}

void MoreManager::reset() { slot().reset(); }

MoreManager::~MoreManager() { cancelRequests(); }

void MoreManager::cancelRequests()
{
    // With nothing pending, destruction leaves the HTTP client singleton untouched.
    if (_documentRequest == 0 && _downloads.empty()) return;
    eng::HttpClient* client = eng::HttpClient::getInstance();
    if (_documentRequest != 0) client->cancel(_documentRequest);
    // Image downloads are cancelled through the cache because one may already be past the HTTP
    // stage, in a background job. Their callbacks capture this manager, so they must not run after
    // it is gone.
    for (const auto& [url, id] : _downloads) PromoImageCache::cancel(id);
    _documentRequest = 0;
    _downloads.clear();
}

void MoreManager::clearDocument()
{
    _viewReady = false;
    _iconsReady = _decorReady = 0;
    _icons.clear();
    _etcInfo = {};
}

void MoreManager::connect_cdn(VANTELO_OS os, VANTELO_IMGTYPE imageType, bool portrait, const std::string& appId,
                              const std::string& country, const std::string& url, bool noAutoShow)
{
    // Cancelling comes first, so a late reply to the old settings cannot fill the state prepared
    // for the new ones.
    cancelRequests();
    clearDocument();
    _noAutoShow = noAutoShow;
    _firstCheck = true;
    _rate = MoreDocument::kDefaultRate;
    _os = os;
    _screen = portrait ? VANTELO_SCREEN_COL : VANTELO_SCREEN_ROW;
    _imageExt = imageType == VANTELO_IMGTYPE_PNG ? ".png" : ".webp";
    _ownAppId = appId;
    _country = country;

    eng::HttpRequest request;
    request.url = url;
    request.connectTimeoutSeconds = PromoImageCache::kConnectTimeout;
    request.readTimeoutSeconds = PromoImageCache::kReadTimeout;
    request.maxResponseBytes = kMaxDocumentBytes;
    request.onComplete = [this](const eng::HttpResponse& response) {
        _documentRequest = 0;
        if (response.succeeded && response.statusCode == 200) setMoreJson(response.body);
    };
    _documentRequest = eng::HttpClient::getInstance()->send(std::move(request));
}

void MoreManager::setMoreJson(const std::string& body)
{
    const MoreDocument::Reader reader{_os == VANTELO_OS_IOS, _screen == VANTELO_SCREEN_COL, _ownAppId, _country,
                                      _imageExt};
    const std::optional<MoreDocument> doc = MoreDocument::read(body, reader);
    // Returning before clearDocument() leaves the entries of an earlier document as they were.
    if (!doc) return;
    // Downloads started for an earlier document keep running. onImageSaved() matches them by URL,
    // so they serve the new entries or change nothing.
    clearDocument();
    _rate = static_cast<std::int16_t>(doc->rate);
    for (std::size_t i = 0; i < doc->decorUrls.size(); ++i) setEtcProc(static_cast<int>(i), doc->decorUrls[i]);
    for (const MoreDocument::App& app : doc->apps) {
        const bool cached = PromoImageCache::isCached(app.imageUrl);
        _icons.push_back({cached ? 1 : 0, cached ? PromoImageCache::pathFor(app.imageUrl) : app.imageUrl, app.package});
    }
    for (const _IconInfo& icon : _icons) {
        if (icon.state == 1) {
            ++_iconsReady;
        } else {
            fetch(icon.image);
        }
    }
    // If the images were all cached, no download callback will come to start the final check.
    if (allIconsReady()) package_install_check();
}

void MoreManager::setEtcProc(int index, const std::string& url)
{
    // The index must stay below COUNT; readDecorUrls() returns at most six URLs, one for each
    // slot.
    EtcInfo& entry = _etcInfo[static_cast<std::size_t>(index)];
    if (PromoImageCache::isCached(url)) {
        entry = {1, PromoImageCache::pathFor(url)};
        ++_decorReady;
        return;
    }
    entry = {0, url};
    fetch(url);
}

void MoreManager::fetch(const std::string& url)
{
    // Entries with the same URL share one download, and onImageSaved() updates all of them.
    if (_downloads.count(url) != 0) return;
    _downloads[url] = PromoImageCache::download(url, [this](const std::string& u, const std::string& path) {
        _downloads.erase(u);
        onImageSaved(u, path);
    });
}

void MoreManager::onImageSaved(const std::string& url, const std::string& path)
{
    // An empty path means the download failed. The entry keeps its URL and the counter stays
    // short, so the view does not become ready on this document.
    if (path.empty()) return;
    bool decorMatched = false, iconMatched = false;
    for (EtcInfo& entry : _etcInfo) {
        // A ready entry already holds a file path and has been counted; skipping it prevents
        // counting it twice.
        if (entry.ready == 1 || entry.path != url) continue;
        entry = {1, path};
        ++_decorReady;
        decorMatched = true;
    }
    for (_IconInfo& icon : _icons) {
        if (icon.state == 1 || icon.image != url) continue;
        icon.state = 1;
        icon.image = path;
        ++_iconsReady;
        iconMatched = true;
    }
    // Either side can finish last, so both may start the check. If the sixth decoration arrives
    // while icons are still missing, the call returns at its first test.
    if ((decorMatched && _decorReady == _MoreEtcImgInfo::COUNT) || (iconMatched && allIconsReady())) {
        package_install_check();
    }
}

bool MoreManager::allIconsReady() const
{
    // getIconlist() copies twelve entries, so a document with eleven apps is not enough even when
    // all eleven are cached.
    return _iconsReady == static_cast<int>(_icons.size()) && _icons.size() >= static_cast<std::size_t>(kIconCount);
}

void MoreManager::package_install_check()
{
    if (_decorReady != _MoreEtcImgInfo::COUNT || !allIconsReady()) return;
    if (!checkDecor()) return;
    int cachedCount = 0;
    if (!checkIcons(cachedCount)) return;
    const bool decorAllReady =
        std::all_of(_etcInfo.begin(), _etcInfo.end(), [](const EtcInfo& e) { return e.ready == 1; });
    if (cachedCount != static_cast<int>(_icons.size()) || !decorAllReady) return;
    markInstalled();
    _viewReady = true;
}

// A cached file that no longer loads is removed, so the next document read fetches it again.
bool MoreManager::checkDecor()
{
    for (EtcInfo& entry : _etcInfo) {
        if (PromoImageCache::loads(entry.path)) continue;
        PromoImageCache::discard(entry.path);
        // Lowering the counter keeps package_install_check() from passing its first test again
        // until the entries are rebuilt.
        if (entry.ready == 1) --_decorReady;
        entry = {};
        return false;
    }
    return true;
}

bool MoreManager::checkIcons(int& cachedCount)
{
    for (_IconInfo& icon : _icons) {
        // The count is taken before the state is cleared, because state changes meaning here: up
        // to now 1 meant cached, and after markInstalled() it means installed.
        if (icon.state == 1) ++cachedCount;
        icon.state = 0;
        if (PromoImageCache::loads(icon.image)) continue;
        PromoImageCache::discard(icon.image);
        icon.image.clear();
        --_iconsReady;
        return false;
    }
    return true;
}

void MoreManager::markInstalled()
{
    for (const std::string& package : _installedPackages) {
        for (_IconInfo& icon : _icons) {
            if (equalsNoCase(icon.package, package)) icon.state = 1;
        }
    }
}

// Names matter only when the final check runs; one added later shows up with the next document
// that passes it. The list survives new settings.
void MoreManager::setPackagename(const std::string& package) { _installedPackages.push_back(package); }

bool MoreManager::isMoreViewOk()
{
    if (!_firstCheck) return _viewReady;
    // The first question uses up the chance draw even when the view is not ready; later calls just
    // return _viewReady.
    _firstCheck = false;
    if (_noAutoShow || !_viewReady) return false;
    srand48(static_cast<long>(GameClock::now()));
    // The remainder runs from 0 to 99. A rate of 10 shows the screen for 0 to 9, a rate of 0 or
    // less does not show it, and 100 or more shows it on every draw.
    return lrand48() % kRatePercent < _rate;
}

bool MoreManager::getIconlist(_IconInfo (&icons)[kIconCount], _MoreEtcImgInfo& decor)
{
    if (!_viewReady) return false;
    for (std::size_t i = 0; i < _etcInfo.size(); ++i) decor.path[i] = _etcInfo[i].path;
    // Indexes are shuffled instead of the icons, so _icons keeps the document's order.
    std::vector<std::size_t> order(_icons.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    srand48(static_cast<long>(GameClock::now()));
    // Fisher-Yates: every order equally likely, no app twice.
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[static_cast<std::size_t>(lrand48()) % i]);
    }
    // _viewReady implies at least kIconCount entries, which keeps this index inside order.
    for (int i = 0; i < kIconCount; ++i) icons[i] = _icons[order[static_cast<std::size_t>(i)]];
    return true;
}
