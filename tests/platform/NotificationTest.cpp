/*
 * Checks the notification hub, which passes a name to the single node registered with it and holds
 * one reference to that node. The tests register nodes, send names with notify() and compare both
 * what arrived and the reference counts. The hub is shared between tests, so TearDown unregisters
 * the listener and clears the ready flag before the next one starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "platform/CVNotification.h"

namespace {

// A node that records the names it receives and may run a step while handling one.
class Listener : public engine::Node, public CVNotificationListener {
public:
    static Listener* make() {
        auto* node = new Listener();
        node->init();
        return node;  // owned by the test (count 1)
    }
    void newNotification(const std::string& name) override {
        received.push_back(name);
        // Runs last, because the step may replace this listener; the name is already stored by
        // then.
        if (onNotification) onNotification();
    }
    std::vector<std::string> received;
    std::function<void()> onNotification;
};

class NotificationTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Drops the hub's reference, which is the last one to a node the test has already
        // released, such as home in the hand-over test.
        hub()->setNotificationListener(nullptr, "");
        hub()->setAppReady(false);
        engine::AutoreleasePool::getInstance()->clear();
    }
    static CVNotification* hub() { return CVNotification::shared(); }
};

TEST_F(NotificationTest, DeliversToTheOneListenerAndHoldsOneReference) {
    Listener* first = Listener::make();
    Listener* second = Listener::make();

    hub()->setNotificationListener(first, "First");
    hub()->setNotificationListener(first, "First again");
    // Registering the same node again changes the name but not the count: 1 from make() plus 1
    // from the hub, not 3.
    EXPECT_EQ(first->getReferenceCount(), 2u);  // the test's and the hub's
    EXPECT_EQ(hub()->getListenerName(), "First again");

    hub()->notify(CV_NOTIFICATION_FRAMESIZE);
    hub()->setNotificationListener(second, "Second");
    EXPECT_EQ(first->getReferenceCount(), 1u);
    hub()->notify("ALL_SOUNDS_LOAD");
    EXPECT_EQ(first->received, std::vector<std::string>{"FRAMESIZE"});
    EXPECT_EQ(second->received, std::vector<std::string>{"ALL_SOUNDS_LOAD"});

    hub()->setNotificationListener(nullptr, "none");
    EXPECT_EQ(second->getReferenceCount(), 1u);
    hub()->notify("BOOTSTRAP");  // no listener: dropped
    EXPECT_EQ(second->received.size(), 1u);

    first->release();
    second->release();
}

TEST_F(NotificationTest, ANodeThatIsNotAListenerCanBeRegisteredAndGetsNothing) {
    engine::Node* plain = engine::Node::create();
    hub()->setNotificationListener(plain, "Plain");
    hub()->notify("BOOTSTRAP");
    // The hub accepts a node without the listener interface; it stays registered and notify()
    // passes over it.
    EXPECT_EQ(hub()->getNotificationListener(), plain);
}

TEST_F(NotificationTest, AHandlerMayRegisterAnotherListenerDuringDelivery) {
    Listener* splash = Listener::make();
    Listener* home = Listener::make();
    hub()->setNotificationListener(splash, "SplashLayer");
    splash->release();  // only the hub keeps the splash now

    // Kept outside the splash, which must not be read once notify() has returned.
    bool splashAliveAfterSwitch = false;
    splash->onNotification = [&] {
        // The count runs 1 from make(), 2 once registered, 1 after the release above, 2 during
        // delivery and 1 after this switch. Without the delivery's reference the node would be
        // deleted inside its own handler.
        hub()->setNotificationListener(home, "HomeLayer");  // releases the splash
        splashAliveAfterSwitch = splash->getReferenceCount() == 1;  // the delivery's own reference
        splash->received.push_back("still here");
    };
    hub()->notify("ALL_SOUNDS_LOAD");  // the splash is freed once its handler returned

    EXPECT_TRUE(splashAliveAfterSwitch);
    // The new listener does not get the name that was being delivered when it was registered.
    EXPECT_TRUE(home->received.empty());
    hub()->notify("FRAMESIZE");
    EXPECT_EQ(home->received, std::vector<std::string>{"FRAMESIZE"});
    home->release();
}

TEST_F(NotificationTest, KeepsTheAppReadyFlag) {
    hub()->setAppReady(true);
    EXPECT_TRUE(hub()->getAppReady());
    hub()->setAppReady(false);
    EXPECT_FALSE(hub()->getAppReady());
}

}  // namespace
