/*
 * Collects the command line into a name-to-text map in the constructor; the lookups then only read
 * that map and give the caller's fallback for an absent name.
 */
#include "tools/levelgen/ToolArgs.h"

#include <cstdlib>
#include <set>
#include <sstream>

namespace tess::levelgen {

ToolArgs::ToolArgs(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name.rfind("--", 0) == 0) name = name.substr(2);
        // An argument counts as a value unless it starts with two dashes, so "--seed -5" stores
        // -5.
        if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) _values[name] = argv[++i];
        else _values[name] = std::string("1");
    }
}

std::string ToolArgs::text(const std::string& name, const std::string& fallback) const
{
    const auto it = _values.find(name);
    return it == _values.end() ? fallback : it->second;
}

long ToolArgs::number(const std::string& name, long fallback) const
{
    const auto it = _values.find(name);
    // The fallback covers an absent name only; text that does not start with a number reads as 0.
    return it == _values.end() ? fallback : std::strtol(it->second.c_str(), nullptr, 10);
}

std::string ToolArgs::unknown(const std::string& known) const
{
    std::set<std::string> names;
    std::istringstream in(known);
    for (std::string w; in >> w;) names.insert(w);
    for (const auto& [name, value] : _values)
        if (!names.count(name)) return name;
    return {};
}

} // namespace tess::levelgen
