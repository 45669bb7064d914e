// The browser's sign-in: no credentials yet (the page's connection is open, TLS is the page's
// wss://), so a new key for the session, as before sign-in existed.
#include <sodium.h>
#include <stdexcept>
#include "host/desktop/net/VersusSignIn.h"

VersusSignIn::VersusSignIn(const NetSettings& settings) : _settings(settings), _kept(settings.keptCredentials)
{
    if (sodium_init() < 0) throw std::runtime_error("cannot make a signing key");
    randombytes_buf(_seed.data(), _seed.size());
}

bool VersusSignIn::prepare(NetLink::Options& options, bool, std::string&) const
{
    options.caFile.clear();
    options.credentialsFile.clear();
    options.inboxPrefix.clear();
    return true;
}
