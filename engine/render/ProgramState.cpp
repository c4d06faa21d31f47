/*
 * Creates uniform holders that retain their program for as long as they live; a null program gives
 * no state.
 */
#include "engine/render/Program.h"

namespace eng {

ProgramState* ProgramState::create(Program* program) {
    if (!program) return nullptr;
    ProgramState* s = new ProgramState();
    program->retain();
    s->program_ = program;
    s->autorelease();
    return s;
}

ProgramState::~ProgramState() {
    if (program_) program_->release();
}

}   // namespace eng
