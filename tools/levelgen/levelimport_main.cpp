// levelimport: checks a level file from the level editor with the validator and copies it into
// the game's level sources. Usage: levelimport LEVEL.dat STAGE [--res DIR] [--runs N]
// Exit status 1 when the level is refused, 2 on a usage error.
#include "tools/levelgen/LevelImport.h"
#include "tools/levelgen/ToolArgs.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

using namespace tess::levelgen;

namespace {

constexpr const char* kUsage = "usage: levelimport LEVEL.dat STAGE [--res DIR] [--runs N]\n";

bool isNumber(const char* text)
{
    char* end = nullptr;
    std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || !isNumber(argv[2])) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const ToolArgs args(argc - 2, argv + 2);
    if (const std::string bad = args.unknown("res runs"); !bad.empty()) {
        std::fprintf(stderr, "levelimport: unknown option --%s\n%s", bad.c_str(), kUsage);
        return 2;
    }
    ImportRequest request;
    request.levelFile = argv[1];
    request.stage = static_cast<int>(std::clamp<long>(std::strtol(argv[2], nullptr, 10), INT_MIN, INT_MAX));
    request.resDir = args.text("res", request.resDir.string());
    request.runs = static_cast<int>(args.number("runs", request.runs));

    const ImportResult result = importLevel(request);
    std::fprintf(result.accepted ? stdout : stderr, "levelimport: %s\n", result.message.c_str());
    return result.accepted ? 0 : 1;
}
