#pragma once
#include <optional>
#include <string>
#include <string_view>

// Texts in host log lines and host script commands: double quotes, with \" \\ \n \r \t and \xHH
// escapes, so any byte string fits on one line. Bytes 0x80 and up pass as they are.
std::string quoteText(std::string_view text);
// Reads a quoted text starting at pos (which must be at the opening quote) and moves pos past
// the closing one; nullopt for a missing quote or a bad escape.
std::optional<std::string> unquoteText(std::string_view line, std::size_t& pos);
