#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

// Experience refining: the server reports how often the player may still
// buy a fixed amount of experience, how much it gives and costs and a
// countdown; the dialog shows the level that amount reaches and asks the
// server to refine.
class yunexplvlDialog : public VzDialog {
public:
    static constexpr int COUNT = 10, EXP = 11, COST = 12, LEVEL = 13, COUNTDOWN = 14, REFINE = 15;

    static inline std::shared_ptr<yunexplvlDialog> instance;
    static yunexplvlDialog& getme();
    ~yunexplvlDialog() override;

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void dispose() override;
    void refine();
    bool ticking() const { return ticking_; }

    // The level reached from the main player's level and experience by E.
    static int reachableLevel(int64_t experience);

    int64_t m_nSeconds = 0;
    int64_t m_nStartMs = 0;
    int m_nFrames = 60;

private:
    void LoadokInit() override;
    void frame();
    void showCountdown();
    void stopTicking();
    bool ticking_ = false;
};

} // namespace client
