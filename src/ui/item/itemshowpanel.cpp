/*
 * Fills, lays out and places the item tooltip and carries out its buttons. showitempanel drives a
 * show: describe turns the item into texts, colours and heights, drawContent writes them into the
 * layout's numbered controls, chooseButtons and layoutButtons set up the button row, and place
 * puts the dialog on the stage. One shared instance keeps its own copy of the item, so presses,
 * the count selector and followBagItem work on m_item and not on the caller's object. A
 * body-training level may arrive later through OnScriptMsg, which counts open requests to match a
 * reply to its item.
 */
#include "ui/item/itemshowpanel.h"
#include "ui/hud/HudText.h"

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
#include "engine/Sprintf.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/bagsystem/SplitItemEnDecoder.h"
#include "ui/bagsystem/stCretForsakeItemEnDeCoder.h"
#include "ui/character/AbilityStruct.h"
#include "ui/guild/guildDialog.h"
#include "ui/strengthensystem/Moshi.h"
#include "ui/strengthensystem/PracticeBodyDialog.h"
#include "ui/strengthensystem/XilianDialog.h"
#include "ui/strengthensystem/forgingDialog.h"
#include "ui/strengthensystem/strengthenItemStruct.h"
#include "platform/display/TouchEvent.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itembox.h"
#include "ui/item/ItemButtons.h"
#include "ui/DialogBits.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include <array>
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/MsgProc_Item.h"
#include "ui/lua/LuaScript.h"
#include "platform/Log.h"
#include "ui/warehouseDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

namespace {

using C = itemboxContainerPanel;

// A missing string reads as "", so captions can be joined without a check, and callers that must
// show something test for empty and bring their own text.
std::string gs(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// The left-to-right order of the action row. chooseButtons sorts by it and layoutButtons walks it,
// so a button id left out here is dropped from the choice and gets no place.
constexpr std::array<int, 10> kOrder{itemshowpanel::BTN_WEAR,    itemshowpanel::BTN_TAKEOFF, itemshowpanel::BTN_STRENGTHEN,
                                      itemshowpanel::BTN_STORE,   itemshowpanel::BTN_USE,     itemshowpanel::BTN_SHOW,
                                      itemshowpanel::BTN_TAKEOUT, itemshowpanel::BTN_DISCARD, itemshowpanel::BTN_FORGING,
                                      itemshowpanel::BTN_SPLIT};

// The action a button's request holds on the tooltip's gate, by item: a
// batch use spends the stack and gets no answer of its own. None for the
// other buttons.
const char* heldAction(int button) { return button == itemshowpanel::BTN_USE ? "use" : nullptr; }


} // namespace

// Builds the tooltip on first use. The instance is stored before the layout is built, so code that
// asks for it during the build gets this same object and does not start a second one. It is hidden
// through the DisplayObject version, which passes by this class's own setVisible.
itemshowpanel& itemshowpanel::getme()
{
    if (!instance) {
        instance = std::make_shared<itemshowpanel>();
        instance->bindInstance([] { instance.reset(); });
        bits::build("itemshowpanel", instance);
        instance->setDialogName("itemshowpanel");
        instance->DisplayObject::setVisible(false);
        // The bag's atlas is usually in already: dress the controls now.
        if (AssetManager* am = AssetManager::current(); am && am->getTextureAtlas("ui_bag")) instance->addtexture();
    }
    return *instance;
}

// The rows run from top to bottom and a later match replaces the earlier choice, so their order is
// part of the rule. Equipment in the bag first gets wear and discard, but with the warehouse open
// it ends with store alone. Split is appended afterwards and so adds to whatever was chosen.
std::vector<int> itemshowpanel::chooseButtons(int sontype, int container, int subtype, int baseId, int count,
                                              bool warehouseOpen)
{
    std::vector<int> shown;
    auto set = [&](std::initializer_list<int> ids) { shown.assign(ids); };
    const bool equip = sontype == stItem::ITEM_TYPE_EQUIP;
    if (equip && container == C::TYPE_BAG) {
        // Subtypes 10 to 14 can be worn but are not offered for discarding.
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
    // These values are 4, 5 and 6, which the pet equipment, sold item and rune bag names share, so
    // slots of those types show no buttons either.
    if (container == C::TYPE_BUSINESS || container == C::TYPE_BUSINESSING || container == C::TYPE_BUSINESSOTHER)
        set({});
    // A kind and container no row names shows nothing (never the buttons of
    // the item shown before).
    if (container == C::TYPE_BAG && count > 1) shown.push_back(BTN_SPLIT);
    // Puts the choice into kOrder's order. A stack of 5 drugs in the bag gives use, discard,
    // split.
    std::vector<int> ordered;
    for (int id : kOrder)
        if (std::find(shown.begin(), shown.end(), id) != shown.end()) ordered.push_back(id);
    return ordered;
}

// Joins base id, count and item id with commas: base id 1001 and count 5 give "1001,5," followed
// by the id of that one item.
std::string itemshowpanel::loopUseArgs(const stItem& item, int count)
{
    stItem copy;
    copy.cloneitem(item);
    return std::to_string(item.dwBaseID) + "," + std::to_string(count) + "," + copy.szI64IDstr();
}

// Finds the equipment slot an item goes to, and also writes it into the item's nLocationID.
// Without a base row it returns -1 and leaves the item as it was. Outside bracelets and rings the
// slot is simply the subtype.
int itemshowpanel::isLRPosition(stItem& item)
{
    if (!item.ItemBase) return -1;
    const int sub = item.ItemBase->subtype;
    int slot = sub;
    // Bracelets and rings have a left and a right slot whose codes must stay consecutive, as the
    // right one is taken as left + 1. An empty slot is used first, left before right. With both
    // taken, the piece that scores lower for the player's job is replaced: 300 on the left and 250
    // on the right choose the right, and a tie chooses the left.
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

// Works out everything the tooltip draws without touching a control. A negative descHeight means
// the description has not been measured yet and its height is estimated. Without a base row the
// content comes back at its defaults.
itemshowpanel::Content itemshowpanel::describe(const stItem& source, bool showButtons, float descHeight)
{
    Content c;
    if (!source.ItemBase) return c;
    // Works on a clone because updataXLprops below is called on the item, while the source belongs
    // to the caller and is const.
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
    // Job 0 and sex 0 stand for no requirement and take the normal colour, whoever the player is.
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
    // Both values share one line: the second is appended to the first, and the line shows if
    // either put text into it.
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
        // The estimate allows 28 for each line, counted by line breaks. With two lines h is 56; a
        // stack with buttons adds 132 for the count selector, so rowY is 260 + 56 + 132 = 448 and
        // frameH is 300 + 56 + 132 + 65 = 553. An empty dis2 then moves the selector and the row
        // up by 48 and shortens the frame by as much.
        const float h = descHeight >= 0 ? descHeight
                        : c.dis.empty()  ? 0
                                         : 28.0f * static_cast<float>(1 + std::count(c.dis.begin(), c.dis.end(), '\n'));
        const float e = item.dwCount > 1 && showButtons ? 132.0f : 0.0f;
        c.lowerY = 220 + h;
        c.selectorY = 260 + h;
        c.rowY = 260 + h + e;
        c.frameH = 300 + h + e + 65;
        if (c.dis2.empty()) {
            c.selectorY -= 48;
            c.rowY -= 48;
            c.frameH -= 48;
        }
        return c;
    }

    // Stars and the soul row.
    const int n = item.btStrengCount;
    // The stars shown are the maximum less btStrengKongCount0, held to the 12 star controls. A
    // maximum of 12, a btStrengKongCount0 of 3 and a strengthen count of 10 give 9 stars, all lit,
    // while the text still says "+10". Clamping starsShown first also keeps the upper bound of the
    // next clamp from falling below its lower one.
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
        // The header is filled by now but the layout is not, so the result is marked as unusable.
        // showitempanel checks this before it replaces the content and item it holds.
        c.aborted = true;
        return c;
    }
    const stItemEffect& eff = *item.ItemEffectBase;
    const lvstrengstruct& sRow = strengthenItemStruct::m_cForStruct.getstruct(b.job, b.subtype, n);
    const lvstrengstruct& zRow = strengthenItemStruct::m_cSoulStruct.getstruct(b.job, b.subtype, item.btSoulCount);
    // The rows are looked up even for a count of 0; these flags keep such a row out of the sums
    // and out of the two bonus columns.
    const bool useS = n > 0, useZ = item.btSoulCount > 0;
    int others = 0;
    // Deals lines out to the left and right column in turn. The counter lives on past the first
    // loop, so the extra properties further down go on in whichever column is next.
    auto other = [&](const std::string& line) { (others++ % 2 == 0 ? c.otherLeft : c.otherRight).push_back(line); };
    for (int code = 1; code <= 25; ++code) {
        if (code <= 5) {
            // Codes 1 to 5 are ranges that add up the item's own values, the strengthen row and
            // the soul row: 10-20 with a strengthen bonus of 3-5 and no soul reads "13-25". The
            // higher codes below show the maximum from the effect row alone.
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
        // Must run before the lines are built, as they read their value texts from XL_Props_Str. A
        // type without an entry there falls back to the plain number.
        item.updataXLprops();
        int refines = 0;
        for (const cNpProperty& p : item.XL_Nonpareils) {
            const int t = p.btNpType;
            // These types get no line, and as refines is not advanced for them they leave no hole
            // in the two columns.
            if (t == 3 || t == 5 || t == 7 || t == 9 || t == 11) continue;
            // Type 38 has no value text: its number picks the string itself, so a number of 2
            // shows string 382.
            std::string label = t == 38 ? gs("xiliannonpareilsropert", 380 + p.dwNpNum)
                                        : gs("xiliannonpareilsropert", t) + "：";
            std::string value;
            if (t == 22 || t == 25 || t == 27) {
                char buf[32];
                // The number counts ten-thousandths: 250 gives 250 / 10000 * 100, shown as
                // "2.50%".
                std::snprintf(buf, sizeof buf, "%.2f%%", p.dwNpNum / 10000.0 * 100);
                value = buf;
                if (auto it = item.XL_Props_Str.find(std::to_string(t)); it != item.XL_Props_Str.end()) it->second.getp();
            } else if (t != 38) {
                auto it = item.XL_Props_Str.find(std::to_string(t));
                value = it != item.XL_Props_Str.end() ? it->second.getp() : std::to_string(p.dwNpNum);
            }
            (refines++ % 2 == 0 ? c.refineLeft : c.refineRight)
                .push_back("<font size=\"22\" color=\"#ffcc00\">" + hud::escapeHtml(label) + hud::escapeHtml(value) + "</font><br/>");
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
    // The two columns stand side by side, so the taller one decides: adding 1 before the
    // whole-number division rounds up, and 3 lines take 2 rows.
    const float r = static_cast<float>((c.refineLeft.size() + c.refineRight.size() + 1) / 2);
    const float o = static_cast<float>((c.otherLeft.size() + c.otherRight.size() + 1) / 2);
    const float shift = blood ? 85 : 0;
    const float g = r > 0 ? 30 : 0;
    c.baseY = 96 - shift;
    c.refineY = 138 + 28 * bl - shift;
    c.otherY = 138 + 28 * (bl + r) - shift + g;
    // Each row of text is 28 high, and a refine block adds 30 for its heading. Two base rows, two
    // rows of other attributes and no refines give 112, so lowerY is 432, rowY 508 and frameH 612.
    // The corrections below then move the lower block, the button row and the frame's end together
    // by the same amount; changing one alone would pull them apart.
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
    // Without base lines that block is hidden, so what follows it closes up by 42. refineY is not
    // moved here.
    if (bl == 0) {
        c.otherY -= 42;
        c.lowerY -= 42;
        c.rowY -= 42;
        c.frameH -= 42;
    }
    // With a star row but no stars to show, the body panel sits at 122 and the parts below move up
    // by 40 with it.
    if (c.starRow && c.starsShown == 0) {
        c.bodyY = 122;
        c.lowerY -= 40;
        c.rowY -= 40;
        c.frameH -= 40;
    }
    return c;
}

// Sets up the controls once the layout is there. The controls are looked up by number and skipped
// if absent, so an incomplete layout still gives a working dialog with fewer parts.
void itemshowpanel::LoadokInit()
{
    VzDialog::LoadokInit();
    setNoCloseBtn(true);
    if (!getPanel(30)) platform::logWarn("itemshowpanel", "the tooltip's layout has no frame; it shows nothing");
    // The own icon slot: shows the item copy and opens nothing.
    // A tap on the tooltip's own icon closes the tooltip.
    m_icon = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
    m_icon->init();
    m_icon->DisplayObject::setPosition(38, 29);
    if (auto p = getPanel(32)) p->addChild(m_icon);
    for (int id : {19, 64, 44, 52})
        if (auto p = getPanel(id)) p->setTouchable(false);
    if (auto l = getLabel(92)) l->setVisible(false);
    for (int id : {14, 67, 68, 69, 57, 60, 53, 54})
        if (auto l = getLabel(id)) l->setAutoSize(platform::TextAutoSize::Horizontal);
    // Word wrap makes the drawn height of label 65 count wrapped lines, which the estimate by line
    // breaks in describe cannot know. drawContent measures it for that reason.
    for (int id : {74, 75, 76, 109, 110, 81, 83, 65, 90}) {
        if (auto l = getLabel(id)) {
            l->setWordWrap(true);
            l->setHVAlign("topleft");
            l->setTouchable(false);
        }
    }
    for (int id : {65, 90})
        if (auto l = getLabel(id)) l->setAutoSize(platform::TextAutoSize::Vertical);

    // The action row, the guild buttons and the count selector's buttons come
    // with the layout; the shared button list gives their captions and
    // pictures (and builds any the layout lacks).
    auto button = [this](int id) {
        auto b = getButton(id);
        if (b) {
            ItemButtons::dress(*b, ItemButtons::Owner::Tooltip);
            if (ItemButtons::keepsTooltip(id)) b->setExtendData(std::string("isItempanelBtn"));
        } else if ((b = ItemButtons::make(ItemButtons::Owner::Tooltip, id))) {
            // A button the layout lacks is built and hung where it would have stood: minus and
            // plus (97 and 98) in the count selector, the others in the action row.
            if (auto row = getPanel(id == 97 || id == 98 ? 95 : 21)) row->addChild(b);
        }
        return b;
    };
    for (int id : ItemButtons::tooltipRow()) {
        auto b = button(id);
        if (!b) continue;
        b->addActionListener([this, id](platform::Event&) { press(id); });
        b->setVisible(false);
        // Holds just the buttons that exist, so the layout and the request gate need no check for
        // missing ones.
        m_buttonObjs.emplace_back(id, b);
    }
    for (int id : {BTN_GUILD_EXCHANGE, BTN_GUILD_DONATE}) {
        auto b = button(id);
        if (!b) continue;
        b->setVisible(false);
        b->addActionListener([this, id](platform::Event&) { press(id); });
        (id == BTN_GUILD_EXCHANGE ? m_guild1 : m_guild2) = b;
    }
    if (auto minus = button(97)) minus->addActionListener([this](platform::Event&) { countMinus(); });
    if (auto plus = button(98)) plus->addActionListener([this](platform::Event&) { countPlus(); });
    if (auto bar = getProgressbar(100)) {
        bar->setTouchable(false);
        bar->setStyle(VzProgressBar::VzPROGRESSBAR_HORIZONTAL);
    }
    if (auto soul = getProgressbar(62)) soul->setStyle(VzProgressBar::VzPROGRESSBAR_HORIZONTAL);
    if (auto knob = getPanel(106)) {
        knob->setExtendData(std::string("isItempanelBtn"));
        // The listener keeps a plain pointer: a shared one stored in the knob's own listener would
        // make the knob keep itself alive.
        VzPanel* k = knob.get();
        knob->addEventListener(platform::EventType::Touch, [this, k](platform::Event& e) {
            auto* te = dynamic_cast<platform::TouchEvent*>(&e);
            if (!te) return;
            const auto t = te->getTouch(k);
            if (!t) return;
            if (t->phase == platform::TouchPhase::Began) {
                m_lastTouchX = t->globalX;
                beginKnobDrag();
            } else if (t->phase == platform::TouchPhase::Moved) {
                // The step is measured in stage coordinates. The knob moves under the finger, so
                // positions local to it would shift with each step.
                const float dx = t->globalX - m_lastTouchX;
                m_lastTouchX = t->globalX;
                moveKnob(dx);
            } else if (t->phase == platform::TouchPhase::Ended) {
                endKnobDrag();
            }
        });
    }
    if (auto l = getLabel(102)) l->setText(std::to_string(m_selectCount));
}

float itemshowpanel::frameX() const
{
    auto f = const_cast<itemshowpanel*>(this)->getPanel(30);
    return f ? f->x() : 0;
}

float itemshowpanel::frameY() const
{
    auto f = const_cast<itemshowpanel*>(this)->getPanel(30);
    return f ? f->y() : 0;
}

// Shows an item. The order matters: buttons are cleared before the early returns, the item copy
// and content are in place before drawContent, and the frame is sized before place uses m_frameH.
// A point of (0, 0) means no point was given and centres the tooltip.
void itemshowpanel::showitempanel(const stItem& item, int containerType, itembox* box, int, float x, float y,
                                  bool showOpera, int guildMode, bool besideChat, int liantiLevel, int liantiSlot)
{
    // No item or no base row: whatever the tooltip showed stays.
    if (!item.ItemBase) return;
    // Buttons are chosen afresh on every show; a show that cannot go on
    // leaves none behind.
    m_buttons.clear();
    m_chosen.clear();
    m_rowVisible = false;
    m_guildMode = -1;
    if (m_guild1) m_guild1->setVisible(false);
    if (m_guild2) m_guild2->setVisible(false);
    layoutButtons();
    if (containerType == itemboxContainerPanel::TYPE_NOTIP || containerType == itemboxContainerPanel::TYPE_STRENGBAG)
        return;
    // From here the frame stays hidden until its height is known near the end, so a show that
    // stops on the way leaves no half-filled frame behind.
    const stItemBase& b = *item.ItemBase;
    if (auto f = getPanel(30)) f->setVisible(false);
    if (auto p = getPanel(19)) p->DisplayObject::setPosition(p->x(), 160);
    Content c = describe(item, showOpera);
    if (c.aborted) {
        platform::logWarn("itemshowpanel", "equipment " + std::to_string(item.dwBaseID) + " has no effect row");
        if (auto f = getPanel(30)) f->setVisible(false);
        return;
    }
    m_content = std::move(c);
    m_item.cloneitem(item);
    m_hasItem = true;
    m_container = containerType;
    m_ownerBox = box;
    // followBagItem compares bag changes with this id to tell whether they concern the item shown.
    m_rememberedId = m_item.getItemId();
    m_icon->setitem(&m_item);
    m_header = b.showname();
    // Equipment with a body-training slot asks for the level of that slot. The id and the count of
    // open requests let OnScriptMsg tell this item's reply from an earlier one. Clearing the id in
    // the other branch makes a late reply miss.
    if (m_content.equip && liantiSlot != -1) {
        m_liantiPending = m_rememberedId;
        ++m_liantiInFlight;
        LuaScript::sendLuaPack("LianTiSetEquipTips", "itemshowpanel`1," + std::to_string(liantiSlot));
    } else {
        m_liantiPending.clear();
    }
    // The selector starts at the whole stack; followBagItem puts the player's choice back after a
    // redraw.
    if (!m_content.equip) m_selectCount = std::max(1, item.dwCount);
    m_selectorShown = !m_content.equip && item.dwCount > 1 && showOpera;
    m_showOpera = showOpera;
    drawContent();

    // The key must be built as in press, so that the button follows the very request its press
    // enters at the gate.
    for (auto& [id, button] : m_buttonObjs)
        if (const char* action = heldAction(id)) gateButton(button, requestKey(action, m_item.getItemId()));
    const bool warehouseOpen = bag::isWarehouse();
    m_buttons = chooseButtons(b.sontype, containerType, b.subtype, item.dwBaseID, item.dwCount, warehouseOpen);
    // m_chosen fixes where the buttons stand, while m_buttons holds those that show and that press
    // accepts. They differ in a guild mode, which keeps split at most.
    m_chosen = m_buttons;
    m_rowVisible = showOpera && !m_buttons.empty();
    if (guildMode == 0 || guildMode == 1) {
        m_guildMode = guildMode;
        const bool split = std::find(m_buttons.begin(), m_buttons.end(), BTN_SPLIT) != m_buttons.end();
        m_buttons.clear();
        if (split) m_buttons.push_back(BTN_SPLIT);
        m_rowVisible = true;
    }
    layoutButtons();
    m_icon->clearSelectImage();
    setVisible(true);
    // Forging, refine and ornament slots hand their equipment over instead
    // of showing it (to the window when it is there).
    if (m_content.equip && (containerType == itemboxContainerPanel::TYPE_FORGING ||
                            containerType == itemboxContainerPanel::TYPE_XILIAN ||
                            containerType == itemboxContainerPanel::TYPE_MOSHI)) {
        // With the window absent nothing is handed over, but the tooltip hides all the same.
        if (containerType == itemboxContainerPanel::TYPE_FORGING && forgingDialog::instance)
            forgingDialog::instance->setItembaseMsg(m_item);
        else if (containerType == itemboxContainerPanel::TYPE_XILIAN && XilianDialog::instance)
            XilianDialog::instance->setItemBaseMsg(m_item);
        else if (containerType == itemboxContainerPanel::TYPE_MOSHI && Moshi::instance)
            Moshi::instance->setItemBaseMsg(m_item);
        setVisible(false);
        return;
    }
    // The content height includes 65 for the button row, which is taken off when no row shows: 612
    // becomes 547.
    m_frameH = m_content.frameH - ((m_rowVisible && (!m_buttons.empty() || m_guildMode >= 0)) ? 0 : 65);
    if (auto f = getPanel(30)) {
        f->setHeight(m_frameH);
        f->setVisible(true);
    }
    // Kept so that followBagItem can show the item again at the same point.
    m_anchorX = x;
    m_anchorY = y;
    place(x, y, x != 0 || y != 0, besideChat);
    // The level the caller knows shows at once, and 0 or less hides the line. A matching reply to
    // the request above replaces it later.
    showLianTiInfo(liantiLevel);
}

// Writes m_content into the controls. It needs m_item, m_content and m_showOpera to be set, and it
// may replace m_content with a measured version.
void itemshowpanel::drawContent()
{
    const stItemBase& b = *m_item.ItemBase;
    auto show = [this](int id, bool on) {
        if (auto c = getComponent(id)) c->setVisible(on);
    };
    auto moveY = [this](int id, float y) {
        if (auto c = getComponent(id)) c->DisplayObject::setPosition(c->x(), y);
    };
    auto text = [this](int id, const std::string& t) {
        if (auto l = getLabel(id)) l->setText(t);
    };
    auto html = [this](int id, const std::string& t) {
        if (auto l = getLabel(id)) l->setHtmlText(t);
    };
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        for (auto& l : v) s += l;
        return s;
    };
    const bool equip = m_content.equip;
    // The description's drawn height places the blocks under it.
    if (!equip) {
        text(65, m_content.dis);
        // The text has to be in the label before it can be measured. The whole content is then
        // described again with the real height, which moves the selector, the row and the frame's
        // end together. A height of 0 keeps the estimate.
        if (auto l = getLabel(65); l && !m_content.dis.empty()) {
            const float h = l->gettextBounds().height;
            if (h > 0) m_content = describe(m_item, m_showOpera, h);
        }
    }
    const Content& c = m_content;

    moveY(19, c.bodyY);
    for (int id : {74, 75, 76, 109, 110}) text(id, "");
    // Recycle values.
    show(47, c.recycle1Shown);
    show(53, c.recycle1Shown);
    text(53, c.recycle1);
    show(49, c.recycle2Shown);
    show(54, c.recycle2Shown);
    text(54, c.recycle2);
    // The second recycle line moves up to the first one's place when that one is hidden.
    moveY(49, c.recycle1Shown ? 30 : 2);
    moveY(54, c.recycle1Shown ? 30 : 2);

    // Header.
    if (auto l = getLabel(14)) {
        // Keeps the low 24 bits, the colour itself: 0xFFFFC602 becomes 0xFFC602.
        l->setTextColor(b.namecolor & 0xFFFFFF);
        l->setText(m_header);
    }
    text(66, c.typeText);
    for (int id : {31, 46, 68, 69}) show(id, equip);
    text(68, c.jobText);
    text(69, c.sexText);
    text(48, c.levelCaption);
    text(67, c.levelText);
    if (auto l = getLabel(68)) l->setTextColor(c.jobColour);
    if (auto l = getLabel(69)) l->setTextColor(c.sexColour);
    if (auto l = getLabel(67)) l->setTextColor(c.levelColour);
    text(91, c.bindingText);

    auto frame = getPanel(30);
    show(19, equip);
    show(64, !equip);
    text(90, c.dis2);
    // A full-width opening bracket has blank space on its left, so such a text is moved 6 to the
    // left to line up with the others.
    if (auto l = getLabel(90)) l->DisplayObject::setPosition(c.dis2.rfind("【", 0) == 0 ? -6 : 0, l->y());
    if (equip) {
        if (frame) {
            // The frame reaches 180 above the dialog's origin for equipment and 124 for other
            // items; place counts on this. The height set here gives way to m_frameH in
            // showitempanel.
            frame->DisplayObject::setPosition(-27, -180);
            frame->setSize(WIDTH, 768);
        }
        show(44, true);
        show(95, false);
        // Stars: lit up to the strengthen count, none beyond the maximum.
        for (int k = 0; k < 12; ++k) {
            if (auto star = getPanel(STAR_IDS[k])) {
                star->setBgImage(k < c.starsLit ? "itempanel_star1" : "itempanel_star2", "");
                star->setVisible(k < c.starsShown);
            }
        }
        text(57, c.strengText);
        show(56, c.starsShown > 0);
        if (auto bar = getProgressbar(62)) {
            bar->setMaxValue(c.soulMax);
            bar->setValue(c.soulValue);
        }
        text(60, std::to_string(c.soulValue) + "/" + std::to_string(c.soulMax));
        show(55, c.starRow);
        show(58, c.soulRow);
        show(88, true);
        show(89, !c.dis2.empty());
        show(45, c.recycle1Shown || c.recycle2Shown || !c.dis2.empty());
        show(70, !c.baseLines.empty());
        show(79, !c.otherLeft.empty());
        show(107, !c.refineLeft.empty());
        html(74, join(c.baseLines));
        html(75, c.strengColumn);
        html(76, c.soulColumn);
        html(81, join(c.otherLeft));
        html(83, join(c.otherRight));
        html(109, join(c.refineLeft));
        html(110, join(c.refineRight));
        moveY(70, c.baseY);
        moveY(107, c.refineY);
        moveY(79, c.otherY);
    } else {
        if (frame) {
            frame->DisplayObject::setPosition(-8, -124);
            frame->setSize(WIDTH, 631);
        }
        show(45, !c.dis2.empty());
        show(78, !c.dis.empty());
        show(88, false);
        show(89, true);
        show(95, m_selectorShown);
        if (auto sel = getPanel(95)) sel->DisplayObject::setPosition(89, c.selectorY);
    }
    moveY(44, c.lowerY);
    // The stack may have changed with the item, so the knob, the bar and the number are set anew
    // from m_selectCount.
    syncSelector();
}

// Puts the tooltip beside the chat window, at the given point or in the middle of the stage.
void itemshowpanel::place(float x, float y, bool hasPoint, bool besideChat)
{
    if (besideChat) {
        // Next to the chat window; with the chat window hidden the tooltip
        // keeps its place.
        if (chatDialog::instance && chatDialog::instance->isVisible())
            DisplayObject::setPosition(chatDialog::instance->x() + chatDialog::instance->width() + 59,
                                       std::max(this->y(), 180.0f));
        return;
    }
    const float fw = WIDTH, fh = m_frameH;
    const float sw = static_cast<float>(Brov_Main::StageWidth), sh = static_cast<float>(Brov_Main::StageHeight);
    if (!hasPoint) {
        x = (sw - fw) / 2;
        y = (sh - fh) / 2;
    }
    // The tooltip's origin is kept on the stage by the frame's size.
    float px = x + 20, py = y + 180;
    if (px + fw > sw) px -= px + fw - sw;
    if (py + fh > sh) py -= py + fh - sh;
    DisplayObject::setPosition(std::max(0.0f, px), std::max(180.0f, py));
}

// Places the row's buttons from m_chosen and shows those in m_buttons. Two buttons stand 100
// apart, other numbers 30. With the lists emptied, as at the start of a show, it hides the row and
// its buttons.
void itemshowpanel::layoutButtons()
{
    // The buttons stand where the row of the chosen ones puts them; a guild
    // mode then hides all but split (which keeps its place) and sizes the
    // row for its one button.
    auto has = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    auto count = [this, &has](const std::vector<int>& ids) {
        size_t n = 0;
        for (auto& [id, b] : m_buttonObjs)
            if (has(ids, id)) ++n;
        return n;
    };
    const bool guild = m_guildMode == 0 || m_guildMode == 1;
    const size_t laidN = count(m_chosen);
    const float laidGap = laidN == 2 ? 100 : 30;
    size_t i = 0;
    for (int id : kOrder) {
        auto it = std::find_if(m_buttonObjs.begin(), m_buttonObjs.end(), [id](const auto& e) { return e.first == id; });
        if (it == m_buttonObjs.end()) continue;
        if (!has(m_chosen, id)) {
            it->second->setVisible(false);
            continue;
        }
        // The position advances for chosen buttons that exist, hidden or not, which is how split
        // keeps its place in a guild mode.
        it->second->DisplayObject::setPosition(static_cast<float>(i++) * (BUTTON_W + laidGap), 0);
        it->second->setVisible(m_rowVisible && has(m_buttons, id));
    }
    const size_t shownN = guild ? 1 : count(m_buttons);
    const float gap = shownN == 2 ? 100 : 30;
    if (guild) {
        if (auto& g = m_guildMode == 0 ? m_guild1 : m_guild2) {
            g->setVisible(true);
            g->DisplayObject::setPosition(0, 0);
        }
    }
    // The count is unsigned, so 0 is handled apart: subtracting 1 from it would wrap round to a
    // huge width.
    const float rowW = shownN == 0 ? 0 : static_cast<float>(shownN) * BUTTON_W + static_cast<float>(shownN - 1) * gap;
    if (auto row = getPanel(21)) {
        row->DisplayObject::setPosition((WIDTH - rowW) / 2, m_content.rowY);
        row->setSize(rowW, row->height());
        row->setVisible(m_rowVisible);
    }
}

// Draws the selector from m_selectCount. The knob's centre sits at the end of the filled part:
// with 1 of 4 chosen that is a quarter of BAR_W, rounded down, past BAR_X. A count below 1 is
// taken as 1, which avoids a division by zero.
void itemshowpanel::syncSelector()
{
    const int c = std::max(1, m_item.dwCount);
    const float filled = std::floor(static_cast<float>(m_selectCount) / static_cast<float>(c) * BAR_W);
    m_knobX = BAR_X + filled - KNOB_W / 2;
    if (auto knob = getPanel(106)) knob->DisplayObject::setPosition(m_knobX, knob->y());
    if (auto bar = getProgressbar(100)) {
        bar->setMaxValue(c);
        bar->setValue(m_selectCount);
    }
    if (auto l = getLabel(102)) l->setText(std::to_string(m_selectCount));
}

// setSelectCount holds the result at 1, so a press at the lower end changes nothing.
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

// Moves the knob by one step of the finger and derives the count from its place, the reverse of
// syncSelector. Running against an end sets Stopped, and further steps are ignored until a new
// press begins a drag.
void itemshowpanel::moveKnob(float dx)
{
    if (m_knobState != KnobState::Dragging || !m_hasItem) return;
    const int c = std::max(1, m_item.dwCount);
    // The left stop is where a count of 1 puts the knob, not the start of the bar. For a stack of
    // 10 its centre is a tenth of the way along.
    const float leftStop = BAR_W / static_cast<float>(c) + BAR_X - KNOB_W / 2;
    const float rightStop = BAR_W + BAR_X - KNOB_W / 2;
    float ratio = 0;
    if (m_knobX <= leftStop && dx < 0) {
        m_knobX = leftStop;
        m_selectCount = 1;
        ratio = 1.0f / static_cast<float>(c);
        m_knobState = KnobState::Stopped;
    } else if (m_knobX >= rightStop && dx > 0) {
        m_knobX = rightStop;
        m_selectCount = c;
        ratio = 1;
        m_knobState = KnobState::Stopped;
    } else {
        m_knobX += dx;
        // The share of the bar left of the knob's centre, cut down to a whole count: 0.37 of a
        // stack of 10 gives 3.
        ratio = (m_knobX + KNOB_W / 2 - BAR_X) / BAR_W;
        m_selectCount = static_cast<int>(ratio * static_cast<float>(c));
    }
    // Needed because the stops are tested before the step is added: a step can overrun, and a
    // ratio of 0.05 with a stack of 10 would give 0.
    m_selectCount = std::clamp(m_selectCount, 1, c);
    if (auto knob = getPanel(106)) knob->DisplayObject::setPosition(m_knobX, knob->y());
    if (auto bar = getProgressbar(100)) {
        bar->setMaxValue(c);
        // Takes the exact share and not the whole count, so the fill follows the knob smoothly
        // between two counts.
        bar->setValue(static_cast<double>(ratio) * c);
    }
    if (auto l = getLabel(102)) l->setText(std::to_string(m_selectCount));
}

// Shows the body-training line for a level, or clears and hides it for 0 and less.
void itemshowpanel::showLianTiInfo(int level)
{
    auto line = getPanel(111);
    if (level <= 0) {
        m_liantiText.clear();
        if (line) line->setVisible(false);
        return;
    }
    // The body-training dialog's grade rule and colours, without its dialog.
    PracticeBodyDialog::ShowNum(level);
    const uint32_t colour = PracticeBodyDialog::colourOf(PracticeBodyDialog::pin);
    std::string fmt = gs("lianti", 14);
    // Stands in when the string table has no entry. With the grade text also missing, a pin of 3
    // and a jie of 5 read "炼体：3品5重".
    if (fmt.empty()) fmt = "炼体：%s%d重";
    std::string pin = gs("lianti_Pin", PracticeBodyDialog::pin);
    if (pin.empty()) pin = std::to_string(PracticeBodyDialog::pin) + "品";
    m_liantiText = sprintf(fmt, pin, PracticeBodyDialog::jie);
    if (line) line->setVisible(true);
    if (auto l = getLabel(113)) {
        l->setFontsize(24);
        l->setTextColor(colour);
        l->setText(m_liantiText);
    }
}

// Takes the reply to the level request. Its first field holds parts joined by '+': "1+37" splits
// into "1" and "37" and gives level 37. Replies whose first part is not "1" are ignored.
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
    if (m_liantiInFlight == 0) return;
    // Counts on replies coming in the order of the requests. With items A and B shown in turn, two
    // are open: the first reply lowers the count to 1 and is dropped, the second reaches 0 and is
    // used for B.
    if (--m_liantiInFlight > 0) return; // an earlier request's answer
    if (m_liantiPending.empty() || !m_hasItem || m_liantiPending != m_item.getItemId() || !isVisible()) return;
    m_liantiPending.clear();
    // A level that is not a number reads as 0 (no line); one past the top shows the top.
    const int64_t level = f.size() > 1 ? PracticeBodyDialog::number(f[1]) : 0;
    // Clamped while still 64 bits wide, so the cast to int cannot cut off a large number.
    showLianTiInfo(int(std::clamp<int64_t>(level, 0, 1000)));
}

void itemshowpanel::changeSound()
{
    if (stUserSettingsEndecoder::settinginfo.boEfMusic())
        if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_changeeup");
}

// The upper bound is at least 1 even for an empty stack, since std::clamp needs its bounds in
// order.
void itemshowpanel::setSelectCount(int n) { m_selectCount = std::clamp(n, 1, std::max(1, m_item.dwCount)); }

// Keeps an open tooltip in step with the bag. It acts if the tooltip shows the bag item with this
// id: an item that has left the bag closes it, and a changed count shows it again.
void itemshowpanel::followBagItem(const std::string& key)
{
    if (!instance || !instance->visible() || !instance->m_hasItem) return;
    itemshowpanel& t = *instance;
    if (t.m_container != itemboxContainerPanel::TYPE_BAG || t.m_rememberedId != key) return;
    const std::shared_ptr<stItem> held = bag::getstItem(key);
    if (!held) {
        t.setVisible(false);
        return;
    }
    if (held->dwCount == t.m_item.dwCount) return;
    // Showing the item again resets the choice to the whole stack, so it is saved and put back.
    // With 4 chosen, a stack that falls from 10 to 8 keeps 4, and one that falls to 3 gives 3.
    const int keep = t.m_selectCount;
    t.showitempanel(*held, t.m_container, t.m_ownerBox, 0, t.m_anchorX, t.m_anchorY, t.m_showOpera, t.m_guildMode);
    t.setSelectCount(keep);
    t.syncSelector();
}

// Names a request by action and item, as in "use:" plus the id, so holding one item's request
// leaves other items free.
std::string itemshowpanel::requestKey(const std::string& action, const std::string& itemId)
{
    return action + ":" + itemId;
}

// Carries out a button for the item shown. Most actions are requests: the item copy here is not
// changed by their outcome, and bag changes come back through followBagItem.
void itemshowpanel::press(int id)
{
    if (!m_hasItem) return;
    if (id == BTN_GUILD_EXCHANGE || id == BTN_GUILD_DONATE) {
        // Mode 0 belongs to the exchange button and mode 1 to the donate button; a press that does
        // not fit the current mode is ignored.
        if ((id == BTN_GUILD_EXCHANGE ? 0 : 1) != m_guildMode) return;
        if (guildDialog::shownNow())
            guildDialog::instance->dispatchEvent(id == BTN_GUILD_EXCHANGE ? guildDialog::TIPSEVENTGUILD1
                                                                           : guildDialog::TIPSEVENTGUILD2,
                                                 Bytes(m_item.i64ItemID.begin(), m_item.i64ItemID.end()));
        return;
    }
    // The visible state is not consulted; a button counts if the current show put it into
    // m_buttons.
    if (std::find(m_buttons.begin(), m_buttons.end(), id) == m_buttons.end()) return;
    switch (id) {
    case BTN_WEAR:
        // The request goes through the icon slot, which holds its own copy of this item from the
        // last show. isLRPosition also records the slot in m_item.
        m_icon->sendMoveItemMsg(itemboxContainerPanel::TYPE_EQUIP, isLRPosition(m_item));
        changeSound();
        setVisible(false);
        break;
    case BTN_TAKEOFF:
        m_icon->sendMoveItemMsg(itemboxContainerPanel::TYPE_BAG, bag::NowNullIndex());
        changeSound();
        setVisible(false);
        break;
    case BTN_STORE:
        m_icon->sendMoveItemMsg(itemboxContainerPanel::TYPE_STORE, warehouseDialog::NowNullIndex());
        break;
    case BTN_TAKEOUT:
        m_icon->sendMoveItemMsg(itemboxContainerPanel::TYPE_BAG, bag::NowNullIndex());
        break;
    case BTN_USE:
        // More than one piece goes out as a single message if the item allows batch use. The gate
        // turns a second press away while the first is held. In other cases the item is used once,
        // whatever count is chosen.
        if (m_selectCount > 1 && m_item.ItemBase && m_item.ItemBase->batchuse) {
            if (actionGate()->enter(requestKey("use", m_item.getItemId()), ActionGate::kNoReplyHoldMs, false))
                LuaScript::sendLuaPack("LoopUseItem", loopUseArgs(m_item, m_selectCount));
        } else if (auto held = bag::getstItem(m_item.getItemId())) {
            // Prefers the bag's own item to the tooltip's copy, which serves when the bag no
            // longer has it.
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
        // Takes the id by value: the question below may be answered after the tooltip has gone on
        // to another item or has been disposed, which is also why instance is checked.
        auto discard = [id] {
            stCretForsakeItemEnDeCoder msg;
            msg.SetValue("i64Id", id);
            msg.send();
            msg.Clear();
            if (itemshowpanel::instance) itemshowpanel::instance->setVisible(false);
        };
        const stItemBase& b = *m_item.ItemBase;
        // Items from wear level 90 or with a revive level ask first. One of level 89 without a
        // revive level is discarded at once.
        if (b.wearlvl >= 90 || b.m_nReviveLv >= 1) {
            std::string text = gs("system", 260);
            if (text.empty()) text = "确定丢弃<font color=\"#%s\">%s</font>吗？";
            // The text comes from the string table: it is formatted by the
            // client's own rule, never handed to the C library as a format.
            alertdialogmanager::setAlertDialog(nullptr, sprintf(text, hud::colourHex(b.namecolor), hud::escapeHtml(m_item.name())),
                                               gs("system", 8), discard, gs("system", 9), nullptr);
        } else {
            discard();
        }
        break;
    }
    default:
        break;
    }
}

// Hiding also ends a knob drag and forgets open level requests, so a reply that arrives while the
// tooltip is hidden finds none waiting and is dropped.
void itemshowpanel::setVisible(bool v)
{
    if (!v) {
        m_knobState = KnobState::Idle;
        m_liantiInFlight = 0;
    }
    VzDialog::setVisible(v);
}

void itemshowpanel::addtexture()
{
    VzDialog::addtexture();
    // Sets the item again so the slot chooses its pictures anew, since the first show may have
    // come before the atlas.
    if (m_hasItem && m_icon) m_icon->setitem(&m_item);
}

// A second call returns at once. The item and the icon slot are released before the base class
// takes the dialog apart.
void itemshowpanel::dispose()
{
    if (disposed()) return;
    m_item.clearNonpareil();
    m_item.Clear();
    m_hasItem = false;
    m_icon.reset();
    VzDialog::dispose();
}

void itemshowpanel::Close()
{
    // The tooltip does not own this slot, so it lets go of the pointer on closing.
    m_ownerBox = nullptr;
    VzDialog::Close();
}

} // namespace client
