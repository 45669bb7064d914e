/*
 * Drives the profile through gold credits and checks it by arithmetic: the child sends one credit
 * per save through the host bridge, and the parent compares the gold with the version times the
 * credit.
 */
#include "tools/crashtest/ProfileTarget.h"

#include <filesystem>

#include "core/PlayerInfo.h"
#include "core/bridge/HostBridge.h"
#include "engine/io/FileUtils.h"

namespace {

// What a purchase of pack 1 and a rewarded video credit.
constexpr int kPackGold = 500;
constexpr int kRewardedVideoGold = 10;

// The path comes before the reset, and the reset before the new instance, so nothing from a former
// load survives in the profile returned.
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

// Must match what the bridge really credits, or load reports whole profiles as damaged.
int ProfileTarget::creditGold() const { return _credit == Credit::Purchase ? kPackGold : kRewardedVideoGold; }

// Reported once the credit returns, as the host takes it as delivered then.
std::int64_t ProfileTarget::saveNext()
{
    if (_credit == Credit::Purchase) HostBridge::getInstance()->setInappPurchase(1);
    else HostBridge::getInstance()->receive(MSG_AD_REWARD_DONE);
    return PlayerInfo::getInstance()->getVersion();
}

SaveTarget::Loaded ProfileTarget::load(const std::string& dir)
{
    PlayerInfo& player = freshProfile(dir);
    if (!std::filesystem::exists(PlayerInfo::filePath())) return {};
    if (!player.load()) return {State::Damaged, 0, "does not load"};
    // Version 3 must hold 1500 gold by purchases or 30 by videos.
    if (player.getGold() != player.getVersion() * creditGold()) {
        return {State::Damaged, player.getVersion(), "gold " + std::to_string(player.getGold())};
    }
    return {State::Whole, player.getVersion(), {}};
}
