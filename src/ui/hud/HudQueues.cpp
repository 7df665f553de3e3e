#include "ui/hud/HudQueues.h"

#include "ui/hud/HudText.h"

namespace client::hud {

void MarqueeQueue::show(const std::string& text) {
    x_ = windowWidth;
    width_ = measure ? measure(text) : 0;
}

void MarqueeQueue::add(const std::string& text) {
    queue_.push_back(text);
    if (running_) return;
    running_ = true;
    show(queue_.front());
}

void MarqueeQueue::stop() {
    running_ = false;
    queue_.clear();
    x_ = windowWidth;
    width_ = 0;
}

void MarqueeQueue::tick() {
    if (!running_ || dragging_) return;
    if (x_ <= -width_) {
        queue_.pop_front();
        if (queue_.empty()) return stop();
        show(queue_.front());
    } else {
        x_ -= 1;
    }
    if (!queue_.empty() && measure) width_ = measure(queue_.front());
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
