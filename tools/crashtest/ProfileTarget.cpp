#include "tools/crashtest/ProfileTarget.h"

#include <filesystem>

#include "core/PlayerInfo.h"
#include "core/bridge/HostBridge.h"
#include "engine/io/FileUtils.h"

namespace {

// The pack a purchase of index 1 credits.
constexpr int kPackGold = 500;

PlayerInfo& freshProfile(const std::string& dir)
{
    eng::FileUtils::getInstance()->setWritablePath(dir);
    PlayerInfo::reset();
    return *PlayerInfo::getInstance();
}

} // namespace

std::string ProfileTarget::fileName() const { return PlayerInfo::kFileName; }

std::int64_t ProfileTarget::openForSaving(const std::string& dir)
{
    // Uploads have nowhere to go here.
    HostBridge::getInstance()->setHost(nullptr);
    PlayerInfo& player = freshProfile(dir);
    player.load();
    return player.getVersion();
}

// Reported once the credit returns, as the host takes it as delivered then.
std::int64_t ProfileTarget::saveNext()
{
    HostBridge::getInstance()->setInappPurchase(1);
    return PlayerInfo::getInstance()->getVersion();
}

SaveTarget::Loaded ProfileTarget::load(const std::string& dir)
{
    PlayerInfo& player = freshProfile(dir);
    if (!std::filesystem::exists(PlayerInfo::filePath())) return {};
    if (!player.load()) return {State::Damaged, 0, "does not load"};
    if (player.getGold() != player.getVersion() * kPackGold) {
        return {State::Damaged, player.getVersion(), "gold " + std::to_string(player.getGold())};
    }
    return {State::Whole, player.getVersion(), {}};
}
