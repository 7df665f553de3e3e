#pragma once
// The festival events' hub: every festival kind with its opening call and
// its replies, the definition cache of its kinds, and the links it leads to
// (festival maps, the festival merchant, top-up and treasure).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/yunhub/Turntable.h"
#include "ui/yunhub/YunHubDialog.h"

namespace client {

class itembox;

class YunFestivalDialog : public YunHubDialog {
public:
    static constexpr uint32_t COLOR_BTN = 0xFFFFCC, COLOR_UNENABLE = 0x999999, COLOR_WHITE = 0xFFFFFF;
    static constexpr const char* PEOPLE_FORMAT = "YunFestivalDialog`97,%s,%s";
    static constexpr const char* RANK_FORMAT = "YunFestivalDialog`96,%s,%s";
    // The navigation buttons of the sample layout: kind 2's enter button, the
    // one kinds 6, 7 and 8 share, the merchant's and the treasure's.
    static constexpr int ENTER_BTN = 250, ENTER_SHARED_BTN = 251, MERCHANT_BTN = 252, TREASURE_BTN = 253;

    // A kind's server function, its opening sub-command text ("" sends
    // nothing; "%k" stands for the kind id) and the reply sub-commands that
    // belong to it.
    struct Kind {
        std::string fn;
        std::string open;
        std::vector<int> replies;
    };
    static const std::map<int, Kind>& kinds();

    static inline std::shared_ptr<YunFestivalDialog> instance;
    static YunFestivalDialog& getme();
    // The HUD's call (the maker is in the client's dialog table).
    static void registerCalls();

    // The class-level definition cache (it outlives the hub).
    static inline award::DefinitionCache s_actDatas;
    static void resetStores() { s_actDatas.clear(); }

    YunFestivalDialog();

    // The turntable kind's wheel: layout ids of its page.
    static constexpr int WHEEL_POINTER = 131, WHEEL_BET_BTN = 132, WHEEL_CHANCES = 133;
    static constexpr int WHEEL_SECTOR_FIRST = 121, TURNTABLE_SCORES = 8;
    static constexpr float TURNTABLE_PIVOT_X = 17, TURNTABLE_PIVOT_Y = 68;
    Turntable* turntable() const { return wheel_.get(); }
    const std::vector<std::shared_ptr<itembox>>& sectorSlots() const { return sectorSlots_; }

    // Treasure links: true when the dialog opens (the hub then closes and the
    // modal cover shows again for it).
    bool treasureLink();
    bool exchangeLink();

protected:
    void initCurCell(int kind) override;
    void removeUnusedActByKey(int kind) override;
    void clearAllKinds() override;
    bool kindTakes(int kind, int sub) const override;
    void onKindMsg(int sub, const award::Fields& f) override;
    bool isKindSub(int sub) const override;

private:
    void wireOnce(int button, const std::function<void()>& onTap);
    void enterMap();
    void goToMerchant();
    bool followLink(bool opened);

    void openWheel();
    void clearWheelSlots();

    std::map<int, bool> wired_;
    std::unique_ptr<Turntable> wheel_;
    std::vector<std::shared_ptr<itembox>> sectorSlots_;
};

} // namespace client
