#pragma once
// TextTable: the common rules of the three bar-separated tables: lines split on CR
// and LF (empty lines skipped), the first line a header, fields split on "|", numbers read with
// atoi semantics. Parses bytes handed in by the caller; views point into those bytes.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tess::rules {

// C atoi: leading blanks, optional sign, decimal digits; anything after is ignored; no digits
// read as 0. Out-of-range values saturate to the int32 range (atoi leaves them undefined).
int32_t atoiField(std::string_view text) noexcept;

// Splits `text` on `separator`; empty pieces are kept (an empty field reads as 0).
std::vector<std::string_view> splitFields(std::string_view text, char separator);

// The data lines of a table (header removed), each split into its "|" fields. The bytes are
// read as the C string they are copied into: a NUL byte ends the text.
std::vector<std::vector<std::string_view>> parseTable(std::string_view bytes);

} // namespace tess::rules
