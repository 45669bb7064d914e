/*
 * Turns the XML of a property list into a tree of PlistValue. The bytes are parsed by pugixml,
 * rootDict picks the top dictionary, and dictOf, arrayOf and valueOf then call one another down
 * the tree, passing the depth along to bound the recursion. Bad parts become Null, zero or a
 * skipped key, so one of them does not cost the rest of the document.
 */
#include "engine/io/PlistLoader.h"

#include <charconv>
#include <cstring>

#include <pugixml.hpp>

#include "engine/io/FileUtils.h"

namespace eng {

namespace {

// Deeper documents are hostile, not data; the rest of the tree is still read.
constexpr int kMaxDepth = 64;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string textOf(const pugi::xml_node& node)
{
    // Joins the pieces, since text and CDATA are separate nodes: a<![CDATA[&]]>b gives "a&b". Text
    // inside nested elements is left out.
    std::string text;
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

// Unparsable numbers read as 0, as a missing value would.
template <typename Number>
Number numberOf(const pugi::xml_node& node)
{
    // Kept in a local because `digits` points into it. from_chars skips no leading space, hence
    // the trimming, and stops at the first character that does not fit: "12abc" gives 12, while an
    // integer out of range leaves 0.
    const std::string text = textOf(node);
    const std::string_view digits = trimmed(text);
    Number number{};
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

PlistValue valueOf(const pugi::xml_node& node, int depth);

PlistValue::Dict dictOf(const pugi::xml_node& node, int depth)
{
    PlistValue::Dict dict;
    for (auto key = node.child("key"); key; key = key.next_sibling("key")) {
        const auto value = key.next_sibling();
        // A key directly followed by another key has no value and is skipped: keys a, b and then
        // an integer 1 give just b = 1. When a key repeats, the last one wins.
        if (value && std::strcmp(value.name(), "key") != 0) {
            dict.insert_or_assign(textOf(key), valueOf(value, depth + 1));
        }
    }
    return dict;
}

PlistValue::Array arrayOf(const pugi::xml_node& node, int depth)
{
    PlistValue::Array array;
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_element) {
            // An element of unknown kind still takes its place as Null, so later indices do not
            // shift.
            array.push_back(valueOf(child, depth + 1));
        }
    }
    return array;
}

PlistValue valueOf(const pugi::xml_node& node, int depth)
{
    const std::string_view name = node.name();
    if (depth > kMaxDepth) {
        return {};
    }
    if (name == "string" || name == "date" || name == "data") {
        return PlistValue(textOf(node));
    }
    if (name == "integer") {
        return PlistValue(numberOf<std::int64_t>(node));
    }
    if (name == "real") {
        return PlistValue(numberOf<double>(node));
    }
    if (name == "true" || name == "false") {
        return PlistValue(name == "true");
    }
    if (name == "dict") {
        return PlistValue(dictOf(node, depth));
    }
    if (name == "array") {
        return PlistValue(arrayOf(node, depth));
    }
    return {};
}

// The dictionary is the root element itself or the first element inside <plist>.
pugi::xml_node rootDict(const pugi::xml_document& doc)
{
    auto root = doc.document_element();
    if (std::strcmp(root.name(), "plist") == 0) {
        // Steps over anything before the first element, such as stray text.
        root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    }
    return std::strcmp(root.name(), "dict") == 0 ? root : pugi::xml_node();
}

} // namespace

PlistValue::Dict PlistLoader::loadDictionary(const std::string& filename)
{
    return parseDictionary(FileUtils::getInstance()->getDataFromFile(filename));
}

PlistValue::Dict PlistLoader::parseDictionary(std::string_view bytes)
{
    if (bytes.empty()) {
        return {};
    }
    pugi::xml_document doc;
    // Keeps white space that is an element's sole content, so a string of one blank reads as " "
    // and not as "".
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (!doc.load_buffer(bytes.data(), bytes.size(), options)) {
        return {};
    }
    const auto dict = rootDict(doc);
    return dict ? dictOf(dict, 0) : PlistValue::Dict();
}

} // namespace eng
