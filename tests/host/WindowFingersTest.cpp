// The window's touch-screen fingers (needs a display: ctest runs it on a
// virtual X server; without one it is skipped).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/DesktopGLView.h"
#include "host/SDLWindowView.h"

using namespace engine;

namespace {

// Queues a finger event as a touch screen would give it. SDL has x and y as fractions of the
// window from 0 to 1, with y counted from the top.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

// Mouse positions are in window units, not fractions. The which value tells a real mouse from the
// one SDL makes up for a finger.
void pushMouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

}  // namespace

TEST(WindowFingersTest, FingersAreTouchesNextToTheMouse) {
    if (!desktopHasDisplay()) GTEST_SKIP() << "no display";
    Director* director = Director::getInstance();
    director->reset();
    // Kept to the end of the process, as the app keeps its window: closing it
    // unloads the X libraries, whose own leftovers then no longer name them.
    static SDLWindowView* view = [] {
        SDLWindowView* window = SDLWindowView::create("fingers", 512, 384);
        // The pool is cleared at the end of the test, so the window needs a reference of its own
        // to stay open.
        if (window) window->retain();
        return window;
    }();
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NO_BORDER);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->step(0.0);
    std::vector<std::string> heard;
    auto* listener = EventListenerTouchAllAtOnce::create();
    // The kind is captured by value because note() has returned by the time its handler runs;
    // heard is shared by reference and collects all three kinds.
    auto note = [&heard](const char* kind) {
        return [&heard, kind](const std::vector<Touch*>& touches, Event*) {
            for (Touch* t : touches) {
                heard.push_back(std::string(kind) + " " + std::to_string(t->getId()) + " " +
                                std::to_string(static_cast<int>(t->getLocation().x)) + " " +
                                std::to_string(static_cast<int>(t->getLocation().y)));
            }
        };
    };
    listener->onTouchesBegan = note("began");
    listener->onTouchesMoved = note("moved");
    listener->onTouchesEnded = note("ended");
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    // The window has the shape of the design at half its size, so nothing is cropped. A quarter
    // across is x 256; a quarter down is y 576, since design y runs upwards: 768 - 192.
    pushFinger(SDL_FINGERDOWN, 700, 0.25f, 0.25f);
    pushFinger(SDL_FINGERDOWN, 900, 0.5f, 0.5f);
    pushMouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10);  // SDL's copy of a finger
    // The mouse has touch id 0, which cannot clash with the fingers because their ids start at 1.
    pushMouse(SDL_MOUSEBUTTONDOWN, 0, 0, 384);                 // the real mouse, bottom left
    pushMouse(SDL_MOUSEBUTTONUP, 0, 0, 384);
    pushFinger(SDL_FINGERMOTION, 900, 0.75f, 0.5f);
    pushFinger(SDL_FINGERUP, 700, 0.25f, 0.25f);
    // Finger 700 has gone up and freed id 1, so this one takes it while finger 900 keeps 2.
    pushFinger(SDL_FINGERDOWN, 800, 0.5f, 1.0f);
    pushFinger(SDL_FINGERMOTION, 555, 0.1f, 0.1f);  // never went down
    // Up to here the events only wait in SDL's queue; this call handles them in the order they
    // were pushed.
    view->pollEvents();
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1 256 576", "began 2 512 384", "began 0 0 0",
                                               "ended 0 0 0", "moved 2 768 384", "ended 1 256 576", "began 1 512 0"}));
    // Fingers 900 and 800 are still down, so their touches are cancelled before the scene goes.
    director->getEventDispatcher()->cancelAllTouches();
    director->reset();
    AutoreleasePool::getInstance()->clear();
}
