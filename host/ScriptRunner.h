#pragma once

#include <map>
#include <cstddef>

#include "engine/base/Math.h"
#include "host/ScriptParser.h"

// Plays a script on the app's clock. The host calls update once a frame,
// before the frame's step, with the clock's time: each command starts the
// moment the previous one has finished, so several instant commands run in
// the same frame; wait, tap, drag and path take frames. Script positions are
// turned into design units as a mouse position would be.
class ScriptRunner {
public:
    explicit ScriptRunner(Script script);

    void update(double now);
    // Every command has run.
    bool finished() const { return _next >= _script.commands.size() && !_active; }
    const Script& script() const { return _script; }

    // A script point (design units, y up, where the dump shows a node) as
    // the engine receives it from the window pixel it is drawn at.
    static engine::Vec2 toDesign(const engine::Vec2& scriptPoint);

private:
    // Starts the command; false when it goes on over the next frames.
    bool start(const ScriptCommand& command);
    // Moves the running command on; true when it has finished.
    bool proceed(double now);
    void runInstant(const ScriptCommand& command);
    void touch(ScriptCommand::Kind kind, int id, const engine::Vec2& scriptPoint);
    engine::Vec2 pointAlongPath(double fraction) const;
    // Where a tap goes down: its point, or the centre of its node's box;
    // false (logged) when no node of the tag is shown.
    bool tapPoint(const ScriptCommand& command, engine::Vec2& point) const;

    Script _script;
    size_t _next = 0;
    // The command that takes frames, and when it began.
    const ScriptCommand* _active = nullptr;
    double _startTime = 0.0;
    // The script point of the running tap.
    engine::Vec2 _tapAt;
    // The last script position of every touch that is down.
    std::map<int, engine::Vec2> _touches;
};
