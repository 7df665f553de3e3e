#include "ui/item/itemshowpanel.h"

#include <algorithm>
#include <cstdio>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "engine/AssetManager.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bagsystem/SplitItemEnDecoder.h"
#include "ui/bagsystem/stCretForsakeItemEnDeCoder.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/MsgProc_Item.h"
#include "ui/lua/LuaScript.h"
#include "platform/Log.h"
#include "ui/warehouseDialog.h"

namespace client {

namespace {

using C = itemboxContainerPanel;

std::string gs(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

const char* caption(int id)
{
    switch (id) {
    case itemshowpanel::BTN_WEAR: return "穿戴";
    case itemshowpanel::BTN_TAKEOFF: return "卸下";
    case itemshowpanel::BTN_STRENGTHEN: return "强化";
    case itemshowpanel::BTN_STORE: return "存入";
    case itemshowpanel::BTN_USE: return "使用";
    case itemshowpanel::BTN_SHOW: return "展示";
    case itemshowpanel::BTN_TAKEOUT: return "取出";
    case itemshowpanel::BTN_DISCARD: return "丢弃";
    case itemshowpanel::BTN_FORGING: return "放入";
    case itemshowpanel::BTN_SPLIT: return "拆分";
    default: return "";
    }
}

constexpr int kOrder[] = {itemshowpanel::BTN_WEAR,   itemshowpanel::BTN_TAKEOFF, itemshowpanel::BTN_STRENGTHEN,
                          itemshowpanel::BTN_STORE,  itemshowpanel::BTN_USE,     itemshowpanel::BTN_SHOW,
                          itemshowpanel::BTN_TAKEOUT, itemshowpanel::BTN_DISCARD, itemshowpanel::BTN_FORGING,
                          itemshowpanel::BTN_SPLIT};

std::string hex(uint32_t rgb)
{
    char b[16];
    std::snprintf(b, sizeof b, "%x", rgb);
    return b;
}

// Markup-safe text of a table or server text.
std::string escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

} // namespace

itemshowpanel& itemshowpanel::getme()
{
    if (!instance) {
        instance = std::make_shared<itemshowpanel>();
        instance->bindInstance([] { instance.reset(); });
        instance->build();
    }
    return *instance;
}

std::vector<int> itemshowpanel::chooseButtons(int sontype, int container, int subtype, int baseId, int count,
                                              bool warehouseOpen)
{
    std::vector<int> shown;
    auto set = [&](std::initializer_list<int> ids) { shown.assign(ids); };
    const bool equip = sontype == stItem::ITEM_TYPE_EQUIP;
    if (equip && container == C::TYPE_BAG) {
        if (subtype >= 10 && subtype <= 14)
            set({BTN_WEAR});
        else
            set({BTN_WEAR, BTN_DISCARD});
    }
    if (equip && container == C::TYPE_EQUIP) set({BTN_TAKEOFF});
    if (equip && container == C::TYPE_STRENGBAG) set({});
    if ((sontype == stItem::ITEM_TYPE_DRUG || sontype == stItem::ITEM_TYPE_DRUGALL) && container == C::TYPE_BAG)
        set({BTN_USE, BTN_DISCARD});
    if (sontype == stItem::ITEM_TYPE_USUALLY && container == C::TYPE_BAG) set({BTN_USE, BTN_DISCARD});
    if (sontype == stItem::ITEM_TYPE_NOBUTTON && container == C::TYPE_BAG) {
        if (baseId == stItem::ITEM_GMPANEL)
            set({BTN_USE, BTN_DISCARD});
        else
            set({BTN_DISCARD});
    }
    if (sontype == stItem::ITEM_TYPE_USUALLY && container == C::TYPE_STRENGBAG) set({});
    if (equip && container == C::TYPE_USUALLY) set({});
    if (container == C::TYPE_RAPE) set({});
    if (equip && container == C::TYPE_FORGING) set({BTN_FORGING});
    if (container == C::TYPE_BAG && warehouseOpen) set({BTN_STORE});
    if (container == C::TYPE_STORE) set({BTN_TAKEOUT});
    if (container == C::TYPE_BUSINESS || container == C::TYPE_BUSINESSING || container == C::TYPE_BUSINESSOTHER)
        set({});
    // A kind and container no row names shows nothing (never the buttons of
    // the item shown before).
    if (container == C::TYPE_BAG && count > 1) shown.push_back(BTN_SPLIT);
    std::vector<int> ordered;
    for (int id : kOrder)
        if (std::find(shown.begin(), shown.end(), id) != shown.end()) ordered.push_back(id);
    return ordered;
}

std::string itemshowpanel::loopUseArgs(const stItem& item, int count)
{
    stItem copy;
    copy.cloneitem(item);
    return std::to_string(item.dwBaseID) + "," + std::to_string(count) + "," + copy.szI64IDstr();
}

int itemshowpanel::isLRPosition(stItem& item)
{
    if (!item.ItemBase) return -1;
    const int sub = item.ItemBase->subtype;
    int slot = sub;
    if (sub >= stItem::EQUIP_BRACELET_LEFT && sub <= stItem::EQUIP_RING_RIGHT) {
        const int left = sub <= stItem::EQUIP_BRACELET_RIGHT ? stItem::EQUIP_BRACELET_LEFT : stItem::EQUIP_RING_LEFT;
        const int right = left + 1;
        auto l = characterDialog::getIndexstItem(left);
        auto r = characterDialog::getIndexstItem(right);
        if (!l)
            slot = left;
        else if (!r)
            slot = right;
        else {
            const int job = Game::mainPlayer().m_nJob;
            slot = l->getEquipScore(job) <= r->getEquipScore(job) ? left : right;
        }
    }
    item.nLocationID = slot;
    return slot;
}

void itemshowpanel::build()
{
    setDialogName("itemshowpanel");
    setName("itemshowpanel");
    setAtlas("ui_bag");
    setSize(WIDTH, 520);
    m_frame = std::make_shared<VzPanel>();
    m_frame->setSize(WIDTH, 520);
    addChild(m_frame);
    m_frame->setBgImage("ui_bag:tip_bg_scale9", "#40,40,40,40");

    m_icon = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
    m_icon->init();
    m_icon->isShowTip = false;
    m_icon->DisplayObject::setPosition(24, 24);
    m_frame->addChild(m_icon);

    auto label = [&](float x, float y, float w, float h, int size, uint32_t colour) {
        auto l = std::make_shared<VzLabel>();
        l->DisplayObject::setPosition(x, y);
        l->setSize(w, h);
        l->setFontName("msyh");
        l->setFontsize(size);
        l->setTextColor(colour);
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setTouchable(false);
        m_frame->addChild(l);
        return l;
    };
    m_name = label(122, 28, 280, 34, 26, 0xFFFFFF);
    m_info = label(122, 66, 280, 60, 20, 0xE9E0C3);
    m_desc = label(24, 126, WIDTH - 48, 290, 20, 0xE9E0C3);
    m_row = std::make_shared<VzPanel>();
    m_row->DisplayObject::setPosition(0, 440);
    m_frame->addChild(m_row);
    for (int id : kOrder) {
        auto b = std::make_shared<VzButton>(std::nullopt, "", "ui_bag");
        b->setBgImage("tip_btn", "1");
        b->setFontSize(24);
        b->setFontColor(0xFFFFCC);
        b->setText(caption(id));
        b->setID(id);
        b->setExtendData(std::string("isItempanelBtn"));
        b->addActionListener([this, id](platform::Event&) { press(id); });
        b->setVisible(false);
        m_row->addChild(b);
        m_buttonObjs.emplace_back(id, b);
    }
    DisplayObject::setVisible(false);
    // The bag's atlas is usually in already: dress the controls now.
    if (AssetManager* am = AssetManager::current(); am && am->getTextureAtlas("ui_bag")) addtexture();
}

void itemshowpanel::showitempanel(const stItem& item, int containerType, itembox* box, int, float x, float y,
                                  bool showOpera, int guildMode, bool, int, int)
{
    // Buttons are chosen afresh on every show; a show that cannot go on
    // leaves none behind.
    m_buttons.clear();
    m_rowVisible = false;
    m_hasItem = false;
    layoutButtons();
    if (!item.ItemBase) return;
    if (containerType == itemboxContainerPanel::TYPE_NOTIP || containerType == itemboxContainerPanel::TYPE_STRENGBAG)
        return;
    const stItemBase& b = *item.ItemBase;
    if (b.type == stItem::ITEM_TYPE_EQUIP && !item.ItemEffectBase) {
        platform::logWarn("itemshowpanel", "equipment " + std::to_string(item.dwBaseID) + " has no effect row");
        return;
    }
    m_item.cloneitem(item);
    m_hasItem = true;
    m_container = containerType;
    m_ownerBox = box;
    m_icon->setitem(&m_item);

    m_header = b.showname();
    m_name->setHtmlText("<font color=\"#" + hex(b.namecolor) + "\">" + escape(m_header) + "</font>");
    std::string info = "等级 " + std::to_string(b.wearlvl);
    if (item.dwCount > 1) info += "   数量 " + std::to_string(item.dwCount);
    m_info->setText(info);
    std::string desc;
    if (const stItemEffect* e = item.ItemEffectBase.get()) {
        const char* names[] = {"", "攻击", "魔法", "道术", "防御", "魔防"};
        for (int code = 1; code <= 5; ++code) {
            const int mn = e->getminvalue(code), mx = e->getmaxvalue(code);
            if (mn > 0 || mx > 0) desc += std::string(names[code]) + "  " + std::to_string(mn) + " - " + std::to_string(mx) + "\n";
        }
        if (e->maxhp > 0) desc += "生命  +" + std::to_string(e->maxhp) + "\n";
        if (e->lucky > 0) desc += "幸运  +" + std::to_string(e->lucky) + "\n";
        if (e->hit > 0) desc += "命中  +" + std::to_string(e->hit) + "\n";
    }
    for (const cNpProperty& p : item.Nonpareils)
        desc += "附加属性 " + std::to_string(p.btNpType) + "  +" + std::to_string(p.dwNpNum) + "\n";
    if (!b.dis.empty()) desc += "\n" + b.dis;
    m_desc->setText(desc);

    if (b.sontype != stItem::ITEM_TYPE_EQUIP) m_selectCount = std::max(1, item.dwCount);
    const bool warehouseOpen = bag::isWarehouse();
    m_buttons = chooseButtons(b.sontype, containerType, b.subtype, item.dwBaseID, item.dwCount, warehouseOpen);
    if (guildMode == 0 || guildMode == 1) m_buttons.clear();
    m_rowVisible = showOpera && !m_buttons.empty();
    layoutButtons();

    // Placement: beside the slot, within the stage and not above 180.
    const float fw = WIDTH, fh = 520;
    float px = x + 20, py = y;
    if (px + fw > Brov_Main::StageWidth) px -= px + fw - Brov_Main::StageWidth;
    if (py + fh > Brov_Main::StageHeight) py -= py + fh - Brov_Main::StageHeight;
    DisplayObject::setPosition(std::max(0.0f, px), std::max(0.0f, py));
    setVisible(true);
}

void itemshowpanel::layoutButtons()
{
    const size_t n = m_buttons.size();
    const float gap = n == 2 ? 100 : 30;
    const float w = 110;
    size_t i = 0;
    for (auto& [id, b] : m_buttonObjs) {
        const bool on = m_rowVisible && std::find(m_buttons.begin(), m_buttons.end(), id) != m_buttons.end();
        b->setVisible(on);
        if (on) b->DisplayObject::setPosition(static_cast<float>(i++) * (w + gap), 0);
    }
    const float rowW = n == 0 ? 0 : static_cast<float>(n) * w + static_cast<float>(n - 1) * gap;
    if (m_row) {
        m_row->DisplayObject::setPosition((WIDTH - rowW) / 2, 440);
        m_row->setVisible(m_rowVisible);
    }
}

void itemshowpanel::setSelectCount(int n) { m_selectCount = std::clamp(n, 1, std::max(1, m_item.dwCount)); }

void itemshowpanel::press(int id)
{
    if (!m_hasItem || std::find(m_buttons.begin(), m_buttons.end(), id) == m_buttons.end()) return;
    switch (id) {
    case BTN_WEAR:
        if (m_ownerBox) m_ownerBox->sendMoveItemMsg(itemboxContainerPanel::TYPE_EQUIP, isLRPosition(m_item));
        setVisible(false);
        break;
    case BTN_TAKEOFF:
        if (m_ownerBox) m_ownerBox->sendMoveItemMsg(itemboxContainerPanel::TYPE_BAG, bag::NowNullIndex());
        setVisible(false);
        break;
    case BTN_STORE:
        if (m_ownerBox) m_ownerBox->sendMoveItemMsg(itemboxContainerPanel::TYPE_STORE, warehouseDialog::NowNullIndex());
        break;
    case BTN_TAKEOUT:
        if (m_ownerBox) m_ownerBox->sendMoveItemMsg(itemboxContainerPanel::TYPE_BAG, bag::NowNullIndex());
        break;
    case BTN_USE:
        if (m_selectCount > 1 && m_item.ItemBase && m_item.ItemBase->batchuse) {
            LuaScript::sendLuaPack("LoopUseItem", loopUseArgs(m_item, m_selectCount));
        } else if (auto held = bag::getstItem(m_item.getItemId())) {
            held->useItem();
        } else {
            m_item.useItem();
        }
        break;
    case BTN_SPLIT: {
        SplitItemEnDecoder msg;
        msg.SetValue("i64Id", m_item.i64ItemID);
        msg.SetValue("nCount", m_selectCount);
        msg.send();
        msg.Clear();
        break;
    }
    case BTN_DISCARD: {
        const auto id = m_item.i64ItemID;
        MsgProc_Item::rememberDropped(id);
        auto discard = [id] {
            stCretForsakeItemEnDeCoder msg;
            msg.SetValue("i64Id", id);
            msg.send();
            msg.Clear();
            if (itemshowpanel::instance) itemshowpanel::instance->setVisible(false);
        };
        const stItemBase& b = *m_item.ItemBase;
        if (b.wearlvl >= 90 || b.m_nReviveLv >= 1) {
            std::string text = gs("system", 260);
            char buf[512];
            std::snprintf(buf, sizeof buf, text.empty() ? "确定丢弃<font color=\"#%s\">%s</font>吗？" : text.c_str(),
                          hex(b.namecolor).c_str(), escape(m_item.name()).c_str());
            alertdialogmanager::setAlertDialog(nullptr, buf, gs("system", 8), discard, gs("system", 9), nullptr);
        } else {
            discard();
        }
        break;
    }
    default:
        break;
    }
}

void itemshowpanel::setVisible(bool v)
{
    if (!v) m_ownerBox = v ? m_ownerBox : m_ownerBox;
    VzDialog::setVisible(v);
}

void itemshowpanel::addtexture()
{
    VzDialog::addtexture();
    if (m_frame) m_frame->setBgImage("ui_bag:tip_bg_scale9", "#40,40,40,40");
    for (auto& [id, b] : m_buttonObjs) b->setBgImage("tip_btn", "1");
    if (m_hasItem) m_icon->setitem(&m_item);
}

void itemshowpanel::Close()
{
    m_ownerBox = nullptr;
    VzDialog::Close();
}

} // namespace client
