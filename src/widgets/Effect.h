#pragma once
// A fragment shader bound to a program state, for an EffectSprite to draw with.
// Each effect owns its program state; the compiled program itself is shared by
// fragment file through the engine's program cache.
#include <string>

#include "engine/core/Ref.h"

namespace eng {
class CustomEventListener;
class ProgramState;
}   // namespace eng

class EffectSprite;

class Effect : public eng::Ref {
public:
    ~Effect() override;
    // Called when the effect is attached to a sprite.
    virtual void setTarget(EffectSprite* sprite) {}

    eng::ProgramState* getGLProgramState() const { return programState_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

protected:
    Effect();
    // Builds the program from the built-in sprite vertex shader and the file's
    // text; true when a program state was obtained.
    bool initGLProgramState(const std::string& fragmentFile);

private:
    void onComeToForeground();

    eng::ProgramState* programState_ = nullptr;
    std::string fragmentSource_;
    eng::CustomEventListener* foregroundListener_ = nullptr;
};
