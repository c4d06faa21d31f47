#pragma once
// Runs the game without a window, as fast as it can: fixed frames, scripted
// input, the trace on stdout, the store dumped at exit.
#include "platform/host/HostOptions.h"

class HeadlessHost {
public:
    explicit HeadlessHost(const HostOptions& options) : options_(options) {}
    int run();

private:
    HostOptions options_;
};
