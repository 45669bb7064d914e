#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every library the dynamic loader opened during a headless run of `script`, as its debug
// output names them.
std::string librariesOpened(const fs::path& dir, const std::string& script, const std::string& extra = "")
{
    std::ofstream(dir / "run.txt") << script;
    const std::string command = "LD_DEBUG=files LD_DEBUG_OUTPUT=" + (dir / "ld").string() + " " TESS_APP_PATH +
                                " --headless --lang en --country US --data-dir " + (dir / "data").string() +
                                " --script " + (dir / "run.txt").string() + " " + extra + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string opened;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("ld.", 0) == 0) {
            std::stringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            opened += text.str();
        }
    return opened;
}

struct ScratchDir {
    fs::path path = fs::temp_directory_path() / ("tessaroo-libs-" + std::to_string(::getpid()));
    ScratchDir() { fs::create_directories(path); }
    ~ScratchDir() { fs::remove_all(path); }
};

} // namespace

// HTTP, sound and online play are loaded when first used: a headless start needs none of them.
TEST(StartLibraries, HeadlessStartLoadsNoHttpSoundOrOnlineLibrary)
{
    const ScratchDir dir;
    const std::string opened = librariesOpened(dir.path, "wait 0\n");
    ASSERT_NE(opened.find("libSDL2-2.0"), std::string::npos) << "no loader output read";
    for (const char* lazy : {"libcurl", "libSDL2_mixer", "libnats", "libsodium", "libtessaroo_net"})
        EXPECT_EQ(opened.find(lazy), std::string::npos) << lazy << " was loaded at start";
}

TEST(StartLibraries, OnlinePlayOpensItsModuleWhenTheOpponentIsBuilt)
{
    const ScratchDir dir;
    // Nothing listens there; the opponent is built (and its module opened) all the same.
    const std::string opened = librariesOpened(dir.path, "wait 0\n", "--versus-server nats://127.0.0.1:9");
    EXPECT_NE(opened.find("libtessaroo_net"), std::string::npos);
    EXPECT_NE(opened.find("libnats"), std::string::npos);
}
