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
    explicit PlistValue(std::string text) : value_(std::move(text)) {}
    explicit PlistValue(const char* text) : value_(std::string(text)) {}
    explicit PlistValue(std::int64_t number) : value_(number) {}
    explicit PlistValue(int number) : value_(std::int64_t{number}) {}
    explicit PlistValue(double number) : value_(number) {}
    explicit PlistValue(bool flag) : value_(flag) {}
    explicit PlistValue(Dict dict) : value_(std::move(dict)) {}
    explicit PlistValue(Array array) : value_(std::move(array)) {}

    Type getType() const { return static_cast<Type>(value_.index()); }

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
    std::variant<std::monostate, std::string, std::int64_t, double, bool, Dict, Array> value_;
};

} // namespace eng
