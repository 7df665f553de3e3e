#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class itembox;
class VzAnimation;

// The boss treasure dig: the boss in its stand animation, up to six reward
// items, a description and the dig button. The dig animation plays first;
// only its end sends the dig, and the server's item shows in BossTGotDialog.
// The boss info comes with the HUD's code 35 and outlives the window.
class BossTreasureDialog : public VzDialog {
public:
    static inline std::shared_ptr<BossTreasureDialog> instance;
    static BossTreasureDialog& getme();
    ~BossTreasureDialog() override;
    static void registerMaker();

    static constexpr int MAX_REWARDS = 6;
    static constexpr double DEFAULT_SCALE = 1.5, SCALE_OFFSET = 0.2;
    static constexpr int MODEL_FRAME_MS = 300;
    static constexpr const char* kAtlas = "bossStandTex";

    // The whole code 35 payload ("35+monster+map+rewards..."); kept class-wide.
    static void setBossInfo(const std::vector<std::string>& fields);
    static std::string getBossMId();
    static inline std::vector<std::string> bossInfo;

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void Close() override;
    void dig();
    void digEnd();
    void showBossInfo();

    bool digging() const { return digging_; }
    const std::array<std::shared_ptr<itembox>, MAX_REWARDS>& rewards() const { return rewards_; }
    std::shared_ptr<VzAnimation> model() const { return model_; }
    const std::string& modelStem() const { return modelStem_; }

private:
    void LoadokInit() override;
    void showModel(const std::string& monId, const std::string& mapId);
    void showRewards(const std::string& text);
    std::shared_ptr<VzAnimation> model_;
    std::array<std::shared_ptr<itembox>, MAX_REWARDS> rewards_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string modelStem_;
    float anchorX_ = 0, anchorY_ = 0;
    bool digging_ = false;
};

// The dig's result: the boss name over the item got; closes after 3 s.
class BossTGotDialog : public VzDialog {
public:
    static inline std::shared_ptr<BossTGotDialog> instance;
    static BossTGotDialog& getme();
    ~BossTGotDialog() override;
    static constexpr int CLOSE_MS = 3000;

    void setGotInfo(const std::string& text);
    void onClose() override;
    void dispose() override;
    std::shared_ptr<itembox> item() const { return item_; }
    bool countingDown() const { return counting_; }

private:
    void LoadokInit() override;
    void frame();
    std::shared_ptr<itembox> item_;
    int64_t start_ = 0;
    bool counting_ = false;
};

} // namespace client
