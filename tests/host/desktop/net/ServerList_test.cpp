/*
 * Runs parseServerList over a table of texts: nats and tls URLs with host and port are kept in
 * order, and one bad entry refuses the whole list.
 */
#include "host/desktop/net/ServerList.h"
#include <gtest/gtest.h>

TEST(ServerList, AcceptsNatsAndTlsUrlsOnly)
{
    // Ports 1 and 65535 pass while 0 and 65536 fail.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"nats://127.0.0.1:4222", true},
        {"nats://a.example:1,tls://b-2.example:65535", true},
        {"tls://game.example:4443", true},
        {"", false},
        {"http://a:4222", false},
        {"ws://a:4222", false},
        {"nats://user:secret@a:4222", false},
        {"nats://a:4222/path", false},
        {"nats://a", false},
        {"nats://:4222", false},
        {"nats://a:0", false},
        {"nats://a:65536", false},
        {"nats://a:42x", false},
        {"nats://a:4222,", false},
        {"nats://a;rm -rf:4222", false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto list = parseServerList(c.text, error);
        EXPECT_EQ(list.has_value(), c.ok) << c.text;
        // The error text is filled exactly when the list is refused, so each row checks both
        // answers.
        EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
    }
    std::string error;
    EXPECT_EQ(*parseServerList("nats://a:1,tls://b:2", error), (std::vector<std::string>{"nats://a:1", "tls://b:2"}));
}
