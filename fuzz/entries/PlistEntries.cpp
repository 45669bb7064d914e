#include "engine/io/PlistLoader.h"
#include "fuzz/FuzzEntries.h"

namespace fuzz {

namespace {

// Reads every value the way a caller would, so a damaged tree shows up here.
void walk(const eng::PlistValue& value)
{
    switch (value.getType()) {
    case eng::PlistValue::Type::Dict:
        for (const auto& [key, member] : value.asDict()) walk(member);
        break;
    case eng::PlistValue::Type::Array:
        for (const auto& element : value.asArray()) walk(element);
        break;
    default:
        (void)value.asString();
        (void)value.asInteger();
        (void)value.asReal();
        (void)value.asBool();
        break;
    }
}

} // namespace

void plist(std::string_view bytes) { walk(eng::PlistValue(eng::PlistLoader::parseDictionary(bytes))); }

} // namespace fuzz
