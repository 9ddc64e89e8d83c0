#include "engine/render/Image.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <zlib.h>

#include "engine/base/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

Image* Image::createWithData(const unsigned char* bytes, size_t length) {
    return createWith<Image>([&](Image* image) { return image->initWithImageData(bytes, length); });
}

Image* Image::createWithFile(const std::string& path) {
    return createWith<Image>([&](Image* image) { return image->initWithImageFile(path); });
}

Image* Image::createWithRGBA(const unsigned char* pixels, int width, int height, bool premultiplied) {
    return createWith<Image>([&](Image* image) { return image->initWithRGBA(pixels, width, height, premultiplied); });
}

bool Image::initWithImageData(const unsigned char* bytes, size_t length) {
    if (!bytes || length == 0 || length > 0x7FFFFFFF) {
        log("\n## ERROR::Image::initWithImageData no data");
        return false;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(bytes, static_cast<int>(length), &w, &h, &channels, 4);
    if (!pixels) {
        log("\n## ERROR::Image::initWithImageData cannot decode: %s", stbi_failure_reason());
        return false;
    }
    _width = w;
    _height = h;
    _premultiplied = false;
    _data.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("\n## ERROR::Image::initWithImageFile cannot open %s", path.c_str());
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("\n## ERROR::Image::initWithImageFile bad image %s", path.c_str());
        return false;
    }
    _filePath = path;
    return true;
}

bool Image::initWithRGBA(const unsigned char* pixels, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0) {
        log("\n## ERROR::Image::initWithRGBA bad size %d x %d", width, height);
        return false;
    }
    size_t size = static_cast<size_t>(width) * height * 4;
    if (pixels) {
        _data.assign(pixels, pixels + size);
    } else {
        _data.assign(size, 0);
    }
    _width = width;
    _height = height;
    _premultiplied = premultiplied;
    return true;
}

void Image::getPixel(int x, int y, unsigned char rgba[4]) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
        return;
    }
    const unsigned char* p = &_data[(static_cast<size_t>(y) * _width + x) * 4];
    for (int i = 0; i < 4; ++i) rgba[i] = p[i];
}

void Image::premultiplyAlpha() {
    if (_premultiplied) return;
    for (size_t i = 0; i + 3 < _data.size(); i += 4) {
        unsigned a = _data[i + 3];
        for (int c = 0; c < 3; ++c) _data[i + c] = static_cast<unsigned char>((_data[i + c] * a + 127) / 255);
    }
    _premultiplied = true;
}

void Image::unpremultiplyAlpha() {
    if (!_premultiplied) return;
    for (size_t i = 0; i + 3 < _data.size(); i += 4) {
        unsigned a = _data[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            unsigned v = (_data[i + c] * 255u + a / 2) / a;
            _data[i + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
        }
    }
    _premultiplied = false;
}

namespace {

void appendBigEndian(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// Length, type, data, then the CRC of type and data.
void appendChunk(std::vector<unsigned char>& png, const char* type, const unsigned char* data, size_t length) {
    appendBigEndian(png, static_cast<uint32_t>(length));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    if (length) png.insert(png.end(), data, data + length);
    uLong crc = crc32(0L, &png[start], static_cast<uInt>(png.size() - start));
    appendBigEndian(png, static_cast<uint32_t>(crc));
}

void appendHeader(std::vector<unsigned char>& png, int width, int height, int components) {
    static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    png.insert(png.end(), signature, signature + 8);
    std::vector<unsigned char> header;
    appendBigEndian(header, static_cast<uint32_t>(width));
    appendBigEndian(header, static_cast<uint32_t>(height));
    const unsigned char colourType = components == 4 ? 6 : 2;  // RGBA or RGB
    header.insert(header.end(), {8, colourType, 0, 0, 0});      // 8 bits, deflate, no filter, not interlaced
    appendChunk(png, "IHDR", header.data(), header.size());
}

// Feeds deflate everything it is given, growing out as the stream needs.
bool deflateInto(z_stream& stream, std::vector<unsigned char>& out, const unsigned char* data, size_t length,
                 int flush) {
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(length);
    int status = Z_OK;
    do {
        if (stream.avail_out == 0) {
            size_t used = out.size();
            out.resize(used * 2);
            stream.next_out = &out[used];
            stream.avail_out = static_cast<uInt>(out.size() - used);
        }
        status = deflate(&stream, flush);
        if (status == Z_STREAM_ERROR) return false;
    } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    return true;
}

// The zlib stream of the image data: each row behind filter byte 0 (none).
// Unfiltered rows at zlib's fastest level are many times quicker than
// adaptive filters at a high level, and give smaller files for drawn pages.
bool deflateRows(const unsigned char* pixels, int width, int height, int components, std::vector<unsigned char>& out) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return false;
    const size_t rowBytes = static_cast<size_t>(width) * components;
    out.resize(64 * 1024);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const unsigned char noFilter = 0;
    bool ok = true;
    for (int row = 0; ok && row < height; ++row) {
        ok = deflateInto(stream, out, &noFilter, 1, Z_NO_FLUSH) &&
             deflateInto(stream, out, pixels + row * rowBytes, rowBytes, row + 1 == height ? Z_FINISH : Z_NO_FLUSH);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return ok;
}

// The colour without alpha, pixel by pixel.
std::vector<unsigned char> dropAlpha(const std::vector<unsigned char>& rgba) {
    std::vector<unsigned char> rgb(rgba.size() / 4 * 3);
    for (size_t i = 0, o = 0; i + 3 < rgba.size(); i += 4, o += 3) {
        rgb[o] = rgba[i];
        rgb[o + 1] = rgba[i + 1];
        rgb[o + 2] = rgba[i + 2];
    }
    return rgb;
}

}  // namespace

std::vector<unsigned char> Image::encodePNG(bool isRGBA) const {
    std::vector<unsigned char> png;
    if (_width <= 0 || _height <= 0) return png;
    // Straight alpha is encoded in place; only other layouts need a copy.
    std::vector<unsigned char> converted;
    const std::vector<unsigned char>* pixels = &_data;
    if (_premultiplied) {
        Image copy;
        copy._data = _data;
        copy._premultiplied = true;
        copy.unpremultiplyAlpha();
        converted.swap(copy._data);
        pixels = &converted;
    }
    if (!isRGBA) {
        converted = dropAlpha(*pixels);
        pixels = &converted;
    }
    const int components = isRGBA ? 4 : 3;
    std::vector<unsigned char> compressed;
    if (!deflateRows(pixels->data(), _width, _height, components, compressed)) return png;
    png.reserve(compressed.size() + 64);
    appendHeader(png, _width, _height, components);
    appendChunk(png, "IDAT", compressed.data(), compressed.size());
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

bool Image::saveToFile(const std::string& path, bool isRGBA) const {
    std::vector<unsigned char> png = encodePNG(isRGBA);
    if (png.empty()) {
        log("\n## ERROR::Image::saveToFile cannot encode %s", path.c_str());
        return false;
    }
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            log("\n## ERROR::Image::saveToFile cannot write %s", path.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        log("\n## ERROR::Image::saveToFile cannot rename to %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
