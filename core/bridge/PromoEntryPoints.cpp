/*
 * Passes promotion calls from the host to one registered PromoReceiver, whose pointer is the only
 * state here. A call that comes before setReceiver, or after it was given null, is dropped and not
 * queued for later.
 */
#include "core/bridge/PromoEntryPoints.h"

namespace {

// Returns a reference to the pointer, so setReceiver can assign through it. The static is set up
// on first use, which makes registration work even during static initialisation.
PromoReceiver*& receiver()
{
    static PromoReceiver* current = nullptr;
    return current;
}

} // namespace

// Replaces the previous receiver; a receiver must unregister before it is destroyed, or the next
// call uses a dangling pointer.
void PromoEntryPoints::setReceiver(PromoReceiver* r) { receiver() = r; }

void PromoEntryPoints::NativeMoreSet(const std::string& osKey, const std::string& imageType, const std::string& country,
                                     const std::string& appId, const std::string& documentUrl, int screen,
                                     int noAutoShow)
{
    if (receiver()) receiver()->moreSet(osKey, imageType, country, appId, documentUrl, screen, noAutoShow);
}

void PromoEntryPoints::NativeInstallPackage(const std::string& package)
{
    if (receiver()) receiver()->installPackage(package);
}

void PromoEntryPoints::NativeCrossSet(const std::string& os, const std::string& imageExt, const std::string& size,
                                      int kind, const std::string& appId, const std::string& feedUrl, int orientation)
{
    if (receiver()) receiver()->crossSet(os, imageExt, size, kind, appId, feedUrl, orientation);
}
