/*
 * Reads the variant by exact kind and hands back the fallback or an empty container on a mismatch,
 * without converting; integers read as reals are the exception.
 */
#include "engine/io/PlistValue.h"

namespace eng {

std::string PlistValue::asString(const std::string& fallback) const
{
    const auto* text = std::get_if<std::string>(&_value);
    return text != nullptr ? *text : fallback;
}

std::int64_t PlistValue::asInteger(std::int64_t fallback) const
{
    const auto* number = std::get_if<std::int64_t>(&_value);
    return number != nullptr ? *number : fallback;
}

double PlistValue::asReal(double fallback) const
{
    if (const auto* real = std::get_if<double>(&_value)) {
        return *real;
    }
    const auto* number = std::get_if<std::int64_t>(&_value);
    return number != nullptr ? static_cast<double>(*number) : fallback;
}

bool PlistValue::asBool(bool fallback) const
{
    const auto* flag = std::get_if<bool>(&_value);
    return flag != nullptr ? *flag : fallback;
}

const PlistValue::Dict& PlistValue::asDict() const
{
    // Shared and never destroyed before exit, so the returned reference stays valid when there is
    // no dict.
    static const Dict empty;
    const auto* dict = std::get_if<Dict>(&_value);
    return dict != nullptr ? *dict : empty;
}

const PlistValue::Array& PlistValue::asArray() const
{
    static const Array empty;
    const auto* array = std::get_if<Array>(&_value);
    return array != nullptr ? *array : empty;
}

// The pointer leads into this value's own dict: it is good until that entry is removed or this
// value is changed or destroyed.
const PlistValue* PlistValue::find(const std::string& key) const
{
    const auto* dict = std::get_if<Dict>(&_value);
    if (dict == nullptr) {
        return nullptr;
    }
    const auto it = dict->find(key);
    return it != dict->end() ? &it->second : nullptr;
}

} // namespace eng
