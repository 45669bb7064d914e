// crashtest: kills a saving child at random moments, many times for each saved file, and checks
// that every file is left as the last save or the one in flight. Exit code 1 on any failure.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/crashtest/KillLoop.h"

namespace {

// The first descriptor after stdin, stdout and stderr. The parent's pipe must already sit there
// when the child program starts.
constexpr int kAckFd = 3;

const char* kUsage = "usage: crashtest [--kills N] [--max-delay-us U] [--seed S] [--target NAME]... [--dir DIR]\n"
                     "  targets: profile, credit, stage, classic, store, shuffle, delete (default: all); DIR defaults "
                     "to a new temp dir\n";

struct Args {
    KillLoop::Options options;
    std::vector<std::string> targets;
    std::string dir;
    bool ok = true;
};

// Takes a whole decimal number from 0 to 100000000 and leaves `out` alone otherwise. "12x" fails
// on the rest after the digits, an empty text on having none, and an overflow on the range, as
// strtol then returns its limit.
bool readInt(const char* text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 100000000) return false;
    out = static_cast<int>(value);
    return true;
}

// Flags come in pairs with their value, so a last flag without one is an error. A repeated
// --target adds to the list; for the other flags the last value wins.
Args parse(int argc, char** argv)
{
    Args args;
    for (int i = 1; i < argc && args.ok; ++i) {
        const std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[++i] : nullptr;
        int number = 0;
        if (!value) args.ok = false;
        else if (flag == "--kills") args.ok = readInt(value, args.options.kills);
        else if (flag == "--max-delay-us") args.ok = readInt(value, args.options.maxDelayMicros);
        else if (flag == "--seed") {
            args.ok = readInt(value, number);
            args.options.seed = static_cast<unsigned>(number);
        } else if (flag == "--target") args.targets.emplace_back(value);
        else if (flag == "--dir") args.dir = value;
        else args.ok = false;
    }
    if (args.targets.empty()) args.targets = SaveTarget::names();
    return args;
}

// mkdtemp replaces the X's in place, so `pattern` holds the real name afterwards; empty on
// failure.
std::string makeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tess-crash-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

int runChild(const std::string& name, const std::string& dir)
{
    std::unique_ptr<SaveTarget> target = SaveTarget::create(name);
    if (!target) return 2;
    // Does not return, so no exit code follows it.
    KillLoop::saveForever(*target, dir, kAckFd);
}

} // namespace

int main(int argc, char** argv)
{
    // Checked before parse, which does not know --child.
    if (argc == 4 && std::string(argv[1]) == "--child") return runChild(argv[2], argv[3]);
    Args args = parse(argc, argv);
    if (!args.ok) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (args.dir.empty()) args.dir = makeTempDir();
    args.options.program = std::filesystem::canonical("/proc/self/exe").string();
    int failures = 0;
    for (const std::string& name : args.targets) {
        std::unique_ptr<SaveTarget> target = SaveTarget::create(name);
        // The closing slash matters: targets append file names directly to the directory.
        const std::string dir = args.dir + "/" + name + "/";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Exit code 2 means the test could not run, as opposed to 1 for files found damaged.
        if (!target || ec) {
            std::fprintf(stderr, "crashtest: cannot run %s in %s\n", name.c_str(), dir.c_str());
            return 2;
        }
        const KillLoop::Summary summary = KillLoop::run(*target, dir, args.options);
        std::fputs(KillLoop::describe(*target, summary).c_str(), stdout);
        // Shows each target's result before the next long run starts.
        std::fflush(stdout);
        failures += summary.failures;
    }
    std::printf("files in %s\n", args.dir.c_str());
    return failures == 0 ? 0 : 1;
}
