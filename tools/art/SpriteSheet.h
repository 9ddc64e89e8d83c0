#pragma once

#include "tools/art/Canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace art {

class ArtOutput;

// Frames packed into one picture plus its texture-packer plist (format 2: "frames" of name ->
// frame, offset, rotated, sourceColorRect, sourceSize; "metadata" with the texture file name).
class SpriteSheet {
public:
    // The frame is drawn by the caller on the returned canvas.
    Canvas& addFrame(const std::string& name, int width, int height);
    size_t size() const { return _frames.size(); }

    // Writes "<plistPath>" and its picture beside it, named after the plist with ".png".
    bool write(ArtOutput& out, const std::string& plistPath) const;

private:
    struct Frame {
        std::string name;
        std::unique_ptr<Canvas> canvas;
        int x = 0, y = 0;
    };
    std::vector<Frame> _frames;
};

}  // namespace art
