#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

// Where a line of text may break, by the Unicode line-breaking rules (ICU): between words at
// spaces, between most Chinese and Japanese characters (never before closing punctuation, small
// kana or the long vowel mark), inside Thai words by dictionary, never inside a combining cluster
// or a Korean word. Returns the indices i (0 < i < text.size()) a new line may start at,
// ascending. Allocates per call.
std::vector<size_t> findLineBreaks(const std::u32string& text);

} // namespace eng
