/*
 * Turns the text of an input script into a flat list of timed events for the replay. parse() goes
 * line by line with a running time t: waits, taps and drags move it on, and each "until" sets it
 * back to 0, because the replay restarts its own count when the awaited thing shows. Between two
 * "until" lines the times never go down, which the replay relies on as it plays events strictly in
 * list order. One bad line rejects the whole script, with its line number in the message.
 */
#include "platform/backend/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/Files.h"
#include "platform/Log.h"

namespace client::platform {

namespace {

// Coordinates and durations of a script line: finite and of a size the
// replay can hold (a drag makes one move per frame of its duration).
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxWaitMs = 86'400'000; // a day
constexpr double kMaxDragMs = 60'000;

// The whole word must be one number: "12px" fails because parsing stops before the end, "+5"
// because from_chars takes no plus sign, and "inf" or "nan" because they are not finite.
bool number(const std::string& word, double& out) {
    const char* b = word.data();
    const char* e = b + word.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out);
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// What an "until" or a named "tap" looks for: a name (one word) or a quoted
// text; the words after it are left in rest.
struct Target {
    // Without its quotes when it was a quoted text.
    std::string what;
    bool byText = false;
    // A time limit or comment after an "until", or a comment after a "tap"; trimmed.
    std::string rest;
};

// Expects trimmed input. For example, "Start game" in quotes followed by 500 gives the text Start
// game and the rest 500, while menu 500 without quotes gives the name menu. There is no escape for
// a quote inside a quoted text.
std::optional<Target> target(const std::string& s) {
    Target t;
    if (s.empty()) return std::nullopt;
    if (s[0] == '"') {
        size_t close = s.find('"', 1);
        // An unclosed quote and an empty pair of quotes both count as no target.
        if (close == std::string::npos || close == 1) return std::nullopt;
        t.what = s.substr(1, close - 1);
        t.byText = true;
        t.rest = trim(s.substr(close + 1));
        return t;
    }
    size_t sp = s.find_first_of(" \t");
    t.what = s.substr(0, sp);
    t.rest = sp == std::string::npos ? std::string() : trim(s.substr(sp));
    return t;
}

} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, int64_t frameMs, const std::string& source,
                                              std::string* error) {
    // A drag divides its duration by the frame length, so 0 must not get through.
    frameMs = std::max<int64_t>(frameMs, 1);
    InputScript script;
    script.source_ = source;
    // Time within the current stretch, that is since the start or the last "until".
    int64_t t = 0;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        std::string message = source + ":" + std::to_string(lineNo) + ": " + why;
        logError("input", message);
        if (error) *error = message;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t sp = line.find_first_of(" \t");
        std::string verb = line.substr(0, sp);
        std::string rest = sp == std::string::npos ? std::string() : trim(line.substr(sp));
        // Events from this index on belong to the current line.
        const size_t first = script.events_.size();
        // Every event of this line carries the line, for messages.
        struct Stamp {
            InputScript& s;
            size_t first;
            int line;
            const std::string& step;
            // Runs however the loop body is left, including by continue, so no branch has to set
            // the line itself. It refers to line and script, which are declared earlier and so
            // outlive it.
            ~Stamp() {
                for (size_t i = first; i < s.events_.size(); ++i) {
                    s.events_[i].line = line;
                    s.events_[i].step = step;
                }
            }
        } stamp{script, first, lineNo, line};
        // Handled before the line is split into words, as splitting would break a quoted text at
        // its spaces.
        if (verb == "until") {
            auto what = target(rest);
            if (!what) return fail("until needs a name or a quoted text");
            double ms = double(kDefaultUntilMs);
            // The comment is cut from the rest alone, so a # inside the name or quoted text
            // survives. With only a comment there, the default limit stays.
            if (auto comment = what->rest.find('#'); comment != std::string::npos) what->rest = trim(what->rest.substr(0, comment));
            if (!what->rest.empty() && (!number(what->rest, ms) || ms < 0 || ms > kMaxWaitMs))
                return fail("until takes a time in ms (at most a day) after what it waits for");
            // Stamped with the time reached so far: after "wait 500" the search begins 500 ms into
            // the stretch.
            Event e{t, Event::Kind::Until, 0, 0, what->what};
            e.named = true;
            e.byText = what->byText;
            e.limitMs = int64_t(ms);
            script.events_.push_back(std::move(e));
            t = 0; // what follows counts from the moment it showed
            continue;
        }
        // "text" takes the rest of the line as it stands; the others take numbers or one name.
        if (verb == "text") {
            // No comment is cut here or for "shot": a # becomes part of the text or file name.
            if (rest.empty()) return fail("text needs the text to type");
            script.events_.push_back({t, Event::Kind::Text, 0, 0, rest});
            continue;
        }
        if (verb == "shot") {
            if (rest.empty()) return fail("shot needs the picture's file");
            script.events_.push_back({t, Event::Kind::Shot, 0, 0, rest});
            continue;
        }
        std::vector<std::string> words;
        std::istringstream ws(rest);
        for (std::string w; ws >> w;) {
            // A # starts a comment only at the beginning of a word.
            if (w[0] == '#') break;
            words.push_back(w);
        }
        std::vector<double> nums;
        // Succeeds only when the line has exactly count words and all are numbers; nums may be
        // read only after that.
        auto numbers = [&](size_t count) {
            if (words.size() != count) return false;
            nums.clear();
            for (const auto& w : words) {
                double v;
                if (!number(w, v)) return false;
                nums.push_back(v);
            }
            return true;
        };
        double firstNumber = 0;
        // A tap whose first word is a number is one at coordinates.
        if (verb == "tap" && !words.empty() && !number(words[0], firstNumber)) {
            // Reads the unsplit rest to keep a quoted text whole. A target whose name is itself a
            // number has to be quoted, or it is taken for a coordinate.
            auto what = target(rest);
            if (!what || (!what->rest.empty() && what->rest[0] != '#')) return fail("tap needs x and y, a name or a quoted text");
            Event down{t, Event::Kind::Down, 0, 0, what->what};
            down.named = true;
            down.byText = what->byText;
            script.events_.push_back(std::move(down));
            t += frameMs;
            Event up{t, Event::Kind::Up, 0, 0, {}};
            // Carries no position of its own: the replay lets go where the press landed, which is
            // known only once the target has been found.
            up.named = true;
            script.events_.push_back(std::move(up));
        } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            if (!numbers(2) || std::fabs(nums[0]) > kMaxCoordinate || std::fabs(nums[1]) > kMaxCoordinate)
                return fail(verb + " needs x and y");
            float x = float(nums[0]), y = float(nums[1]);
            if (verb == "tap") {
                script.events_.push_back({t, Event::Kind::Down, x, y, {}});
                // The release comes one frame later, and the next line counts from it: with 16 ms
                // frames a tap at 0 lets go at 16, and a following "wait 100" leads to 116.
                t += frameMs;
                script.events_.push_back({t, Event::Kind::Up, x, y, {}});
            } else {
                auto kind = verb == "down" ? Event::Kind::Down : verb == "move" ? Event::Kind::Move : Event::Kind::Up;
                script.events_.push_back({t, kind, x, y, {}});
            }
        } else if (verb == "drag") {
            // The count is checked first, as the tests after it read five numbers. The first four
            // are coordinates, the last is the duration.
            if (!numbers(5) || nums[4] < 0 || nums[4] > kMaxDragMs ||
                std::any_of(nums.begin(), nums.begin() + 4, [](double v) { return std::fabs(v) > kMaxCoordinate; }))
                return fail("drag needs x1 y1 x2 y2 and a duration in ms (at most 60000)");
            float x1 = float(nums[0]), y1 = float(nums[1]), x2 = float(nums[2]), y2 = float(nums[3]);
            int64_t ms = int64_t(nums[4]);
            script.events_.push_back({t, Event::Kind::Down, x1, y1, {}});
            // At least one move is made, so a drag of 0 ms or shorter than a frame still jumps to
            // its end point before letting go.
            int64_t steps = std::max<int64_t>(1, ms / frameMs);
            for (int64_t i = 1; i <= steps; ++i) {
                float f = float(i) / float(steps);
                // Multiplying before dividing spreads the rounding over the drag: 100 ms at 16 ms
                // a frame gives 6 steps, at 16, 33, 50, 66, 83 and 100. The last move falls at the
                // same time as the release and stays ahead of it by its place in the list.
                script.events_.push_back({t + ms * i / steps, Event::Kind::Move, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f, {}});
            }
            t += ms;
            script.events_.push_back({t, Event::Kind::Up, x2, y2, {}});
        } else if (verb == "key") {
            if (words.size() != 1) return fail("key needs one key name");
            script.events_.push_back({t, Event::Kind::Key, 0, 0, words[0]});
        } else if (verb == "wait") {
            if (!numbers(1) || nums[0] < 0 || nums[0] > kMaxWaitMs) return fail("wait needs a duration in ms (at most a day)");
            // Adds no event, so a wait at the end shows only in the script's length. Fractions of
            // a millisecond are dropped.
            t += int64_t(nums[0]);
        } else {
            return fail("unknown command '" + verb + "'");
        }
    }
    // Covers only the stretch after the last "until", which is what the replay adds to that
    // stretch's start to find the end.
    script.lengthMs_ = t;
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, int64_t frameMs, std::string* error) {
    std::string readError;
    auto text = readTextFile(path, &readError);
    if (!text) {
        std::string message = path + ": cannot read input script: " + readError;
        logError("input", message);
        if (error) *error = message;
        return std::nullopt;
    }
    // The path serves as the source name, so messages about a bad line begin with file and line
    // number.
    return parse(*text, frameMs, path, error);
}

} // namespace client::platform
