/*
 * Translates the host's strings and ints into the managers' own types and forwards them. A
 * more-games call with an unknown key or type, or an empty id or URL, ends before the manager is
 * reached, so earlier settings and running requests stay as they are.
 */
#include "menus/PromoEntryPoints.h"
#include "menus/CrossManager.h"
#include "menus/MoreManager.h"

void PromoEntryPoints::NativeMoreSet(const std::string& osKey, const std::string& imageType, const std::string& country,
                                     const std::string& appId, const std::string& documentUrl, int screen,
                                     int noAutoShow)
{
    // The match is exact, including case.
    if (osKey != "AOS_PACKAGE" && osKey != "iOS_APPID") return;
    if (imageType != "webp" && imageType != "png") return;
    if (appId.empty() || documentUrl.empty()) return;
    // Any non-zero screen value means portrait, whereas only exactly 1 turns the automatic showing
    // off.
    MoreManager::getInstance()->connect_cdn(osKey == "iOS_APPID" ? VANTELO_OS_IOS : VANTELO_OS_AOS,
                                            imageType == "png" ? VANTELO_IMGTYPE_PNG : VANTELO_IMGTYPE_WEBP,
                                            screen != 0, appId, country, documentUrl, noAutoShow == 1);
}

void PromoEntryPoints::NativeInstallPackage(const std::string& package)
{
    if (package.empty()) return;
    MoreManager::getInstance()->setPackagename(package);
}

void PromoEntryPoints::NativeCrossSet(const std::string& os, const std::string& imageExt, const std::string& size,
                                      int kind, const std::string& appId, const std::string& feedUrl, int orientation)
{
    CrossManager::getInstance()->setCrossKind(os, imageExt, size, kind, appId, feedUrl, orientation);
}
