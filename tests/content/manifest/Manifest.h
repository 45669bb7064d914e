#pragma once
#include <string>
#include <string_view>
#include <vector>

// Manifest: the list of run-time files (resources/manifest.txt, syntax in its header) expanded
// into one relative path per file. Value type; parse() allocates the paths, and a line it cannot
// read is kept as an error ("line N: ...") instead of a path.
class Manifest {
public:
    static Manifest parse(std::string_view text);

    const std::vector<std::string>& getPaths() const { return _paths; }
    const std::vector<std::string>& getErrors() const { return _errors; }

    // Whether a path named in code is listed: a plain literal when it is an entry or the start of
    // one ("res/ingame/num_top"), a format ("res/block/%02d.webp", "sound/ogg/<name>.ogg") when
    // some entry fits it with each conversion or placeholder standing for part of one file name.
    bool covers(std::string_view literal) const;

private:
    void parseLine(std::string_view line, int number);

    std::vector<std::string> _paths;
    std::vector<std::string> _errors;
};
