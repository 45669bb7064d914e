/*
 * Splits table text into rows and fields and reads numbers from them, without copying any text.
 * parseTable() cuts lines and passes each to splitFields(); the callers convert single fields with
 * atoiField(). The returned views are valid only while the original bytes are.
 */
#include "gameplay/data/TextTable.h"

#include <limits>

namespace tess::rules {

int32_t atoiField(std::string_view text) noexcept
{
    std::size_t i = 0;
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    // One above the int32 maximum, so that -2147483648 can still be reached after the sign is
    // applied.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Clamping at every digit keeps the next value * 10 well inside int64, however long the
        // number is.
        if (value > kLimit) value = kLimit;
        ++i;
    }
    if (negative) value = -value;
    // Only the positive side can still be one too high: 2147483648 becomes 2147483647.
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

std::vector<std::string_view> splitFields(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // The rest after the last separator is always added, so the result has at least one
            // field. "5," gives "5" and an empty field, and an empty text gives one empty field.
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::vector<std::string_view>> parseTable(std::string_view bytes)
{
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);

    std::vector<std::vector<std::string_view>> rows;
    bool headerSeen = false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // A CR LF pair ends the line at the CR and leaves an empty line before the LF, which is
        // skipped below.
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // The first line that is not empty counts as the header, whatever it contains, so a table
        // without one loses its first row.
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        rows.push_back(splitFields(line, '|'));
    }
    return rows;
}

} // namespace tess::rules
