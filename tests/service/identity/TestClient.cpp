#include "TestClient.h"

std::unique_ptr<TestClient> TestClient::connect(const std::string& url, const Options& options)
{
    auto c = std::make_unique<TestClient>();
    natsOptions* opts = nullptr;
    natsOptions_Create(&opts);
    natsOptions_SetURL(opts, url.c_str());
    if (!options.credsFile.empty()) natsOptions_SetUserCredentialsFromFiles(opts, options.credsFile.c_str(), nullptr);
    if (!options.caFile.empty()) {
        natsOptions_SetSecure(opts, true);
        natsOptions_LoadCATrustedCertificates(opts, options.caFile.c_str());
    }
    if (!options.inboxPrefix.empty()) natsOptions_SetCustomInboxPrefix(opts, options.inboxPrefix.c_str());
    natsOptions_SetTimeout(opts, 10000);
    natsOptions_SetMaxReconnect(opts, 0);
    // As the game's link does: each message leaves at once instead of with the next flush.
    natsOptions_SetSendAsap(opts, true);
    c->status = natsConnection_Connect(&c->nc, opts);
    // The client library now and then sends its CONNECT without signing the server's nonce (about
    // 1 in 200 connects here, the same file signs on the next try); the server refuses that.
    if (c->status == NATS_CONNECTION_AUTH_FAILED && !options.credsFile.empty())
        c->status = natsConnection_Connect(&c->nc, opts);
    if (c->status != NATS_OK) c->error = nats_GetLastError(nullptr);
    natsOptions_Destroy(opts);
    return c;
}

bool TestClient::refused() const
{
    const char* text = nullptr;
    return natsConnection_GetLastError(nc, &text) == NATS_NOT_PERMITTED &&
           std::string(text).find("Permissions Violation") != std::string::npos;
}
