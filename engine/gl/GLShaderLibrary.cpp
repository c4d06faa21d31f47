/*
 * Turns pairs of shader sources into linked GL programs and hands out shared references to them. A
 * request is looked up by its two source texts; on a miss both stages get the header of the
 * running dialect, are compiled and linked, and the result is stored, even when it failed. A
 * Program remembers its slot together with the generation it was given in, so later requests skip
 * the text lookup. Dropping everything starts a new generation, which makes all remembered slots
 * stale at once.
 */
#include "engine/gl/GLShaderLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/Program.h"

namespace eng {

namespace {

// Every library and every rebuild gets a fresh number, so a Program compiled
// for an older context is never mistaken for a current one.
uint32_t nextGeneration() {
    static uint32_t counter = 0;
    return ++counter;
}

// Skips leading blanks only: a source that opens with a comment before #version counts as having
// none. A blank source gives npos and so false.
bool startsWithVersion(const std::string& source) {
    std::size_t first = source.find_first_not_of(" \t\r\n");
    return first != std::string::npos && source.compare(first, 8, "#version") == 0;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Gives 0 on failure, after logging the driver's message; otherwise the caller owns the shader and
// must delete it.
GLuint compileStage(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[2048] = "";
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log("gl", "%s shader does not compile: %s", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}   // namespace

GLint GLLinkedProgram::uniformLocation(const std::string& name) {
    auto found = uniformLocations.find(name);
    if (found != uniformLocations.end()) {
        return found->second;
    }
    // A location of -1 is stored too, so a name the program lacks asks the driver once. A failed
    // program (id 0) gives -1 for every name without a GL call.
    GLint location = id ? glGetUniformLocation(id, name.c_str()) : -1;
    uniformLocations.emplace(name, location);
    return location;
}

GLShaderLibrary::GLShaderLibrary(bool gles) : gles_(gles), generation_(nextGeneration()) {}

GLShaderLibrary::~GLShaderLibrary() {
    dropAll();
}

std::string GLShaderLibrary::translate(const std::string& source, GLenum stage) const {
    if (startsWithVersion(source)) {
        return source;
    }
    const bool fragment = stage == GL_FRAGMENT_SHADER;
    if (gles_) {
        // GLSL ES 1.00 has no default float precision in fragment shaders, so one is declared for
        // them.
        return std::string("#version 100\n") + (fragment ? "precision mediump float;\n" : "") + source;
    }
    if (!fragment) {
        return "#version 330 core\n#define attribute in\n#define varying out\n" + source;
    }
    // Names starting with gl_ may not be redefined by a macro, so the output is renamed in the text.
    std::string body = source;
    replaceAll(body, "gl_FragColor", "bl_FragColor");
    return "#version 330 core\n#define varying in\n#define texture2D texture\nout vec4 bl_FragColor;\n" + body;
}

GLLinkedProgram& GLShaderLibrary::get(Program& program) {
    if (program.backendGeneration == generation_ && program.backendHandle != 0 &&
        program.backendHandle <= programs_.size()) {
        return *programs_[program.backendHandle - 1];
    }
    const std::string& vertex =
        program.getVertexSource().empty() ? std::string(Program::defaultVertexSource()) : program.getVertexSource();
    std::size_t index = indexFor(vertex, program.getFragmentSource());
    // Stored as index + 1 so that 0 can mean no program yet: the first entry has handle 1.
    program.backendHandle = uint32_t(index + 1);
    program.backendGeneration = generation_;
    return *programs_[index];
}

GLLinkedProgram& GLShaderLibrary::get(const std::string& vertex, const std::string& fragment) {
    return *programs_[indexFor(vertex, fragment)];
}

std::size_t GLShaderLibrary::indexFor(const std::string& vertex, const std::string& fragment) {
    // The zero byte keeps the pairs apart: without it "ab" + "c" and "a" + "bc" would share a key.
    std::string key = vertex + '\0' + fragment;
    auto found = bySource_.find(key);
    if (found != bySource_.end()) {
        return found->second;
    }
    // The vector holds pointers, so references given out by get stay valid when it grows; they end
    // with dropAll.
    programs_.push_back(build(vertex, fragment));
    bySource_.emplace(std::move(key), programs_.size() - 1);
    return programs_.size() - 1;
}

std::unique_ptr<GLLinkedProgram> GLShaderLibrary::build(const std::string& vertex, const std::string& fragment) {
    auto result = std::make_unique<GLLinkedProgram>();
    GLLinkedProgram& linked = *result;
    // Both stages are compiled before either is checked, so errors in both reach the log in one
    // run.
    GLuint vs = compileStage(GL_VERTEX_SHADER, translate(vertex, GL_VERTEX_SHADER));
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, translate(fragment, GL_FRAGMENT_SHADER));
    if (vs && fs) {
        GLuint id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        // Attribute slots take effect at link time, so they are bound before glLinkProgram.
        glBindAttribLocation(id, ATTRIB_POSITION, "vertPosition");
        glBindAttribLocation(id, ATTRIB_COLOR, "vertColor");
        glBindAttribLocation(id, ATTRIB_TEXCOORD, "vertUv");
        glLinkProgram(id);
        GLint ok = GL_FALSE;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) {
            linked.id = id;
            linked.mvpLocation = glGetUniformLocation(id, "viewProjection");
            // The sprite texture always sits in unit 0.
            GLint sampler = glGetUniformLocation(id, "spriteTexture");
            if (sampler >= 0) {
                // glUniform1i writes to the program in use, so this one is made current for a
                // moment and the caller's is put back.
                GLint previous = 0;
                glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
                glUseProgram(id);
                glUniform1i(sampler, 0);
                glUseProgram(GLuint(previous));
            }
        } else {
            char info[2048] = "";
            glGetProgramInfoLog(id, sizeof info, nullptr, info);
            log("gl", "shader program does not link: %s", info);
            glDeleteProgram(id);
        }
    }
    // A shader still attached to a program is only marked here; GL frees it along with the
    // program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return result;
}

void GLShaderLibrary::dropAll() {
    for (auto& linked : programs_) {
        if (linked->id) {
            glDeleteProgram(linked->id);
        }
    }
    programs_.clear();
    bySource_.clear();
    // Slots fill again from 0, so an old handle could be in range and point at another program;
    // the new number makes get reject it.
    generation_ = nextGeneration();
}

}   // namespace eng
