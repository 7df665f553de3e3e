/*
 * Turns buff times, server fields and frame durations into label texts, seconds and flags for the
 * HUD. It reads no clock: callers pass the time in, and Countdown and FpsProbe keep only their own
 * counters. BuffList resolves a buff id to its type first, and its rows are keyed by that type.
 */
#include "ui/hud/HudBuffs.h"

#include <cstdio>

namespace client::hud {

namespace {

std::string two(int64_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// Accepts a value only when the whole string is used, so "12x" gives none, as do empty,
// non-numeric and out-of-range strings.
std::optional<int64_t> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    try {
        size_t used = 0;
        const long long v = std::stoll(s, &used);
        if (used != s.size()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::string formatTime(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Hours are not wrapped into days: 3725 gives 01:02:05 and 360000 gives 100:00:00.
    return two(seconds / 3600) + ":" + two(seconds % 3600 / 60) + ":" + two(seconds % 60);
}

std::string wineTime(int64_t buffSeconds, int64_t elapsedMs) {
    if (buffSeconds < 0) return "--";
    // The division truncates toward zero, so a 10 second buff at 10500 ms still gives 0 and shows
    // 00:00; from 11000 ms it gives -1 and shows dashes.
    const int64_t left = (buffSeconds * 1000 - elapsedMs) / 1000;
    if (left < 0) return "--";
    if (left == 0) return "00:00";
    return two(left / 60) + ":" + two(left % 60);
}

std::optional<std::string> BuffList::typeOf(int buffId) const {
    if (!lookup) return std::nullopt;
    auto d = lookup(buffId);
    if (!d || !d->listed) return std::nullopt;
    return d->bufftype;
}

bool BuffList::add(int buffId, double time, int residue) {
    auto type = typeOf(buffId);
    if (!type) return false;
    rows_[*type] = Row{buffId, time, residue};
    return true;
}

bool BuffList::refresh(int buffId, double time, int residue) {
    auto type = typeOf(buffId);
    if (!type) return false;
    // Unlike add, this never creates a row; it may replace one that another buff of the same type
    // filled.
    auto it = rows_.find(*type);
    if (it == rows_.end()) return false;
    it->second = Row{buffId, time, residue};
    return true;
}

bool BuffList::remove(int buffId) {
    auto type = typeOf(buffId);
    return type && rows_.erase(*type) > 0;
}

std::optional<std::string> Countdown::text(int64_t nowMs) const {
    if (!running()) return std::nullopt;
    const int64_t l = left(nowMs);
    if (l <= 0) return std::nullopt;
    return formatTime(l);
}

std::optional<int64_t> countdownSeconds(const std::vector<std::string>& res) {
    if (res.size() < 2 || res[1].empty()) return std::nullopt;
    auto s = number(res[1]);
    if (!s || *s <= 0) return std::nullopt;
    return s;
}

std::optional<int64_t> rebirthBossSeconds(const std::vector<std::string>& res, int currentMap,
                                          const std::function<bool(int, int)>& isRebirthPair) {
    if (res.size() < 2 || res[1].empty()) return std::nullopt;
    for (size_t i = 1; i < res.size(); ++i) {
        const std::string& f = res[i];
        // For "501=90=12", a is 3 and b is 6, which gives monster 501, 90 seconds and map 12. A
        // field with fewer than two equals signs is skipped.
        const size_t a = f.find('='), b = a == std::string::npos ? a : f.find('=', a + 1);
        if (b == std::string::npos) continue;
        auto monster = number(f.substr(0, a)), secs = number(f.substr(a + 1, b - a - 1)), map = number(f.substr(b + 1));
        if (!monster || !secs || !map) continue;
        if (isRebirthPair && isRebirthPair(int(*map), int(*monster)) && *map == currentMap && *secs > 0) return secs;
    }
    return std::nullopt;
}

bool FpsProbe::start() {
    if (running_) return false;
    running_ = true;
    frames_ = slow_ = 0;
    return true;
}

bool FpsProbe::frame(double seconds) {
    if (!running_) return false;
    if (seconds >= 0.1) ++slow_;
    if (++frames_ <= kFrames) return false;
    running_ = false;
    // The count is 301 here, so 151 slow frames (0.502) report slow and 150 (0.498) do not.
    const bool slow = double(slow_) / double(frames_) > 0.5;
    frames_ = slow_ = 0;
    return slow;
}

} // namespace client::hud
