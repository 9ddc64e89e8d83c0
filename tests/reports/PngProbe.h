#pragma once

#include <memory>
#include <string>

// A PNG decoded again (RGBA, top row first).
struct DecodedPng {
    int width = 0;
    int height = 0;
    std::shared_ptr<unsigned char> pixels;
    const unsigned char* at(int x, int y) const { return pixels.get() + (static_cast<size_t>(y) * width + x) * 4; }
    bool valid() const { return pixels != nullptr; }
};

DecodedPng decodePng(const std::string& path);
