#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "engine/net/HttpClient.h"

// Values as the host passes them.
enum VANTELO_OS { VANTELO_OS_AOS = 0, VANTELO_OS_IOS = 1 };
enum VANTELO_IMGTYPE { VANTELO_IMGTYPE_WEBP = 0, VANTELO_IMGTYPE_PNG = 1 };
enum VANTELO_SCREEN { VANTELO_SCREEN_ROW = 0, VANTELO_SCREEN_COL = 1 };

// One promoted app: state 1 while loading = image cached; after the final check = installed.
struct _IconInfo {
    int state = 0;
    std::string image;
    std::string package;
};

// The screen's decoration images, in this order.
struct _MoreEtcImgInfo {
    enum { BACKGROUND, GOTIT, ICON_FRAME, MORE, PLAY, CLOSE, COUNT };
    std::array<std::string, COUNT> path;
};

// MoreManager: prepares the more-games screen. Takes its settings from the host, reads the
// document, caches every image, checks that all of them load and only then reports ready.
// Singleton living to the end of the process; owns its pending requests (cancelled on new
// settings or reset()).
class MoreManager {
public:
    static constexpr int kIconCount = 12;

    static MoreManager* getInstance();
    // Test hook: cancel its requests and forget everything.
    static void reset();
    ~MoreManager();

    void connect_cdn(VANTELO_OS os, VANTELO_IMGTYPE imageType, bool portrait, const std::string& appId,
                     const std::string& country, const std::string& url, bool noAutoShow);
    // The document reader; replaces what an earlier document gave.
    void setMoreJson(const std::string& body);
    void setPackagename(const std::string& package);

    // The first question after new settings is the intro's chance showing; later ones are plain.
    bool isMoreViewOk();
    // False (and nothing copied) while not ready; else twelve of the apps in random order.
    bool getIconlist(_IconInfo (&icons)[kIconCount], _MoreEtcImgInfo& decor);

    bool isViewReady() const { return _viewReady; }
    int getRate() const { return _rate; }
    VANTELO_SCREEN getScreen() const { return _screen; }
    const std::vector<_IconInfo>& getIcons() const { return _icons; }
    int getIconsReady() const { return _iconsReady; }
    int getDecorReady() const { return _decorReady; }

private:
    struct EtcInfo {
        int ready = 0;
        std::string path;
    };

    MoreManager() = default;
    void cancelRequests();
    void clearDocument();
    void setEtcProc(int index, const std::string& url);
    void fetch(const std::string& url);
    void onImageSaved(const std::string& url, const std::string& path);
    bool allIconsReady() const;
    void package_install_check();
    bool checkDecor();
    bool checkIcons(int& cachedCount);
    void markInstalled();

    VANTELO_OS _os = VANTELO_OS_AOS;
    VANTELO_SCREEN _screen = VANTELO_SCREEN_COL;
    std::int16_t _rate = 10;
    bool _viewReady = false;
    bool _firstCheck = true;
    bool _noAutoShow = false;
    std::int16_t _iconsReady = 0;
    std::int16_t _decorReady = 0;
    std::string _imageExt;
    std::string _ownAppId;
    std::string _country;
    std::vector<_IconInfo> _icons;
    std::vector<std::string> _installedPackages;
    std::array<EtcInfo, _MoreEtcImgInfo::COUNT> _etcInfo;
    eng::HttpClient::RequestId _documentRequest = 0;
    std::map<std::string, eng::HttpClient::RequestId> _downloads;
};
