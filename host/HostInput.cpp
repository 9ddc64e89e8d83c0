/*
 * Turns desktop keys, typed text and a simulated tilt into engine events. pressHostKey() and
 * typeHostText() offer their input to the edit box first as a custom event, whose consumed flag
 * tells whether a box took it; hostKeyEvent() skips that step. Arrow keys send nothing by
 * themselves: they change one shared tilt, which feedHostTilt() delivers when it is called.
 */
#include "host/HostInput.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextInputEvent.h"

namespace {

using engine::EventKeyboard;

constexpr double kTiltStep = 0.1;

struct Tilt {
    double x = 0.0, y = 0.0, z = -1.0;
};

Tilt& tilt() {
    static Tilt state;
    return state;
}

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

constexpr std::pair<const char*, HostKey> kKeyNames[] = {
    {"back", HostKey::Back},         {"escape", HostKey::Escape}, {"backspace", HostKey::Backspace},
    {"return", HostKey::Return},     {"enter", HostKey::Return},  {"left", HostKey::Left},
    {"right", HostKey::Right},       {"up", HostKey::Up},         {"down", HostKey::Down},
};

// The engine key an edit box hears for an editing key, or -1.
int editingKeyCode(HostKey key) {
    switch (key) {
        case HostKey::Back:
        case HostKey::Escape:
            return static_cast<int>(EventKeyboard::KeyCode::KEY_ESCAPE);
        case HostKey::Backspace:
            return static_cast<int>(EventKeyboard::KeyCode::KEY_BACKSPACE);
        case HostKey::Return:
            return static_cast<int>(EventKeyboard::KeyCode::KEY_RETURN);
        default:
            return -1;
    }
}

// The event is a local object passed by address, so the answer must be written into it before
// dispatchCustomEvent() returns.
bool offerToEditBox(engine::ui::TextInputEvent& input) {
    dispatcher()->dispatchCustomEvent(engine::ui::TextInputEvent::kEventName, &input);
    return input.consumed;
}

bool editBoxTakes(int keyCode) {
    engine::ui::TextInputEvent input;
    input.kind = engine::ui::TextInputEvent::Kind::KEY;
    input.keyCode = keyCode;
    return offerToEditBox(input);
}

// Clamped at both ends: a step of 0.1 from 0.95 gives 1.0, not 1.05.
void stepTilt(double& value, double delta) { value = std::clamp(value + delta, -1.0, 1.0); }

// The tilt an arrow key adds on x and y; false for the other keys.
bool arrowTilt(HostKey key, double& dx, double& dy) {
    dx = key == HostKey::Left ? -kTiltStep : key == HostKey::Right ? kTiltStep : 0.0;
    dy = key == HostKey::Down ? -kTiltStep : key == HostKey::Up ? kTiltStep : 0.0;
    return dx != 0.0 || dy != 0.0;
}

}  // namespace

bool hostKeyFromName(const std::string& name, HostKey& key) {
    std::string lower = name;
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [keyName, value] : kKeyNames) {
        if (lower == keyName) {
            key = value;
            return true;
        }
    }
    return false;
}

bool isTiltKey(HostKey key) {
    double dx = 0.0, dy = 0.0;
    return arrowTilt(key, dx, dy);
}

void hostKeyEvent(HostKey key, bool pressed) {
    double dx = 0.0, dy = 0.0;
    if (arrowTilt(key, dx, dy)) {
        // Only the press counts, so the tilt stays after the key is released.
        if (pressed) {
            stepTilt(tilt().x, dx);
            stepTilt(tilt().y, dy);
        }
    } else if (key != HostKey::Return) {
        // Back, Escape and Backspace all arrive as KEY_BACK, while Return does nothing here.
        dispatcher()->dispatchKey(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), pressed);
    }
}

void pressHostKey(HostKey key) {
    const int editing = editingKeyCode(key);
    // A key the box takes goes no further, so Backspace in a text does not also act as the back
    // key.
    if (editing >= 0 && editBoxTakes(editing)) return;
    hostKeyEvent(key, true);
    hostKeyEvent(key, false);
}

bool typeHostText(const std::string& text) {
    engine::ui::TextInputEvent input;
    input.text = text;
    return offerToEditBox(input);
}

// Values are stored as given. The next arrow press clamps both x and y to -1..1, even the one it
// does not move.
void setHostTilt(double x, double y, double z) { tilt() = {x, y, z}; }

void getHostTilt(double& x, double& y, double& z) {
    x = tilt().x;
    y = tilt().y;
    z = tilt().z;
}

void feedHostTilt() {
    double x = tilt().x, y = tilt().y, z = tilt().z;
    const double now = engine::Clock::now();
    // The dispatcher is the second choice: it gets the sample only when feedAcceleration() returns
    // false and the accelerometer is enabled.
    if (!engine::Device::feedAcceleration(x, y, z, now) && engine::Device::isAccelerometerEnabled()) {
        dispatcher()->dispatchAcceleration(x, y, z, now);
    }
}
