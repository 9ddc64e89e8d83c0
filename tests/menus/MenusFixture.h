#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/java/JavaSide.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "menus/AbstractTracingMenuView.h"
#include "menus/MainLayer.h"
#include "model/TracingModel.h"
#include "parents/ParentsPanels.h"
#include "platform/CVDevice.h"
#include "platform/CVNotification.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"
#include "tests/platform/ScreenFixture.h"

// A screen on the build's resources (pictures, models, sounds) with a fresh
// user folder, the app model started, a recording Java side with an activity
// (device country "us" unless set) and the parents' panels registered.
class MenusTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        files()->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        files()->purgeCachedEntries();
        side.setKnowsEveryMethod(true);
        setCountry("us");
        engine::registerJavaSide(&side);
        CVSystemContext::shared()->setActivity(engine::JavaObject{&activity});
        engine::UserDefault::getInstance()->reset();
        TracingModel::resetForTests();
        CVDevice::shared()->resetFirstCallForTests();
        CVSound::shared()->resetMusicState();
        registerParentsPanels();
        CVSvgHelpAppEnvironment::install();
        TracingModel* model = TracingModel::shared();
        model->initFirstPart();
        model->initSecondPart();
    }
    void TearDown() override {
        director()->reset();
        CVNotification::shared()->setNotificationListener(nullptr, "");
        TracingModel::resetForTests();
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
        engine::registerJavaSide(nullptr);
        ScreenTest::TearDown();
    }

    void setCountry(const std::string& country) {
        side.setAnswer("org.vexa.tools.CVSystemHelp", "getUserCountry", engine::JavaValue(country));
    }
    // Runs a scene holding the node (under tag) and lets it enter.
    template <class T>
    T* show(T* node, int tag = 1) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node, 0, tag);
        director()->runWithScene(scene);
        director()->step(0.0);
        return node;
    }
    // The item menu in a shell scene, built.
    template <class Menu>
    Menu* openMenu(Menu* menu) {
        EXPECT_NE(menu, nullptr);
        engine::Scene* scene = MainLayer::createScene();
        scene->getChildByTag(MainLayer::kLayerTag)->addChild(menu, 0, MainLayer::kMenuTag);
        director()->runWithScene(scene);
        director()->step(0.0);
        advance(AbstractTracingMenuView::kBuildDelay + 0.1);
        return menu;
    }
    static void touch(const engine::Vec2& from, const engine::Vec2& to, int id = 1) {
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->handleTouchesBegin({id}, {from.x}, {from.y});
        if (to != from) events->handleTouchesMove({id}, {to.x}, {to.y});
        events->handleTouchesEnd({id}, {to.x}, {to.y});
    }
    static void tap(const engine::Vec2& at) { touch(at, at); }
    static engine::Vec2 world(engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }

    // The centre of a node's box (its content rectangle) in world space: the
    // centre of what is seen, where a person taps.
    static engine::Vec2 centreOfSeen(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    static void tapSeen(const engine::Node* node) { tap(centreOfSeen(node)); }

    engine::RecordingJavaSide side;
    int activity = 0;
    engine::LogCapture quiet;
};
