#pragma once
#include <mutex>
#include <string>
#include <vector>
#include "host/desktop/net/NatsLink.h"

// NetSpy: a third client on the cluster: listens on a subject and publishes what a test forges.
class NetSpy {
public:
    struct Message {
        std::string subject;
        std::vector<std::uint8_t> data;
    };

    explicit NetSpy(const std::vector<std::string>& servers);
    NatsLink& link() { return *_link; }
    std::vector<Message> messages();

private:
    std::mutex _mutex;
    std::vector<Message> _messages;
    std::unique_ptr<NatsLink> _link;
};
