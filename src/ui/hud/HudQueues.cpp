/*
 * Queued HUD texts are advanced here by counting ticks. Adding a text changes state at once, while
 * a tick moves the marquee, ages the tip or sheds a gain line. The caller supplies the ticks and
 * reads the result back, since nothing here draws or owns a timer.
 */
#include "ui/hud/HudQueues.h"

#include "ui/hud/HudText.h"

namespace client::hud {

void MarqueeQueue::show(const std::string& text) {
    x_ = windowWidth;
    width_ = measure ? measure(text) : 0;
}

void MarqueeQueue::add(const std::string& text) {
    queue_.push_back(text);
    running_ = true;
}

// Must come between the first add() and the first tick(): a new queue has x_ and width_ at 0,
// which tick() takes as fully out, dropping the text unseen.
void MarqueeQueue::start() {
    if (!queue_.empty()) show(queue_.front());
}

void MarqueeQueue::stop() {
    running_ = false;
    queue_.clear();
    x_ = windowWidth;
    width_ = 0;
}

bool MarqueeQueue::tick() {
    if (x_ <= -width_) {
        // Fully out on the left: the next text, or the end.
        if (!queue_.empty()) queue_.pop_front();
        if (queue_.empty()) {
            stop();
            return false;
        }
        show(queue_.front());
    } else {
        x_ -= 1;
    }
    width_ = measure ? measure(shown()) : 0;
    return true;
}

void TimedTipQueue::add(const std::string& text) {
    queue_.push_back(text);
    if (!shown_) start();
}

void TimedTipQueue::start() {
    while (!queue_.empty() && accept && !accept(queue_.front())) queue_.pop_front();
    count_ = 0;
    shown_ = !queue_.empty();
}

void TimedTipQueue::tick() {
    if (!shown_) return;
    // With ticks_ 3, ticks one and two only count; the third ends the tip.
    if (++count_ < ticks_) return;
    queue_.pop_front();
    shown_ = false;
    if (!queue_.empty()) start();
}

void GainLog::add(const std::string& text) {
    if (text.empty()) return;
    lines_.push_back("获得" + escapeHtml(text));
    while (lines_.size() > kLines) lines_.pop_front();
    shown_ = true;
}

// The tick that removes the last line leaves shown_ set; the following one clears it.
void GainLog::tick() {
    if (!lines_.empty()) lines_.pop_front();
    else shown_ = false;
}

std::string GainLog::html() const {
    std::string out;
    for (const auto& l : lines_) out += l + "\r";
    return out;
}

} // namespace client::hud
