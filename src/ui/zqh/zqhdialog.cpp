/*
 * Three dialogs that exist once each, created on first use by getme() and handed to scripts by
 * name through registerMaker(). LoadokInit() wires buttons, tabs and labels to numbered
 * components; each lookup is tested first, so a component that is not there is passed over. The
 * castle dialog fills its reward page once, either when that page is created or when it is first
 * selected, with m_rewardsBuilt shared by both routes. Script messages arrive in OnScriptMsg(),
 * which sets the holder's name and background, while claims, payment and the move to the castle go
 * out through LuaScript.
 */
#include "ui/zqh/zqhdialog.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzTab.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/zqh/ZqhBits.h"

namespace client {

namespace {

constexpr int TAB = 5;

// Closing goes through the control object when there is one; the direct Close() is used only while
// control::instance is null.
void closeThrough(VzDialog* d)
{
    if (control::instance) control::instance->ClosethisDialog(d);
    else d->Close();
}

} // namespace

zqhdialog& zqhdialog::getme()
{
    bits::makeSingle(instance, kName, "ui_zqhdailog");
    return *instance;
}

zqhchengzhu& zqhchengzhu::getme()
{
    bits::makeSingle(instance, kName, "ui_zqhchangzhu");
    return *instance;
}

zqhmobaiexp& zqhmobaiexp::getme()
{
    bits::makeSingle(instance, kName, "ui_mobaiexpalert");
    return *instance;
}

void zqhdialog::registerMaker()
{
    // The makers call getme() first so that instance is filled, then return that same shared
    // pointer: scripts and C++ code work on one object.
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    LuaScript::registerDialog(zqhchengzhu::kName, []() -> std::shared_ptr<VzDialog> {
        zqhchengzhu::getme();
        return zqhchengzhu::instance;
    });
    LuaScript::registerDialog(zqhmobaiexp::kName, []() -> std::shared_ptr<VzDialog> {
        zqhmobaiexp::getme();
        return zqhmobaiexp::instance;
    });
    // The activity NPC's button scripts, which reach the castle panels by name.
    hud::registerCall("activenpcNormalDialog.openUI", [](const hud::Fields& f) { openFromNpc(f.empty() ? "" : f[0]); });
    hud::registerCall("activenpcNormalDialog.zqhlua", [](const hud::Fields&) {
        LuaScript::sendLuaPack("gongchengzhan_baoming", "2,activenpcNormalDialog`2");
    });
}

void zqhdialog::openFromNpc(const std::string& ui)
{
    // A name other than these two, including the empty one passed when the call has no fields,
    // opens nothing.
    if (ui == "zqhchengzhuui") {
        zqhchengzhu& p = zqhchengzhu::getme();
        p.setPosition(0, 0);
        p.setVisible(true);
    } else if (ui == "zqhmobai_yuanbao") {
        if (control::instance) control::instance->setBGpanelVisible(true);
        zqhmobaiexp::getme().setVisible(true);
    }
}

void zqhdialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto tab = getTab(TAB)) {
        // Page 1 can be filled as soon as its component exists, before the user selects it. The
        // event's data is a pointer to the component, and the cast leaves out components that are
        // not tabable.
        tab->addEventListener(VzTab::TabComponentCreated, [this](platform::Event& e) {
            if (auto p = e.dataAs<std::shared_ptr<VzComponent>>())
                if (auto t = std::dynamic_pointer_cast<IVzTabableComponent>(*p); t && t->tabidx() == 1) buildRewards();
        });
        tab->addEventListener(VzTab::TabSelected, [this](platform::Event&) {
            if (auto t = getTab(TAB)) onTab(t->selectindex());
        });
    }
    if (auto b = getButton(10)) b->addActionListener([this](platform::Event&) { closeThrough(this); });
    // The paid move is carried out by the server: no answer of its own.
    bits::noReplyButton(*this, getButton(17), "goCastle", [this] { goCastle(); });
    // Panel 42 is opened by a click on panel 40 and hidden by a click on panel 31 or on itself, so
    // one handler serves both.
    auto hideDesc = [this](platform::Event&) {
        if (auto p = getPanel(42)) p->setVisible(false);
    };
    if (auto p = getPanel(40))
        p->addEventListener(VzEvent::Triggered, [this](platform::Event&) {
            if (auto d = getPanel(42)) d->setVisible(true);
        });
    if (auto p = getPanel(31)) p->addEventListener(VzEvent::Triggered, hideDesc);
    if (auto p = getPanel(42)) {
        p->addEventListener(VzEvent::Triggered, hideDesc);
        p->setVisible(false);
    }
    for (int id : {13, 15, 44})
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    if (auto l = getLabel(15)) l->setHtmlText(bits::text("zqh", 0));
    if (auto l = getLabel(44)) {
        l->setWordWrap(true);
        l->setSize(522, 162);
        l->setHtmlText(bits::text("uidescript", 8));
    }
    LuaScript::sendLuaPack("gongchengzhan_huanghuiname", std::string(kName) + "`1");
}

// Panel 42 is closed on each change of page so that it does not stay over another one; panel 40,
// which opens it, is visible on page 0 only.
void zqhdialog::onTab(int index)
{
    if (auto p = getPanel(42)) p->setVisible(false);
    if (auto p = getPanel(40)) p->setVisible(index == 0);
    if (index == 1 && !m_rewardsBuilt) buildRewards();
}

void zqhdialog::selectTab(int index)
{
    // onTab() is called directly, so the panels are right whether or not setSelectIndex() raises
    // TabSelected. Running it twice for one change does no harm: visibility is just set again and
    // the rewards are guarded by their flag.
    if (auto t = getTab(TAB)) t->setSelectIndex(index);
    onTab(index);
}

// The first field is cut at '+': "1+Abc" shows Abc over the guild background, while "1" alone
// gives an empty name, which shows the other background and clears label 13. A first piece other
// than "1" leaves the dialog as it was.
void zqhdialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const auto f = bits::cut(fields[0], '+');
    if (f[0] != "1") return;
    const std::string name = f.size() > 1 ? f[1] : std::string();
    // The text system/182 also counts as having no holder, so it is not shown as a guild name.
    const bool holder = !name.empty() && name != bits::text("system", 182);
    if (auto p = getPanel(33)) p->setBgImage(holder ? "zqh_guildBg" : "zqh_word2", "1");
    if (auto l = getLabel(13)) l->setText(holder ? name : std::string());
}

void zqhdialog::buildRewards()
{
    // Both the creation event and onTab() lead here; a second run would add the listeners and item
    // boxes again.
    if (m_rewardsBuilt) return;
    m_rewardsBuilt = true;
    const int claims[3][2] = {{20, 3}, {21, 2}, {22, 4}};
    for (const auto& c : claims) {
        const int button = c[0];
        // A claim has no answer of its own: it is held for the gate's timeout.
        requestButton(getButton(button), "claim" + std::to_string(button), [this, button] { claim(button); });
    }
    // Groups are separated by '#', items by '+', and an item's id and count by '='. For example
    // "101=5+102#103" puts five of 101 and one of 102 in panel 24, and one of 103 in panel 23.
    const auto groups = bits::cut(bits::text("zqhreward", 0), '#');
    const int panels[3] = {24, 23, 25};
    // There are three groups from here on, even when the text has fewer, so rewards() keeps its
    // indexes; a group without a panel or text stays empty.
    m_rewards.assign(3, {});
    for (size_t g = 0; g < 3 && g < groups.size(); ++g) {
        auto panel = getPanel(panels[g]);
        if (!panel || groups[g].empty()) continue;
        int k = 0;
        for (const std::string& item : bits::cut(groups[g], '+')) {
            if (item.empty()) continue;
            const auto idCount = bits::cut(item, '=');
            auto box = zqhbits::itemSlot(bits::leadingInt(idCount[0]), idCount.size() > 1 ? bits::leadingInt(idCount[1]) : 1);
            // Two columns, filled row by row. The fourth box has k = 3: x = 108 * 1 + 44 = 152 and
            // y = 88 * 1 + 52 = 140. As k counts only boxes placed, an empty item leaves no gap.
            box->setPosition(float(GAP_H * (k % 2) + MARGIN_LEFT), float(GAP_V * (k / 2) + MARGIN_TOP));
            panel->addChild(box);
            m_rewards[g].push_back(box);
            ++k;
        }
    }
}

void zqhdialog::claim(int button)
{
    // The argument does not follow the button order: 21 sends "2", 20 sends "3" and 22 sends "4".
    // Another id sends nothing.
    const char* arg = button == 21 ? "2" : button == 20 ? "3" : button == 22 ? "4" : nullptr;
    if (arg) LuaScript::sendLuaPack("chengzhu_sys", arg);
}

void zqhdialog::goCastle() { LuaScript::sendTeleport("1002", "62", "57", "findpoint`1002`62`57", false); }

void zqhchengzhu::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(6)) b->addActionListener([this](platform::Event&) { closeThrough(this); });
}

void zqhmobaiexp::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto l = getLabel(4)) {
        l->setWordWrap(true);
        l->setSize(488, 120);
        l->setHtmlText(bits::text("mobaiexpalertstr", 1));
    }
    if (auto b = getButton(5)) b->addActionListener([this](platform::Event&) { pay(); });
    if (auto b = getButton(6)) b->addActionListener([this](platform::Event&) { closeThrough(this); });
}

void zqhmobaiexp::pay()
{
    // The alert closes right after sending, without waiting for an answer.
    LuaScript::sendLuaPack("chengzhu_sys", "1,1");
    closeThrough(this);
}

} // namespace client
