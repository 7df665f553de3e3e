#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/backend/InputScript.h"

namespace client::platform {

class ProgrammaticTextEntry;
class Runtime;

// Plays an input script into the stage on the runtime clock: each frame the
// events that are due become the stage's touch and key injections, typed
// text goes to the entry that has the focus. The script's time 0 is the
// first feed. An event is due once the stage's last frame has reached its
// time (not merely the clock, which a slow frame moves on by much more than
// a frame's length), and a press is held through at least one frame, so a
// tap's press and its letting go land in two frames however slow the
// machine. An input that lands later than two frames after its time (a
// long frame) puts off what follows it by as much, so a step after a wait
// finds what the input started run for that wait. Both backends use it:
// headless on the manual clock, the window in real time.
// An "until" is looked for in every feed (the shown objects of the stage, as
// the tree dump writes them); one that runs out, or a named tap on nothing
// shown, stops the replay with failure() naming the script line.
class InputReplay {
public:
    using FocusedEntry = std::function<ProgrammaticTextEntry*()>;
    // Writes the frame as it stands to a PNG file ("shot" lines).
    using TakeShot = std::function<bool(const std::string& file)>;
    InputReplay(Runtime& runtime, FocusedEntry focused, TakeShot shot = {})
        : runtime_(runtime), focused_(std::move(focused)), shot_(std::move(shot)) {}

    void set(InputScript script);
    bool scripted() const { return script_.has_value(); }
    // Injects every event that is due.
    void feed();
    bool done() const { return !script_ || failed() || next_ >= script_->events().size(); }
    // When the script (including its final waits) is over, on the runtime
    // clock: known once its last "until" has passed.
    int64_t endMs() const { return script_ && start_ >= 0 ? start_ + script_->lengthMs() : 0; }
    // Every event played and the final waits over (or the replay failed).
    bool over() const { return done() && (failed() || clockMs() >= endMs()); }
    bool failed() const { return !failure_.empty(); }
    // "FILE:LINE: STEP: why", empty while nothing failed.
    const std::string& failure() const { return failure_; }

private:
    // False (and the replay failed) when a named target is not shown.
    bool inject(const InputScript::Event& e);
    void fail(const InputScript::Event& e, const std::string& why);
    int64_t clockMs() const;

    Runtime& runtime_;
    FocusedEntry focused_;
    TakeShot shot_;
    std::optional<InputScript> script_;
    size_t next_ = 0;
    int64_t start_ = 0;   // when the current stretch began
    int64_t waiting_ = -1; // when the "until" now due began to look, or -1
    bool pressed_ = false;
    float pressX_ = 0, pressY_ = 0;
    std::string failure_;
};

} // namespace client::platform
