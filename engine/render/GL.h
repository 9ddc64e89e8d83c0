#pragma once

// The OpenGL ES 2.0 API as the engine uses it (desktop Mesa or a phone).
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#ifndef GL_DEPTH24_STENCIL8
#define GL_DEPTH24_STENCIL8 GL_DEPTH24_STENCIL8_OES
#endif
