#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "ui/LabelCountdown.h"

namespace client {

class itembox;

// The dungeon side panel at the left screen edge: the time left and the
// monsters still to kill while the run lasts, the claim buttons and the cost
// after a win, the leave button once claimed. The server drives it through
// the HUD's codes 1, 2, 3 and 40 and the replies to its claims; the
// dungeon kind the HUD keeps (Cur_CopyType) chooses the claim and leave calls.
class FBInfoDialog : public VzDialog {
public:
    static inline std::shared_ptr<FBInfoDialog> instance;
    static FBInfoDialog& getme();
    ~FBInfoDialog() override;
    // The maker and the HUD's calls, by name.
    static void registerMaker();

    static constexpr int TYPE_DOING = 0, TYPE_AWARD = 1, TYPE_OVER = 2;
    static constexpr const char* AWARDS_XML = "xml";
    static constexpr const char* AWARDS_STR = "str";
    static constexpr int ITEM_WITH = 60, ITEM_HEIGHT = 60, ITEM_GAP = 10;
    static constexpr double ALPHA_OFFSET = 0.03;
    // Award entries of one list past this many are dropped (and logged).

    void setType(int type = TYPE_DOING);
    void setInfo(double time, const std::string& monstr);
    void setAwards(const std::string& str, const std::string& type = AWARDS_XML);
    void setOverMsg(bool isWin, int consume = 0);
    void OnScriptMsg(const std::vector<std::string>& fields) override;
    void onClose() override;
    void Close() override;

    // The buttons, as taps reach them.
    void claim(int times);
    void askLeave();
    void leaveCopy();
    void toggle();

    int type() const { return m_type; }
    bool ticking() const { return countdown_ && countdown_->running(); }
    bool blinking() const { return blinking_; }
    const std::vector<std::shared_ptr<itembox>>& awards() const { return awards_; }

    bool m_bShow = true;
    double m_nAlpha = 0;
    bool m_isAdd = true;

private:
    void LoadokInit() override;
    void blink();
    void removeCountDown();
    void stopBlink();

    int m_type = -1;
    bool blinking_ = false;
    std::unique_ptr<LabelCountdown> countdown_;
    std::vector<std::shared_ptr<itembox>> awards_;
};

} // namespace client
