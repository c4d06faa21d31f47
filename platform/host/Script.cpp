/*
 * Turns a text of timed input commands into a list of events sorted by frame, and a single event
 * back into a line of text. Loading reads the whole file, keeps its path for error messages and
 * hands the text to the parser, which empties the old list and stops at the first bad line. The
 * sort comes last in the parser and the lookup by frame is a binary search that needs it, so ask
 * for events only after a successful parse.
 */
#include "platform/host/Script.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/EventListener.h"

namespace {

struct KeyName {
    eng::KeyCode code;
    const char* name;
};
// Both directions of the name lookup scan this table, so a row added here makes a key writable and
// readable at once.
constexpr KeyName KEY_NAMES[] = {
    {eng::KeyCode::LEFT, "LEFT"},   {eng::KeyCode::RIGHT, "RIGHT"}, {eng::KeyCode::UP, "UP"},
    {eng::KeyCode::DOWN, "DOWN"},   {eng::KeyCode::SPACE, "SPACE"}, {eng::KeyCode::ESCAPE, "ESCAPE"},
    {eng::KeyCode::ENTER, "ENTER"}, {eng::KeyCode::BACK, "BACK"},   {eng::KeyCode::S, "S"},
    {eng::KeyCode::E, "E"},         {eng::KeyCode::F11, "F11"},     {eng::KeyCode::OTHER, "OTHER"},
};

}   // namespace

const char* Script::keyName(int keyCode) {
    for (const KeyName& k : KEY_NAMES)
        if (int(k.code) == keyCode) return k.name;
    return "UNKNOWN";
}

std::optional<int> Script::keyCodeNamed(const std::string& name) {
    for (const KeyName& k : KEY_NAMES)
        if (name == k.name) return int(k.code);
    // UNKNOWN has no row in the table, being what keyName falls back to. It is accepted here so
    // that a line written for an unlisted key still parses, though it comes back as
    // KeyCode::UNKNOWN and not as the code it had.
    if (name == "UNKNOWN") return int(eng::KeyCode::UNKNOWN);
    return std::nullopt;
}

std::string Script::lineOf(const ScriptEvent& e) {
    char text[160];
    const auto frame = static_cast<unsigned long long>(e.frame);
    // %.9g reads back as the same float: a replay touches exactly where the recording did.
    auto point = [&](const char* command) {
        std::snprintf(text, sizeof text, "%llu %s %.9g %.9g", frame, command, double(e.x), double(e.y));
    };
    switch (e.kind) {
        case ScriptEvent::Kind::DOWN:
            point("down");
            break;
        case ScriptEvent::Kind::MOVE:
            point("move");
            break;
        case ScriptEvent::Kind::UP:
            point("up");
            break;
        case ScriptEvent::Kind::CANCEL:
            point("cancel");
            break;
        case ScriptEvent::Kind::TAP_WIDGET:
            std::snprintf(text, sizeof text, "%llu tapwidget %s", frame, e.widget.c_str());
            break;
        case ScriptEvent::Kind::BACKGROUND:
            std::snprintf(text, sizeof text, "%llu background", frame);
            break;
        case ScriptEvent::Kind::FOREGROUND:
            std::snprintf(text, sizeof text, "%llu foreground", frame);
            break;
        case ScriptEvent::Kind::HOST_MUSIC:
            std::snprintf(text, sizeof text, "%llu hostmusic %d", frame, e.value);
            break;
        case ScriptEvent::Kind::KEY:
            std::snprintf(text, sizeof text, "%llu key %s %s", frame, keyName(e.key), e.value ? "down" : "up");
            break;
    }
    return text;
}

bool Script::load(const std::string& path, std::string& error) {
    std::error_code ec;
    // Tested first because on some platforms a folder opens as a stream and fails only when read.
    // With the error code overload a missing path does not throw; it gives false and is reported
    // by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": a folder, not a script";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the script";
        return false;
    }
    // Set before parsing, since the parser puts it in front of its messages. Text parsed without a
    // load is reported under the default name or the last loaded path.
    name_ = path;
    return parse(text.str(), error);
}

bool Script::parse(const std::string& text, std::string& error) {
    events_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the file.
        ++number;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = name_ + ":" + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        // The whole first word: a NUL byte inside it ends the C string early.
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // reject a good number. The end pointer catches trailing characters: "12x" stops at the x
        // and is refused.
        errno = 0;
        const long long frameNumber = std::strtoll(first.c_str(), &end, 10);
        if (end != first.c_str() + first.size() || errno == ERANGE || frameNumber < 0)
            return fail("the line must start with a frame number");
        const uint64_t frame = uint64_t(std::max<long long>(frameNumber, 1));
        std::string command;
        words >> command;
        ScriptEvent e;
        e.frame = frame;
        e.line = number;
        auto point = [&](float& x, float& y) { return bool(words >> x >> y); };
        // Takes a word from the stream, so it must run after the arguments have been read; the
        // conditions below rely on the left-to-right order of || for that.
        auto noMore = [&]() {
            std::string rest;
            return !(words >> rest);
        };
        if (command == "down" || command == "move" || command == "up" || command == "cancel" || command == "tap") {
            if (!point(e.x, e.y) || !noMore()) return fail("expected X Y");
            if (command == "tap") {
                // The same event is stored twice, first as DOWN and then, by the shared push
                // below, as UP; both keep the frame and the point.
                e.kind = ScriptEvent::Kind::DOWN;
                events_.push_back(e);
                e.kind = ScriptEvent::Kind::UP;
            } else {
                e.kind = command == "down"   ? ScriptEvent::Kind::DOWN
                         : command == "move" ? ScriptEvent::Kind::MOVE
                         : command == "up"   ? ScriptEvent::Kind::UP
                                             : ScriptEvent::Kind::CANCEL;
            }
            events_.push_back(e);
        } else if (command == "swipe") {
            float x1, y1, x2, y2;
            if (!point(x1, y1) || !point(x2, y2) || !noMore()) return fail("expected X1 Y1 X2 Y2");
            // With SWIPE_FRAMES at 3, "10 swipe 0 0 30 0" gives a DOWN at x 0 in frame 10, then
            // MOVEs at about x 10, 20 and 30 in frames 11, 12 and 13.
            for (int step = 0; step <= SWIPE_FRAMES; ++step) {
                const float f = float(step) / SWIPE_FRAMES;
                e.frame = frame + step;
                e.x = x1 + (x2 - x1) * f;
                e.y = y1 + (y2 - y1) * f;
                e.kind = step == 0 ? ScriptEvent::Kind::DOWN : ScriptEvent::Kind::MOVE;
                events_.push_back(e);
            }
            // The event still holds the end point and the last frame from the loop, so the release
            // falls in the same frame as the final move.
            e.kind = ScriptEvent::Kind::UP;
            events_.push_back(e);
        } else if (command == "tapwidget") {
            if (!(words >> e.widget) || !noMore()) return fail("expected a widget name");
            e.kind = ScriptEvent::Kind::TAP_WIDGET;
            events_.push_back(e);
        } else if (command == "background" || command == "foreground") {
            if (!noMore()) return fail("no arguments expected");
            e.kind = command == "background" ? ScriptEvent::Kind::BACKGROUND : ScriptEvent::Kind::FOREGROUND;
            events_.push_back(e);
        } else if (command == "hostmusic") {
            if (!(words >> e.value) || (e.value != 0 && e.value != 1) || !noMore()) return fail("expected 0 or 1");
            e.kind = ScriptEvent::Kind::HOST_MUSIC;
            events_.push_back(e);
        } else if (command == "key") {
            std::string name, state;
            if (!(words >> name >> state) || !noMore() || (state != "down" && state != "up"))
                return fail("expected a key name and down or up");
            const std::optional<int> code = keyCodeNamed(name);
            if (!code) return fail("unknown key '" + name + "'");
            e.kind = ScriptEvent::Kind::KEY;
            e.key = *code;
            e.value = state == "down" ? 1 : 0;
            events_.push_back(e);
        } else {
            return fail("unknown command '" + command + "'");
        }
    }
    // Lines may come in any frame order, and a swipe reaches into frames that later lines may also
    // use. The sort must be stable: within a frame the order of insertion has to survive, or a
    // tap's UP could come before its DOWN.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

std::vector<const ScriptEvent*> Script::eventsAt(uint64_t frame) const {
    std::vector<const ScriptEvent*> out;
    // Finds the first event of the frame, then walks the run of equal frames; a frame without
    // events gives an empty list. The pointers lead into events_, so they must not be kept across
    // another load or parse.
    auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const ScriptEvent& e, uint64_t f) { return e.frame < f; });
    for (; it != events_.end() && it->frame == frame; ++it) out.push_back(&*it);
    return out;
}
