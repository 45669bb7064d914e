#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// PlistValue: one value of a property list (string, integer, real, bool, dict or array; dates and
// data stay as their text). Owns its children by value; copying copies the whole tree.
// Accessors of the wrong kind return the caller's default or an empty container.
class PlistValue {
public:
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;
    enum class Type { Null, String, Integer, Real, Bool, Dict, Array };

    PlistValue() = default;
    explicit PlistValue(std::string text) : _value(std::move(text)) {}
    explicit PlistValue(const char* text) : _value(std::string(text)) {}
    explicit PlistValue(std::int64_t number) : _value(number) {}
    explicit PlistValue(int number) : _value(std::int64_t{number}) {}
    explicit PlistValue(double number) : _value(number) {}
    explicit PlistValue(bool flag) : _value(flag) {}
    explicit PlistValue(Dict dict) : _value(std::move(dict)) {}
    explicit PlistValue(Array array) : _value(std::move(array)) {}

    Type getType() const { return static_cast<Type>(_value.index()); }

    std::string asString(const std::string& fallback = {}) const;
    std::int64_t asInteger(std::int64_t fallback = 0) const;
    // Integers read as reals too.
    double asReal(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;
    const Dict& asDict() const;
    const Array& asArray() const;

    // The member of a dict, or null when this is no dict or has no such key.
    const PlistValue* find(const std::string& key) const;

private:
    // Alternatives in the order of Type.
    std::variant<std::monostate, std::string, std::int64_t, double, bool, Dict, Array> _value;
};

} // namespace eng
