/*
 * Decodes a PNG to RGBA through a private, PNG-only build of stb_image; a failed load leaves
 * pixels null.
 */
#include "PngProbe.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

DecodedPng decodePng(const std::string& path) {
    DecodedPng d;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &d.width, &d.height, &channels, 4);
    if (data) d.pixels.reset(data, stbi_image_free);
    return d;
}
