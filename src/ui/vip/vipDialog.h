#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "component/VzPanel.h"

namespace client {

class itembox;

// One column of the privilege table (level 0: the privilege names).
class privilegepanel : public VzPanel {
public:
    privilegepanel(const std::shared_ptr<VzComponent>& tmpl, int level, int currentLevel);
    int m_nLevel = 0;
    bool marked() const;
};

// The VIP dialog: the level and the experience to the next, a browser of
// the levels' rewards with their claims, the double-experience link, the
// privilege table of three levels and the way to the top-up dialog.
class vipDialog : public VzDialog {
public:
    static constexpr const char* NAME = "vipDialog";
    static constexpr const char* LAYOUT = "vip";
    static constexpr int TAB = 1, REWARDS = 12, LEVEL_PIC = 14, NEED = 15, BAR = 16, BAR_TEXT = 17, CHARGE = 18,
                         PREV = 19, NEXT = 20, BROWSED = 22, CLAIM = 24, COLUMNS = 39, DOUBLE_EXP = 42,
                         NEXT_GROUP = 47, NEXT_PIC = 48, COLUMN_TEMPLATE = 33, CENTRE = 74, CLOSE = 6;
    static constexpr int MAX_LEVEL = 12;
    static constexpr float SCALE_SELECTED = 1, SCALE_UNSELECTED = 0.8f;

    static inline std::shared_ptr<vipDialog> instance;
    static vipDialog& getme();
    static void registerMaker();

    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void browse(int level);
    void onPrev();
    void onNext();
    void onClaim();
    void onDoubleExp();
    void selectPicture(int id);
    void buildPrivileges();
    bool hasCloseBtn() const override { return false; }
    void dispose() override;

    int m_nNowVipLevel = 0, m_nNextVipLevel = 1, m_cMaxLevel = 0, m_nShowVipLevel = 1, m_cReword = 1;
    int m_iGetVipLv = -1;
    std::vector<std::string> m_cBtnArr;
    int m_curId = -1;
    const std::vector<std::shared_ptr<privilegepanel>>& columns() const { return m_columns; }
    int rewardCount() const { return int(m_rewards.size()); }

protected:
    void LoadokInit() override;

private:
    void showLevel(int level, int remaining);
    void setClaimButton(int level);
    std::vector<std::shared_ptr<itembox>> m_rewards;
    std::vector<std::shared_ptr<VzPanel>> m_frames;
    std::vector<std::shared_ptr<privilegepanel>> m_columns;
    std::shared_ptr<VzComponent> m_columnTemplate;
    struct Place {
        float x = 0, y = 0;
    };
    Place m_places[3];
};

} // namespace client
