#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "host/HostInput.h"

// One line of an input script (--script FILE): touches, keys, typed text,
// tilt, waits, screenshots, dumps and log lines. Positions are design units (1024 x 768,
// y up, at any window size where the dump shows them); times are seconds of the app's clock.
struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Cancel, Tap, Path, Key, Type, Tilt, Screenshot, Dump, Log };

    Kind kind = Kind::Wait;
    int line = 0;
    int touchId = 0;
    // Wait, Path: the duration.
    double seconds = 0.0;
    // Down, Move, Up, Tap: one point; Path (and drag): the polyline.
    std::vector<engine::Vec2> points;
    // Tap "tag TAG [N]": the N-th shown node (from 1) of that tag, tapped at
    // the centre of its box wherever the frame size puts it; no points.
    int nodeTag = 0;
    int nodeIndex = 0;
    // Tilt, in g.
    double tilt[3] = {0.0, 0.0, 0.0};
    HostKey key = HostKey::Back;
    // Screenshot, Dump: the file; Log: the text; Type: the UTF-8 text typed.
    std::string text;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Reads the script's text. False with "FILE:LINE: what is wrong" for an
// unknown command or a missing, extra or non-numeric argument.
bool parseScript(const std::string& text, const std::string& fileName, Script& script, std::string& error);

// Reads and parses the file, then checks that every screenshot and dump file
// can be written. False with the same kind of message (a file that cannot be
// read names line 0).
bool loadScript(const std::string& path, Script& script, std::string& error);

// Whether a file can be created or replaced at path (its folder exists and
// is writable, and path is not a folder).
bool isWritableFilePath(const std::string& path);
