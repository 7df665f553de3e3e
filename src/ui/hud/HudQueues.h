#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace client::hud {

// The marquee: one text at a time scrolls from the right edge of its clip
// window to the left, 1 unit per 16 ms tick; the next text starts at the
// right edge once the shown one has fully left on the left.
class MarqueeQueue {
public:
    static constexpr int kTickMs = 16;
    // The width of a text as the label draws it (the label shows it).
    std::function<float(const std::string&)> measure;
    // The right edge: the width of the label's parent.
    float windowWidth = 620;

    // Appends a text; the marquee shows (panel 242).
    void add(const std::string& text);
    // With the timer registered: the first queued text at the right edge.
    void start();
    // One step of the timer; false once the marquee has stopped.
    bool tick();
    // The player's drag: a touch that begins on the text while none drags it.
    void beginDrag() { dragging_ = true; }
    void dragBy(float dx) { if (dragging_) x_ += dx; }
    void endDrag() { dragging_ = false; }

    bool running() const { return running_; }
    bool dragging() const { return dragging_; }
    const std::deque<std::string>& queue() const { return queue_; }
    std::string shown() const { return running_ && !queue_.empty() ? queue_.front() : std::string(); }
    float x() const { return x_; }

private:
    void show(const std::string& text);
    void stop();
    std::deque<std::string> queue_;
    bool running_ = false, dragging_ = false;
    float x_ = 0, width_ = 0;
};

// The centre tip (shown for three 1000 ms ticks) and the boss tip (five):
// one text at a time, the next starting when the shown one ends. A boss tip
// whose boss is unknown is dropped unseen (`accept` answers false).
class TimedTipQueue {
public:
    explicit TimedTipQueue(int ticks) : ticks_(ticks) {}
    std::function<bool(const std::string&)> accept;

    void add(const std::string& text);
    void tick();
    bool shown() const { return shown_; }
    std::string current() const { return shown_ ? queue_.front() : std::string(); }
    // Ticks counted since the shown tip started (0: it has just started).
    int ticks() const { return count_; }

private:
    void start();
    std::deque<std::string> queue_;
    int ticks_;
    int count_ = 0;
    bool shown_ = false;
};

// The gain log: the last three pick-ups ("获得" and the escaped text), one
// line leaving per 1000 ms tick; hidden when empty.
class GainLog {
public:
    static constexpr size_t kLines = 3;
    void add(const std::string& text);
    void tick();
    bool shown() const { return shown_; }
    const std::deque<std::string>& lines() const { return lines_; }
    // The label's markup: every line followed by "\r", oldest first.
    std::string html() const;

private:
    std::deque<std::string> lines_;
    bool shown_ = false;
};

} // namespace client::hud
