/*
 * Checks how nodes are placed, ordered, drawn and destroyed. The geometry tests use lone nodes and
 * compare bounding boxes with figures worked out by hand. The tree tests run on a core stage: some
 * build a loose parent and read back child order or draw order through tags, while others put
 * nodes in a shown scene and run frames, because removal takes a node out of its tree at once but
 * destroys it at the end of the frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoreStage.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

// Rotation goes through sines and cosines in float, so a turned box can miss the exact figures by
// a little.
void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3f);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

// One setting of a node's properties and the box it should fill in its parent's space.
struct Placement {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float rotation;
    float scaleX, scaleY;
    Rect box;  // for a 100 x 50 node
};

TEST(NodeGeometry, BoundingBoxCoversRotationAndScale) {
    const float diag = 75.f * 0.70710678f;  // (50 + 25) * sin 45
    // In the last case 100 x 50 is stretched to 200 x 50, then turned to 50 wide and 200 high.
    // Centred on (5, 5), that runs from -20 to 30 across and from -95 to 105 up.
    const Placement cases[] = {
        {"plain", {10.f, 20.f}, {0.f, 0.f}, 0.f, 1.f, 1.f, {10.f, 20.f, 100.f, 50.f}},
        {"centred", {10.f, 20.f}, {0.5f, 0.5f}, 0.f, 1.f, 1.f, {-40.f, -5.f, 100.f, 50.f}},
        {"scaled", {0.f, 0.f}, {0.5f, 0.5f}, 0.f, 2.f, 3.f, {-100.f, -75.f, 200.f, 150.f}},
        {"mirrored", {0.f, 0.f}, {0.f, 0.f}, 0.f, -1.f, 1.f, {-100.f, 0.f, 100.f, 50.f}},
        // Clockwise: the node's +x axis turns to point down.
        {"quarter turn", {0.f, 0.f}, {0.f, 0.f}, 90.f, 1.f, 1.f, {0.f, -100.f, 50.f, 100.f}},
        {"half turn", {0.f, 0.f}, {0.f, 0.f}, 180.f, 1.f, 1.f, {-100.f, -50.f, 100.f, 50.f}},
        {"eighth turn",
         {0.f, 0.f},
         {0.5f, 0.5f},
         45.f,
         1.f,
         1.f,
         {-diag, -diag, 2 * diag, 2 * diag}},
        {"turned and stretched",
         {5.f, 5.f},
         {0.5f, 0.5f},
         90.f,
         2.f,
         1.f,
         {-20.f, -95.f, 50.f, 200.f}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        Node node;
        node.setContentSize({100.f, 50.f});
        node.setPosition(c.position);
        node.setAnchorPoint(c.anchor);
        node.setRotation(c.rotation);
        node.setScale(c.scaleX, c.scaleY);
        expectRectNear(node.boundingBox(), c.box);
    }
}

// Reads the box after each setter on purpose: the read leaves a computed transform behind, which
// the next setter has to invalidate. Setting everything first and reading once would not show a
// setter that forgets to.
TEST(NodeGeometry, CachedTransformFollowsEveryChange) {
    Node node;
    node.setContentSize({10.f, 10.f});
    EXPECT_EQ(node.boundingBox(), Rect(0.f, 0.f, 10.f, 10.f));
    node.setPosition(5.f, 0.f);
    EXPECT_EQ(node.boundingBox().origin, Vec2(5.f, 0.f));
    node.setScaleX(3.f);
    EXPECT_FLOAT_EQ(node.boundingBox().size.width, 30.f);
    node.setScaleY(2.f);
    EXPECT_FLOAT_EQ(node.boundingBox().size.height, 20.f);
    node.setAnchorPoint({1.f, 0.f});
    // The right edge now sits at x 5 and the box is 10 * 3 = 30 wide, so it starts at -25. With a
    // content width of 20 it is 60 wide and starts at -55.
    EXPECT_FLOAT_EQ(node.boundingBox().minX(), -25.f);
    node.setContentSize({20.f, 10.f});
    EXPECT_FLOAT_EQ(node.boundingBox().minX(), -55.f);
    node.setRotation(180.f);
    // A half turn about the anchor at (5, 0) swings the box to the other side: x 5 to 65 and y -20
    // to 0.
    expectRectNear(node.boundingBox(), {5.f, -20.f, 60.f, 20.f});
}

class NodeTree : public CoreStage {};

TEST_F(NodeTree, WorldConversionGoesThroughEveryAncestorAndBack) {
    Node root;
    root.setPosition(100.f, 50.f);
    root.setScale(2.f);
    Node* arm = root.addChild(std::make_unique<Node>());
    arm->setRotation(90.f);
    arm->setPosition(10.f, 0.f);
    Node* hand = arm->addChild(std::make_unique<Node>());
    hand->setPosition(5.f, 0.f);
    hand->setContentSize({4.f, 4.f});
    hand->setAnchorPoint({0.5f, 0.5f});

    // hand's centre: 5 along arm's x, which points down after the clockwise turn, all doubled.
    const Vec2 centre = hand->convertToWorldSpace({2.f, 2.f});
    EXPECT_NEAR(centre.x, 120.f, 1e-3f);
    EXPECT_NEAR(centre.y, 40.f, 1e-3f);

    for (Vec2 p : {Vec2{0.f, 0.f}, Vec2{3.f, -8.f}, Vec2{250.f, 400.f}}) {
        const Vec2 back = hand->convertToNodeSpace(hand->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST_F(NodeTree, ChildrenKeepZOrderAndArrivalOrderAmongEqualZ) {
    Node parent;
    const int zs[] = {1, -1, 0, 0, -1, 1, 0};
    for (int i = 0; i < 7; ++i) {
        // The loop index is the tag, so a list of tags shows arrival order within each z: 1 and 4
        // at -1, then 2, 3 and 6 at 0, then 0 and 5 at 1.
        parent.addChild(std::make_unique<Node>(), zs[i], i);
    }
    std::vector<int> tags;
    for (const Node* child : parent.children()) {
        tags.push_back(child->tag());
    }
    EXPECT_EQ(tags, (std::vector<int>{1, 4, 2, 3, 6, 0, 5}));

    // Reordering moves the child behind the others of its new z.
    parent.reorderChild(parent.childByTag(2), 0);
    parent.reorderChild(parent.childByTag(1), 1);
    tags.clear();
    for (const Node* child : parent.children()) {
        tags.push_back(child->tag());
    }
    EXPECT_EQ(tags, (std::vector<int>{4, 3, 6, 2, 0, 5, 1}));
}

// The order is settled lazily: children added or removed between two reads, below and above
// the last one, land where a full sort would put them.
TEST_F(NodeTree, ChildrenAddedAndRemovedBetweenReadsLandInOrder) {
    Node parent;
    auto tagsOf = [&parent] {
        std::vector<int> tags;
        for (const Node* child : parent.children()) {
            tags.push_back(child->tag());
        }
        return tags;
    };
    parent.addChild(std::make_unique<Node>(), 0, 0);
    parent.addChild(std::make_unique<Node>(), 2, 1);
    // This read settles the order, so the changes below have to be merged into an already sorted
    // list.
    EXPECT_EQ(tagsOf(), (std::vector<int>{0, 1}));

    parent.addChild(std::make_unique<Node>(), 1, 2);
    parent.addChild(std::make_unique<Node>(), 2, 3);
    parent.removeChild(parent.childByTag(0));
    parent.addChild(std::make_unique<Node>(), -3, 4);
    // A lookup by tag has to find a child that was added since the last ordered read.
    EXPECT_EQ(parent.childByTag(4)->zOrder(), -3);
    parent.addChild(std::make_unique<Node>(), 1, 5);
    EXPECT_EQ(tagsOf(), (std::vector<int>{4, 2, 5, 1, 3}));

    // The next two have equal z and follow an emptied list, so nothing of the earlier order may
    // survive the clearing.
    parent.removeAllChildren();
    parent.addChild(std::make_unique<Node>(), 5, 6);
    parent.addChild(std::make_unique<Node>(), 5, 7);
    EXPECT_EQ(tagsOf(), (std::vector<int>{6, 7}));
}

TEST_F(NodeTree, VisitDrawsBackChildrenFirstAndSkipsHiddenSubtrees) {
    Swatch root;
    root.setTag(10);
    root.addChild(std::make_unique<Swatch>(), 2, 1);
    root.addChild(std::make_unique<Swatch>(), -1, 2);
    Node* hidden = root.addChild(std::make_unique<Swatch>(), 0, 3);
    hidden->addChild(std::make_unique<Swatch>(), 0, 4);
    Node* front = root.addChild(std::make_unique<Swatch>(), 0, 5);
    front->addChild(std::make_unique<Swatch>(), -3, 6);
    hidden->setVisible(false);

    engine::RenderQueue queue;
    root.visit(queue, engine::AffineTransform::identity());
    std::vector<int> order;
    for (const engine::Quad& quad : queue.quads()) {
        // The red channel carries the tag of the swatch that drew the quad.
        order.push_back(quad.corners[0].color.r);
    }
    // A node draws after its children of negative z and before the others: 2, then root itself,
    // then 6 ahead of its parent 5, then 1. Hiding 3 drops its child 4 as well.
    EXPECT_EQ(order, (std::vector<int>{2, 10, 6, 5, 1}));
}

TEST_F(NodeTree, RemovedNodeLeavesAtOnceAndIsDestroyedAtFrameEnd) {
    engine::Scene* scene = show();
    bool selfGone = false, siblingGone = false, siblingRan = false;
    Node* self = scene->addChild(std::make_unique<Watched>(&selfGone));
    Node* sibling = scene->addChild(std::make_unique<Watched>(&siblingGone));
    Node* grandchild = sibling->addChild(std::make_unique<Node>());
    int selfCalls = 0;
    // The callback removes its own node and then a sibling whose callback is still due in the same
    // frame. The scheduler has to keep the first alive until it returns and skip the second.
    self->scheduleUpdate([&](float) {
        ++selfCalls;
        self->removeFromParent();
        EXPECT_FALSE(selfGone);  // still alive while its own callback runs
        EXPECT_FALSE(self->isRunning());
        scene->removeChild(sibling);
        // Stopping reaches down the whole subtree, not just the removed node.
        EXPECT_FALSE(grandchild->isRunning());
    });
    sibling->scheduleUpdate([&](float) { siblingRan = true; });
    sibling->runAction(engine::ScaleBy::create(1.f, 2.f, 2.f));

    frames(1);
    EXPECT_TRUE(selfGone);
    EXPECT_TRUE(siblingGone);
    EXPECT_FALSE(siblingRan);  // scheduled after self, but removed before its turn
    EXPECT_TRUE(scene->children().empty());
    EXPECT_FALSE(director().scheduler().isScheduled(self, "update"));
    frames(2);
    // Two more frames show that the callback did not outlive its node.
    EXPECT_EQ(selfCalls, 1);
}

TEST_F(NodeTree, DestroyingANodeCancelsItsCallbacksAndActions) {
    engine::Scene* scene = show();
    Node* node = scene->addChild(std::make_unique<Node>());
    node->schedule(
        "tick", [](float) {}, 0.5f);
    node->runAction(engine::ScaleBy::create(1.f, 2.f, 2.f));
    // Shows that the action was registered, so the zero after the removal is a real change.
    EXPECT_EQ(node->runningActionCount(), 1u);
    scene->removeAllChildren();
    // The removed node is destroyed at the end of this frame. Afterwards neither the scheduler nor
    // the action manager may hold an entry for its address.
    frames(1);
    EXPECT_FALSE(director().scheduler().isScheduled(node, "tick"));
    EXPECT_EQ(director().actionManager().countFor(node), 0u);
}

}  // namespace
