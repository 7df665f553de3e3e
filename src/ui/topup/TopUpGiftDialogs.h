#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

class itembox;
class VzPanel;

// The gift of the first top-up and the five daily top-up tiers, both on the
// layout "firstAndDailyTopUp". The server's scripts decide the states and
// hand out the gifts; the dialogs show them, send the claims and lead to the
// top-up dialog. The gift lists outlive the dialogs (the HUD's codes 25 and
// 26 bring them while they are closed).
class TopUpGiftDialog : public VzDialog {
public:
    static constexpr int STATE_CANGET = 0, STATE_HAVEGOT = 1, STATE_NOTOPUP = 2;
    static constexpr int ITEM_WIDTH = 82, ITEM_HEIGHT = 83, ITEM_GAP = 8;
    static constexpr const char* LAYOUT = "firstAndDailyTopUp";
    bool hasCloseBtn() const override { return false; }
    int slotCount() const { return int(m_slots.size()); }
    const std::vector<std::shared_ptr<itembox>>& slots() const { return m_slots; }

protected:
    // Leaves for the top-up dialog (the top-up buttons).
    void toTopUp();
    void clearSlots();
    std::vector<std::shared_ptr<itembox>> m_slots;
    std::vector<std::shared_ptr<VzPanel>> m_frames;
};

class FirstTopUpDialog : public TopUpGiftDialog {
public:
    static constexpr const char* NAME = "FirstTopUpDialog";
    static inline std::shared_ptr<FirstTopUpDialog> instance;
    static FirstTopUpDialog& getme();
    static void registerMaker();

    // The gift list of the HUD's code 25 ("25+state+id=count=binding[=level]-...").
    static void SetAwardsData(const std::vector<std::string>& fields);
    static inline std::vector<std::vector<int>> m_aItemsData;

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClaim();
    void onCloseButton();
    void dispose() override;

protected:
    void LoadokInit() override;

private:
    void initItmes();
};

class DailyTopUpDialog : public TopUpGiftDialog {
public:
    static constexpr const char* NAME = "DailyTopUpDialog";
    static inline std::shared_ptr<DailyTopUpDialog> instance;
    static DailyTopUpDialog& getme();
    static void registerMaker();

    // The tiers' gift lists of a daily payload (eight fields or more).
    static void setAwardsData(const std::vector<std::string>& fields);
    static inline std::map<int, std::vector<std::string>> m_sAwardsData;
    // The tier states of the last daily payload (code 26 included).
    static inline std::vector<int> states;
    static bool hasAward();
    // Whether a daily payload (cut at "+") shows a tier that can be claimed.
    static bool hasAward(const std::vector<std::string>& fields);

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClaim();
    void onCloseButton();
    void dispose() override;

    int m_nMoney = 0;
    int m_nIndex = 0;

protected:
    void LoadokInit() override;

private:
    void initInfo(int tier);
    void initItems(int tier);
};

// The HUD's codes 25 and 26 reach the gift lists.
void registerTopUpGiftCalls();

} // namespace client
