#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"

#include <cstddef>

namespace engine {

struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;
};

// The one vertex layout of the renderer: position, premultiplied colour, texture coordinate.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// A quad in the order bottom-left, bottom-right, top-left, top-right
// (two triangles: 0 1 2 and 3 2 1).
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F bl;
    V3F_C4B_T2F br;
    V3F_C4B_T2F tl;
    V3F_C4B_T2F tr;
};

static_assert(sizeof(V3F_C4B_T2F) == 24, "vertex layout is packed");

// A colour with its channels multiplied by its alpha, as the blend functions expect.
inline Color4B premultiplied(const Color4B& c) {
    return Color4B(static_cast<uint8_t>(c.r * c.a / 255), static_cast<uint8_t>(c.g * c.a / 255),
                   static_cast<uint8_t>(c.b * c.a / 255), c.a);
}
Color4B premultiplied(const Color4F& c);

struct Mat4;
// Moves the quads' corners through a transform (2D part of it).
void transformQuads(V3F_C4B_T2F_Quad* quads, size_t count, const Mat4& transform);

}  // namespace engine
