#pragma once
// DataTables: the text of the three bar-separated tables the game reads (piece levels, stages,
// classic score steps), made from the difficulty curve. Header line first, LF line ends.

#include <string>

namespace tess::levelgen {

std::string blockLevelTableText();
std::string stageTableText();
std::string classicTableText();

} // namespace tess::levelgen
