#pragma once
#include <string>

// PromoEntryPoints: the calls a host makes into the more-games and cross-promotion managers,
// one per Java native method. Both the JNI exports and the desktop host come through here, on
// the engine's thread; invalid settings make a call do nothing.
class PromoEntryPoints {
public:
    static void NativeMoreSet(const std::string& osKey, const std::string& imageType, const std::string& country,
                              const std::string& appId, const std::string& documentUrl, int screen, int noAutoShow);
    static void NativeInstallPackage(const std::string& package);
    static void NativeCrossSet(const std::string& os, const std::string& imageExt, const std::string& size, int kind,
                               const std::string& appId, const std::string& feedUrl, int orientation);
};
