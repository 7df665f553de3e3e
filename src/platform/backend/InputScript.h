#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace client::platform {

// Scripted player input for the headless backend, one command a line:
//   tap x y | down x y | move x y | up x y | drag x1 y1 x2 y2 ms |
//   key NAME | text UTF8 | wait ms | shot FILE   ('#' starts a comment)
// Coordinates are screen pixels, as a mouse would give them; the backend maps
// them to the stage through its viewport. The script becomes a timeline of
// events on the runtime clock: "wait" moves time on, "tap" presses and lets go
// one frame later, "drag" presses, moves once a frame and lets go after ms,
// "shot" writes the frame as it stands then as a PNG (a picture of each step
// of a long walk in one run).
class InputScript {
public:
    struct Event {
        enum class Kind { Down, Move, Up, Key, Text, Shot };
        int64_t atMs = 0; // from the start of the replay
        Kind kind = Kind::Down;
        float x = 0, y = 0;
        std::string text; // key name, typed text or the picture's file
    };

    // frameMs: the length of one frame, which taps and drags step by.
    // nullopt (and an error naming the line) when a line does not parse.
    static std::optional<InputScript> parse(const std::string& text, int64_t frameMs, const std::string& source,
                                            std::string* error = nullptr);
    static std::optional<InputScript> load(const std::string& path, int64_t frameMs, std::string* error = nullptr);

    const std::vector<Event>& events() const { return events_; }
    // When the last event is due (waits at the end count).
    int64_t lengthMs() const { return lengthMs_; }

private:
    std::vector<Event> events_;
    int64_t lengthMs_ = 0;
};

} // namespace client::platform
