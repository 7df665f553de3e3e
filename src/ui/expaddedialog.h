#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "component/VzDialog.h"

namespace client {

// The experience orb: gained experience shown in big digits, an orb that
// flies to the filled end of the HUD's experience bar, fills it step by step
// through the level-ups that happened meanwhile, bursts and releases the bar.
// While the HUD's pause flag is set, experience changes and level-ups come
// here instead of to the bar.
class expaddedialog : public VzDialog {
public:
    static inline std::shared_ptr<expaddedialog> instance;
    static expaddedialog& getme();
    static inline bool m_boRunning = false;
    // How long a recycling request may hold the bar without an answer.
    static constexpr int64_t kPauseTimeoutMs = 5000;

    // The HUD's experience bar (the HUD controller's by default).
    struct Bar {
        std::function<double()> value, max;
        std::function<void(double value, double max)> set;
        std::function<std::pair<int, int>()> end; // stage point of the filled end
    };
    static inline Bar bar;

    // The recycling dialog pauses the bar before its request; its answer
    // shows the orb for a gain above 0 and otherwise releases the bar. A
    // pause that no answer ends is released after kPauseTimeoutMs.
    static void pauseForRecycling();
    static void recyclingAnswer(int64_t gain);

    void showfly(int64_t n);
    void getExpValue(double amount);
    void setUpExp(int64_t value, int64_t max);
    void dispose() override;

    // State (tests and the screenshot demo).
    enum class Phase { Hidden, Shown, Flying, Filling, Bursting };
    Phase phase() const { return phase_; }
    const std::deque<std::pair<int64_t, int64_t>>& queue() const { return queue_; }
    std::vector<std::string> digitPictures() const;
    int frame() const { return frame_; }
    // One fill frame (the per-frame listener calls it while filling).
    void fillFrame();

private:
    void LoadokInit() override;
    void startFlight();
    void flightFrame();
    // Where the flight ends: the whole parts of (desX - 70.5, desY - 68).
    int landX() const;
    int landY() const;
    void land();
    void burst();
    void showFrame();
    void stopAll();
    static double barValue();
    static double barMax();
    static void setBar(double v, double m);
    static void release();
    static std::pair<int, int> barEnd();

    Phase phase_ = Phase::Hidden;
    int desX_ = 0, desY_ = 0;
    std::string prefix_;
    int frame_ = 1, lastFrame_ = 9;
    std::deque<std::pair<int64_t, int64_t>> queue_;
    std::optional<std::pair<int64_t, int64_t>> landing_;
    bool poured_ = false;
    double remaining_ = 0, running_ = 0, max_ = 0;
    double step_ = 100;
    bool levelMode_ = false;
};

} // namespace client
