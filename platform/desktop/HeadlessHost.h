#pragma once
// Runs the game without a window, as fast as it can: fixed frames, scripted
// input, the trace on stdout, the store dumped at exit.
#include <memory>

#include "platform/desktop/HostOptions.h"
#include "platform/desktop/Script.h"

namespace eng {
class Application;
class Node;
}

class HeadlessHost {
public:
    static constexpr int EXIT_USAGE = 2;
    static constexpr int EXIT_SCRIPT_FAILED = 3;

    explicit HeadlessHost(const HostOptions& options) : options_(options) {}
    int run();

private:
    bool apply(const ScriptEvent& e, eng::Application& app);
    static eng::Node* findVisibleNode(const std::string& name);
    void finish();
    HostOptions options_;
    Script script_;
};
