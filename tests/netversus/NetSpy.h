#pragma once
#include <mutex>
#include <string>
#include <vector>
#include "host/desktop/net/NatsLink.h"

// NetSpy: a third client on the cluster: listens on a subject and publishes what a test forges;
// signed in (options with credentials), it keeps what the servers refused it.
class NetSpy {
public:
    struct Message {
        std::string subject;
        std::vector<std::uint8_t> data;
    };

    explicit NetSpy(const std::vector<std::string>& servers);
    explicit NetSpy(NatsLink::Options options);
    NatsLink& link() { return *_link; }
    std::vector<Message> messages();
    std::vector<std::string> refusals();

private:
    std::mutex _mutex;
    std::vector<Message> _messages;
    std::vector<std::string> _refusals;
    std::unique_ptr<NatsLink> _link;
};
