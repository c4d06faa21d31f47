#pragma once
// The platform log (stderr on Linux, logcat on Android) and the headless
// trace: one line per event as "FRAME KIND DETAIL", printed only when enabled.
#include <functional>
#include <string>

namespace eng {

// One line to the platform log, as "[TAG] message"; the tag names the
// subsystem or file kind ("store", "layout", "skeleton", a screen).
void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

namespace trace {
void setEnabled(bool on);
bool isEnabled();
// KIND is one of: scene, prompt, guide, sound, music, popup, store, log; in a
// run also run (the 1-second counters) and event (what happened: action, lane,
// hurt, ...).
void event(const char* kind, const std::string& detail);
// Where trace lines go (stdout by default); tests capture them.
void setSink(std::function<void(const std::string& line)> sink);
}   // namespace trace

}   // namespace eng
