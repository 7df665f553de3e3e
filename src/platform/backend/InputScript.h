#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace client::platform {

// Scripted player input, one command a line:
//   tap x y | down x y | move x y | up x y | drag x1 y1 x2 y2 ms |
//   key NAME | text UTF8 | wait ms | shot FILE |
//   until NAME|"TEXT" [ms] | tap NAME|"TEXT"      ('#' starts a comment)
// Coordinates are screen pixels, as a mouse would give them; the backend maps
// them to the stage through its viewport. The script becomes a timeline of
// events on the runtime clock: "wait" moves time on, "tap" presses and lets go
// one frame later, "drag" presses, moves once a frame and lets go after ms,
// "shot" writes the frame as it stands then as a PNG (a picture of each step
// of a long walk in one run).
// "until" holds the timeline until an object with that name (or, quoted, that
// text) shows on the stage, at most ms (10000 when not given); the time of
// what follows counts from the moment it showed. "tap NAME" taps the centre of
// the shown object of that name or text. A wait that runs out, or a tap on
// something not shown, ends the replay as failed, naming its line.
class InputScript {
public:
    static constexpr int64_t kDefaultUntilMs = 10000;

    struct Event {
        enum class Kind { Down, Move, Up, Key, Text, Shot, Until };
        Event() = default;
        Event(int64_t at, Kind k, float px = 0, float py = 0, std::string what = {})
            : atMs(at), kind(k), x(px), y(py), text(std::move(what))
        {
        }
        // From the start of its stretch: the replay's start or the end of the
        // "until" before it.
        int64_t atMs = 0;
        Kind kind = Kind::Down;
        float x = 0, y = 0;
        std::string text; // key name, typed text, the picture's file or what is looked for
        // Down and Until: the target is found on the stage by name or by text
        // (Down at its centre); Up: at the place of the press before it.
        bool named = false;
        bool byText = false;
        int64_t limitMs = 0; // Until: how long it waits
        int line = 0;        // the script line, for messages
        std::string step;    // the line as written
    };

    // frameMs: the length of one frame, which taps and drags step by.
    // nullopt (and an error naming the line) when a line does not parse.
    static std::optional<InputScript> parse(const std::string& text, int64_t frameMs, const std::string& source,
                                            std::string* error = nullptr);
    static std::optional<InputScript> load(const std::string& path, int64_t frameMs, std::string* error = nullptr);

    const std::vector<Event>& events() const { return events_; }
    // When the last stretch is over, from its start (waits at the end count);
    // without "until" lines, the length of the whole script.
    int64_t lengthMs() const { return lengthMs_; }
    // The file or name it was read from, for messages.
    const std::string& source() const { return source_; }

private:
    std::vector<Event> events_;
    int64_t lengthMs_ = 0;
    std::string source_;
};

} // namespace client::platform
