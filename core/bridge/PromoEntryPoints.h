#pragma once
#include <string>

// PromoReceiver: what takes the promotion entry points' calls (the more-games and
// cross-promotion managers, which live above core and register at start-up).
class PromoReceiver {
public:
    virtual ~PromoReceiver() = default;
    virtual void moreSet(const std::string& osKey, const std::string& imageType, const std::string& country,
                         const std::string& appId, const std::string& documentUrl, int screen, int noAutoShow) = 0;
    virtual void installPackage(const std::string& package) = 0;
    virtual void crossSet(const std::string& os, const std::string& imageExt, const std::string& size, int kind,
                          const std::string& appId, const std::string& feedUrl, int orientation) = 0;
};

// PromoEntryPoints: the calls a host makes into the more-games and cross-promotion managers,
// one per Java native method, beside the bridge's other entry points. Both the JNI exports and
// the desktop host come through here, on the engine's thread; with no receiver a call does nothing.
class PromoEntryPoints {
public:
    // Not owned; null unregisters.
    static void setReceiver(PromoReceiver* receiver);

    static void NativeMoreSet(const std::string& osKey, const std::string& imageType, const std::string& country,
                              const std::string& appId, const std::string& documentUrl, int screen, int noAutoShow);
    static void NativeInstallPackage(const std::string& package);
    static void NativeCrossSet(const std::string& os, const std::string& imageExt, const std::string& size, int kind,
                               const std::string& appId, const std::string& feedUrl, int orientation);
};
