#pragma once

#include <string>

// The desktop keys the host maps, shared by the window's keyboard and
// scripts: Escape, Backspace and the back key are the app's back key (unless
// an edit box with the focus takes Escape, Backspace or Return), the arrows
// tilt the simulated accelerometer.
enum class HostKey { Back, Escape, Backspace, Return, Left, Right, Up, Down };

// "back", "escape", "backspace", "return" (or "enter"), "left", "right",
// "up", "down", in any case; false for any other name.
bool hostKeyFromName(const std::string& name, HostKey& key);

// A key going down or up, as the window delivers it (no edit box involved).
void hostKeyEvent(HostKey key, bool pressed);
// The arrows, which tilt (and repeat while held).
bool isTiltKey(HostKey key);

// A key pressed and released at once: offered to the focused edit box first
// (editing keys), else as hostKeyEvent.
void pressHostKey(HostKey key);

// Typed text (UTF-8) for the edit box that has the focus, as the window's
// text input delivers it; false when no box took it.
bool typeHostText(const std::string& text);

// The simulated accelerometer, in g (z -1 lies flat, screen up). The arrows
// move x and y by steps of 0.1 between -1 and 1.
void setHostTilt(double x, double y, double z);
void getHostTilt(double& x, double& y, double& z);
// Delivers the current tilt as one accelerometer sample (once a frame).
void feedHostTilt();
