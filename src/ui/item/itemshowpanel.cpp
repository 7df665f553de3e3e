#include "ui/item/itemshowpanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
#include "ui/character/AbilityStruct.h"
#include "ui/guild/guildDialog.h"
#include "ui/strengthensystem/Moshi.h"
#include "ui/strengthensystem/XilianDialog.h"
#include "ui/strengthensystem/forgingDialog.h"
#include "ui/strengthensystem/strengthenItemStruct.h"
#include "platform/display/TouchEvent.h"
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

std::string itemshowpanel::hundredths(int v)
{
    return AbilityStruct::ratioText(v, 100, 2);
}

itemshowpanel::Content itemshowpanel::describe(const stItem& source, bool showButtons)
{
    Content c;
    if (!source.ItemBase) return c;
    stItem item;
    item.cloneitem(source);
    const stItemBase& b = *item.ItemBase;
    MainPlayer& me = Game::mainPlayer();
    c.equip = b.sontype == stItem::ITEM_TYPE_EQUIP;

    // Header: kind, job, sex, level with the requirement colours.
    constexpr uint32_t kMet = 0xF6E1A0, kUnmet = 0xC10D0C;
    c.typeText = c.equip ? gs("itemshowpanel", 60 + b.subtype) : gs("itemshowpanel", 100 + b.sontype);
    c.jobText = gs("itemshowpanel", 40 + b.job);
    c.sexText = gs("itemshowpanel", 50 + b.sex);
    c.jobColour = b.job != 0 && b.job != me.m_nJob ? kUnmet : kMet;
    c.sexColour = b.sex != 0 && b.sex != me.m_nSex ? kUnmet : kMet;
    c.levelColour = b.wearlvl > me.m_nLevel ? kUnmet : kMet;
    if (b.m_nReviveLv > 0) {
        c.levelCaption = gs("itemshowpanel", 54);
        c.levelText = std::to_string(b.m_nReviveLv);
    } else {
        c.levelCaption = gs("itemshowpanel", 53);
        c.levelText = b.wearlvl == 0 ? gs("itemshowpanel", 50) : std::to_string(b.wearlvl);
    }
    c.bindingText = gs("itemshowpanel", static_cast<int>(item.btBinding));

    // Recycle values.
    if (b.recvExp != 0) c.recycle1 = gs("system", 155) + std::to_string(b.recvExp);
    if (b.recvxufu > 0) {
        c.recycle1 += gs("system", 156) + std::to_string(b.recvxufu);
        c.recycle1Shown = true;
    } else {
        c.recycle1Shown = !c.recycle1.empty();
    }
    c.recycle2Shown = b.devotevalue > 0;
    if (c.recycle2Shown) c.recycle2 = gs("system", 157) + std::to_string(b.devotevalue);
    c.dis = b.dis;
    c.dis2 = b.dis2;

    if (!c.equip) {
        const float h = c.dis.empty() ? 0 : 28.0f * static_cast<float>(1 + std::count(c.dis.begin(), c.dis.end(), '\n'));
        const float e = item.dwCount > 1 && showButtons ? 132.0f : 0.0f;
        c.lowerY = 220 + h;
        c.rowY = 260 + h + e;
        c.frameH = 300 + h + e + 65;
        if (c.dis2.empty()) {
            c.rowY -= 48;
            c.frameH -= 48;
        }
        return c;
    }

    // Stars and the soul row.
    const int n = item.btStrengCount;
    const int m = b.m_nMaxstrengcount - item.btStrengKongCount0;
    c.starsShown = std::clamp(m, 0, 12);
    c.starsLit = std::clamp(n, 0, c.starsShown);
    c.strengText = n > 0 ? "+" + std::to_string(n) : "";
    const bool blood = b.subtype == stItem::EQUIP_BLOOD;
    c.starRow = c.soulRow = !blood;
    c.soulValue = item.btSoulCount;
    c.soulMax = b.m_nInjectsoul;

    // Attributes.
    if (!item.ItemEffectBase) {
        c.aborted = true;
        return c;
    }
    const stItemEffect& eff = *item.ItemEffectBase;
    const lvstrengstruct& sRow = strengthenItemStruct::m_cForStruct.getstruct(b.job, b.subtype, n);
    const lvstrengstruct& zRow = strengthenItemStruct::m_cSoulStruct.getstruct(b.job, b.subtype, item.btSoulCount);
    const bool useS = n > 0, useZ = item.btSoulCount > 0;
    int others = 0;
    auto other = [&](const std::string& line) { (others++ % 2 == 0 ? c.otherLeft : c.otherRight).push_back(line); };
    for (int code = 1; code <= 25; ++code) {
        if (code <= 5) {
            const int mn = eff.getminvalue(code) + (useS ? sRow.getminvalue(code) : 0) + (useZ ? zRow.getminvalue(code) : 0);
            const int mx = eff.getmaxvalue(code) + (useS ? sRow.getmaxvalue(code) : 0) + (useZ ? zRow.getmaxvalue(code) : 0);
            if (mn > 0 || mx > 0)
                c.baseLines.push_back("<font size=\"22\" color=\"#ffffbb\">" + gs("itemshowpanel", code + 10) + " " +
                                      std::to_string(mn) + "-" + std::to_string(mx) + "</font><br/>");
            continue;
        }
        const int v = eff.getmaxvalue(code);
        if (v <= 0) continue;
        const bool pct = code == 11 || code == 14 || code == 16 || code == 25;
        other("<font size=\"22\" color=\"#ffffbb\">" + gs("itemshowpanel", code + 10) +
              (pct ? hundredths(v) + "%" : std::to_string(v)) + "</font><br/>");
    }
    // Refine properties.
    if (!item.XL_Nonpareils.empty()) {
        item.updataXLprops();
        int refines = 0;
        for (const cNpProperty& p : item.XL_Nonpareils) {
            const int t = p.btNpType;
            if (t == 3 || t == 5 || t == 7 || t == 9 || t == 11) continue;
            std::string label = t == 38 ? gs("xiliannonpareilsropert", 380 + p.dwNpNum)
                                        : gs("xiliannonpareilsropert", t) + "：";
            std::string value;
            if (t == 22 || t == 25 || t == 27) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.2f%%", p.dwNpNum / 10000.0 * 100);
                value = buf;
                if (auto it = item.XL_Props_Str.find(std::to_string(t)); it != item.XL_Props_Str.end()) it->second.getp();
            } else if (t != 38) {
                auto it = item.XL_Props_Str.find(std::to_string(t));
                value = it != item.XL_Props_Str.end() ? it->second.getp() : std::to_string(p.dwNpNum);
            }
            (refines++ % 2 == 0 ? c.refineLeft : c.refineRight)
                .push_back("<font size=\"22\" color=\"#ffcc00\">" + escape(label) + escape(value) + "</font><br/>");
        }
    }
    // Extra properties continue the other-attribute columns.
    for (const cNpProperty& p : item.Nonpareils)
        other("<font size=\"22\" color=\"#ffffbb\">" + gs("nonpareilsropert", p.btNpType) + "：" +
              (p.btNpType == stItem::NONPAREIL_TYPE_Lucky ? " +" : "") + std::to_string(p.dwNpNum) + "</font><br/>");
    if (useS) c.strengColumn = sRow.gettipsProphavebr("#ffc602");
    if (useZ) c.soulColumn = zRow.gettipsProphavebr("#00ccff");

    // Layout.
    const float bl = static_cast<float>(c.baseLines.size());
    const float r = static_cast<float>((c.refineLeft.size() + c.refineRight.size() + 1) / 2);
    const float o = static_cast<float>((c.otherLeft.size() + c.otherRight.size() + 1) / 2);
    const float shift = blood ? 85 : 0;
    const float g = r > 0 ? 30 : 0;
    c.refineY = 138 + 28 * bl - shift;
    c.otherY = 138 + 28 * (bl + r) - shift + g;
    const float rows = 28 * (bl + o + r) - shift + g;
    c.lowerY = 320 + rows;
    c.rowY = 396 + rows;
    c.frameH = 500 + rows;
    const bool lowerShown = c.recycle1Shown || c.recycle2Shown || !c.dis2.empty();
    if (o > 0 && lowerShown) {
        c.lowerY += 48;
        c.rowY += 48;
        c.frameH += 48;
    }
    if (bl == 0) {
        c.otherY -= 42;
        c.lowerY -= 42;
        c.rowY -= 42;
        c.frameH -= 42;
    }
    if (c.starRow && c.starsShown == 0) {
        c.bodyY = 122;
        c.lowerY -= 40;
        c.rowY -= 40;
        c.frameH -= 40;
    }
    return c;
}

void itemshowpanel::build()
{
    setDialogName("itemshowpanel");
    setName("itemshowpanel");
    setAtlas("ui_bag");
    setNoCloseBtn(true);
    setSize(1, 1);
    m_frame = std::make_shared<VzPanel>();
    m_frame->setSize(WIDTH, 520);
    addChild(m_frame);
    m_frame->setBgImage("ui_bag:tip_bg_scale9", "#40,40,40,40");

    m_icon = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
    m_icon->init();
    m_icon->isShowTip = false;
    m_icon->DisplayObject::setPosition(38, 29);
    m_frame->addChild(m_icon);

    auto label = [](VzPanel& into, float x, float y, float w, float h, int size, uint32_t colour) {
        auto l = std::make_shared<VzLabel>();
        l->DisplayObject::setPosition(x, y);
        l->setSize(w, h);
        l->setFontName("msyh");
        l->setFontsize(static_cast<uint32_t>(size));
        l->setTextColor(colour);
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setTouchable(false);
        into.addChild(l);
        return l;
    };
    m_name = label(*m_frame, 140, 26, 440, 34, 28, 0xFFFFFF);
    m_info = label(*m_frame, 140, 66, 460, 64, 20, 0xE9E0C3);
    m_body = std::make_shared<VzPanel>();
    m_body->setTouchable(false);
    m_frame->addChild(m_body);
    m_stars = label(*m_body, 38, 0, 540, 34, 24, 0xFFD040);
    m_base = label(*m_body, 38, 96, 200, 200, 22, 0xFFFFBB);
    m_strengCol = label(*m_body, 250, 96, 150, 200, 22, 0xFFC602);
    m_soulCol = label(*m_body, 400, 96, 150, 200, 22, 0x00CCFF);
    m_refL = label(*m_body, 38, 0, 270, 200, 22, 0xFFCC00);
    m_refR = label(*m_body, 320, 0, 270, 200, 22, 0xFFCC00);
    m_otherL = label(*m_body, 38, 0, 270, 300, 22, 0xFFFFBB);
    m_otherR = label(*m_body, 320, 0, 270, 300, 22, 0xFFFFBB);
    m_desc = label(*m_frame, 57, 150, 512, 300, 22, 0xE9E0C3);
    m_recycle = label(*m_frame, 57, 0, 512, 100, 22, 0x9CE07A);
    m_lianti = label(*m_frame, 57, 0, 512, 30, 24, 0xE9E0C3);

    // The count selector: minus, plus, the bar with its knob and the count.
    m_selector = std::make_shared<VzPanel>();
    m_selector->setSize(460, 90);
    m_frame->addChild(m_selector);
    auto small = [&](int id, const char* text, float x) {
        auto b = std::make_shared<VzButton>(std::nullopt, "", "ui_bag");
        b->setBgImage("tip_btn_small", "1");
        b->setFontSize(30);
        b->setFontColor(0xFFFFCC);
        b->setText(text);
        b->setID(id);
        b->setSize(56, 50);
        b->setExtendData(std::string("isItempanelBtn"));
        b->DisplayObject::setPosition(x, 10);
        m_selector->addChild(b);
        return b;
    };
    m_minus = small(97, "-", 0);
    m_plus = small(98, "+", BAR_X + BAR_W + 24);
    m_minus->addActionListener([this](platform::Event&) { countMinus(); });
    m_plus->addActionListener([this](platform::Event&) { countPlus(); });
    auto bar = std::make_shared<VzPanel>();
    bar->setSize(BAR_W, 14);
    bar->setBgImage("ui_bag:tip_bar", "1");
    bar->DisplayObject::setPosition(BAR_X, 28);
    bar->setTouchable(false);
    m_selector->addChild(bar);
    m_knob = std::make_shared<VzPanel>();
    m_knob->setSize(KNOB_W, 36);
    m_knob->setBgImage("ui_bag:tip_knob", "1");
    m_knob->setExtendData(std::string("isItempanelBtn"));
    m_knob->addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        auto* te = dynamic_cast<platform::TouchEvent*>(&e);
        if (!te) return;
        const auto t = te->getTouch(m_knob.get());
        if (!t) return;
        if (t->phase == platform::TouchPhase::Began) {
            m_lastTouchX = t->globalX;
            beginKnobDrag();
        } else if (t->phase == platform::TouchPhase::Moved) {
            const float dx = t->globalX - m_lastTouchX;
            m_lastTouchX = t->globalX;
            moveKnob(dx);
        } else if (t->phase == platform::TouchPhase::Ended) {
            endKnobDrag();
        }
    });
    m_selector->addChild(m_knob);
    m_countLabel = label(*m_selector, BAR_X, 52, BAR_W, 34, 24, 0xFFFFFF);
    m_countLabel->setHVAlign("center");

    m_row = std::make_shared<VzPanel>();
    m_frame->addChild(m_row);
    for (int id : kOrder) {
        auto b = std::make_shared<VzButton>(std::nullopt, "", "ui_bag");
        b->setBgImage("tip_btn", "1");
        b->setFontSize(24);
        b->setFontColor(0xFFFFCC);
        b->setText(caption(id));
        b->setID(id);
        b->setSize(BUTTON_W, 56);
        b->setExtendData(std::string("isItempanelBtn"));
        b->addActionListener([this, id](platform::Event&) { press(id); });
        b->setVisible(false);
        m_row->addChild(b);
        m_buttonObjs.emplace_back(id, b);
    }
    auto guildBtn = [&](int id, const char* text) {
        auto b = std::make_shared<VzButton>(std::nullopt, "", "ui_bag");
        b->setBgImage("tip_btn", "1");
        b->setFontSize(24);
        b->setFontColor(0xFFFFCC);
        b->setText(text);
        b->setID(id);
        b->setSize(BUTTON_W, 56);
        b->setVisible(false);
        b->addActionListener([this, id](platform::Event&) { press(id); });
        m_row->addChild(b);
        return b;
    };
    m_guild1 = guildBtn(BTN_GUILD_EXCHANGE, "兑换");
    m_guild2 = guildBtn(BTN_GUILD_DONATE, "捐献");
    DisplayObject::setVisible(false);
    // The bag's atlas is usually in already: dress the controls now.
    if (AssetManager* am = AssetManager::current(); am && am->getTextureAtlas("ui_bag")) addtexture();
}

float itemshowpanel::frameX() const { return m_frame ? m_frame->x() : 0; }
float itemshowpanel::frameY() const { return m_frame ? m_frame->y() : 0; }

void itemshowpanel::showitempanel(const stItem& item, int containerType, itembox* box, int, float x, float y,
                                  bool showOpera, int guildMode, bool besideChat, int liantiLevel, int liantiSlot)
{
    // No item or no base row: whatever the tooltip showed stays.
    if (!item.ItemBase) return;
    // Buttons are chosen afresh on every show; a show that cannot go on
    // leaves none behind.
    m_buttons.clear();
    m_rowVisible = false;
    m_guildMode = -1;
    if (m_guild1) m_guild1->setVisible(false);
    if (m_guild2) m_guild2->setVisible(false);
    layoutButtons();
    if (containerType == itemboxContainerPanel::TYPE_NOTIP || containerType == itemboxContainerPanel::TYPE_STRENGBAG)
        return;
    const stItemBase& b = *item.ItemBase;
    Content c = describe(item, showOpera);
    if (c.aborted) {
        platform::logWarn("itemshowpanel", "equipment " + std::to_string(item.dwBaseID) + " has no effect row");
        if (m_frame) m_frame->setVisible(false);
        return;
    }
    m_content = std::move(c);
    m_item.cloneitem(item);
    m_hasItem = true;
    m_container = containerType;
    m_ownerBox = box;
    m_rememberedId = m_item.getItemId();
    m_icon->setitem(&m_item);
    m_header = b.showname();
    if (m_content.equip && liantiSlot != -1) {
        m_liantiPending = m_rememberedId;
        LuaScript::sendLuaPack("LianTiSetEquipTips", "itemshowpanel`1," + std::to_string(liantiSlot));
    } else {
        m_liantiPending.clear();
    }
    if (!m_content.equip) m_selectCount = std::max(1, item.dwCount);
    m_selectorShown = !m_content.equip && item.dwCount > 1 && showOpera;
    drawContent();

    const bool warehouseOpen = bag::isWarehouse();
    m_buttons = chooseButtons(b.sontype, containerType, b.subtype, item.dwBaseID, item.dwCount, warehouseOpen);
    m_rowVisible = showOpera && !m_buttons.empty();
    if (guildMode == 0 || guildMode == 1) {
        m_guildMode = guildMode;
        const bool split = std::find(m_buttons.begin(), m_buttons.end(), BTN_SPLIT) != m_buttons.end();
        m_buttons.clear();
        if (split) m_buttons.push_back(BTN_SPLIT);
        m_rowVisible = true;
    }
    layoutButtons();
    setVisible(true);
    // Forging, refine and ornament slots hand their equipment over instead.
    if (m_content.equip) {
        bool handed = false;
        if (containerType == itemboxContainerPanel::TYPE_FORGING && forgingDialog::instance) {
            forgingDialog::instance->setItembaseMsg(m_item);
            handed = true;
        } else if (containerType == itemboxContainerPanel::TYPE_XILIAN && XilianDialog::instance) {
            XilianDialog::instance->setItemBaseMsg(m_item);
            handed = true;
        } else if (containerType == itemboxContainerPanel::TYPE_MOSHI && Moshi::instance) {
            Moshi::instance->setItemBaseMsg(m_item);
            handed = true;
        }
        if (handed) {
            setVisible(false);
            return;
        }
    }
    m_frameH = m_content.frameH - ((m_rowVisible && (!m_buttons.empty() || m_guildMode >= 0)) ? 0 : 65);
    m_frame->setHeight(m_frameH);
    m_frame->setVisible(true);
    place(x, y, x != 0 || y != 0, besideChat);
    showLianTiInfo(liantiLevel);
}

void itemshowpanel::drawContent()
{
    const Content& c = m_content;
    const stItemBase& b = *m_item.ItemBase;
    m_name->setHtmlText("<font color=\"#" + hex(b.namecolor) + "\">" + escape(m_header) + "</font>");
    auto coloured = [](uint32_t rgb, const std::string& t) { return "<font color=\"#" + hex(rgb) + "\">" + escape(t) + "</font>"; };
    std::string info = escape(c.typeText);
    if (c.equip) info += "   " + coloured(c.jobColour, c.jobText) + "  " + coloured(c.sexColour, c.sexText);
    info += "<br/>" + escape(c.levelCaption) + " " + coloured(c.levelColour, c.levelText);
    if (m_item.dwCount > 1) info += "   " + std::to_string(m_item.dwCount);
    if (!c.bindingText.empty()) info += "   " + escape(c.bindingText);
    m_info->setHtmlText(info);
    const bool equip = c.equip;
    m_body->setVisible(equip);
    m_body->DisplayObject::setPosition(0, c.bodyY);
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        for (auto& l : v) s += l;
        return s;
    };
    if (equip) {
        m_frame->DisplayObject::setPosition(-27, -180);
        std::string stars;
        for (int k = 0; k < c.starsShown; ++k) stars += k < c.starsLit ? "★" : "☆";
        if (c.starsShown > 0) stars = "强化 " + stars;
        if (!c.strengText.empty()) stars += "  " + c.strengText;
        if (c.soulRow) stars += "   注灵 " + std::to_string(c.soulValue) + "/" + std::to_string(c.soulMax);
        m_stars->setText(c.starRow ? stars : "");
        m_base->setHtmlText(join(c.baseLines));
        m_base->DisplayObject::setPosition(38, 96 - (c.starRow ? 0 : 85));
        m_strengCol->setHtmlText(c.strengColumn);
        m_strengCol->DisplayObject::setPosition(250, m_base->y());
        m_soulCol->setHtmlText(c.soulColumn);
        m_soulCol->DisplayObject::setPosition(400, m_base->y());
        m_refL->setHtmlText(join(c.refineLeft));
        m_refR->setHtmlText(join(c.refineRight));
        m_refL->DisplayObject::setPosition(38, c.refineY + 30);
        m_refR->DisplayObject::setPosition(320, c.refineY + 30);
        m_otherL->setHtmlText(join(c.otherLeft));
        m_otherR->setHtmlText(join(c.otherRight));
        m_otherL->DisplayObject::setPosition(38, c.otherY);
        m_otherR->DisplayObject::setPosition(320, c.otherY);
        m_desc->setText(c.dis2);
        m_desc->DisplayObject::setPosition(57, c.lowerY + 40);
    } else {
        m_frame->DisplayObject::setPosition(-8, -124);
        m_desc->setText(c.dis + (c.dis2.empty() ? "" : "\n" + c.dis2));
        m_desc->DisplayObject::setPosition(57, 150);
    }
    std::string recycle;
    if (c.recycle1Shown) recycle += escape(c.recycle1);
    if (c.recycle2Shown) recycle += (recycle.empty() ? "" : "<br/>") + escape(c.recycle2);
    m_recycle->setHtmlText(recycle);
    m_recycle->DisplayObject::setPosition(57, c.lowerY);
    m_selector->setVisible(m_selectorShown);
    m_selector->DisplayObject::setPosition(89, c.rowY - 132 + 20);
    syncSelector();
}

void itemshowpanel::place(float x, float y, bool hasPoint, bool besideChat)
{
    if (besideChat) return; // the chat window is not built: the tooltip keeps its place
    const float fw = WIDTH, fh = m_frameH;
    const float sw = static_cast<float>(Brov_Main::StageWidth), sh = static_cast<float>(Brov_Main::StageHeight);
    if (!hasPoint) {
        x = (sw - fw) / 2;
        y = (sh - fh) / 2;
    }
    // The tooltip's origin; the frame stands above it (by its own offset).
    float px = x + 20, py = y + 180;
    const float left = px + frameX(), top = py + frameY();
    if (left + fw > sw) px -= left + fw - sw;
    if (top + fh > sh) py -= top + fh - sh;
    DisplayObject::setPosition(std::max(-frameX(), px), std::max(180.0f, py));
}

void itemshowpanel::layoutButtons()
{
    size_t n = 0;
    for (auto& [id, b] : m_buttonObjs)
        if (std::find(m_buttons.begin(), m_buttons.end(), id) != m_buttons.end()) ++n;
    const bool guild = m_guildMode == 0 || m_guildMode == 1;
    const size_t shownN = guild ? 1 : n;
    const float gap = shownN == 2 ? 100 : 30;
    size_t i = 0;
    for (auto& [id, b] : m_buttonObjs) {
        const bool on = m_rowVisible && std::find(m_buttons.begin(), m_buttons.end(), id) != m_buttons.end();
        b->setVisible(on);
        if (on) b->DisplayObject::setPosition(static_cast<float>(i++) * (BUTTON_W + gap), 0);
    }
    if (guild) {
        auto& g = m_guildMode == 0 ? m_guild1 : m_guild2;
        g->setVisible(true);
        g->DisplayObject::setPosition(0, 0);
    }
    const float rowW = shownN == 0 ? 0 : static_cast<float>(shownN) * BUTTON_W + static_cast<float>(shownN - 1) * gap;
    if (m_row) {
        m_row->DisplayObject::setPosition((WIDTH - rowW) / 2, m_content.rowY);
        m_row->setVisible(m_rowVisible);
    }
}

void itemshowpanel::syncSelector()
{
    if (!m_knob) return;
    const int c = std::max(1, m_item.dwCount);
    const float filled = std::floor(static_cast<float>(m_selectCount) / static_cast<float>(c) * BAR_W);
    m_knobX = BAR_X + filled - KNOB_W / 2;
    m_knob->DisplayObject::setPosition(m_knobX, 17);
    m_countLabel->setText(std::to_string(m_selectCount));
}

void itemshowpanel::countMinus()
{
    setSelectCount(m_selectCount - 1);
    syncSelector();
}

void itemshowpanel::countPlus()
{
    setSelectCount(m_selectCount + 1);
    syncSelector();
}

void itemshowpanel::beginKnobDrag() { m_knobState = KnobState::Dragging; }
void itemshowpanel::endKnobDrag() { m_knobState = KnobState::Idle; }

void itemshowpanel::moveKnob(float dx)
{
    if (m_knobState != KnobState::Dragging || !m_hasItem) return;
    const int c = std::max(1, m_item.dwCount);
    const float leftStop = BAR_W / static_cast<float>(c) + BAR_X - KNOB_W / 2;
    const float rightStop = BAR_W + BAR_X - KNOB_W / 2;
    if (m_knobX <= leftStop && dx < 0) {
        m_knobX = leftStop;
        m_selectCount = 1;
        m_knobState = KnobState::Stopped;
    } else if (m_knobX >= rightStop && dx > 0) {
        m_knobX = rightStop;
        m_selectCount = c;
        m_knobState = KnobState::Stopped;
    } else {
        m_knobX += dx;
        m_selectCount = static_cast<int>((m_knobX + KNOB_W / 2 - BAR_X) / BAR_W * static_cast<float>(c));
    }
    m_selectCount = std::clamp(m_selectCount, 1, c);
    m_knob->DisplayObject::setPosition(m_knobX, 17);
    m_countLabel->setText(std::to_string(m_selectCount));
}

void itemshowpanel::showLianTiInfo(int level)
{
    if (level <= 0) {
        m_liantiText.clear();
        if (m_lianti) m_lianti->setVisible(false);
        return;
    }
    int grade = level / 8 + 1, stage = level % 8;
    if (stage == 0) {
        stage = 8;
        --grade;
    }
    static constexpr uint32_t kColours[] = {0xE9E0C3, 0x66CC00, 0x0CBDFF, 0xC158F2, 0xFF8A18};
    const uint32_t colour = kColours[static_cast<size_t>(std::clamp(grade, 1, 5) - 1)];
    std::string fmt = gs("lianti", 14);
    if (fmt.empty()) fmt = "炼体：%s%d重";
    std::string pin = gs("lianti_Pin", grade);
    if (pin.empty()) pin = std::to_string(grade) + "品";
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt.c_str(), pin.c_str(), stage);
    m_liantiText = buf;
    if (m_lianti) {
        m_lianti->setFontsize(24);
        m_lianti->setTextColor(colour);
        m_lianti->setText(m_liantiText);
        m_lianti->DisplayObject::setPosition(57, m_content.rowY - 40);
        m_lianti->setVisible(true);
    }
}

void itemshowpanel::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    std::vector<std::string> f;
    {
        std::string cur;
        for (char ch : fields[0]) {
            if (ch == '+') {
                f.push_back(cur);
                cur.clear();
            } else {
                cur += ch;
            }
        }
        f.push_back(cur);
    }
    if (f.empty() || f[0] != "1") return;
    // The reply belongs to the equipment it was asked for: one arriving for
    // an item no longer shown (or unasked) is dropped.
    if (m_liantiPending.empty() || !m_hasItem || m_liantiPending != m_item.getItemId() || !isVisible()) return;
    m_liantiPending.clear();
    const int level = f.size() > 1 && !f[1].empty() ? static_cast<int>(std::strtol(f[1].c_str(), nullptr, 10)) : 0;
    showLianTiInfo(level);
}

void itemshowpanel::setSelectCount(int n) { m_selectCount = std::clamp(n, 1, std::max(1, m_item.dwCount)); }

void itemshowpanel::press(int id)
{
    if (!m_hasItem) return;
    if (id == BTN_GUILD_EXCHANGE || id == BTN_GUILD_DONATE) {
        if ((id == BTN_GUILD_EXCHANGE ? 0 : 1) != m_guildMode) return;
        if (guildDialog::instance && guildDialog::instance->isVisible())
            guildDialog::instance->dispatchEvent(id == BTN_GUILD_EXCHANGE ? guildDialog::TIPSEVENTGUILD1
                                                                           : guildDialog::TIPSEVENTGUILD2,
                                                 m_rememberedId);
        return;
    }
    if (std::find(m_buttons.begin(), m_buttons.end(), id) == m_buttons.end()) return;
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
    if (!v) m_knobState = KnobState::Idle;
    VzDialog::setVisible(v);
}

void itemshowpanel::addtexture()
{
    VzDialog::addtexture();
    if (m_frame) m_frame->setBgImage("ui_bag:tip_bg_scale9", "#40,40,40,40");
    for (auto& [id, b] : m_buttonObjs) b->setBgImage("tip_btn", "1");
    for (auto& b : {m_guild1, m_guild2})
        if (b) b->setBgImage("tip_btn", "1");
    for (auto& b : {m_minus, m_plus})
        if (b) b->setBgImage("tip_btn_small", "1");
    if (m_hasItem) m_icon->setitem(&m_item);
}

void itemshowpanel::Close()
{
    m_ownerBox = nullptr;
    VzDialog::Close();
}

} // namespace client
