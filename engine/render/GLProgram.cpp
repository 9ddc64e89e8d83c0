/*
 * Compiles and links shader pairs, feeds their uniforms and shares the built-in programs through a
 * cache. The shader sources and initWithSources() must agree on attribute and uniform names,
 * because the lookup is by string. A built-in program is made on the first getProgram() of its
 * kind, bound with use() before drawing, and dropped by clear(). Binding goes through glstate,
 * which must be told before a program is deleted.
 */
#include "engine/render/GLProgram.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLStateCache.h"

namespace engine {

namespace {

// lowp holds at least -2 to 2, enough for colours from 0 to 1; texture coordinates get mediump for
// finer steps.
const char* kVertexTextureColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// With premultiplied inputs the product is premultiplied too: alpha 0.5 times alpha 0.5 gives
// 0.25, and the colour channels scale alike.
const char* kFragmentTextureColor = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* kVertexColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

// Has no sampler, so _textureLocation stays -1 for this program and no texture unit is set.
const char* kFragmentColor = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Glyph coverage sits in the alpha channel; the (premultiplied) colour is scaled by it.
const char* kFragmentLabelAlpha = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord).a;
}
)";

}  // namespace

GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    return createWith<GLProgram>([&](GLProgram* p) { return p->initWithSources(vertexSource, fragmentSource); });
}

// Returns 0 after logging when the source does not compile; the caller owns a non-zero shader and
// must delete it.
GLuint GLProgram::compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // A driver may report a log length of 0. One zero byte is then still there, so the log
        // call prints an empty string.
        std::vector<char> info(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, info.data());
        log("\n## ERROR::GLProgram::compile %s", info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    if (!GLContext::isAvailable()) {
        log("\n## ERROR::GLProgram::initWithSources no GL context");
        return false;
    }
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so errors in both get logged in one run;
    // whichever shader did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    // Attribute slots take effect only at link time, so they are bound first. Binding a name the
    // shader does not declare is harmless, which lets the colour-only program share this code.
    glBindAttribLocation(_program, ATTRIB_POSITION, "a_position");
    glBindAttribLocation(_program, ATTRIB_COLOR, "a_color");
    glBindAttribLocation(_program, ATTRIB_TEXCOORD, "a_texCoord");
    glLinkProgram(_program);
    // The linked program keeps attached shaders alive; this only marks them to go when the program
    // is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {0};
        glGetProgramInfoLog(_program, sizeof(info), nullptr, info);
        log("\n## ERROR::GLProgram::initWithSources link failed %s", info);
        glDeleteProgram(_program);
        _program = 0;
        return false;
    }
    // A uniform that the shader lacks or does not use gives -1, and later code skips it.
    _mvpLocation = glGetUniformLocation(_program, "u_MVPMatrix");
    _textureLocation = glGetUniformLocation(_program, "u_texture");
    // glUniform1i writes to the program in use, so it is bound first. Unit 0 is where
    // glstate::bindTexture2D() puts textures, and the value stays in the program, so setting it
    // once is enough.
    glstate::useProgram(_program);
    if (_textureLocation >= 0) glUniform1i(_textureLocation, 0);
    return true;
}

GLProgram::~GLProgram() {
    if (_program && GLContext::isAvailable()) {
        // GL may hand the same name to a later program; if the cache still remembered it,
        // useProgram() would skip that bind.
        glstate::forgetProgram(_program);
        glDeleteProgram(_program);
    }
}

// GL keeps uniform values per program, so the matrix is sent only when it differs from the last
// one sent through this object. _mvpKnown forces the first upload, when _lastMvp has not been sent
// yet.
void GLProgram::use(const Mat4& mvp) {
    glstate::useProgram(_program);
    if (_mvpLocation >= 0 && (!_mvpKnown || !(mvp == _lastMvp))) {
        glUniformMatrix4fv(_mvpLocation, 1, GL_FALSE, mvp.m);
        _lastMvp = mvp;
        _mvpKnown = true;
    }
}

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache cache;
    return &cache;
}

GLProgram* GLProgramCache::getProgram(Kind kind) {
    // The enum value is the array index, so a new Kind needs a larger _programs array as well as a
    // case below.
    size_t index = static_cast<size_t>(kind);
    if (_programs[index]) return _programs[index];
    if (!GLContext::isAvailable()) return nullptr;
    GLProgram* program = nullptr;
    switch (kind) {
        case Kind::POSITION_TEXTURE_COLOR:
            program = GLProgram::createWithSources(kVertexTextureColor, kFragmentTextureColor);
            break;
        case Kind::POSITION_COLOR:
            program = GLProgram::createWithSources(kVertexColor, kFragmentColor);
            break;
        case Kind::LABEL_ALPHA:
            program = GLProgram::createWithSources(kVertexTextureColor, kFragmentLabelAlpha);
            break;
    }
    // The cache holds its own reference, which clear() releases; callers that keep the pointer
    // longer must retain it. After a failed compile the slot stays nullptr and the next call
    // compiles again.
    if (program) program->retain();
    _programs[index] = program;
    return program;
}

void GLProgramCache::clear() {
    // Iterates by reference so that the slot itself is emptied and getProgram() builds the program
    // anew.
    for (GLProgram*& program : _programs) {
        if (program) program->release();
        program = nullptr;
    }
}

}  // namespace engine
