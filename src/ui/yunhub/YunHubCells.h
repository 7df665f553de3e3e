#pragma once
// The cells the event hubs build their screens from: the tab cells of the
// hubs' tab lists and the row cells of their kinds. Every cell is a copy of
// a template panel of the hub's layout; the hub hands it a widget table (the
// layout ids of the copy's children that play each role, and the pictures of
// its button's two looks) and feeds it definition and state texts. A cell
// never talks to the server: a tap hands the cell to the hub's handler.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "engine/BdfRow.h"
#include "engine/StageListenerKey.h"
#include "ui/yunhub/AwardDefs.h"

namespace client {

class VzButton;
class VzDialog;
class VzLabel;
class itembox;

namespace yunhub {

constexpr uint32_t COLOR_ENABLE = 0xFFFFCC;
constexpr uint32_t COLOR_UNENABLE = 0x999999;
constexpr int STATE_CAN = 0, STATE_CANT = 1, STATE_GOT = 2;
// How long a hub's list glides to a row or to its end, in ms.
constexpr int64_t kListGlideMs = 250;

// Role name to layout id, and the button pictures "can" and "cant".
struct WidgetTable {
    std::map<std::string, int> ids;
    std::string can, cant;
    int id(const std::string& role) const {
        auto it = ids.find(role);
        return it == ids.end() ? -1 : it->second;
    }
};

// The usable and unusable looks of an event button.
void buttonLook(VzButton& b, bool usable, const std::string& can, const std::string& cant,
                uint32_t enabledColour = COLOR_ENABLE);
// The kit's outline text filter.
void outline(VzLabel& l);
// The outline on every label inside a kind's page.
void outlineLabels(platform::DisplayObjectContainer& page);
// Disposes every child of the panel.
void emptyPanel(VzPanel& p);

} // namespace yunhub

// What every cell shares: the copy of its template, the widget table and
// the tap handler.
class YunHubCell : public VzPanel {
public:
    using Handler = std::function<void(YunHubCell&)>;
    // Copies the template (atlas, background, size, children, captions).
    void copyTemplate(const std::shared_ptr<VzComponent>& tmpl);
    const yunhub::WidgetTable& table() const { return tbl_; }
    // The hubs' calls wait in their dialog's gate, keyed by the call: a
    // second equal call goes out only after the hub's next answer (which
    // settles one request of each under this prefix) or the timeout. The
    // button of the cell whose tap sent it shows the hold, or `tapped` when
    // a plain button of the hub sent it.
    static constexpr const char* kActionPrefix = "hub:";
    static bool hubSendOnce(VzDialog& hub, const std::string& fn, const std::string& args,
                            const std::shared_ptr<VzButton>& tapped = nullptr);

protected:
    template <class T> std::shared_ptr<T> part(const std::string& role) {
        const int id = tbl_.id(role);
        return id < 0 ? nullptr : getTyped<T>(id);
    }
    void wireTap(const std::string& role);
    void look(const std::string& role, bool usable);
    void outlined(const std::string& role);
    void tapped();

    yunhub::WidgetTable tbl_;
    Handler handler_;
    std::string tapRole_;
    // The button of the cell whose tap runs now.
    static std::weak_ptr<VzButton> s_tappedButton;
};

// A row cell: the row's index (its place, or the number the server gave it).
class YunHubRowCell : public YunHubCell {
public:
    int getIndex() const { return index_; }

protected:
    int index_ = 0;
};

// A tab of a hub's tab list: the caption button (held pressed while the tab
// is selected), the red dot and the hub table's row.
class YunHubTabCell : public YunHubCell {
public:
    using Touch = std::function<void(YunHubTabCell&)>;
    std::string getId() const;
    int getPanelId() const;
    const BdfRow& getData() const { return row_; }
    void showTip(bool on);
    bool tipShown() const;
    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    std::shared_ptr<VzButton> button();

protected:
    void keep(const BdfRow& row, Touch onTouch);
    BdfRow row_;
    Touch touch_;
    bool selected_ = false;
};

// The merge-server hub's tab: caption button 8, red dot 9.
class YunMergeSerCell : public YunHubTabCell {
public:
    YunMergeSerCell() = default;
    explicit YunMergeSerCell(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(const BdfRow& row, Touch onTouch);
    std::string getOpImage() const;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<YunMergeSerCell>(); }
};

// The festival family's tab.
class YunActTabCell : public YunHubTabCell {
public:
    YunActTabCell() = default;
    explicit YunActTabCell(const std::shared_ptr<VzComponent>& tmpl);
    void setComTbl(const yunhub::WidgetTable& tbl);
    void setInfo(const BdfRow& row, Touch onTouch, const std::string& btnImage);
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<YunActTabCell>(); }
};

// The celebration hub's tab: caption button 17 (its own picture), red dot 18.
class YunCelebrationCell : public YunHubTabCell {
public:
    YunCelebrationCell() = default;
    explicit YunCelebrationCell(const std::shared_ptr<VzComponent>& tmpl);
    void setInfo(const BdfRow& row, Touch onTouch);
    std::string getLua() const;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<YunCelebrationCell>(); }
};

// A claim row: formatted label, award items (scale 0.9, 93 apart), claim
// button, claimed label or not-reached label.
class YunActGiftCell : public YunHubRowCell {
public:
    explicit YunActGiftCell(const std::shared_ptr<VzComponent>& tmpl);
    void setComTbl(const yunhub::WidgetTable& tbl);
    void setInfo(const std::string& info, int index, Handler getHandler, const std::string& format);
    void setState(int state);
    void dispose() override;

private:
    std::string format_;
};

// A rank reward row: rank, holder's name, award items 105 apart.
class YunActRankCell : public YunHubRowCell {
public:
    explicit YunActRankCell(const std::shared_ptr<VzComponent>& tmpl);
    void setComTbl(const yunhub::WidgetTable& tbl);
    void setInfo(const std::string& info, Handler getHandler);
    // "unread=state=holder".
    void setState(const std::string& info);
    void dispose() override;

};

// A limited purchase row: price and one item.
class YunRushPurchaseCell : public YunHubRowCell {
public:
    explicit YunRushPurchaseCell(const std::shared_ptr<VzComponent>& tmpl);
    void setComTbl(const yunhub::WidgetTable& tbl);
    void setInfo(const std::string& info, int index, Handler buyHandler);
    void setState(int state);
    void dispose() override;

};

// An exchange row: the items handed in (91 apart) and the item received.
class YunCollectionWordCell : public YunHubRowCell {
public:
    explicit YunCollectionWordCell(const std::shared_ptr<VzComponent>& tmpl);
    void setComTbl(const yunhub::WidgetTable& tbl);
    void setInfo(const std::string& awards, int index, Handler getHandler);
    void setState(int state);
    void dispose() override;

};

// A goods record of a mystery shop.
struct ShopGoods {
    std::string key;
    award::AwardItem item;
    std::string consume;
};
// Which part of a goods or price field follows its key: everything after the
// first "-" (the festival, hundred-server and merge hubs), or only the part
// between the first and a second "-" (the wonderful hub). A well-formed field
// holds one "-", and the two read it alike.
enum class ShopFieldPart { AfterFirstDash, SecondDashPart };
// The goods records of a shop's definition fields (2k goods fields, then the
// description); none when the count of fields is not odd and at least 3.
// A field without "-" gives its whole text as key, an empty item or no price.
bool readShopGoods(const award::Fields& defs, std::vector<ShopGoods>& goods, std::string& description,
                   ShopFieldPart part = ShopFieldPart::AfterFirstDash);

// One goods cell of a mystery shop.
class YunMysteryShopCell : public YunHubCell {
public:
    explicit YunMysteryShopCell(const std::shared_ptr<VzComponent>& tmpl);
    void setComTbl(const yunhub::WidgetTable& tbl);
    void setInfo(const ShopGoods& data, Handler buyHandler);
    void setState(int state);
    int getKey() const;
    void dispose() override;

private:
    ShopGoods data_;
    std::shared_ptr<itembox> slot_;
};

// A milestone of a score strip: its cover blinks while it can be claimed.
class YunRevelryCell : public YunHubRowCell {
public:
    static constexpr float ALPHA_OFFSET = 0.08f;
    explicit YunRevelryCell(const std::shared_ptr<VzComponent>& tmpl);
    ~YunRevelryCell() override;
    void setComTbl(const yunhub::WidgetTable& tbl, bool isLast = false);
    void setInfo(const std::string& info, int index, Handler getHandler);
    void setState(int state);
    int getScore() const { return score_; }
    bool blinking() const;
    // The opacity the cover is given next (0 to 1.04; the display clamps it).
    float runningAlpha() const { return float(steps_) * ALPHA_OFFSET; }
    void dispose() override;

private:
    void blink();
    void stopBlink();
    StageListenerKey key() const { return StageListenerKey(this, 0); }
    int score_ = 0;
    int steps_ = 0;
    bool rising_ = true;
    std::shared_ptr<itembox> slot_;
};

// A milestone of an all-people purchase.
class YunPeoPurchaseCell : public YunHubRowCell {
public:
    explicit YunPeoPurchaseCell(const std::shared_ptr<VzComponent>& tmpl);
    void setComTbl(const yunhub::WidgetTable& tbl, Handler getHandler);
    void setInfo(const std::string& info);
    void setState(int state);
    void dispose() override;

private:
    std::shared_ptr<itembox> slot_;
};

// A festival gift row: the item handed in and the award items (91 apart).
class YunFestivalGiftCell : public YunHubRowCell {
public:
    explicit YunFestivalGiftCell(const std::shared_ptr<VzComponent>& tmpl);
    void setComTbl(const yunhub::WidgetTable& tbl, Handler getHandler);
    void setInfo(const std::string& info);
    void setState(int state);
    void dispose() override;

};

// A material exchange cell: source item, target item, a count line.
class YunResExchangeCell : public YunHubCell {
public:
    explicit YunResExchangeCell(const std::shared_ptr<VzComponent>& tmpl);
    void setComTbl(const yunhub::WidgetTable& tbl);
    void setInfo(const std::string& info, Handler onTouch);
    void setState(int state);
    const std::string& getIndex() const { return index_; }
    const std::string& getInfo() const { return info_; }
    void dispose() override;

private:
    std::string index_, info_;
    std::shared_ptr<itembox> src_, det_;
};

// One award row of the celebration's generic kinds: its name on a plate that
// fits the name, award items (scale 0.8, 78 apart), and a claim or buy
// button, a done panel or a not-yet label. The definition is
// "key-type-openDay-name-item-item...", type "lq" claims and "gm" buys.
class YunCbGeneralCell : public YunHubRowCell {
public:
    static constexpr int STATE_CAN = 0, STATE_GOT = 1, STATE_CANT = 2;
    static constexpr float SMALL_WIDTH = 244, CHANGE_GAP = 30, ITEM_WIDTH = 66, GAP_HORIZONTAL = 12, ITEM_SCALE = 0.8f;
    static constexpr size_t AWARD_BEGIN = 4;
    using Definition = std::shared_ptr<const std::vector<std::string>>;

    // Roles: namePanel, name, items, done, btn, cant.
    YunCbGeneralCell(const std::shared_ptr<VzComponent>& tmpl, const yunhub::WidgetTable& tbl);
    // The same definition at the same place again draws nothing anew.
    void setInfo(int index, Definition data);
    void setState(int state);
    void setOnTouched(Handler callback) { handler_ = std::move(callback); }
    std::string getKey() const { return field(0); }
    std::string_view keyView() const { return m_data && !m_data->empty() ? std::string_view((*m_data)[0]) : std::string_view(); }
    std::string getType() const { return field(1); }
    std::string getOpenDay() const { return field(2); }
    int getState() const { return m_state; }
    const Definition& data() const { return m_data; }
    const std::vector<std::shared_ptr<itembox>>& items() const { return m_items; }
    void dispose() override;

private:
    std::string field(size_t i) const { return m_data && i < m_data->size() ? (*m_data)[i] : std::string(); }
    void setName();
    void initItems();
    Definition m_data;
    int m_state = STATE_CANT;
    bool m_stateShown = false;
    std::vector<std::shared_ptr<itembox>> m_items;
};

// A pool of claim or rank rows shared by a group of kinds: a kind's reply
// lays out one row per cached definition (less the two trailing texts when
// the kind's row has a description); the pool grows to the largest list,
// rows are taken off the sheet, refilled and put back, and the sheet goes
// back to its start when another kind is shown.
template <class Cell> struct YunRowPool {
    std::vector<std::shared_ptr<Cell>> rows;
    std::string lastKind;

    template <class Fill>
    void show(VzTouchSheet* sheet, const std::shared_ptr<VzComponent>& tmpl, const yunhub::WidgetTable& tbl,
              std::span<const std::string> defs, const BdfRow& row, const std::string& kind, float pitch, Fill&& fill)
    {
        if (!row || defs.empty() || !sheet) return;
        for (auto& r : rows)
            if (r->parent()) r->removeFromParent(false);
        const size_t n = row.getText("hasDes") == "1" ? (defs.size() >= 2 ? defs.size() - 2 : 0) : defs.size();
        while (rows.size() < n) {
            auto c = std::make_shared<Cell>(tmpl);
            c->setComTbl(tbl);
            c->setVisible(true);
            rows.push_back(c);
        }
        for (size_t i = 0; i < n; ++i) {
            if (defs[i].empty()) continue;
            rows[i]->setPosition(0, float(i) * pitch);
            fill(*rows[i], defs[i], int(i) + 1);
            sheet->addChild(rows[i]);
        }
        if (lastKind != kind) {
            lastKind = kind;
            sheet->getContents()->setPosition(0, 0);
        }
    }
    void clear()
    {
        for (auto& r : rows) r->removeFromParent(true);
        rows.clear();
    }
};

// The label format of a kind's reward rows: global string "active" at the
// row's "format" index, or "%s".
std::string rowLabelFormat(const BdfRow& row);

} // namespace client
