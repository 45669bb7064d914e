#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "fuzz/FuzzEntries.h"

// Every seed and every input a fuzzer once failed on, through the same body as the fuzz target.
// A fault aborts the program (or is reported by a sanitizer build), failing the suite.
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files of fuzz/<folder>/<target>/, none when the folder is missing.
std::vector<fs::path> inputsOf(const char* folder, const char* target)
{
    const fs::path dir = fs::path(TESS_SOURCE_DIR) / "fuzz" / folder / target;
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& item : fs::directory_iterator(dir)) {
        if (item.is_regular_file()) files.push_back(item.path());
    }
    return files;
}

class FuzzInputs : public ::testing::TestWithParam<fuzz::Entry> {};

TEST_P(FuzzInputs, SeedsAndFindingsRunCleanly)
{
    const fuzz::Entry entry = GetParam();
    const auto seeds = inputsOf("corpus", entry.name);
    EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << entry.name;
    auto inputs = inputsOf("regressions", entry.name);
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        entry.run(readFile(input));
    }
}

INSTANTIATE_TEST_SUITE_P(AllTargets, FuzzInputs, ::testing::ValuesIn(fuzz::entries()),
                         [](const auto& target) { return std::string(target.param.name); });

} // namespace
