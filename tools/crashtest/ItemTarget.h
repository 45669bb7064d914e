#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include "tools/crashtest/ItemGame.h"
#include "tools/crashtest/SaveTarget.h"

// ItemTarget: an item used in a stage game, whose stock lives in "player" and whose change in
// "tempstage.dat". The version is the number of uses the saved game shows; a kill must never
// leave a stock spent for a use the game does not show (the item lost). A gained use (the game
// saved, its stock not yet) is no loss. The shuffle's deals are drawn from the use's number and
// written down before each use ("items.log", one fingerprint per use), so the parent can tell a
// saved tray's use; the delete's is its stone hits. Owns the child's game.
class ItemTarget : public SaveTarget {
public:
    enum class Kind { Shuffle, Delete };

    explicit ItemTarget(Kind kind) : _kind(kind) {}
    const char* name() const override { return _kind == Kind::Shuffle ? "shuffle" : "delete"; }
    std::string fileName() const override;
    std::int64_t openForSaving(const std::string& dir) override;
    std::int64_t saveNext() override;
    Loaded load(const std::string& dir) override;

private:
    Item item() const { return _kind == Kind::Shuffle ? Item::Shuffle : Item::Delete; }
    // Uses the saved game shows: -1 when no log entry matches its tray.
    std::int64_t usesShown(const std::string& dir, const std::array<int32_t, 3>& tray, int progress) const;

    Kind _kind;
    std::string _dir;
    std::unique_ptr<ItemGame> _game;
    std::int64_t _uses = 0;
};
