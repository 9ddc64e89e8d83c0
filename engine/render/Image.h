#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Decoded RGBA8 pixels, top row first (as the file stores them).
class Image : public Ref {
public:
    static Image* createWithData(const unsigned char* bytes, size_t length);
    static Image* createWithFile(const std::string& path);
    // Takes raw RGBA8 pixels, top row first; premultiplied says whether the
    // colour channels are already multiplied by alpha.
    static Image* createWithRGBA(const unsigned char* pixels, int width, int height, bool premultiplied = false);

    bool initWithImageData(const unsigned char* bytes, size_t length);
    bool initWithImageFile(const std::string& path);
    bool initWithRGBA(const unsigned char* pixels, int width, int height, bool premultiplied);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const std::vector<unsigned char>& getData() const { return _data; }
    std::vector<unsigned char>& getData() { return _data; }
    bool isPremultipliedAlpha() const { return _premultiplied; }
    const std::string& getFilePath() const { return _filePath; }

    // RGBA of one pixel, x from the left and y from the top.
    void getPixel(int x, int y, unsigned char rgba[4]) const;

    void premultiplyAlpha();
    void unpremultiplyAlpha();

    // Writes a PNG (straight alpha); isRGBA false drops the alpha channel.
    // The file appears only once completely written (temp file + rename).
    bool saveToFile(const std::string& path, bool isRGBA = true) const;
    // PNG bytes in memory.
    std::vector<unsigned char> encodePNG(bool isRGBA = true) const;

private:
    int _width = 0;
    int _height = 0;
    bool _premultiplied = false;
    std::vector<unsigned char> _data;
    std::string _filePath;
};

}  // namespace engine
