/*
 * Supplies the built-in shader sources and creates Program objects that merely hold source text;
 * nothing is compiled here. Both factories end in createWithSources, which returns an autoreleased
 * object, so whoever keeps a program must retain it, as ProgramCache and ProgramState do.
 */
#include "engine/render/Program.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

const char* Program::defaultVertexSource() {
    return R"(attribute vec4 vertPosition;
attribute vec2 vertUv;
attribute vec4 vertColor;
uniform mat4 viewProjection;
#ifdef GL_ES
varying lowp vec4 fragColor;
varying mediump vec2 fragUv;
#else
varying vec4 fragColor;
varying vec2 fragUv;
#endif
void main() {
    gl_Position = viewProjection * vertPosition;
    fragColor = vertColor;
    fragUv = vertUv;
}
)";
}

const char* Program::defaultFragmentSource() {
    // GLSL ES gives fragment shaders no default float precision, so one is set there. The varyings
    // must keep the vertex shader's names to link.
    return R"(#ifdef GL_ES
precision lowp float;
#endif
varying vec4 fragColor;
varying vec2 fragUv;
uniform sampler2D spriteTexture;
void main() {
    gl_FragColor = fragColor * texture2D(spriteTexture, fragUv);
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

}   // namespace eng
