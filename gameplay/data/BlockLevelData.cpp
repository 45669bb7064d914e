/*
 * Turns a piece level into the dealer's excluded shapes. The row is looked up first, its ids go to
 * the dealer, and the deal list is rebuilt last so that it reflects the new exclusions.
 */
#include "gameplay/data/BlockLevelData.h"

#include "gameplay/data/TextTable.h"
#include "gameplay/rules/ShapeTable.h"

namespace tess::rules {

std::optional<std::vector<int32_t>> findBlockLevelRow(std::string_view bytes, int32_t level)
{
    for (const auto& fields : parseTable(bytes)) {
        if (fields.size() < 2) continue;
        if (atoiField(fields[0]) != level) continue;
        std::vector<int32_t> excluded;
        const std::vector<std::string_view> ids = splitFields(fields[1], ',');
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int32_t id = atoiField(ids[i]);
            // Only a leading 0 means "exclude nothing": "0,5" gives an empty list, while "5,0"
            // gives 5 and 0. An empty field also reads as 0 and ends here.
            if (i == 0 && id == 0) break;
            if (id != ShapeTable::kSingleCell) excluded.push_back(id);
        }
        return excluded;
    }
    return std::nullopt;
}

bool loadBlockLevelInfo(std::string_view bytes, int32_t level, Dealer& dealer)
{
    if (bytes.empty()) return false;
    std::optional<std::vector<int32_t>> row = findBlockLevelRow(bytes, level);
    if (row) {
        dealer.setBlockLevel(level);
        dealer.setExcludedShapes(std::move(*row));
    } else {
        // Without a row the old exclusions are dropped, yet the dealer keeps its previous piece
        // level.
        dealer.setExcludedShapes({});
    }
    dealer.setCreateAbleBlockList();
    return true;
}

} // namespace tess::rules
