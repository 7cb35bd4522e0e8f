#pragma once
// Shader programs for the desktop drawers: compiled and linked from source,
// with the driver's log written out when either step fails.
#include <epoxy/gl.h>

namespace engine::desktop {

// The linked program of a vertex and a fragment source, or 0 after logging
// why it failed; `what` names the program in the log.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, const char* what);

}  // namespace engine::desktop
