#pragma once
// A headless input script: one event per line, "F down X Y", "F move X Y",
// "F up X Y", "F tap X Y", "F swipe X1 Y1 X2 Y2", "F tapwidget NAME",
// "F background", "F foreground", "F hostmusic 0|1" (the host's music
// callback, 1 = sound on), "F key NAME down|up" (a key or the controller
// button that stands for it), "F cancel X Y" (a touch cut off when the app
// leaves the foreground). F is the frame whose input step receives the
// event (frames count from 1; 0 means the first frame). Coordinates are design
// points, origin bottom left. Blank lines and lines starting with '#' are
// skipped. A tap is a down and an up in frame F; a swipe is a down at F, moves
// at F+1 and F+2 (a third and two thirds of the way) and a move and an up at
// the end point at F+3.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScriptEvent {
    enum class Kind { DOWN, MOVE, UP, CANCEL, TAP_WIDGET, BACKGROUND, FOREGROUND, HOST_MUSIC, KEY };
    uint64_t frame = 0;
    Kind kind = Kind::DOWN;
    float x = 0, y = 0;
    std::string widget;
    int value = 0;   // hostmusic's argument; for a key, 1 pressed and 0 released
    int key = 0;     // an eng::KeyCode
    int line = 0;
};

class Script {
public:
    static constexpr int SWIPE_FRAMES = 3;

    // False with "FILE:LINE: problem" on an unreadable file or a bad line.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, std::string& error);
    // Events of one frame, in file order.
    std::vector<const ScriptEvent*> eventsAt(uint64_t frame) const;
    const std::vector<ScriptEvent>& events() const { return events_; }
    // The line that reads back as this event (a tapwidget is written as the
    // tap it was resolved to, so it is never written).
    static std::string lineOf(const ScriptEvent& e);
    // A key's script name ("UP", "SPACE", "S", ...) and back; nullopt for no such name.
    static const char* keyName(int keyCode);
    static std::optional<int> keyCodeNamed(const std::string& name);

private:
    std::vector<ScriptEvent> events_;   // sorted by frame, file order within one
    std::string name_ = "script";
};
