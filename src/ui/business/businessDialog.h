#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"
#include "network/StructBase.h"

namespace client {

class BaseCreature;
class VzEdit;
class VzLabel;
class VzPanel;
class VzTouchSheet;
class itembox;
class stItem;
namespace platform {
class Quad;
}

// The client side of a face-to-face trade: the request and its answer, the
// window with the own unbound bag items to offer, five offer slots a side,
// both sides' gold and yuanbao, both locks, confirmation and the ends. The
// server decides the trade; the window shows what the server reports and
// refuses locally only offers it cannot make (locked, full, more than held).
//
// Once a trade has begun the window knows both parties; an offer, lock,
// withdrawal or confirmation naming any other temp id is dropped.
class businessDialog : public VzDialog {
public:
    static constexpr int TYPE_NONE = 0, TYPE_GOLD = 1, TYPE_MONEY = 2;
    static constexpr int SLOTS = 5, SHEET_CELLS = 60, SHEET_COLUMNS = 5;
    static constexpr float CELL = 82;
    static const std::vector<std::string> UNCOLSE_TBL;
    static constexpr int LABEL_TITLE = 9, LABEL_OTHER_NAME = 12, BTN_LOCK = 18, BTN_CONFIRM = 19, SHEET = 32,
                         LABEL_OTHER_GOLD = 34, LABEL_OTHER_MONEY = 35, OTHER_LOCK = 37, INPUT = 38, LABEL_GOLD = 40,
                         LABEL_MONEY = 41, CAPTION_MONEY = 42, CAPTION_GOLD = 43, BTN_INPUT_OK = 45,
                         BTN_INPUT_CANCEL = 46, EDIT_AMOUNT = 47, OWN_LOCK = 48;
    static constexpr int GOLD_DIGITS = 7, MONEY_DIGITS = 5;

    static inline std::shared_ptr<businessDialog> instance;
    static businessDialog& getme();
    static void registerMaker();

    // The dispatcher's hand-overs (the whole received message each).
    void processTradeRequest(const Bytes& pbuf);
    void processTradeStart(const Bytes& pbuf);
    void processAddItem(const Bytes& pbuf);
    void processDelItem(const Bytes& pbuf);
    void processLock(const Bytes& pbuf);
    void processTradeConfirm(const Bytes& pbuf);
    void processCancelTrade(const Bytes& pbuf);
    void processTradeComplete(const Bytes& pbuf);
    void processTradeError(const Bytes& pbuf);

    // The HUD's trade-request icon was tapped.
    void onControlDeal();
    void setResponseTrue();
    void setResponseFalse();
    // A tap on an own bag cell: offers the item, or withdraws it when offered.
    void AddbusinessItem(const stItem& st);
    bool DelbusinessItem(const stItem& st);
    void AddOtherItem(const stItem& st);
    void DelOtherItem(const std::string& itemId);
    void setOtherName(uint32_t tmpId, int level);
    void clearUIvisible();
    void onClose() override;

    // The window's taps.
    void onLock();
    void onConfirm();
    void openInput(int mode);
    void onInputOk();
    void closeInput();

    // What the window shows (tests and the play road read it).
    itembox* ownSlot(int i) const { return m_cMyItem[size_t(i)].get(); }
    itembox* otherSlot(int i) const { return m_cOherItem[size_t(i)].get(); }
    itembox* bagCell(int i) const;
    int bagItemsShown() const { return m_bagShown; }
    bool ownLocked() const;
    bool otherLocked() const;
    std::string ownGold() const;
    std::string ownMoney() const;
    std::string otherGold() const;
    std::string otherMoney() const;
    bool received() const { return m_bReceived; }
    int inputMode() const { return m_cCurType; }

protected:
    void LoadokInit() override;

private:
    void fillBagSheet();
    void markEquip(itembox& box);
    void markBagSelection(const std::string& itemId, bool on);
    uint32_t ownTmpId() const;
    void sendAmounts();
    void closeWindow();
    std::shared_ptr<VzLabel> label(int id);

    std::array<std::shared_ptr<itembox>, SLOTS> m_cMyItem{};
    std::array<std::shared_ptr<itembox>, SLOTS> m_cOherItem{};
    std::vector<std::shared_ptr<itembox>> m_cells;
    std::shared_ptr<VzTouchSheet> m_cTouchSheet;
    std::shared_ptr<platform::Quad> m_cCoverCanvas;
    // The temp id of the last player who asked (0: none); looked up in sight when asked about.
    uint32_t m_cOtherPlayer = 0;
    int m_bagShown = 0;
    int m_cCurType = TYPE_NONE;
    bool m_bReceived = true;
    bool m_built = false;
};

} // namespace client
