#include "engine/io/PlistValue.h"

namespace eng {

std::string PlistValue::asString(const std::string& fallback) const {
    const auto* text = std::get_if<std::string>(&value_);
    return text != nullptr ? *text : fallback;
}

std::int64_t PlistValue::asInteger(std::int64_t fallback) const {
    const auto* number = std::get_if<std::int64_t>(&value_);
    return number != nullptr ? *number : fallback;
}

double PlistValue::asReal(double fallback) const {
    if (const auto* real = std::get_if<double>(&value_)) {
        return *real;
    }
    const auto* number = std::get_if<std::int64_t>(&value_);
    return number != nullptr ? static_cast<double>(*number) : fallback;
}

bool PlistValue::asBool(bool fallback) const {
    const auto* flag = std::get_if<bool>(&value_);
    return flag != nullptr ? *flag : fallback;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    const auto* dict = std::get_if<Dict>(&value_);
    return dict != nullptr ? *dict : empty;
}

const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    const auto* array = std::get_if<Array>(&value_);
    return array != nullptr ? *array : empty;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    const auto* dict = std::get_if<Dict>(&value_);
    if (dict == nullptr) {
        return nullptr;
    }
    const auto it = dict->find(key);
    return it != dict->end() ? &it->second : nullptr;
}

} // namespace eng
