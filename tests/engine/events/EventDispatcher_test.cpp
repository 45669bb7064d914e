/*
 * Sends touches and key events through the dispatcher and compares the order in which listeners
 * log them. Touch listeners are tied to nodes, so their order follows the scene: global z first,
 * then what is drawn on top. Fixed priorities are placed before or after the whole scene. For
 * touches the return value of the began callback decides who receives the rest of that touch.
 * Other tests change listeners or nodes between and during dispatches.
 */
#include "engine/events/EventDispatcher.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/EngineFixture.h"

using namespace eng;

class Dispatch : public EngineFixture {
protected:
    EventDispatcher* events() { return director()->getEventDispatcher(); }

    // A touch listener on `node` that logs its name and claims when `claim` is set.
    RefPtr<EventListenerTouchOneByOne> touchOn(Node* node, const std::string& name, bool claim, bool swallow)
    {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The callbacks run long after this function has returned, so the name and the claim flag
        // are captured by value. `this` is needed for the shared log.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        // Without a node the listener is returned unregistered.
        if (node) {
            events()->addEventListenerWithSceneGraphPriority(l, node);
        }
        return l;
    }
    // A higher z is drawn later and so lies on top, which puts its listeners first.
    RefPtr<Node> child(int z)
    {
        RefPtr<Node> n = Node::create();
        scene->addChild(n, z);
        return n;
    }
    std::vector<std::string> log;
};

TEST_F(Dispatch, TopMostNodeIsServedFirstAndSwallowingStopsLowerListeners)
{
    RefPtr<Node> low = child(1), high = child(2);
    touchOn(low, "low", true, false);
    touchOn(high, "high", true, true);
    events()->dispatchTouchBegan(0, {1, 1});
    events()->dispatchTouchEnded(0, {1, 1});
    // "low" would have claimed the touch but never hears of it: "high" both claims and swallows,
    // and that covers the end of the touch too.
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "high:ended"}));
}

TEST_F(Dispatch, AListenerThatDoesNotClaimGetsNothingMoreOfThatTouch)
{
    RefPtr<Node> low = child(1), high = child(2);
    touchOn(low, "low", true, false);
    // Swallowing is switched on here but has no effect, because it counts only for a listener that
    // claims the touch.
    touchOn(high, "high", false, true);
    events()->dispatchTouchBegan(0, {1, 1});
    events()->dispatchTouchMoved(0, {2, 2});
    events()->dispatchTouchEnded(0, {2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "low:began", "low:moved", "low:ended"}));
}

TEST_F(Dispatch, GlobalZOrderOutranksDrawOrder)
{
    RefPtr<Node> drawnLast = child(5), raised = child(1);
    // Neither listener swallows, so both log and the order shows. The node with the smaller z
    // comes first purely through its global z.
    raised->setGlobalZOrder(10);
    touchOn(drawnLast, "last", true, false);
    touchOn(raised, "raised", true, false);
    events()->dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"raised:began", "last:began"}));
}

TEST_F(Dispatch, NegativeFixedPrioritiesComeFirstLowestFirstPositiveLast)
{
    RefPtr<Node> n = child(0);
    auto keyed = [this](const std::string& name) {
        auto k = EventListenerKeyboard::create();
        k->onKeyReleased = [this, name](KeyCode, Event*) { log.push_back(name); };
        return k;
    };
    auto graph = keyed("graph"), minus1 = keyed("-1"), minus2 = keyed("-2"), plus1 = keyed("+1");
    // Registered in a mixed order on purpose, so that the result cannot simply be the order of
    // registration.
    events()->addEventListenerWithFixedPriority(plus1, 1);
    events()->addEventListenerWithFixedPriority(minus1, -1);
    events()->addEventListenerWithSceneGraphPriority(graph, n);
    events()->addEventListenerWithFixedPriority(minus2, -2);
    events()->dispatchKeyReleased(KeyCode::BACK);
    EXPECT_EQ(log, (std::vector<std::string>{"-2", "-1", "graph", "+1"}));

    log.clear();
    // The callback is replaced on a listener that is already registered. Stopping the event in the
    // first listener keeps it from the other three.
    minus2->onKeyReleased = [this](KeyCode, Event* e) {
        log.push_back("-2");
        e->stopPropagation();
    };
    events()->dispatchKeyReleased(KeyCode::BACK);
    EXPECT_EQ(log, std::vector<std::string>{"-2"});
}

TEST_F(Dispatch, ListenersAddedOrRemovedDuringADispatch)
{
    RefPtr<Node> a = child(2), b = child(1);
    RefPtr<EventListenerTouchOneByOne> lb = touchOn(b, "b", true, false);
    RefPtr<EventListenerTouchOneByOne> la = touchOn(a, "a", true, false);
    RefPtr<EventListenerTouchOneByOne> late;
    // "a" lies above "b" and runs first, so `lb` is removed while it is still waiting for its turn
    // in the same pass.
    la->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("a:began");
        events()->removeEventListener(lb);          // takes effect at once
        late = touchOn(scene, "late", true, false); // joins the next touch
        return true;
    };
    events()->dispatchTouchBegan(0, {1, 1});
    events()->dispatchTouchEnded(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:ended"}));

    log.clear();
    // This version neither claims nor adds another listener, which leaves the touch free to reach
    // "late". "b" stays silent because its removal lasts.
    la->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("a:began");
        return false;
    };
    events()->dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "late:began"}));
}

TEST_F(Dispatch, ListenersOfNodesOutsideTheRunningTreeGetNothing)
{
    RefPtr<Node> n = child(0);
    touchOn(n, "n", true, false);
    // Passing false keeps the node's listeners registered, and `n` keeps the node alive. It is
    // only outside the running scene, and that alone must silence it.
    n->removeFromParent(false);
    events()->dispatchTouchBegan(0, {1, 1});
    EXPECT_TRUE(log.empty());
    scene->addChild(n);
    // Uses another touch id because touch 0 was never ended. The node hears it without being
    // registered again.
    events()->dispatchTouchBegan(1, {1, 1});
    EXPECT_EQ(log, std::vector<std::string>{"n:began"});
}

TEST_F(Dispatch, DestroyedNodeTakesItsListenersAlong)
{
    RefPtr<Node> n = child(0);
    touchOn(n, "n", true, false);
    n->removeFromParent();
    // This was the last reference held by the test. The count can only drop to zero if the
    // registered listener does not keep its node alive.
    n = nullptr;
    EXPECT_EQ(events()->getListenerCount(), 0u);
}

TEST(KeyCodes, LettersAndDigitsMapBothWays)
{
    // Both cases of a letter give the same key, and the way back yields the lower-case one.
    // Whatever has no counterpart gives NONE or 0.
    EXPECT_EQ(keyCodeForChar('a'), KeyCode::KEY_A);
    EXPECT_EQ(keyCodeForChar('Z'), KeyCode::KEY_Z);
    EXPECT_EQ(keyCodeForChar('7'), KeyCode::KEY_7);
    EXPECT_EQ(keyCodeForChar('-'), KeyCode::NONE);
    EXPECT_EQ(charForKeyCode(KeyCode::KEY_Q), 'q');
    EXPECT_EQ(charForKeyCode(KeyCode::BACK), 0);
}
