/*
 * Finds the opponent factory by name in a shared library and calls it; when the symbol is not
 * found, the null result makes DesktopHosts use the bot.
 */
#include "app/NetworkModule.h"
#include <cstdio>
#include <filesystem>
#include "engine/base/SharedLibrary.h"

namespace {

// The module sits beside the program file.
std::string modulePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the bare module name is used without a directory.
    return (error ? std::filesystem::path(TESS_NET_MODULE) : program.parent_path() / TESS_NET_MODULE).string();
}

} // namespace

std::unique_ptr<VersusOpponent> NetworkModule::createOpponent(const NetSettings& settings,
                                                              const NetworkOpponentLog& log)
{
    // Static, so the library object is made on the first call and shared by later ones.
    static eng::SharedLibrary module(modulePath());
    auto* factory = reinterpret_cast<NetworkOpponentFactory>(module.symbol(kNetworkOpponentFactory));
    if (!factory) {
        std::fprintf(stderr, "tessaroo: online play is not available\n");
        return nullptr;
    }
    return std::unique_ptr<VersusOpponent>(factory(settings, log));
}
