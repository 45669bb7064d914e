#pragma once
#include <gtest/gtest.h>
#include "ClusterIdentity.h"
#include "NatsCluster.h"
#include "ServiceCopies.h"
#include "TestPlayer.h"

// A fresh three-server cluster and two copies of the game service for each test (faults kill
// them), and what the tests of two players ask of their events.
class OnlineVersus : public ::testing::Test {
protected:
    // With an identity, the cluster and the service run as a deployment's (TLS, signed in).
    explicit OnlineVersus(const ClusterIdentity* identity = nullptr) : cluster(3, identity), _identity(identity) {}

    using Event = VersusSession::Event;
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override
    {
        ASSERT_TRUE(cluster.waitHealthy()) << "the cluster did not come up";
        service = std::make_unique<ServiceCopies>(cluster.urls(), 2,
                                                  _identity ? _identity->serviceArgs() : std::vector<std::string>{});
        ASSERT_TRUE(service->waitServing()) << service->log(0) << service->log(1);
    }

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
    static TestPlayer::Check link(bool lost)
    {
        return [lost](const std::vector<Event>& e) {
            const auto links = TestPlayer::ofType(e, Event::Type::Link);
            return !links.empty() && links.back().lost == lost;
        };
    }
    // The bridge code and bytes of every record handed to the game, in order.
    static std::vector<std::pair<int, Bytes>> received(TestPlayer& p)
    {
        std::vector<std::pair<int, Bytes>> out;
        for (const Event& e : TestPlayer::ofType(p.events(), Event::Type::Record)) out.emplace_back(e.code, e.bytes);
        return out;
    }
    // Every result handed to the game (1 won, -1 lost, 0 draw).
    static std::vector<int> results(TestPlayer& p)
    {
        std::vector<int> out;
        for (const Event& e : TestPlayer::ofType(p.events(), Event::Type::Result)) out.push_back(e.win);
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
    // Both ready, as the games' start popups say.
    void ready(TestPlayer& a, TestPlayer& b)
    {
        a.session().relay(2, {});
        b.session().relay(2, {});
    }
    // Each player told exactly one result, the two agreeing; returns a's.
    static int agreedResult(TestPlayer& a, TestPlayer& b)
    {
        EXPECT_TRUE(a.waitFor(has(Event::Type::Result)));
        EXPECT_TRUE(b.waitFor(has(Event::Type::Result)));
        // Every copy of the service says it, and again to whoever is still heard: once each.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const std::vector<int> ra = results(a), rb = results(b);
        EXPECT_EQ(ra.size(), 1u);
        EXPECT_EQ(rb.size(), 1u);
        if (ra.size() != 1 || rb.size() != 1) return 99;
        EXPECT_EQ(ra[0], -rb[0]) << "the two games agree";
        return ra[0];
    }
    static Bytes attack(std::uint8_t gain) { return {3, 0, 0, 0, gain}; }

    NatsCluster cluster;
    std::unique_ptr<ServiceCopies> service;

private:
    const ClusterIdentity* _identity;
};
