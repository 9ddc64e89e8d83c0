/*
 * Decodes PNG and JPEG data into RGBA8 pixels, converts between straight and premultiplied alpha,
 * and encodes the pixels as PNG. Loading goes from file to bytes to decoder, and saving goes
 * through encodePNG() to a file write. The _premultiplied flag says which form _data is in, so
 * code that rewrites pixels through getData() must keep to that form. Failures show as false or an
 * empty vector.
 */
#include "engine/render/Image.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <png.h>
#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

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
    // The decoder takes its length as an int, so anything above 0x7FFFFFFF is refused before the
    // cast.
    if (!bytes || length == 0 || length > 0x7FFFFFFF) {
        log("\n## ERROR::Image::initWithImageData no data");
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA output whatever the file holds; channels receives the file's own
    // count and is not used.
    unsigned char* pixels = stbi_load_from_memory(bytes, static_cast<int>(length), &w, &h, &channels, 4);
    if (!pixels) {
        log("\n## ERROR::Image::initWithImageData cannot decode: %s", stbi_failure_reason());
        return false;
    }
    _width = w;
    _height = h;
    _premultiplied = false;
    // The cast comes first so that the whole product is computed as size_t and not as int.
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
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. An empty file gives no bytes and fails in initWithImageData().
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("\n## ERROR::Image::initWithImageFile bad image %s", path.c_str());
        return false;
    }
    // Set only after a successful decode.
    _filePath = path;
    return true;
}

bool Image::initWithRGBA(const unsigned char* pixels, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0) {
        log("\n## ERROR::Image::initWithRGBA bad size %d x %d", width, height);
        return false;
    }
    // A non-null pixels must point to at least this many bytes. With nullptr the image starts
    // fully transparent, which readFramebufferPixels() uses to get a buffer to fill.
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

// A position outside the image gives transparent black instead of an error.
void Image::getPixel(int x, int y, unsigned char rgba[4]) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
        return;
    }
    // Four bytes per pixel, row by row: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const unsigned char* p = &_data[(static_cast<size_t>(y) * _width + x) * 4];
    for (int i = 0; i < 4; ++i) rgba[i] = p[i];
}

// The flag makes a second call harmless. Adding 127 rounds to the nearest value: 200 at alpha 128
// gives (25600 + 127) / 255 = 100.
void Image::premultiplyAlpha() {
    if (_premultiplied) return;
    for (size_t i = 0; i + 3 < _data.size(); i += 4) {
        unsigned a = _data[i + 3];
        for (int c = 0; c < 3; ++c) _data[i + c] = static_cast<unsigned char>((_data[i + c] * a + 127) / 255);
    }
    _premultiplied = true;
}

// Approximate inverse of premultiplyAlpha(): 100 at alpha 128 gives (25500 + 64) / 128 = 199,
// where the colour may have been 200.
void Image::unpremultiplyAlpha() {
    if (!_premultiplied) return;
    for (size_t i = 0; i + 3 < _data.size(); i += 4) {
        unsigned a = _data[i + 3];
        // Alpha 0 would divide by zero and has no colour to recover; at 255 both forms are equal.
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            unsigned v = (_data[i + c] * 255u + a / 2) / a;
            // A channel larger than its alpha would exceed a byte: 200 at alpha 100 gives 510,
            // which is held at 255.
            _data[i + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
        }
    }
    _premultiplied = false;
}

namespace {

// libpng calls this many times with successive pieces. The pointer it hands back is the vector
// given to png_set_write_fn().
void appendToVector(png_structp writer, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(writer));
    out->insert(out->end(), data, data + length);
}

// Must exist although it does nothing: given no flush function, libpng may use its default, which
// treats the pointer as a FILE.
void flushNothing(png_structp) {}

// Rows unfiltered at zlib's fastest level: many times quicker than adaptive
// filters at a high level, and smaller files for drawn pages.
bool writePng(const unsigned char* pixels, int width, int height, int components, std::vector<unsigned char>& png) {
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!writer) return false;
    png_infop info = png_create_info_struct(writer);
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero. Every
    // later failure therefore ends in this branch, which frees both structs and discards the
    // partial output.
    if (!info || setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, info ? &info : nullptr);
        png.clear();
        return false;
    }
    png_set_write_fn(writer, &png, appendToVector, flushNothing);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 components == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Filter and compression level must be set before the first row is written.
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(writer, Z_BEST_SPEED);
    png_write_info(writer, info);
    const size_t rowBytes = static_cast<size_t>(width) * components;
    for (int row = 0; row < height; ++row) png_write_row(writer, const_cast<png_bytep>(pixels + row * rowBytes));
    // Writes the closing chunk; without it the PNG is incomplete.
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}

// The colour without alpha, pixel by pixel.
std::vector<unsigned char> dropAlpha(const std::vector<unsigned char>& rgba) {
    // Four bytes become three, so 8 bytes of RGBA give 6 of RGB.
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
    // Points at whichever buffer is current, either _data or converted, so the two steps below can
    // be combined.
    const std::vector<unsigned char>* pixels = &_data;
    if (_premultiplied) {
        // This method is const, so the conversion runs on a temporary image. unpremultiplyAlpha()
        // uses only the data and the flag, so the copy's width and height can stay 0.
        Image copy;
        copy._data = _data;
        copy._premultiplied = true;
        copy.unpremultiplyAlpha();
        converted.swap(copy._data);
        pixels = &converted;
    }
    if (!isRGBA) {
        // pixels may already point at converted. That works because dropAlpha() builds its result
        // in a new vector before the assignment replaces the old contents.
        converted = dropAlpha(*pixels);
        pixels = &converted;
    }
    const int components = isRGBA ? 4 : 3;
    // An empty vector is the failure sign that saveToFile() tests for.
    if (!writePng(pixels->data(), _width, _height, components, png)) png.clear();
    return png;
}

// Encodes fully in memory before touching the disk, so an encoding failure leaves the file at path
// as it was.
bool Image::saveToFile(const std::string& path, bool isRGBA) const {
    std::vector<unsigned char> png = encodePNG(isRGBA);
    if (png.empty()) {
        log("\n## ERROR::Image::saveToFile cannot encode %s", path.c_str());
        return false;
    }
    // Written beside the target, synced, renamed and the folder synced, like every other file.
    if (!FileUtils::getInstance()->writeBytesToFile(png.data(), png.size(), path)) {
        log("\n## ERROR::Image::saveToFile cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
