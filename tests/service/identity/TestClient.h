#pragma once
#include <memory>
#include <nats/nats.h>
#include <string>

// TestClient: one C client connection made as the game makes it (credentials file, CA file,
// inbox prefix, each optional), or the reason it was refused. Closed when it goes.
struct TestClient {
    struct Options {
        std::string credsFile;
        std::string caFile; // "" connects without TLS
        std::string inboxPrefix;
    };

    natsConnection* nc = nullptr;
    natsStatus status = NATS_OK;
    std::string error;

    static std::unique_ptr<TestClient> connect(const std::string& url, const Options& options);
    ~TestClient() { natsConnection_Destroy(nc); }
    // Whether the server answered the last requests with a permissions error.
    bool refused() const;
};
