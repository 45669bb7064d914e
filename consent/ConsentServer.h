#pragma once
#include <string>

// ConsentServer: where the consent manager sends its IP check and which details page it opens:
// the game's settings, or a server the desktop program was pointed at. Only http and https URLs
// are ever used; an unusable setting gives an empty URL. Static; the override lives for the process.
class ConsentServer {
public:
    static constexpr const char* kIpCheckPath = "/GdprServer/euip.aspx";
    static constexpr const char* kDetailsPath = "/GdprServer/aosdesc.html";

    // False, and nothing changes, unless the URL is http(s) with a host and without query,
    // fragment, spaces or control characters. A trailing "/" is dropped.
    static bool setOverride(const std::string& serverUrl);
    static void clearOverride();
    static const std::string& getOverride();

    static std::string getIpCheckUrl();
    // The override's details path when one is set, else the setting (or the set server's path).
    static std::string getDetailsUrl();

    // The URL without trailing "/" when usable, else empty.
    static std::string normalize(const std::string& url);
};
