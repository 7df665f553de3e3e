#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class itembox;

// Companion heroes: five tabs, the selected hero's figure, values, attack
// digits and equipment, and the summon, recall and buy buttons. Everything
// is a call of the server's hero script; its replies drive the dialog. The
// marker sits on the tab of the hero that is out.
class herosummondialog : public VzDialog {
public:
    static inline std::shared_ptr<herosummondialog> instance;
    static herosummondialog& getme();
    // The world handler's marker call.
    static void registerCalls();
    ~herosummondialog() override;

    static constexpr std::array<int, 5> kHeroes{60011, 60012, 60013, 60014, 60015};
    static constexpr int kSummon = 28, kBuy = 73, kRecall = 74, kMarker = 10, kMarkerAnim = 52, kMinutes = 71;
    static constexpr int kCountdown = 100;

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    // 0: the hero died (marker, recall gone); 1..5: the marker on that tab.
    void showUseType(int type);
    void selectTab(int n);
    void summon();
    void recall();
    void buy();
    bool hasCloseBtn() const override { return true; }
    void onClose() override;
    void Close() override;

    int selectedHero() const { return selectedHero_; }
    int shownTab() const { return shownTab_; }
    int heroOut() const { return outTab_; }
    // The remaining minutes the label shows now (never below 0).
    int remainingMinutes() const;
    // The per-frame work: the minutes label every 61 frames and the guide countdown.
    void frameTick();

private:
    void LoadokInit() override;
    void askInfo();
    void actionButtons(int n);
    void showHero(int n);
    void showFigure(int n);
    void refreshMinutes();
    void stopTimer();
    void shownOnly(int button);

    int selectedHero_ = kHeroes[0];
    int shownTab_ = -1;
    int outTab_ = -1;
    std::map<int, int> tabState_;
    int minutes_ = 0;
    int64_t arrivedMs_ = 0;
    int countdown_ = kCountdown;
    bool guiding_ = false;
    int frames_ = 0;
    bool timer_ = false;
    std::vector<std::shared_ptr<itembox>> slots_;
    std::vector<std::string> atlases_;
};

} // namespace client
