#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

// StringUtil: the user-visible texts of the current language, key -> value, read from
// "res/txt/<language>.txt" (fallback "res/txt/en.txt"). Singleton; loadTxt replaces the table.
class StringUtil {
public:
    static constexpr std::size_t kMaxKey = 99;
    static constexpr std::size_t kMaxValue = 999;
    static constexpr const char* kMissingText = "Text Load Fail";

    static StringUtil* getInstance();
    // Test hook: an empty table.
    static void reset();

    void loadTxt(const std::string& language);
    // Replaces the table with the entries of a text in the file format.
    void loadFromText(std::string_view text);
    // Valid until the next load.
    const std::string& getText(const std::string& key) const;
    // The text of key with its "%s" replaced by the text of fillKey (a sentence naming an item
    // by the name the shop shows, say).
    std::string getTextWith(const std::string& key, const std::string& fillKey) const;
    std::size_t size() const { return _table.size(); }

    // Parser steps.
    // Length of the text up to the first 0x00 or 0xFD.
    static std::size_t getSize(std::string_view text);
    // Position of ch at or after start, or -1.
    static long NonEscapedIndexOf(std::string_view text, char ch, std::size_t start);
    static bool isspace_utf8(unsigned char ch);
    static void utf8_trim(std::string& text);
    // Reads the entry at or after start; returns where the next one may begin, or -1 for none.
    static long getNextKeyValuePair(std::string_view text, std::size_t start, std::string& key, std::string& value);

    // At most max bytes of text, shortened further so no UTF-8 character is split.
    static std::string cutText(const std::string& text, std::size_t max);

private:
    std::unordered_map<std::string, std::string> _table;
};
