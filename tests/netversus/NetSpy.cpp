/*
 * Collects the messages its NatsLink delivers and hands out copies, both under one mutex, so a
 * test can read while more arrive.
 */
#include "NetSpy.h"

NetSpy::NetSpy(const std::vector<std::string>& servers)
{
    NetSettings settings;
    settings.servers = servers;
    _link = std::make_unique<NatsLink>(
        settings,
        [this](const std::string& subject, std::vector<std::uint8_t> data) {
            std::lock_guard lock(_mutex);
            _messages.push_back({subject, std::move(data)});
        },
        nullptr);
}

std::vector<NetSpy::Message> NetSpy::messages()
{
    std::lock_guard lock(_mutex);
    return _messages;
}
