#pragma once

#include <string>
#include <string_view>

#include "engine/io/PlistValue.h"

namespace eng {

// PlistLoader: reads an XML property list whose root is a dictionary into PlistValue::Dict.
// Stateless; each call allocates the resulting tree. A missing, damaged or non-dictionary
// document gives an empty dictionary, never an error.
class PlistLoader {
public:
    // The file is found through FileUtils (search paths or an absolute path).
    static PlistValue::Dict loadDictionary(const std::string& filename);
    static PlistValue::Dict parseDictionary(std::string_view bytes);
};

} // namespace eng
