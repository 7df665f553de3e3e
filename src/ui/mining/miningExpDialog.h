#pragma once
#include <memory>
#include <string>

#include "component/VzDialog.h"

namespace client {

// The gathering bar (layout "miningexp"): a bar that fills in 100 ticks of
// 16 ms while the main player gathers on the mine map; each completed bar
// reports the gathering of the player's target to the server.
class miningExpDialog : public VzDialog {
public:
    static inline std::shared_ptr<miningExpDialog> instance;
    static miningExpDialog& getme();
    ~miningExpDialog() override;

    static constexpr int kMax = 3000;
    static constexpr int kStep = 30;
    static constexpr int kTickMs = 16;
    // True from startColl to stopColl.
    static inline bool m_boIsRuning = false;

    void setName(const std::string& name);
    void startColl();
    // Ends the cycle; with a hit target of the main player, reports it.
    void stopColl();
    void setProgressbar(int value);
    int progress() const { return value_; }
    bool ticking() const;

private:
    void LoadokInit() override;
    void tick();
    void stopTimer();

    int value_ = 0;
};

} // namespace client
