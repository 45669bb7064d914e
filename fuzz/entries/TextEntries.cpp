/*
 * Loads fuzz input into a fresh text table; entries left from an earlier input would break the
 * count check against '[' bytes.
 */
#include <algorithm>
#include "core/StringUtil.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzEntries.h"

namespace fuzz {

void textTable(std::string_view bytes)
{
    StringUtil::reset();
    StringUtil* texts = StringUtil::getInstance();
    texts->loadFromText(bytes);
    check(texts->size() <= static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '[')),
          "no more entries than keys");
}

} // namespace fuzz
