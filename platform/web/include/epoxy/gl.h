#pragma once
// The web build's GL: WebGL 2 through emscripten's OpenGL ES 3.0 headers, under the name the
// renderer includes on the desktop (libepoxy), so the renderer's code is the same on both.

#include <GLES3/gl3.h>

// The desktop entry points whose ES 3.0 form has another name.
#define glClearDepth glClearDepthf
