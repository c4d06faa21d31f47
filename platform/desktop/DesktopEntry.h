#pragma once
// The window host's entry, defined by the desktop backend (DesktopHost.cpp);
// main() calls it when the binary is built with BL_HAVE_DESKTOP and runs
// without --headless. Returns the process exit code.
#include "platform/host/HostOptions.h"

int runDesktop(const HostOptions& options);
