/*
 * Stores numbered values and recognises them later by rebuilding the exact text that a version
 * must have. Writer and checker share that one formula, so a cut or mixed value does not pass as
 * whole. Saving keeps a store open, while checking opens its own for the call.
 */
#include "tools/crashtest/StoreTarget.h"

#include <charconv>
#include <filesystem>

namespace {

constexpr std::size_t kFillerBytes = 9000;

} // namespace

std::string StoreTarget::valueFor(std::int64_t version)
{
    std::string value = std::to_string(version) + ":";
    for (std::size_t i = 0; i < kFillerBytes; ++i) {
        // Version 2 at i = 1 gives (62 + 17) % 26 = 1, so 'b'. The next version moves each letter
        // by five, so neighbours differ throughout the filler.
        value += static_cast<char>('a' + (static_cast<std::size_t>(version) * 31 + i * 17) % 26);
    }
    return value;
}

SaveTarget::Loaded StoreTarget::parse(const std::string& value)
{
    if (value.empty()) return {};
    std::int64_t version = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), version);
    // The end test must come before the read of *end.
    if (ec != std::errc() || end == value.data() + value.size() || *end != ':')
        return {State::Damaged, 0, "no version"};
    if (value != valueFor(version)) return {State::Damaged, version, "a value never written"};
    return {State::Whole, version, {}};
}

std::int64_t StoreTarget::openForSaving(const std::string& dir)
{
    _store = std::make_unique<eng::KeyValueStore>(dir + fileName());
    const Loaded now = parse(_store->getString(kKey));
    _version = now.state == State::Whole ? now.version : 0;
    return _version;
}

std::int64_t StoreTarget::saveNext()
{
    // Reported once on disk: sets themselves are written in the background.
    _store->setString(kKey, valueFor(++_version));
    // Steps back so the failed number is not reported as saved.
    if (!_store->commit()) --_version;
    return _version;
}

SaveTarget::Loaded StoreTarget::load(const std::string& dir)
{
    const std::string file = dir + fileName();
    if (!std::filesystem::exists(file)) return {};
    eng::KeyValueStore store(file);
    // A store that had to be moved aside lost everything in it.
    if (!store.isPersistent() || std::filesystem::exists(file + ".damaged"))
        return {State::Damaged, 0, "does not open"};
    return parse(store.getString(kKey));
}
