/*
 * Keeps the chat ticker's row buffer with its tap test, and runs the voice buttons as a small
 * state machine. A touch passes through began, moved and ended, and counts as a tap if it stayed
 * near its start. A recording goes from began, through tick, to released, with the effects outside
 * the class made through optional hooks.
 */
#include "ui/hud/HudTicker.h"

#include <cmath>

#include "ui/hud/HudText.h"

namespace client::hud {

size_t ChatTicker::add(const std::string& line) {
    size_t dropped = 0;
    // Trimming comes before the append, so at most kMaxRows rows remain: with 21 held, one goes,
    // the new one makes 21 again and 1 is returned.
    while (rows_.size() > kMaxRows - 1) {
        rows_.pop_front();
        ++dropped;
    }
    rows_.push_back(tickerItemTags(line));
    return dropped;
}

bool ChatTicker::within(float x, float y) const {
    return std::fabs(x - startX_) <= kTapSlop && std::fabs(y - startY_) <= kTapSlop;
}

void ChatTicker::began(float x, float y) {
    if (pressed_) return;
    pressed_ = true;
    startX_ = x;
    startY_ = y;
}

// Leaving the slop ends the press for good; coming back does not revive it before the next began.
void ChatTicker::moved(float x, float y) { pressed_ = pressed_ && within(x, y); }

bool ChatTicker::ended(float x, float y) {
    if (!pressed_) return false;
    pressed_ = false;
    return within(x, y);
}

int VoiceRecording::channelOf(int button) {
    switch (button) {
    case 408: return 5;
    case 409: return 4;
    case 410: return 8;
    default: return 0;
    }
}

void VoiceRecording::began(int button, const Player& player) {
    channel_ = channelOf(button);
    if (state_ == 1) return; // a press while recording is ignored
    lastButton_ = button;
    const char* refusal = nullptr;
    if (button == 408 && !player.inGuild) refusal = "您当前没有行会,无法使用行会聊天频道";
    else if (button == 409 && !player.inTeam) refusal = "您当前没有队伍,无法使用组队聊天频道";
    else if (button == 410 && player.level < 80) refusal = "您未达到80级,无法使用世界聊天频道";
    // A refused press leaves state 0, so its release stops nothing.
    if (refusal) {
        state_ = 0;
        if (hooks_.tip) hooks_.tip(refusal);
        return;
    }
    state_ = 1;
    if (hooks_.loggedIn && hooks_.startRecord) hooks_.startRecord(channel_);
    if (hooks_.overlay) hooks_.overlay(true);
    left_ = kSeconds;
    if (hooks_.countdown) hooks_.countdown(left_);
}

void VoiceRecording::released() {
    if (state_ == 1) stop();
    else state_ = 0;
}

void VoiceRecording::tick() {
    if (state_ != 1) return;
    // From 60, 59 ticks bring the label to 1.
    if (left_ <= 1) return; // the label stays at 1 until the release
    --left_;
    if (hooks_.countdown) hooks_.countdown(left_);
}

void VoiceRecording::stop() {
    state_ = 0;
    left_ = 0;
    if (hooks_.loggedIn && hooks_.stopRecord) hooks_.stopRecord();
    if (hooks_.overlay) hooks_.overlay(false);
}

} // namespace client::hud
