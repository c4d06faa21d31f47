/*
 * Keeps one retained reference to each program stored under a key. The shared cache is built on
 * the first getInstance call, with "sprite" already in it, and is never deleted.
 */
#include "engine/render/Program.h"

namespace eng {

ProgramCache& ProgramCache::getInstance() {
    static ProgramCache* instance = [] {
        auto* cache = new ProgramCache();
        cache->addProgram(Program::createWithSources(Program::defaultVertexSource(), Program::defaultFragmentSource()),
                          "sprite");
        return cache;
    }();
    return *instance;
}

Program* ProgramCache::getProgram(const std::string& key) const {
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second;
}

void ProgramCache::addProgram(Program* program, const std::string& key) {
    if (!program) return;
    // Retained before the old entry is released, so adding the same program again under its key
    // cannot free it.
    program->retain();
    auto [it, inserted] = programs_.emplace(key, program);
    if (!inserted) {
        it->second->release();
        it->second = program;
    }
}

void ProgramCache::invalidateBackendHandles() {
    for (auto& [key, program] : programs_) {
        program->backendHandle = 0;
        ++program->backendGeneration;
    }
}

}   // namespace eng
