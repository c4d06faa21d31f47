#pragma once
// Shader programs: the built-in sprite vertex shader plus a fragment shader
// source. The core keeps sources and uniform values; the GL backend compiles
// them on first use and again after the come-to-foreground event (a lost GL
// context), using backendHandle/backendGeneration to notice.
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Texture;

class Program : public Ref {
public:
    // The vertex shader every program shares: vertPosition, vertColor, vertUv ->
    // fragColor, fragUv; viewProjection. Written for GLSL ES 1.00 and GLSL 330.
    // Fragment shaders sample the texture through "uniform sampler2D spriteTexture".
    static const char* defaultVertexSource();
    static const char* defaultFragmentSource();
    static Program* createWithFragmentFile(const std::string& fragmentFile);   // null when missing
    static Program* createWithSources(const std::string& vertex, const std::string& fragment);
    const std::string& getVertexSource() const { return vertex_; }
    const std::string& getFragmentSource() const { return fragment_; }
    uint32_t backendHandle = 0;
    uint32_t backendGeneration = 0;

private:
    std::string vertex_, fragment_;
};

// A program plus named uniform values, as one sprite uses it.
class ProgramState : public Ref {
public:
    using Value = std::variant<float, Vec2, RgbaF, int, Texture*>;
    static ProgramState* create(Program* program);
    ~ProgramState() override;
    Program* getProgram() const { return program_; }
    void setUniformFloat(const std::string& name, float v) { uniforms_[name] = v; }
    void setUniformVec2(const std::string& name, const Vec2& v) { uniforms_[name] = v; }
    void setUniformVec4(const std::string& name, const RgbaF& v) { uniforms_[name] = v; }
    void setUniformInt(const std::string& name, int v) { uniforms_[name] = v; }
    void setUniformTexture(const std::string& name, Texture* t) { uniforms_[name] = t; }
    const std::unordered_map<std::string, Value>& getUniforms() const { return uniforms_; }
    // The same program with the same uniform values: draws as this one does
    // (sprites that each keep a state of their own can share a draw call).
    bool drawsLike(const ProgramState& other) const {
        return program_ == other.program_ && uniforms_ == other.uniforms_;
    }

private:
    Program* program_ = nullptr;
    std::unordered_map<std::string, Value> uniforms_;
};

// Programs by name ("sprite" default, or a fragment file name), shared.
class ProgramCache {
public:
    static ProgramCache& getInstance();
    Program* getProgram(const std::string& key) const;
    void addProgram(Program* program, const std::string& key);
    // Forget compiled GL objects (after the context was lost); sources stay.
    void invalidateBackendHandles();
    template <class F>
    void forEach(F f) const {
        for (auto& [k, p] : programs_) f(p);
    }

private:
    std::unordered_map<std::string, Program*> programs_;
};

}   // namespace eng
