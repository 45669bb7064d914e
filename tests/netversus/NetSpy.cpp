#include "NetSpy.h"

NetSpy::NetSpy(const std::vector<std::string>& servers)
{
    NatsLink::Options options;
    options.servers = servers;
    _link = std::make_unique<NatsLink>(
        options,
        [this](const std::string& subject, std::vector<std::uint8_t> data, const std::string&) {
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
