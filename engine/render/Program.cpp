/*
 * Builds programs from source strings or from a fragment file paired with the shared vertex
 * shader. Nothing is compiled here; both factories end in createWithSources, which stores the text
 * and autoreleases the object, so whoever keeps the pointer must retain it.
 */
#include "engine/render/Program.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

const char* Program::defaultVertexSource() {
    return R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
}

// GLSL ES 1.00 has no default float precision in fragment shaders, so the GL_ES branch declares
// one for the varyings below.
const char* Program::defaultFragmentSource() {
    return R"(#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";
}

Program* Program::createWithSources(const std::string& vertex, const std::string& fragment) {
    Program* p = new Program();
    p->vertex_ = vertex;
    p->fragment_ = fragment;
    p->autorelease();
    return p;
}

Program* Program::createWithFragmentFile(const std::string& fragmentFile) {
    std::string source = FileUtils::getInstance().getStringFromFile(fragmentFile);
    // An empty file is treated like a missing one.
    if (source.empty()) {
        log("shader", "Program: no fragment shader in %s", fragmentFile.c_str());
        return nullptr;
    }
    return createWithSources(defaultVertexSource(), source);
}

}  // namespace eng
