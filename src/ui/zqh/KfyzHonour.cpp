/*
 * Fills the panels of the honour pages: a rank picture and two kinds of buy row. The buy rows get
 * a comma-separated text, cut it into fields, keep the first as their key, and show the item's
 * slot, name and price. A tap on the buy button hands that key to kf_zqhdialog, which also shows
 * and hides the rank attributes while a rank picture is pressed.
 */
#include "ui/zqh/KfyzHonour.h"

#include "StructDefines/stItemBase.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "platform/display/TouchEvent.h"
#include "ui/DialogBits.h"
#include "ui/item/itembox.h"
#include "ui/zqh/ZqhBits.h"
#include "ui/zqh/kf_zqhdialog.h"

namespace client {

namespace {

// The slot of a row in its panel: display-only, without action buttons.
void slotIn(VzPanel& row, int panelId, int item, int count, uint32_t binding = 0)
{
    auto holder = bits::find<VzPanel>(row, panelId);
    if (!holder) return;
    for (const auto& c : holder->children())
        if (auto box = std::dynamic_pointer_cast<itembox>(c)) box->removeFromParent(true);
    holder->addChild(zqhbits::itemSlot(item, count, binding));
}

// Wires a row's button to its action. The callbacks passed in hold the row, not the key, so a tap
// buys whatever key the row has at that moment.
void wireBuy(VzPanel& row, int buttonId, std::function<void()> fn)
{
    if (auto b = bits::find<VzButton>(row, buttonId)) b->addActionListener([fn = std::move(fn)](platform::Event&) { fn(); });
}

} // namespace

void KfyzHonourRank::setInfo(const BdfRow& tbl)
{
    // Copied because the touch handler below reads the row long after this call.
    m_row = tbl;
    auto b = bits::find<VzButton>(*this, 145);
    if (!b) return;
    const float w = float(tbl.getInt("width")), h = float(tbl.getInt("height"));
    b->setSize(w, h);
    // Centres the button in the panel: a width of 100 in a panel of 160 gives x = 30.
    b->setPosition((width() - w) / 2, (height() - h) / 2);
    b->setBgImage(tbl.getText("op"), "1");
    b->addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        auto* t = dynamic_cast<platform::TouchEvent*>(&e);
        if (!t || !kf_zqhdialog::instance || t->touches().empty()) return;
        const auto phase = t->touches().front().phase;
        if (phase == platform::TouchPhase::Began) {
            // The attributes stay up from press to release. The column is picked by job, so job 2
            // reads "pro2"; without a main player job 1 is used.
            const int job = Game::hasMainPlayer() ? Game::mainPlayer().m_nJob : 1;
            kf_zqhdialog::instance->showRank(true, m_row.getText("pro" + std::to_string(job)));
        } else if (phase == platform::TouchPhase::Ended) {
            kf_zqhdialog::instance->showRank(false);
        }
    });
}

void KfyzHonourRank::showLine(bool isShow)
{
    if (auto p = bits::find<VzPanel>(*this, 104)) p->setVisible(isShow);
}

void KfyzRankBuyCom::setInfo(const std::string& info)
{
    // Fields may be missing from the end: no item reads as 0, no price as empty text. An item
    // without a base entry gets an empty name and leaves the label's colour alone.
    const auto f = bits::cut(info, ',');
    m_key = f[0];
    const int item = f.size() > 1 ? bits::leadingInt(f[1]) : 0;
    slotIn(*this, 120, item, 0);
    if (auto l = bits::find<VzLabel>(*this, 121)) {
        const auto base = mydb_gamecfg::mydb_item_base_map_get(item);
        l->setHAlign("left");
        l->setText(base ? base->name : std::string());
        if (base) l->setTextColor(base->namecolor);
    }
    if (auto l = bits::find<VzLabel>(*this, 122)) {
        l->setHAlign("left");
        l->setText(f.size() > 2 ? f[2] : std::string());
    }
    wireBuy(*this, 124, [this] { buy(); });
}

// The first argument tells the two lists apart: true here, false from the shop cells.
void KfyzRankBuyCom::buy() { kf_zqhdialog::buy(true, m_key); }

void KfyzShopCom::setInfo(const std::string& info)
{
    // "7,1001,50,1" gives key "7", one piece of item 1001, price text "50" and binding 1; without
    // a fourth field the binding is 0.
    const auto f = bits::cut(info, ',');
    m_key = f[0];
    const int item = f.size() > 1 ? bits::leadingInt(f[1]) : 0;
    slotIn(*this, 133, item, 1, f.size() > 3 ? uint32_t(bits::leadingInt(f[3])) : 0);
    if (auto l = bits::find<VzLabel>(*this, 132)) {
        const auto base = mydb_gamecfg::mydb_item_base_map_get(item);
        l->setText(base ? base->name : std::string());
    }
    if (auto l = bits::find<VzLabel>(*this, 135)) {
        l->setHAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
        l->setText(f.size() > 2 ? f[2] : std::string());
    }
    wireBuy(*this, 136, [this] { buy(); });
}

void KfyzShopCom::buy() { kf_zqhdialog::buy(false, m_key); }

} // namespace client
