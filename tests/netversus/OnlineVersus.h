#pragma once
#include <gtest/gtest.h>
#include "NatsCluster.h"
#include "TestPlayer.h"

// A fresh three-server cluster for each test (faults kill its servers), and what the tests of
// two players ask of their events.
class OnlineVersus : public ::testing::Test {
protected:
    using Event = VersusSession::Event;
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override { ASSERT_TRUE(cluster.waitHealthy()) << "the cluster did not come up"; }

    static TestPlayer::Check matched(std::size_t times = 1)
    {
        return [times](const std::vector<Event>& e) {
            return TestPlayer::ofType(e, Event::Type::Matched).size() >= times;
        };
    }
    static TestPlayer::Check has(Event::Type type)
    {
        return [type](const std::vector<Event>& e) { return !TestPlayer::ofType(e, type).empty(); };
    }
    static TestPlayer::Check records(std::size_t count)
    {
        return
            [count](const std::vector<Event>& e) { return TestPlayer::ofType(e, Event::Type::Record).size() >= count; };
    }
    // The bridge code and bytes of every record handed to the game, in order.
    static std::vector<std::pair<int, Bytes>> received(TestPlayer& p)
    {
        std::vector<std::pair<int, Bytes>> out;
        for (const Event& e : TestPlayer::ofType(p.events(), Event::Type::Record)) out.emplace_back(e.code, e.bytes);
        return out;
    }
    static void send(TestPlayer& p, const std::vector<std::pair<int, Bytes>>& records)
    {
        for (const auto& [code, bytes] : records) p.session().relay(code, bytes);
    }
    // Both players searching until they meet.
    void pair(TestPlayer& a, TestPlayer& b)
    {
        a.session().search(TestPlayer::info("KR"));
        b.session().search(TestPlayer::info("DE"));
        ASSERT_TRUE(a.waitFor(matched()));
        ASSERT_TRUE(b.waitFor(matched()));
    }
    static Bytes attack(std::uint8_t gain) { return {3, 0, 0, 0, gain}; }

    NatsCluster cluster;
};
