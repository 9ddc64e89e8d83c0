/*
 * Feeds raw touches, keys, custom events and accelerometer samples to the director's event
 * dispatcher and checks which listeners hear them, and in what order. Listeners are tied either to
 * a scene node, where drawing order decides, or to a fixed priority number. Most tests write to
 * one shared log, so a single comparison covers order, repeats and silence. Several change nodes
 * or listeners from inside a callback, where the dispatcher has to keep working on a list that is
 * changing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Resets the shared director before and after each test, so nodes and listeners do not carry over.
// The listeners capture the fixture itself, which is a further reason to clear them while it still
// exists.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        scene = Scene::create();
        director()->runWithScene(scene);
        // Runs one frame of no length, so that the tests start with the scene's first frame behind
        // them and no time passed.
        director()->step(0.0);
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }
    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A node with a one-by-one listener that logs "<name> <phase>".
    Node* touchNode(Node* parent, const std::string& name, int z, bool claim, bool swallow,
                    EventListenerTouchOneByOne** out = nullptr) {
        // The scene tree owns the node, and the returned pointer is borrowed. The same holds for
        // the listener handed out through `out`, which is usable for as long as it stays
        // registered.
        Node* node = Node::create();
        parent->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The returned claim decides what follows: without it the listener gets no moved or ended
        // for this touch. Swallowing takes effect on a claimed touch.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + " began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        if (out) *out = listener;
        return node;
    }
    // Sends a whole touch, from press through a 5 unit move to release. Ending it frees the id, so
    // tests can tap again with the same default.
    void tap(int id = 1, float x = 100, float y = 100) {
        dispatcher()->handleTouchesBegin({id}, {x}, {y});
        dispatcher()->handleTouchesMove({id}, {x + 5}, {y});
        dispatcher()->handleTouchesEnd({id}, {x + 5}, {y});
    }

    // Holds time still for the length of a test.
    VirtualClockScope clock;
    Scene* scene = nullptr;
    Log log;
};

TEST_F(DispatchTest, TopmostNodeHearsFirstAndClaimedTouchesGoOnUnlessSwallowed) {
    // Drawn: back, then its child front-child (z 5 inside back), then top (z 1).
    Node* back = touchNode(scene, "back", 0, true, false);
    touchNode(back, "backChild", 5, true, false);
    touchNode(scene, "top", 1, false, false);
    touchNode(back, "behindBack", -1, true, false);
    // Listeners hear a touch in reverse drawing order. A child with positive z comes before its
    // parent and one with negative z after it, but both stay below "top", whose z among the
    // scene's children is higher. "top" declines the touch and so misses the moves and the end.
    tap();
    EXPECT_EQ(log, (Log{"top began", "backChild began", "back began", "behindBack began",  //
                        "backChild moved", "back moved", "behindBack moved",                 //
                        "backChild ended", "back ended", "behindBack ended"}));
}

TEST_F(DispatchTest, SwallowingListenerStopsTheTouchAndItsMovesGoOnlyToIt) {
    touchNode(scene, "below", 0, true, false);
    touchNode(scene, "above", 1, true, true);
    tap();
    EXPECT_EQ(log, (Log{"above began", "above moved", "above ended"}));

    // Global z-order outranks the tree order.
    log.clear();
    // At -5 this is the lowest of the scene's children, so by tree order it would hear the touch
    // last.
    Node* lifted = touchNode(scene, "lifted", -5, true, true);
    // Set after the listener was registered: the dispatcher must notice the change and not rely on
    // an order worked out earlier.
    lifted->setGlobalZOrder(10.0f);
    tap();
    EXPECT_EQ(log.front(), "lifted began");
}

TEST_F(DispatchTest, ACallbackMayRemoveItsOwnNode) {
    touchNode(scene, "below", 0, true, false);
    Node* button = Node::create();
    scene->addChild(button, 1);
    bool removedAlive = false;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&, button](Touch*, Event* event) {
        log.push_back("button began");
        button->removeFromParentAndCleanup(true);  // the only owner lets go
        // Reads the node after its parent has let go of it. The dispatcher has to hold its own
        // reference until the callback returns, or this would touch a destroyed object.
        removedAlive = button->getReferenceCount() >= 1 && event->getCurrentTarget() == button;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    // Without this the pool would still hold a reference, and the button would survive its removal
    // even if the dispatcher did nothing to protect it.
    director()->step(0.0);  // drain the pool: the scene is the button's only owner
    tap();
    EXPECT_TRUE(removedAlive);
    // The claimed touch was swallowed; the listener went with its node.
    EXPECT_EQ(log, (Log{"button began"}));
    // The button is gone, so the same tap now gets through to the node below.
    tap();
    EXPECT_EQ(log, (Log{"button began", "below began", "below moved", "below ended"}));
}

TEST_F(DispatchTest, FixedPrioritiesSurroundTheSceneGraph) {
    touchNode(scene, "graph", 0, true, false);
    auto fixed = [&](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            // Declining lets the touch travel on, so one press shows the complete order.
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    // Registered out of order on purpose. Negative priorities run before the scene graph and
    // positive ones after it, lowest number first in each group.
    fixed("plus2", 2);
    fixed("minus1", -1);
    fixed("plus1", 1);
    fixed("minus5", -5);
    dispatcher()->handleTouchesBegin({1}, {1}, {1});
    EXPECT_EQ(log, (Log{"minus5", "minus1", "graph began", "plus1", "plus2"}));
}

TEST_F(DispatchTest, AllAtOnceListenersGetTheTouchesNobodySwallowed) {
    Node* layer = Node::create();
    scene->addChild(layer);
    std::vector<std::vector<int>> began;
    Touch* firstTouch = nullptr;
    Touch* endedTouch = nullptr;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        std::vector<int> ids;
        for (Touch* t : touches) ids.push_back(t->getId());
        began.push_back(ids);
        // Keeps the pointer to compare and read later; it stays usable while the touch is down.
        if (!firstTouch) firstTouch = touches.front();
    };
    all->onTouchesEnded = [&](const std::vector<Touch*>& touches, Event*) { endedTouch = touches.front(); };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, layer);

    // A swallowing listener that claims only touches on the right half.
    Node* right = Node::create();
    scene->addChild(right, 1);
    auto* one = EventListenerTouchOneByOne::create();
    one->setSwallowTouches(true);
    one->onTouchBegan = [](Touch* t, Event*) { return t->getLocation().x > 512; };
    dispatcher()->addEventListenerWithSceneGraphPriority(one, right);

    // The touch at x = 900 is beyond 512, so the upper listener claims and swallows it. The other
    // two arrive together in one call, still in their original order.
    dispatcher()->handleTouchesBegin({1, 2, 3}, {100, 900, 300}, {10, 10, 10});
    EXPECT_EQ(began, (std::vector<std::vector<int>>{{1, 3}}));
    dispatcher()->handleTouchesMove({1}, {120}, {30});
    // Read through the pointer saved at the start: a move updates the existing touch. After a
    // single move the previous and start positions are the same, and the delta is (120 - 100, 30 -
    // 10).
    EXPECT_EQ(firstTouch->getLocation(), Vec2(120, 30));
    EXPECT_EQ(firstTouch->getPreviousLocation(), Vec2(100, 10));
    EXPECT_EQ(firstTouch->getStartLocation(), Vec2(100, 10));
    EXPECT_EQ(firstTouch->getDelta(), Vec2(20, 20));
    dispatcher()->handleTouchesEnd({1}, {130}, {30});
    EXPECT_EQ(endedTouch, firstTouch);  // the same object from began to ended
    // Touches 2 and 3 are still down. Being swallowed hides a touch from other listeners but does
    // not end it.
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 2u);
    dispatcher()->cancelAllTouches();
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(DispatchTest, ListenersOfNodesNotRunningHearNothing) {
    RefPtr<Node> loose(Node::create());
    // The listener is registered while its node is outside the scene; it is accepted but stays
    // silent.
    touchNode(loose.get(), "loose", 0, true, false);
    Node* inScene = touchNode(scene, "inScene", 0, true, false);
    tap();
    EXPECT_EQ(log, (Log{"inScene began", "inScene moved", "inScene ended"}));

    log.clear();
    RefPtr<Node> keep(inScene);
    // Cleanup is off, so the silence that follows does not depend on the node's listeners being
    // cleaned up. `keep` holds the node once the scene lets go.
    inScene->removeFromParentAndCleanup(false);
    // Entering the scene is enough to wake the earlier registration; nothing is added again.
    scene->addChild(loose.get());
    tap();
    EXPECT_EQ(log, (Log{"loose began", "loose moved", "loose ended"}));
}

TEST_F(DispatchTest, ListenersAddedOrRemovedDuringADeliveryTakeEffectNextTime) {
    EventListenerTouchOneByOne* victim = nullptr;
    touchNode(scene, "victim", 0, false, false, &victim);
    Node* killer = Node::create();
    scene->addChild(killer, 1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("killer began");
        // The victim sits below the killer and would be next in this same delivery. It must be
        // skipped at once, whereas the listener added below waits for the next touch.
        dispatcher()->removeEventListener(victim);
        auto* late = EventListenerTouchOneByOne::create();
        late->onTouchBegan = [&](Touch*, Event*) {
            log.push_back("late began");
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(late, 1);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, killer);
    dispatcher()->handleTouchesBegin({1}, {1}, {1});
    EXPECT_EQ(log, (Log{"killer began"}));
    dispatcher()->handleTouchesEnd({1}, {1}, {1});
    log.clear();
    // Otherwise the second touch would run the killer again, which would pass on a pointer to a
    // listener already removed and add one more late listener.
    dispatcher()->removeEventListenersForTarget(killer);
    dispatcher()->handleTouchesBegin({2}, {1}, {1});
    EXPECT_EQ(log, (Log{"late began"}));
}

TEST_F(DispatchTest, RemovingATargetsListenersLeavesThoseOfItsChildren) {
    Node* parent = touchNode(scene, "parent", 0, false, false);
    touchNode(parent, "child", 0, false, false);
    // By default the call covers the given node alone; the second argument, used further down,
    // extends it to the children.
    dispatcher()->removeEventListenersForTarget(parent);
    dispatcher()->handleTouchesBegin({1}, {1}, {1});
    dispatcher()->handleTouchesEnd({1}, {1}, {1});
    EXPECT_EQ(log, (Log{"child began"}));

    log.clear();
    dispatcher()->removeEventListenersForTarget(parent, true);
    dispatcher()->handleTouchesBegin({2}, {1}, {1});
    EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, BackKeyReachesKeyboardListeners) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::pair<int, bool>> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { keys.push_back({int(code), false}); };
    listener->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) { keys.push_back({int(code), true}); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // The raw platform number goes in, and listeners receive it as a KeyCode. Press and release
    // arrive as separate calls, which the bool in each pair tells apart.
    dispatcher()->dispatchKey(6, true);
    dispatcher()->dispatchKey(6, false);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1], std::make_pair(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), false));
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
    EXPECT_TRUE(keys[0].second);
}

TEST_F(DispatchTest, CustomEventsReachTheirNameOnly) {
    int stops = 0;
    void* received = nullptr;
    dispatcher()->addCustomEventListener("CV_NOTIF_RECORD_STOP", [&](EventCustom* event) {
        ++stops;
        received = event->getUserData();
    });
    // Custom names must live apart from the built-in kinds of event: the key sent next may not
    // reach this listener, or the count would be off by one.
    dispatcher()->addCustomEventListener("__keyboard", [&](EventCustom*) { ++stops; });  // name, not a kind
    dispatcher()->dispatchKey(6, false);
    int data = 42;
    dispatcher()->dispatchCustomEvent("CV_NOTIF_RECORD_STOP", &data);
    // Shares the beginning of the name above, yet must not match: names are compared whole.
    dispatcher()->dispatchCustomEvent("CV_NOTIF_RECORD_HARD_STOP");
    EXPECT_EQ(stops, 1);
    // Compares addresses: the caller's pointer is handed on untouched, so the data has to live
    // until the dispatch returns.
    EXPECT_EQ(received, &data);
    dispatcher()->removeCustomEventListeners("CV_NOTIF_RECORD_STOP");
    dispatcher()->dispatchCustomEvent("CV_NOTIF_RECORD_STOP");
    EXPECT_EQ(stops, 1);
}

TEST_F(DispatchTest, AccelerometerSamplesFromTheDeviceReachListeners) {
    Node* node = Node::create();
    scene->addChild(node);
    Acceleration last;
    // Copies the sample inside the callback, so the checks do not depend on how long the passed
    // object lives.
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerAcceleration::create([&](Acceleration* a, Event*) { last = *a; }), node);
    Device::setAccelerometerEnabled(true);
    Device::feedAcceleration(0.1, -0.2, 0.9, 3.0);
    // The switch belongs to Device and not to the fixture, so it is turned off again here.
    Device::setAccelerometerEnabled(false);
    EXPECT_DOUBLE_EQ(last.x, 0.1);
    EXPECT_DOUBLE_EQ(last.y, -0.2);
    EXPECT_DOUBLE_EQ(last.timestamp, 3.0);
}

}  // namespace
