/*
 * Turns a text of "[key] value" entries into the lookup table behind the game's visible texts.
 * Loading picks a language file, cuts its content at the end marker and reads entry after entry,
 * each step handing back the position where the next one starts. Lookups read the table that the
 * last load left, so a load must come first; until then they give the fallback text.
 */
#include "core/StringUtil.h"

#include "engine/io/FileUtils.h"

namespace {

constexpr const char* kFallbackFile = "res/txt/en.txt";

std::string languageFile(const std::string& language)
{
    // The name becomes part of a path, so it is checked before it is joined.
    if (!eng::FileUtils::isSafeFileName(language)) {
        return kFallbackFile;
    }
    const std::string path = "res/txt/" + language + ".txt";
    return eng::FileUtils::getInstance()->isFileExist(path) ? path : kFallbackFile;
}

// Trimmed, then cut to the field size.
std::string field(std::string_view text, std::size_t max)
{
    std::string out(text);
    StringUtil::utf8_trim(out);
    return StringUtil::cutText(out, max);
}

} // namespace

StringUtil* StringUtil::getInstance()
{
    static StringUtil instance;
    return &instance;
}

void StringUtil::reset() { getInstance()->_table.clear(); }

void StringUtil::loadTxt(const std::string& language)
{
    loadFromText(eng::FileUtils::getInstance()->getDataFromFile(languageFile(language)));
}

void StringUtil::loadFromText(std::string_view text)
{
    _table.clear();
    const std::string_view body = text.substr(0, getSize(text));
    std::size_t pos = 0;
    std::string key;
    std::string value;
    while (pos < body.size()) {
        const long next = getNextKeyValuePair(body, pos, key, value);
        if (next < 0) {
            return;
        }
        // A repeated key keeps its last value; keys are compared after trimming and cutting.
        _table.insert_or_assign(key, value);
        pos = static_cast<std::size_t>(next);
    }
}

const std::string& StringUtil::getText(const std::string& key) const
{
    // Static, because a reference to it is returned.
    static const std::string missing = kMissingText;
    const auto it = _table.find(key);
    return it != _table.end() ? it->second : missing;
}

std::string StringUtil::getTextWith(const std::string& key, const std::string& fillKey) const
{
    std::string text = getText(key);
    // Works on a copy, so the table keeps its "%s". Just the first one is filled, and without one
    // the text comes back unchanged.
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, getText(fillKey));
    return text;
}

std::size_t StringUtil::getSize(std::string_view text)
{
    // The explicit length 2 is needed: the set begins with a zero byte, which would otherwise end
    // it at once.
    const std::size_t end = text.find_first_of(std::string_view("\0\xFD", 2));
    return end == std::string_view::npos ? text.size() : end;
}

long StringUtil::NonEscapedIndexOf(std::string_view text, char ch, std::size_t start)
{
    const std::size_t at = text.find(ch, start);
    return at == std::string_view::npos ? -1 : static_cast<long>(at);
}

bool StringUtil::isspace_utf8(unsigned char ch) { return ch == 0x20 || (ch >= 0x09 && ch <= 0x0D); }

void StringUtil::utf8_trim(std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && isspace_utf8(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && isspace_utf8(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    text = text.substr(begin, end - begin);
}

long StringUtil::getNextKeyValuePair(std::string_view text, std::size_t start, std::string& key, std::string& value)
{
    const long open = NonEscapedIndexOf(text, '[', start);
    if (open < 0) {
        return -1;
    }
    const long close = NonEscapedIndexOf(text, ']', static_cast<std::size_t>(open) + 1);
    if (close < 0) {
        return -1;
    }
    const auto keyBegin = static_cast<std::size_t>(open) + 1;
    const auto valueBegin = static_cast<std::size_t>(close) + 1;
    // A value runs to the next '[' or the end of the text, so it may span lines but cannot contain
    // '['. In "[a] Hi [b]Yo" the first call gives "a" and "Hi" and returns 7, the second '['.
    const long nextOpen = NonEscapedIndexOf(text, '[', valueBegin);
    const std::size_t next = nextOpen < 0 ? text.size() : static_cast<std::size_t>(nextOpen);
    key = field(text.substr(keyBegin, static_cast<std::size_t>(close) - keyBegin), kMaxKey);
    value = field(text.substr(valueBegin, next - valueBegin), kMaxValue);
    return static_cast<long>(next);
}

// Backs off over at most three continuation bytes, so stray bytes cannot make it walk far.
std::string StringUtil::cutText(const std::string& text, std::size_t max)
{
    if (text.size() <= max) {
        return text;
    }
    std::size_t end = max;
    for (int i = 0; i < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++i) {
        --end;
    }
    // Still inside a run of continuation bytes, so this is not valid UTF-8 and the plain byte
    // limit applies.
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        end = max;
    }
    return text.substr(0, end);
}
