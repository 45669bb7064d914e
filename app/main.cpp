#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>
#include "app/CommandLine.h"
#include "app/DesktopApp.h"
#include "app/FirstScreen.h"
#include "app/ProcessEnd.h"
#include "consent/ConsentServer.h"
#include "menus/AppDelegate.h"

int main(int argc, char** argv)
{
    // Image-sized buffers (decoded images, the software renderer's textures) always come from and
    // go back to the system, so the memory of images no screen shows any more is returned.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    const std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tessaroo: %s\n%s", parsed.error.c_str(), commandLineUsage());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::fputs(commandLineUsage(), stdout);
        return 0;
    }
    if (!parsed.options.gdprServer.empty() && !ConsentServer::setOverride(parsed.options.gdprServer)) {
        std::fprintf(stderr, "tessaroo: --gdpr-server needs an http or https URL with a host, not %s\n",
                     parsed.options.gdprServer.c_str());
        return 2;
    }
    if (parsed.options.resDir.empty()) parsed.options.resDir = TESS_DEFAULT_RES_DIR;
    const FirstScreen firstScreen = parsed.options.firstScreen;
    const int stage = parsed.options.stage;
    // On the heap: in the browser the frame loop goes on after main()'s stack is gone.
    auto app = std::make_unique<DesktopApp>(std::move(parsed.options));
    auto delegate = std::make_unique<AppDelegate>();
    AppDelegate* game = delegate.get();
    app->setLifecycle([game] { game->applicationDidEnterBackground(); },
                      [game] { game->applicationWillEnterForeground(); });
    const int status = app->run([game, firstScreen, stage] {
        game->prepareLaunch();
        return createFirstScreen(firstScreen, stage);
    });
    // The store's last writes reach the file as it closes.
    delegate.reset();
    return endProcess(status);
}
