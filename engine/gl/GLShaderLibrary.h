#pragma once
// Compiles the engine's shader programs for the running GL dialect (GLSL 330
// core or GLSL ES 1.00) and shares one linked GL program between all Programs
// with the same sources. Shader files are written in the common subset
// (attribute/varying, texture2D, gl_FragColor); the dialect header is added here.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/GLApi.h"

namespace eng {

class Program;

// Fixed attribute slots every program is linked with.
enum GLAttribute : GLuint { ATTRIB_POSITION = 0, ATTRIB_COLOR = 1, ATTRIB_TEXCOORD = 2 };

struct GLLinkedProgram {
    GLuint id = 0;   // 0 when compiling or linking failed
    GLint mvpLocation = -1;
    uint64_t projectionVersion = 0;                            // the projection last uploaded to this program
    std::unordered_map<std::string, GLint> uniformLocations;   // looked up on first use

    GLint uniformLocation(const std::string& name);
};

class GLShaderLibrary {
public:
    explicit GLShaderLibrary(bool gles);
    ~GLShaderLibrary();
    GLShaderLibrary(const GLShaderLibrary&) = delete;
    GLShaderLibrary& operator=(const GLShaderLibrary&) = delete;

    bool isGLES() const { return gles_; }
    // The linked program for these sources; compiled on first use. Never null;
    // a failed build gives an entry with id 0 (logged once, not retried).
    GLLinkedProgram& get(Program& program);
    GLLinkedProgram& get(const std::string& vertex, const std::string& fragment);
    // Deletes every GL program (after the context was lost or on coming back to
    // the foreground); Programs compile again on their next use.
    void dropAll();

private:
    // Source as handed to the driver for one stage.
    std::string translate(const std::string& source, GLenum stage) const;
    std::size_t indexFor(const std::string& vertex, const std::string& fragment);
    std::unique_ptr<GLLinkedProgram> build(const std::string& vertex, const std::string& fragment);
    bool gles_;
    uint32_t generation_;
    std::vector<std::unique_ptr<GLLinkedProgram>> programs_;
    std::unordered_map<std::string, std::size_t> bySource_;
};

}   // namespace eng
