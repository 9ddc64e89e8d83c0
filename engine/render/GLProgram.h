#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"

namespace engine {

// A linked vertex + fragment shader pair. Attributes are bound to the fixed
// slots of VertexAttrib; uniforms u_MVPMatrix and u_texture are looked up once.
class GLProgram : public Ref {
public:
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    ~GLProgram() override;

    GLuint getProgram() const { return _program; }
    // Binds the program and sets its matrix (each call re-sends it: programs
    // are shared between render targets with different projections).
    void use(const Mat4& mvp);

private:
    static GLuint compile(GLenum type, const std::string& source);

    GLuint _program = 0;
    GLint _mvpLocation = -1;
    GLint _textureLocation = -1;
    Mat4 _lastMvp;
    bool _mvpKnown = false;
};

// The engine's built-in programs, made on first use in the current context.
class GLProgramCache {
public:
    enum class Kind { POSITION_TEXTURE_COLOR, POSITION_COLOR, LABEL_ALPHA };

    static GLProgramCache* getInstance();
    // nullptr without a GL context or when compiling failed (logged).
    GLProgram* getProgram(Kind kind);
    // Drops every program (the context went away or was replaced).
    void clear();

private:
    GLProgram* _programs[3] = {nullptr, nullptr, nullptr};
};

}  // namespace engine
