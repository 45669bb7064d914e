/*
 * Checks the scene tree: draw order of children, opacity and visibility passed down from
 * ancestors, transforms, lifecycle calls and the timers tied to them. Nodes outside the fixture's
 * scene are not running, so the tests about lifecycle and timers add their nodes to that scene,
 * while those about order and transforms work on loose trees. Test nodes are held in RefPtr where
 * they must outlive their removal from a parent.
 */
#include "engine/nodes/Node.h"
#include <gtest/gtest.h>
#include <vector>
#include "support/EngineFixture.h"

using eng::Node;
using eng::RefPtr;

namespace {
// Lists the tags in the order the parent stores its children, which is what the sorting test
// compares.
std::vector<int> childTags(const Node& n)
{
    std::vector<int> tags;
    for (const auto& c : n.getChildren()) tags.push_back(c->getTag());
    return tags;
}

// Records its lifecycle calls, for checking when they happen.
class Probe : public Node {
public:
    // Not owned, so the log must outlive the node's time in the tree. While it is null, note
    // records nothing.
    std::vector<std::string>* log = nullptr;
    // Logged before the base call, which passes the notification on to the children.
    void onEnter() override
    {
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        note("entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        note("leaving");
        Node::onExitTransitionDidStart();
    }
    void onExit() override
    {
        note("exit");
        Node::onExit();
    }
    void note(const char* what)
    {
        if (log) log->push_back(getName() + ":" + what);
    }
};
} // namespace

using NodeTest = EngineFixture;

TEST_F(NodeTest, ChildrenSortByLocalZOrderWithInsertionBreakingTies)
{
    RefPtr<Node> parent = Node::create();
    const int zs[] = {5, -1, 5, 0, -1, 3};
    for (int i = 0; i < 6; ++i) parent->addChild(Node::create(), zs[i], i);
    // Sorted by z this reads: -1 (tags 1 and 4), 0 (tag 3), 3 (tag 5), 5 (tags 0 and 2).
    EXPECT_EQ(childTags(*parent), (std::vector<int>{1, 4, 3, 5, 0, 2}));

    // Re-ordering to an equal z puts the child after the others of that z.
    parent->reorderChild(parent->getChildByTag(0), 5);
    EXPECT_EQ(childTags(*parent), (std::vector<int>{1, 4, 3, 5, 2, 0}));
}

TEST_F(NodeTest, VisitDrawsNegativeChildrenFirstThenSelfThenOthers)
{
    RefPtr<Node> root = Node::create();
    root->setTag(100);
    root->addChild(Node::create(), 1, 1);
    root->addChild(Node::create(), -2, 2);
    root->addChild(Node::create(), 0, 3);
    std::vector<int> order;
    root->walkInDrawOrder([&](Node* n) { order.push_back(n->getTag()); });
    // A z of 0 counts as in front: tag 3 comes after the root, and only tag 2 with z -2 comes
    // before it.
    EXPECT_EQ(order, (std::vector<int>{2, 100, 3, 1}));
}

TEST_F(NodeTest, OpacityCascadesAndVisibilityNeedsEveryAncestor)
{
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    RefPtr<Node> c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setOpacity(128);
    b->setOpacity(128);
    c->setOpacity(255);
    // 128 x 128 / 255 is about 64, and c's own 255 leaves that unchanged.
    EXPECT_EQ(c->getDisplayedOpacity(), 64);

    EXPECT_TRUE(c->isVisibleInTree());
    a->setVisible(false);
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->isVisibleInTree());
}

TEST_F(NodeTest, TransformPlacesAnchorOnPositionAndComposesWithParent)
{
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    RefPtr<Node> child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);

    const eng::Rect box = child->getBoundingBox();
    // The middle of the 40 x 20 box sits on (10, 10), so the left edge is at 10 - 20 = -10 and the
    // bottom at 10 - 10 = 0.
    EXPECT_FLOAT_EQ(box.getMinX(), -10);
    EXPECT_FLOAT_EQ(box.getMinY(), 0);
    const eng::Vec2 world = child->convertToWorldSpace({20, 10}); // the anchor
    // The anchor lies at (10, 10) in the parent, which doubles it and adds its own position: 100 +
    // 20 and 200 + 20.
    EXPECT_FLOAT_EQ(world.x, 120);
    EXPECT_FLOAT_EQ(world.y, 220);
    const eng::Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 20, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);

    // Clockwise: a point to the right of the anchor turns to below it.
    child->setRotation(90);
    // This point is 10 to the right of the anchor and turns to 10 below it. The parent's scale
    // makes that 20, so y is 220 - 20 = 200.
    const eng::Vec2 turned = child->convertToWorldSpace({30, 10});
    EXPECT_NEAR(turned.x, 120, 1e-3);
    EXPECT_NEAR(turned.y, 200, 1e-3);
}

TEST_F(NodeTest, LifecycleFollowsTheRunningTree)
{
    std::vector<std::string> log;
    RefPtr<Probe> outer(new Probe());
    RefPtr<Probe> inner(new Probe());
    outer->setName("outer");
    inner->setName("inner");
    outer->log = inner->log = &log;
    outer->addChild(inner);
    EXPECT_TRUE(log.empty()); // not in a running tree yet

    scene->addChild(outer);
    EXPECT_EQ(log, (std::vector<std::string>{"outer:enter", "inner:enter", "outer:entered", "inner:entered"}));
    EXPECT_TRUE(inner->isRunning());

    log.clear();
    outer->removeFromParent();
    // Each stage reaches the whole branch, parent first, before the next stage begins.
    EXPECT_EQ(log, (std::vector<std::string>{"outer:leaving", "inner:leaving", "outer:exit", "inner:exit"}));
    EXPECT_FALSE(inner->isRunning());
}

TEST_F(NodeTest, RemovingAChildWhileTheParentIsBeingWalkedIsSafe)
{
    RefPtr<Node> parent = Node::create();
    scene->addChild(parent);
    for (int i = 0; i < 3; ++i) parent->addChild(Node::create(), 0, i);
    int seen = 0;
    parent->walkInDrawOrder([&](Node* n) {
        // No child has a negative z, so the parent comes first and all three children are removed
        // before their turn.
        if (n == parent.get()) parent->removeAllChildren();
        ++seen;
    });
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(seen, 4); // the walk keeps its own list
}

TEST_F(NodeTest, TimersAndActionsStopWhenTheNodeLeavesTheTree)
{
    RefPtr<Node> n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    step(2);
    EXPECT_EQ(ticks, 2);

    n->removeFromParent(false); // kept, paused
    step(2);
    EXPECT_EQ(ticks, 2);
    scene->addChild(n);
    step(1);
    // Back in the tree, the kept timer runs on without being scheduled again.
    EXPECT_EQ(ticks, 3);

    n->removeFromParent(); // cleanup: gone for good
    scene->addChild(n);
    step(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(n->isScheduled("tick"));
}

TEST_F(NodeTest, ANodeCannotBeAddedTwiceOrToItself)
{
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    a->addChild(b);
    scene->addChild(b);
    a->addChild(a);
    // b keeps its first parent, and adding a to itself changes nothing.
    EXPECT_EQ(b->getParent(), a.get());
    EXPECT_EQ(a->getChildrenCount(), 1u);
}
