#pragma once
// ToolArgs: the "--name value" options of the two tools. Unknown names are kept and reported by
// the caller; a name without a value reads as "1".

#include <map>
#include <string>

namespace tess::levelgen {

class ToolArgs {
public:
    ToolArgs(int argc, char** argv);

    bool has(const std::string& name) const { return _values.count(name) != 0; }
    std::string text(const std::string& name, const std::string& fallback) const;
    long number(const std::string& name, long fallback) const;
    // The first name not in `known` (space-separated), or empty.
    std::string unknown(const std::string& known) const;

private:
    std::map<std::string, std::string> _values;
};

} // namespace tess::levelgen
