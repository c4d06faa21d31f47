#pragma once
// The GL entry points the renderer calls: libepoxy's loader on the desktop,
// the WebGL 2 (GLES 3) header in the browser build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
