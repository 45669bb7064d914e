/*
 * Runs a shuffle or delete item in a stage game on the child's side and, on the parent's, judges
 * whether the stock and the saved game agree. The child opens the game once, then repeats: use the
 * item, check its effect, wait for the disk, count it. The parent works only from the files,
 * turning the saved game back into a use number: by the log for a shuffle, by mission progress for
 * a delete.
 */
#include "tools/crashtest/ItemTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "core/PlayerInfo.h"
#include "engine/io/FileUtils.h"
#include "gameplay/rules/ShapeTable.h"
#include "gameplay/suspend/SuspendRecords.h"

namespace {

constexpr const char* kLogName = "items.log";
// The log's last entries searched for a saved tray: the uses reported, in flight and one drawn.
constexpr std::int64_t kLogWindow = 4;

// Packs the three ids as base-1000 digits: 1, 20, 300 give 1020300. Different trays get different
// numbers only while each id stays within 0 to 999.
std::int64_t fingerprint(const std::array<int32_t, 3>& tray)
{
    std::int64_t print = 0;
    for (const int32_t id : tray) print = print * 1000 + id;
    return print;
}

std::string logPath(const std::string& dir) { return dir + kLogName; }

void writeLog(const std::string& dir, std::int64_t use, std::int64_t print)
{
    // Opened without O_TRUNC, as the parent still needs the earlier entries. Entry n sits at byte
    // n * 8, so a use repeated after a kill overwrites its own slot.
    const int fd = ::open(logPath(dir).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    (void)!::pwrite(fd, &print, sizeof print, static_cast<off_t>(use * 8));
    ::close(fd);
}

// Entries from the newest back; -1 for none.
std::int64_t findInLog(const std::string& dir, std::int64_t print)
{
    const int fd = ::open(logPath(dir).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    // The division drops a partly written last entry.
    const off_t entries = ::lseek(fd, 0, SEEK_END) / 8;
    std::int64_t found = -1;
    for (std::int64_t use = entries - 1; use >= 0 && use >= entries - kLogWindow && found < 0; --use) {
        std::int64_t entry = 0;
        if (::pread(fd, &entry, sizeof entry, static_cast<off_t>(use * 8)) == sizeof entry && entry == print)
            found = use;
    }
    ::close(fd);
    return found;
}

// Before the first stone breaks, as every stone loses 15 lives in 56 deletes.
constexpr std::int64_t kMaxDeletes = ItemGame::kStoneLife * 56 / 15 - 56;

long seedFor(std::int64_t use) { return static_cast<long>(use * 7919 + 17); }

} // namespace

std::string ItemTarget::fileName() const { return tess::suspend::kStageFileName; }

// Progress divides down to whole deletes: 45 hits are 3 uses. Only a shuffle can give -1.
std::int64_t ItemTarget::usesShown(const std::string& dir, const std::array<int32_t, 3>& tray, int progress) const
{
    if (_kind == Kind::Delete) return progress / ItemGame::kHitsPerDelete;
    return findInLog(dir, fingerprint(tray));
}

std::int64_t ItemTarget::openForSaving(const std::string& dir)
{
    _dir = dir;
    ItemGame::prepareFiles(dir, item());
    _game = std::make_unique<ItemGame>();
    if (!_game->start(item())) std::_Exit(3);
    _uses = usesShown(dir, _game->tray(), _game->missionProgress());
    if (_uses < 0) { // a new game, before its first use
        _uses = 0;
        writeLog(dir, 0, fingerprint(_game->tray()));
    }
    return _uses;
}

// Reported once the game and the stock are on disk.
std::int64_t ItemTarget::saveNext()
{
    // The counter moves only at the end, so a use cut short by a kill is never reported.
    const std::int64_t next = _uses + 1;
    if (_kind == Kind::Delete && next > kMaxDeletes) {
        ::usleep(1000); // the stones are nearly spent: nothing more to count
        return _uses;
    }
    if (_kind == Kind::Shuffle) {
        const std::array<int32_t, 3> dealt = _game->nextShuffle(seedFor(next));
        // Logged before the shuffle, since a kill during it may leave the new tray saved, and load
        // calls a tray without an entry damaged.
        writeLog(_dir, next, fingerprint(dealt));
        _game->shuffle(seedFor(next));
        if (_game->tray() != dealt) std::_Exit(4);
    } else {
        // Seven stone columns by eight rows, in turn, so every stone loses lives evenly.
        _game->deleteAt(static_cast<int>(next % 7), static_cast<int>((next / 7) % 8));
        if (_game->missionProgress() != next * ItemGame::kHitsPerDelete) std::_Exit(4);
    }
    ItemGame::settle();
    _uses = next;
    return _uses;
}

SaveTarget::Loaded ItemTarget::load(const std::string& dir)
{
    // The path is set and the singleton dropped first, so that this load reads the files of `dir`
    // and not what an earlier one left in memory.
    eng::FileUtils::getInstance()->setWritablePath(dir);
    PlayerInfo::reset();
    PlayerInfo& player = *PlayerInfo::getInstance();
    if (!std::filesystem::exists(PlayerInfo::filePath())) return {};
    if (!player.load()) return {State::Damaged, 0, "the profile does not load"};
    const int paid = ItemGame::kStock - getItemStock(item());
    std::string bytes;
    eng::FileUtils::readRegularFile(dir + fileName(), tess::suspend::kStageFileSize, bytes);
    const std::optional<tess::suspend::StageRecord> game = tess::suspend::decodeStage(bytes);
    if (!game) {
        if (paid == 0) return {};
        return {State::Damaged, 0, std::to_string(paid) + " paid, no game saved"};
    }
    const std::int64_t shown = usesShown(dir, game->trayIds, game->missionProgress);
    if (shown < 0) return {State::Damaged, 0, "a tray no use dealt"};
    // With 5 paid, a game showing 4 uses has lost one; 5 or 6 shown pass as whole.
    if (paid > shown)
        return {State::Damaged, shown,
                "item lost: " + std::to_string(paid) + " paid, the game shows " + std::to_string(shown)};
    return {State::Whole, shown, {}};
}
