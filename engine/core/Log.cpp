/*
 * Formats log messages for the platform log and, while tracing is on, repeats the same text as a
 * "log" trace event. Trace lines begin with the director's frame count and go to the installed
 * sink, or to stdout when none is set. The switch and the sink are plain globals with no locking.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "engine/core/Director.h"

namespace eng {

namespace {

bool g_traceEnabled = false;
std::function<void(const std::string&)> g_traceSink;

void writeLine(const char* tag, const char* format, va_list args) {
    char buffer[2048];
    // Text beyond 2047 bytes is cut here, so the platform log and the trace both get the shortened
    // message.
    std::vsnprintf(buffer, sizeof buffer, format, args);
#ifdef __ANDROID__
    // The text goes through "%s" because a percent sign in it would otherwise be read as a format.
    __android_log_print(ANDROID_LOG_DEBUG, tag, "%s", buffer);
#else
    std::fprintf(stderr, "[%s] %s\n", tag, buffer);
#endif
    if (g_traceEnabled) trace::event("log", buffer);
}

}   // namespace

void log(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(tag, format, args);
    va_end(args);
}

namespace trace {

void setEnabled(bool on) {
    g_traceEnabled = on;
}

bool isEnabled() {
    return g_traceEnabled;
}

void event(const char* kind, const std::string& detail) {
    if (!g_traceEnabled) return;
    std::string line = std::to_string(Director::getInstance()->getTotalFrames());
    line += ' ';
    line += kind;
    line += ' ';
    line += detail;
    if (g_traceSink) {
        g_traceSink(line);
    } else {
        // Whole lines, at once: a watcher of the trace (or a killed run) sees every event so far.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void setSink(std::function<void(const std::string& line)> sink) {
    g_traceSink = std::move(sink);
}

}   // namespace trace

}   // namespace eng
