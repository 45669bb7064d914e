/*
 * Passes promotion settings from the entry points on to the two managers. More-games settings have
 * their text and number codes turned into enums and flags, and are dropped when a code is unknown
 * or the app id or document URL is empty; cross-promotion settings go through as they come.
 */
#include "menus/PromoManagersReceiver.h"
#include "core/bridge/PromoEntryPoints.h"
#include "menus/CrossManager.h"
#include "menus/MoreManager.h"

namespace {

class PromoManagersReceiver : public PromoReceiver {
public:
    void moreSet(const std::string& osKey, const std::string& imageType, const std::string& country,
                 const std::string& appId, const std::string& documentUrl, int screen, int noAutoShow) override
    {
        // Matching is exact and case-sensitive, so the two-way choices below need no third case.
        if (osKey != "AOS_PACKAGE" && osKey != "iOS_APPID") return;
        if (imageType != "webp" && imageType != "png") return;
        if (appId.empty() || documentUrl.empty()) return;
        // An empty country is let through; a noAutoShow of 2 counts as off.
        MoreManager::getInstance()->connect_cdn(osKey == "iOS_APPID" ? VANTELO_OS_IOS : VANTELO_OS_AOS,
                                                imageType == "png" ? VANTELO_IMGTYPE_PNG : VANTELO_IMGTYPE_WEBP,
                                                screen != 0, appId, country, documentUrl, noAutoShow == 1);
    }

    void installPackage(const std::string& package) override
    {
        if (package.empty()) return;
        MoreManager::getInstance()->setPackagename(package);
    }

    void crossSet(const std::string& os, const std::string& imageExt, const std::string& size, int kind,
                  const std::string& appId, const std::string& feedUrl, int orientation) override
    {
        CrossManager::getInstance()->setCrossKind(os, imageExt, size, kind, appId, feedUrl, orientation);
    }
};

} // namespace

void registerPromoManagers()
{
    // Static, so the registered pointer stays valid after this returns, and a second call
    // registers the same object.
    static PromoManagersReceiver receiver;
    PromoEntryPoints::setReceiver(&receiver);
}
