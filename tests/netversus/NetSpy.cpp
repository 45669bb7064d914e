/*
 * Records what a NatsLink delivers and what the servers refuse, in two lists guarded by one mutex.
 * The link's callbacks append to them, while tests read copies.
 */
#include "NetSpy.h"

namespace {

NatsLink::Options open(const std::vector<std::string>& servers)
{
    NatsLink::Options options;
    options.servers = servers;
    return options;
}

} // namespace

NetSpy::NetSpy(const std::vector<std::string>& servers) : NetSpy(open(servers)) {}

NetSpy::NetSpy(NatsLink::Options options)
{
    // Set before the link is built from these options. The callbacks hold this object's address.
    options.onRefusal = [this](NatsLink::Refusal, const std::string& why) {
        std::lock_guard lock(_mutex);
        _refusals.push_back(why);
    };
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
    // Nothing empties the list, so each call returns everything received so far.
    std::lock_guard lock(_mutex);
    return _messages;
}

std::vector<std::string> NetSpy::refusals()
{
    std::lock_guard lock(_mutex);
    return _refusals;
}
