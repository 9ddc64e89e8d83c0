/*
 * Compares each requested GL setting with one shared record of the last value set and calls GL
 * only on a difference. The record is right only while changes go through these functions; after
 * direct GL calls it has to be reset, and a deleted texture or program has to be forgotten.
 */
#include "engine/render/GLStateCache.h"

#include "engine/render/GLContext.h"

namespace engine {

const BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{GL_SRC_ALPHA, GL_ONE};

// Only the source factor changes: {SRC_ALPHA, ONE} becomes {ONE, ONE}, while {ONE, ZERO} stays as
// it is.
BlendFunc BlendFunc::forPremultiplied() const {
    BlendFunc result = *this;
    if (result.src == GL_SRC_ALPHA) result.src = GL_ONE;
    return result;
}

namespace {

// Stands for "not known" and differs from 0, since 0 is a real argument that unbinds an object and
// must reach GL after a reset.
constexpr GLuint kUnknown = 0xFFFFFFFFu;

struct State {
    GLuint program = kUnknown;
    GLuint texture = kUnknown;
    GLuint arrayBuffer = kUnknown;
    GLuint elementBuffer = kUnknown;
    uint32_t attribs = kUnknown;
    BlendFunc blend{kUnknown, kUnknown};
};

State& state() {
    static State s;
    return s;
}

}  // namespace

namespace glstate {

void useProgram(GLuint program) {
    if (state().program == program) return;
    state().program = program;
    glUseProgram(program);
}

void bindTexture2D(GLuint texture) {
    if (state().texture == texture) return;
    state().texture = texture;
    // The record holds one texture, not one per unit, so it is valid only because binds here go to
    // unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void blendFunc(const BlendFunc& blend) {
    if (state().blend == blend) return;
    state().blend = blend;
    // The factors are not sent while blending is off; the next different function enables blending
    // and sends both.
    if (blend == BlendFunc::DISABLE) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(blend.src, blend.dst);
    }
}

void enableVertexAttribs(uint32_t flags) {
    uint32_t& current = state().attribs;
    for (GLuint slot = 0; slot < 3; ++slot) {
        uint32_t bit = 1u << slot;
        bool wanted = (flags & bit) != 0;
        // From an unknown state every slot is set explicitly. Otherwise only changed bits reach
        // GL: going from 3 to 7 enables just slot 2.
        if (current != kUnknown && ((current & bit) != 0) == wanted) continue;
        if (wanted) {
            glEnableVertexAttribArray(slot);
        } else {
            glDisableVertexAttribArray(slot);
        }
    }
    current = flags;
}

void bindArrayBuffer(GLuint buffer) {
    if (state().arrayBuffer == buffer) return;
    state().arrayBuffer = buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void bindElementBuffer(GLuint buffer) {
    if (state().elementBuffer == buffer) return;
    state().elementBuffer = buffer;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void reset() {
    state() = State{};
    if (!GLContext::isAvailable()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Pixel rows are uploaded without padding, so widths whose byte count is not a multiple of 4
    // are read correctly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void forgetTexture(GLuint texture) {
    // Any other recorded texture is still bound, so its entry is kept.
    if (state().texture == texture) state().texture = kUnknown;
}

void forgetProgram(GLuint program) {
    if (state().program == program) state().program = kUnknown;
}

}  // namespace glstate

void resetGLStateCache() { glstate::reset(); }

}  // namespace engine
