#pragma once

#include <functional>
#include <string>

// Writes what the current frame shows (the bound framebuffer's frame-size
// pixels) as a PNG file, upright. Call it after rendering and before the
// buffers are swapped (a pbuffer keeps its pixels after the swap). False
// (logged) without a GL context or when the file cannot be written.
bool saveScreenshot(const std::string& path);

// Saves the next rendered frame, at the end of its drawing and before the
// swap, then calls done with whether it worked. Works for windows too.
void requestScreenshot(const std::string& path, std::function<void(bool)> done = nullptr);

// Draws the running scene as it is now (no time passes, nothing is swapped)
// and saves it: the picture of this moment, whatever input comes next.
bool captureScreenshot(const std::string& path);
