#pragma once
#include <deque>
#include <functional>
#include <string>

namespace client::hud {

// The chat ticker's rows and its tap test. A row is the line's markup with
// each item tag showing its own name.
class ChatTicker {
public:
    static constexpr size_t kMaxRows = 21;
    // A tap may move this far (stage units, on both axes) and still open the chat.
    static constexpr float kTapSlop = 10;

    // Appends a line; the oldest rows go while more than 20 are held.
    // Returns the number of rows dropped.
    size_t add(const std::string& line);
    void clear() { rows_.clear(); }
    const std::deque<std::string>& rows() const { return rows_; }

    // The touch phases on the ticker (global positions).
    void began(float x, float y);
    void hover() { pressed_ = false; }
    void moved(float x, float y);
    // True when the touch was a tap that opens the chat window.
    bool ended(float x, float y);

private:
    bool within(float x, float y) const;
    std::deque<std::string> rows_;
    bool pressed_ = false;
    float startX_ = 0, startY_ = 0;
};

// The hold-to-record voice buttons: 408 guild (channel 5), 409 team (4),
// 410 world (8). A recording stops when its 60-second countdown ends and on
// any release or cancel of the touch, on the HUD or off it, so recording and
// mute never stick.
class VoiceRecording {
public:
    struct Player {
        bool inGuild = false, inTeam = false;
        int level = 0;
    };
    struct Hooks {
        std::function<void(const std::string&)> tip;         // a refusal, as a centre tip
        std::function<void(int channel)> startRecord;        // only when the voice service is logged in
        std::function<void()> stopRecord;
        std::function<void(bool)> overlay;                   // the overlay and its animation
        std::function<void(int secondsLeft)> countdown;      // the countdown label
        bool loggedIn = false;
    };
    static constexpr int kSeconds = 60;

    explicit VoiceRecording(Hooks hooks) : hooks_(std::move(hooks)) {}

    static int channelOf(int button);
    // A press on a voice button: refused (tip) or recording.
    void began(int button, const Player& player);
    void hover() { if (state_ != 1) state_ = 2; }
    // The release, wherever it happens, or a cancelled touch.
    void released();
    // One countdown second (the 1000 ms timer); the recording runs on after
    // the last one until the release.
    void tick();

    bool recording() const { return state_ == 1; }
    int state() const { return state_; }
    int lastButton() const { return lastButton_; }
    int channel() const { return channel_; }
    int secondsLeft() const { return left_; }

private:
    void stop();
    Hooks hooks_;
    int state_ = 0;
    int lastButton_ = 408;
    int channel_ = 0;
    int left_ = 0;
};

} // namespace client::hud
