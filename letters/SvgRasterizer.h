#pragma once

#include <vector>

#include "letters/SvgImage.h"

// Draws parsed SVG images into pixels with Cairo, anti-aliased.
class SvgRasterizer {
public:
    // Draws every visible shape: each point p lands at p x scale + (tx, ty) in a
    // width x height picture. Fills use the shape's fill rule; a shape is stroked
    // when it has a stroke paint and strokeWidth x scale is above 0.01, with its
    // own caps, joins and miter limit. The result is RGBA, 8 bits per channel,
    // straight (not premultiplied) alpha, top row first. False, with rgba empty,
    // when the size or the scale cannot be drawn.
    static bool rasterize(const SvgImage& image, float tx, float ty, float scale, int width, int height,
                          std::vector<unsigned char>& rgba);

    // A PNG file of straight-alpha RGBA pixels in memory; empty on failure.
    static std::vector<unsigned char> encodePng(const std::vector<unsigned char>& rgba, int width, int height);

    // Cairo's premultiplied native-endian ARGB words to straight RGBA bytes.
    static void unpremultiplyArgb(const unsigned char* argb, int width, int height, int stride,
                                  std::vector<unsigned char>& rgba);

    // The largest side drawn; larger pictures are refused.
    static constexpr int kMaxSide = 8192;
};
