/*
 * Loads a fragment shader into a program state and keeps it usable when the GL context is rebuilt.
 * The constructor registers a foreground listener for the effect's whole life, and subclasses then
 * call initGLProgramState() with their file. Programs are cached by file name, so effects on the
 * same file share one, each with its own state.
 */
#include "src/widgets/Effect.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Program.h"

Effect::Effect() {
    foregroundListener_ = eng::CustomEventListener::create(eng::EVENT_COME_TO_FOREGROUND,
                                                           [this](eng::CustomEvent*) { onComeToForeground(); });
    eng::Director::getInstance()->getEventDispatcher()->addFixedListener(foregroundListener_, -1);
}

Effect::~Effect() {
    if (programState_) programState_->release();
    // The listener's callback captures this, so it must not outlive the effect.
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(foregroundListener_);
}

bool Effect::initGLProgramState(const std::string& fragmentFile) {
    auto& files = eng::FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(fragmentFile);
    // Read even when the program is already cached, because getFragmentSource() returns this
    // effect's own copy.
    fragmentSource_ = fullPath.empty() ? std::string() : files.getStringFromFile(fullPath);
    if (fragmentSource_.empty()) {
        eng::log("effect", "Effect: no fragment shader in %s", fragmentFile.c_str());
        return false;
    }
    auto& cache = eng::ProgramCache::getInstance();
    eng::Program* program = cache.getProgram(fragmentFile);
    if (!program) {
        program = eng::Program::createWithSources(eng::Program::defaultVertexSource(), fragmentSource_);
        cache.addProgram(program, fragmentFile);
    }
    eng::ProgramState* state = eng::ProgramState::create(program);
    if (!state) return false;
    // The old state is released only once a new one exists; a failure above leaves it in place.
    if (programState_) programState_->release();
    programState_ = state;
    programState_->retain();
    return true;
}

// The GL context was rebuilt: forget the compiled program so that the backend
// compiles it again from its sources; uniform values live in the program state.
void Effect::onComeToForeground() {
    if (!programState_) return;
    eng::Program* program = programState_->getProgram();
    program->backendHandle = 0;
}
