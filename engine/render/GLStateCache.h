#pragma once

#include <cstdint>

#include "engine/render/GL.h"

namespace engine {

// Blend factors. Textures are uploaded with premultiplied alpha and every
// vertex colour is premultiplied too, so the normal blend is ONE,
// ONE_MINUS_SRC_ALPHA; forPremultiplied() turns a straight-alpha function
// (as particle files give them) into its premultiplied equivalent.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // SRC_ALPHA becomes ONE: the colour is already multiplied by its alpha.
    BlendFunc forPremultiplied() const;
};

// Vertex attribute slots shared by every engine program.
enum VertexAttrib : GLuint { ATTRIB_POSITION = 0, ATTRIB_COLOR = 1, ATTRIB_TEXCOORD = 2 };
enum VertexAttribFlag : uint32_t {
    ATTRIB_FLAG_NONE = 0,
    ATTRIB_FLAG_POSITION = 1u << 0,
    ATTRIB_FLAG_COLOR = 1u << 1,
    ATTRIB_FLAG_TEXCOORD = 1u << 2,
    ATTRIB_FLAG_ALL = 7u,
};

// Remembers the GL state the engine set last so that redundant calls are
// skipped. Outside GL code (NanoVG) changes state behind its back: call
// resetGLStateCache() afterwards.
namespace glstate {
void useProgram(GLuint program);
void bindTexture2D(GLuint texture);
void blendFunc(const BlendFunc& blend);
void enableVertexAttribs(uint32_t flags);
void bindArrayBuffer(GLuint buffer);
void bindElementBuffer(GLuint buffer);
// Forgets everything; the next call of each kind goes to GL. Also restores the
// fixed state the engine relies on (no depth, stencil or face culling).
void reset();
// Forgets a deleted object so that a new one with the same name is bound again.
void forgetTexture(GLuint texture);
void forgetProgram(GLuint program);
}  // namespace glstate

void resetGLStateCache();

}  // namespace engine
