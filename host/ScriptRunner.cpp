/*
 * Plays a parsed script into the app as calls to update pass the time in. Commands that finish at
 * once run one after another within a single update, while a wait, tap or path stays in _active
 * and is carried on by proceed in later updates. Touches are converted from script points and sent
 * through the event dispatcher, and _touches remembers where the held ones are. Keys, text, tilt,
 * pictures, dumps and log lines go through runInstant.
 */
#include "host/ScriptRunner.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "host/HostInput.h"
#include "host/SceneDump.h"
#include "host/Screenshot.h"

namespace {

using Kind = ScriptCommand::Kind;

// Steps of 1/60 s do not add up to whole seconds exactly.
constexpr double kTimeEpsilon = 1e-6;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

// The runner keeps its own script. _active points into its command list, so that list must not
// change during a run.
ScriptRunner::ScriptRunner(Script script) : _script(std::move(script)) {}

// Without a view there is nothing to convert with, so the point is returned as it is.
engine::Vec2 ScriptRunner::toDesign(const engine::Vec2& scriptPoint) {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return scriptPoint;
    // A script point is a design unit, as the dump's boxes are: it goes to the
    // window pixel it is drawn at (y down) and back as a finger there would.
    const engine::Vec2 glPixel = view->designRectToPixels(engine::Rect(scriptPoint.x, scriptPoint.y, 0, 0)).origin;
    // GL pixels count y upwards and window pixels downwards: in a frame 768 high, y 100 becomes
    // 668.
    return view->convertToDesign(engine::Vec2(glPixel.x, view->getFrameSize().height - glPixel.y));
}

namespace {

// The index-th (from 1) node of the tag, depth first, that is visible with
// all its ancestors.
const engine::Node* findShownNode(const engine::Node* node, int tag, int& index) {
    if (!node || !node->isVisible()) return nullptr;
    // The count is shared by the whole recursion. For index 2 the first match lowers it to 1 and
    // the search goes on; the second brings it to 0 and is returned. A node is counted before its
    // children.
    if (node->getTag() == tag && --index == 0) return node;
    for (const engine::Node* child : node->getChildren()) {
        if (const engine::Node* found = findShownNode(child, tag, index)) return found;
    }
    return nullptr;
}

}  // namespace

bool ScriptRunner::tapPoint(const ScriptCommand& command, engine::Vec2& point) const {
    // An index of 0 means a tap by coordinates, for which the parser has stored one point.
    if (command.nodeIndex <= 0) {
        point = command.points.front();
        return true;
    }
    // A copy, because the search counts it down and the message below needs the number asked for.
    int index = command.nodeIndex;
    const engine::Node* node = findShownNode(engine::Director::getInstance()->getRunningScene(), command.nodeTag, index);
    if (!node) {
        engine::log("script: line %d: no shown node %d of the tag %d", command.line, command.nodeIndex, command.nodeTag);
        return false;
    }
    // Looked up when the tap starts, so a node that has moved since the script was loaded is still
    // hit.
    const engine::Rect box = nodeWorldBox(node);
    point = engine::Vec2(box.getMidX(), box.getMidY());
    return true;
}

void ScriptRunner::update(double now) {
    if (_active) {
        // Once the active command is done, the loop below starts the next one in the same update.
        if (!proceed(now)) return;
        _active = nullptr;
    }
    while (_next < _script.commands.size()) {
        const ScriptCommand& command = _script.commands[_next++];
        // Time counts from this update, not from when the last command was due to end. With steps
        // of 0.2 s, a wait of 0.5 ends at 0.6 and the next command counts from 0.6.
        _startTime = now;
        if (!start(command)) {
            _active = &command;
            return;
        }
    }
}

// Returns true when the command is finished, false when proceed must carry it on.
bool ScriptRunner::start(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Wait:
            return command.seconds <= kTimeEpsilon;
        case Kind::Tap:
            // If no such node is shown, the tap is skipped and the script goes on.
            if (!tapPoint(command, _tapAt)) return true;
            touch(Kind::Down, command.touchId, _tapAt);
            // The finger lifts in the next update, so press and release do not fall into the same
            // one.
            return false;
        case Kind::Path:
            touch(Kind::Down, command.touchId, command.points.front());
            return false;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            touch(command.kind, command.touchId, command.points.front());
            return true;
        case Kind::Cancel:
            // A touch that is not held has nothing to cancel. A held one is cancelled at its last
            // known point.
            if (_touches.count(command.touchId)) touch(Kind::Cancel, command.touchId, _touches[command.touchId]);
            return true;
        default:
            runInstant(command);
            return true;
    }
}

bool ScriptRunner::proceed(double now) {
    const ScriptCommand& command = *_active;
    const double elapsed = now - _startTime;
    switch (command.kind) {
        case Kind::Wait:
            return elapsed >= command.seconds - kTimeEpsilon;
        case Kind::Tap:
            // Lifts where it pressed, even if the node has moved in between.
            touch(Kind::Up, command.touchId, _tapAt);
            return true;
        case Kind::Path: {
            // A path of zero seconds counts as complete, which also avoids dividing by zero.
            const double fraction = command.seconds > 0 ? elapsed / command.seconds : 1.0;
            if (fraction < 1.0 - kTimeEpsilon) {
                touch(Kind::Move, command.touchId, pointAlongPath(fraction));
                return false;
            }
            // Updates seldom fall exactly on the end, so the last point is sent before the finger
            // lifts.
            touch(Kind::Move, command.touchId, command.points.back());
            touch(Kind::Up, command.touchId, command.points.back());
            return true;
        }
        default:
            return true;
    }
}

void ScriptRunner::runInstant(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Key:
            pressHostKey(command.key);
            break;
        case Kind::Type:
            if (!typeHostText(command.text)) {
                engine::log("script: line %d: no edit box has the focus for \"%s\"", command.line, command.text.c_str());
            }
            break;
        case Kind::Tilt:
            setHostTilt(command.tilt[0], command.tilt[1], command.tilt[2]);
            break;
        case Kind::Screenshot:
            // The result is not used, so a failed picture does not stop the script. The same holds
            // for a dump.
            captureScreenshot(command.text);
            break;
        case Kind::Dump:
            writeSceneDump(command.text);
            break;
        case Kind::Log:
            engine::log("script: %s", command.text.c_str());
            break;
        default:
            break;
    }
}

void ScriptRunner::touch(Kind kind, int id, const engine::Vec2& scriptPoint) {
    // Converted before the switch, because a cancel passes the entry of _touches itself, which the
    // erase below destroys.
    const engine::Vec2 p = toDesign(scriptPoint);
    const std::vector<int> ids{id};
    const std::vector<float> xs{p.x}, ys{p.y};
    switch (kind) {
        case Kind::Down:
            // Kept as a script point, since a later cancel passes it through this conversion
            // again.
            _touches[id] = scriptPoint;
            dispatcher()->handleTouchesBegin(ids, xs, ys);
            break;
        case Kind::Move:
            // A move without a press is still sent but not recorded as held.
            if (_touches.count(id)) _touches[id] = scriptPoint;
            dispatcher()->handleTouchesMove(ids, xs, ys);
            break;
        case Kind::Up:
            _touches.erase(id);
            dispatcher()->handleTouchesEnd(ids, xs, ys);
            break;
        case Kind::Cancel:
            _touches.erase(id);
            dispatcher()->handleTouchesCancel(ids, xs, ys);
            break;
        default:
            break;
    }
}

// The point at this fraction of the polyline's length.
engine::Vec2 ScriptRunner::pointAlongPath(double fraction) const {
    const std::vector<engine::Vec2>& points = _active->points;
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) total += points[i - 1].distance(points[i]);
    // Measured by length, so speed is even however the points are spaced. For (0,0), (30,0),
    // (30,10) and 0.875, 35 of 40 units are due: 30 use up the first segment and 5 lead to (30,5).
    float remaining = static_cast<float>(fraction) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        const float length = points[i - 1].distance(points[i]);
        // The length test skips repeated points, which would divide by zero.
        if (remaining <= length && length > 0.0f) return points[i - 1].lerp(points[i], remaining / length);
        remaining -= length;
    }
    // Reached when rounding leaves a small remainder or all points coincide.
    return points.back();
}
