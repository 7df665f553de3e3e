#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace client::hud {

// Seconds as hours, minutes and seconds, two digits at least each ("00:12:34").
std::string formatTime(int64_t seconds);
// The wine buff's time left: "mm:ss" of the whole seconds, "00:00" at 0; an
// endless buff (a time of -1) or a time already past shows "--".
std::string wineTime(int64_t buffSeconds, int64_t elapsedMs);

// The buff list: one row per buff type. Only buffs whose display row is
// listed (`show` "0") take part; a second buff of a type takes the row over,
// and removing either buff of the type removes the row.
class BuffList {
public:
    struct Display {
        std::string bufftype;
        bool listed = false;
    };
    struct Row {
        int buffId = 0;
        double time = 0;
        int residue = 0;
    };
    // The display row of a buff id; none when the table lacks it.
    std::function<std::optional<Display>(int buffId)> lookup;

    // True when a row was added or filled.
    bool add(int buffId, double time, int residue);
    bool refresh(int buffId, double time, int residue);
    bool remove(int buffId);
    const std::map<std::string, Row>& rows() const { return rows_; }

private:
    std::optional<std::string> typeOf(int buffId) const;
    std::map<std::string, Row> rows_;
};

// A countdown shown on panel 399: code 58 (a time the server gives) or the
// rebirth boss's refresh (code 43). text() gives the label, none once over.
class Countdown {
public:
    void start(int64_t nowMs, int64_t seconds) { start_ = nowMs, seconds_ = seconds; }
    void stop() { start_ = 0, seconds_ = 0; }
    bool running() const { return seconds_ > 0; }
    int64_t left(int64_t nowMs) const { return seconds_ - (nowMs - start_) / 1000; }
    std::optional<std::string> text(int64_t nowMs) const;

private:
    int64_t start_ = 0, seconds_ = 0;
};

// Code 58: the seconds of field 1; none without a usable field.
std::optional<int64_t> countdownSeconds(const std::vector<std::string>& res);
// Code 43: the seconds of the first "monster=seconds=map" field for the
// current map's rebirth boss with seconds above 0.
std::optional<int64_t> rebirthBossSeconds(const std::vector<std::string>& res, int currentMap,
                                          const std::function<bool(int map, int monster)>& isRebirthPair);

// The frame-rate probe: 301 frames; more than half of them 0.1 s or slower
// switches to the low-quality settings.
class FpsProbe {
public:
    static constexpr int kFrames = 300;
    bool start();
    // One frame; true on the frame that ends a slow probe.
    bool frame(double seconds);
    bool running() const { return running_; }

private:
    bool running_ = false;
    int frames_ = 0, slow_ = 0;
};

} // namespace client::hud
