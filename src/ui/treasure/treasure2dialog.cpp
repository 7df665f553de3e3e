/*
 * Shows the points exchange: a catalogue in five tabs, the player's points and the exchange
 * records. LoadokInit asks the server for the catalogue and, when none are kept, for the records;
 * the answers reach OnScriptMsg, which stores them in treasureData's static members and redraws
 * from there. That data outlives the dialog, so a reopened one draws at once from what is kept.
 * Rows send their own exchange request through the dialog's action gate, and the answer opens the
 * gate again and rebuilds them.
 */
#include "ui/treasure/treasure2dialog.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "ui/DialogBits.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/treasure/treasuredialog.h"

namespace client {

namespace {

constexpr int kPointsOnly = 20017;
constexpr const char* kExchange = "exchange";

std::string hex(uint32_t c) { return hud::colourHex(c); }

// The number after the backquote matches the sub-command under which OnScriptMsg handles the
// answer, here 3.
void askCatalogue() { LuaScript::sendLuaPack("cbg_jifen", "0,0,treasure2dialog`3"); }

} // namespace

// The key's first character picks the tab while the whole key is the entry's index.
// "12&305=1&7=0-8=50" gives tab 1, index 12, idid 305, needid 7 and jf 50; with "8=50" alone as
// the cost, needid is 0 and jf is still 50. A result of 0 makes buildCatalogue skip the field, and
// out may then be partly filled.
int treasure2dialog::parseEntry(const std::string& field, treasureData::ExchangeEntry& out)
{
    const auto parts = bits::cut(field, '&');
    if (parts.size() < 3 || parts[0].empty() || parts[0][0] < '1' || parts[0][0] > '5') return 0;
    if (!bits::exactInt(parts[0], out.index)) return 0;
    out.idid = bits::leadingInt(bits::cut(parts[1], '=')[0]);
    const auto pairs = bits::cut(parts[2], '-');
    if (pairs.size() >= 2) {
        out.needid = bits::leadingInt(bits::cut(pairs[0], '=')[0]);
        const auto pts = bits::cut(pairs[1], '=');
        out.jf = pts.size() > 1 ? bits::leadingInt(pts[1]) : 0;
    } else {
        out.needid = 0;
        const auto pts = bits::cut(pairs[0], '=');
        out.jf = pts.size() > 1 ? bits::leadingInt(pts[1]) : 0;
    }
    return parts[0][0] - '0';
}

// ---------------------------------------------------------------- rows

treasureEqCell::treasureEqCell(const std::shared_ptr<VzComponent>& tmpl)
{
    // The copy comes first because the lookups by id below search for the children it brings.
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    m_box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
    m_box->init();
    m_box->isShowOpera = false;
    if (auto h = bits::find<VzComponent>(*this, 26)) h->addChild(m_box);
    if (auto b = bits::find<VzButton>(*this, 29)) {
        // One exchange at a time, whichever row: each spends the same points.
        if (treasure2dialog::instance) treasure2dialog::instance->gateButton(b, kExchange);
        b->addActionListener([this](platform::Event&) { onExchange(); });
    }
}

// Whether the player can pay is worked out once, here, from the points and bag of the moment. A
// row does not follow later changes; the dialog builds new rows when an answer brings new points.
void treasureEqCell::setInfo(int idid, int needid, int jf, int index)
{
    m_index = index;
    m_box->setItemIdandCount(idid, 1);
    if (auto l = bits::find<VzLabel>(*this, 27))
        if (auto row = mydb_gamecfg::mydb_item_base_map_get(idid)) {
            l->setText(row->showname());
            l->setTextColor(row->namecolor);
        }
    std::shared_ptr<stItemBase> cost;
    // Both 0 and kPointsOnly mean that no item is asked for, so cost stays null and the price
    // shows points alone.
    if (needid != kPointsOnly && needid != 0) cost = mydb_gamecfg::mydb_item_base_map_get(needid);
    m_costItem = cost ? needid : 0;
    const std::string points = "<font color='#FFCC00'>" + std::to_string(jf) + bits::text("system", 207) + "</font>";
    if (auto l = bits::find<VzLabel>(*this, 42))
        l->setHtmlText(cost ? "<font color='#" + hex(cost->namecolor) + "'>" + hud::escapeHtml(cost->showname()) +
                                  "</font> + " + points
                            : points);
    // The points are compared first, and the bag is searched only when they suffice and an item is
    // part of the price. One bag entry with the right base id is enough; its count is not looked
    // at.
    bool can = treasureData::myjf >= jf;
    if (can && cost) {
        bool held = false;
        for (const auto& it : bag::m_cAllItemMap.values())
            if (it && it->dwBaseID == needid) held = true;
        can = held;
    }
    m_exchangeable = can;
    // The button and component 60 take turns: exactly one of them is shown, depending on whether
    // the price can be paid.
    if (auto b = bits::find<VzButton>(*this, 29)) b->setVisible(can);
    if (auto l = bits::find<VzComponent>(*this, 60)) l->setVisible(!can);
}

void treasureEqCell::onExchange()
{
    if (!m_exchangeable) return;
    // The gate is shared by all rows and stays closed until OnScriptMsg gets answer 4, so a second
    // tap, on this row or another, sends nothing meanwhile.
    if (treasure2dialog::instance && !treasure2dialog::instance->actionGate()->enter(kExchange)) return;
    LuaScript::sendLuaPack("cbg_jifen", std::to_string(m_index) + ",1,treasure2dialog`4,control`16");
    // This second request brings answer 3 with the points after the exchange. The catalogue itself
    // is not rebuilt by it once one is kept.
    askCatalogue();
}

// ---------------------------------------------------------------- dialog

treasure2dialog& treasure2dialog::getme()
{
    if (!instance) {
        instance = std::make_shared<treasure2dialog>();
        // The callback drops the static pointer, after which the next getme builds a fresh dialog.
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(NAME);
        bits::build(LAYOUT, instance);
        instance->setDialogName(NAME);
    }
    return *instance;
}

// The maker goes through getme, so a dialog opened by script and one reached from code are the
// same instance.
void treasure2dialog::registerMaker()
{
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void treasure2dialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    m_recordTemplate = getPanel(RECORD_TEMPLATE);
    m_entryTemplate = getPanel(ENTRY_TEMPLATE);
    // The templates leave the dialog and serve only as the source that rows are cloned from. Being
    // out of the tree, they have to be disposed of by hand in dispose.
    for (auto& t : {m_recordTemplate, m_entryTemplate})
        if (t) t->removeFromParent();
    if (auto l = getListBox(RECORDS)) l->setRowHeight(30);
    if (auto b = getButton(LOTTERY)) b->addActionListener([this](platform::Event&) { onLottery(); });
    if (auto b = getButton(CLOSE))
        b->addActionListener([this](platform::Event&) {
            if (control::instance) control::instance->ClosethisDialog(this);
            else Close();
        });
    askCatalogue();
    // The tab number is captured by value, since each listener outlives the loop; button TAB1 + 2,
    // for instance, opens tab 3.
    for (int t = 1; t <= 5; ++t)
        if (auto b = getButton(TAB1 + t - 1)) b->addActionListener([this, t](platform::Event&) { showtreasureItemLst(t); });
    if (auto l = getLabel(POINTS)) l->setText(std::to_string(treasureData::myjf));
    if (auto l = getLabel(RULES)) {
        l->setWordWrap(true);
        l->setHtmlText(bits::text("system", 203));
    }
    // Kept records are drawn without asking again. Otherwise answer 1 fills infolst2 and draws it.
    if (!treasureData::infolst2.empty()) {
        showtreasureInfo();
    } else {
        LuaScript::sendLuaPack("cangbaoge_getjifenrecord", "treasure2dialog`1");
    }
    if (auto l = getListBox(ENTRIES)) l->setRowHeight(112);
    // With a catalogue kept from an earlier opening this fills the first tab now; without one the
    // list stays empty until answer 3 arrives.
    showtreasureItemLst(1);
}

// Sorts the entries of answer 3 into tabs and keeps those that fit the player's job and sex. The
// filtered result is what gets stored, so it stays tied to this player until
// treasureData::disposedata drops it.
void treasure2dialog::buildCatalogue(const std::vector<std::string>& f)
{
    const Player& me = Game::mainPlayer();
    std::array<std::vector<treasureData::ExchangeEntry>, 5> lists;
    // Fields 0 and 1 are the sub-command and the points; the entries start at 2.
    for (size_t i = 2; i < f.size(); ++i) {
        treasureData::ExchangeEntry e;
        const int tab = parseEntry(f[i], e);
        if (tab == 0) continue;
        const auto item = mydb_gamecfg::mydb_item_base_map_get(e.idid);
        if (!item) continue;
        bool keep = true;
        switch (tab) {
        case 1:
        case 4: keep = item->job == me.m_nJob; break;
        case 2: keep = item->job == me.m_nJob && item->sex == me.m_nSex; break;
        // Tab 3 also accepts items of job 0, which tabs 1, 2 and 4 do not unless the player's own
        // job is 0. Tab 5 falls to the default and takes everything.
        case 3: keep = (item->job == 0 || item->job == me.m_nJob) && item->sex == me.m_nSex; break;
        default: break;
        }
        if (keep) lists[size_t(tab - 1)].push_back(e);
    }
    // The sort is stable, so entries with equal indexes stay in the order the server sent them.
    for (auto& l : lists)
        std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    treasureData::tmp_objLst = std::move(lists);
}

void treasure2dialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    std::vector<std::string> f = bits::cut(fields[0], '+');
    int sub = 0;
    if (!bits::exactInt(f[0], sub)) return;
    if (sub == 1) {
        for (size_t i = 1; i < f.size(); ++i) {
            const auto parts = bits::cut(f[i], '=');
            // Brings the answer into the same form as addRecord's entries: "Abc=305" becomes
            // "Abc+305+1", a count of 1 being filled in.
            treasureData::infolst2.push_back(parts[0] + "+" + (parts.size() > 1 ? parts[1] : std::string()) + "+1");
        }
        showtreasureInfo();
    } else if (sub == 3 || sub == 4) {
        if (sub == 4) actionGate()->release(kExchange);
        treasureData::myjf = f.size() > 1 ? bits::leadingInt(f[1]) : 0;
        if (auto l = getLabel(POINTS)) l->setText(std::to_string(treasureData::myjf));
        // Only the first answer 3 builds the catalogue; later ones just update the points. The
        // redraw below is needed either way, because the points decide which rows can be
        // exchanged.
        if (sub == 3 && !treasureData::tmp_objLst) buildCatalogue(f);
        showtreasureItemLst(cur_showlst);
    }
}

// The chosen tab is remembered before the catalogue is looked at, so a tab picked while the answer
// is still on its way is the one drawn when it arrives. A tab outside 1 to 5 changes nothing.
void treasure2dialog::showtreasureItemLst(int tab)
{
    auto list = getListBox(ENTRIES);
    if (!list || tab < 1 || tab > 5) return;
    cur_showlst = tab;
    list->Clear(true);
    if (!treasureData::tmp_objLst) return;
    for (const auto& e : (*treasureData::tmp_objLst)[size_t(tab - 1)]) {
        auto row = std::make_shared<treasureEqCell>(m_entryTemplate);
        row->setInfo(e.idid, e.needid, e.jf, e.index);
        list->Addcom2(row);
    }
}

std::vector<std::shared_ptr<treasureEqCell>> treasure2dialog::rows() const
{
    std::vector<std::shared_ptr<treasureEqCell>> out;
    if (auto l = const_cast<treasure2dialog*>(this)->getListBox(ENTRIES))
        for (const auto& c : l->getAllChild())
            if (auto r = std::dynamic_pointer_cast<treasureEqCell>(c)) out.push_back(r);
    return out;
}

// Rebuilds the whole list from infolst2 on each call, in the order in which the records are kept.
void treasure2dialog::showtreasureInfo()
{
    auto list = getListBox(RECORDS);
    if (!list) return;
    list->Clear(true);
    for (const std::string& r : treasureData::infolst2) {
        const auto parts = bits::cut(r, '+');
        auto row = std::make_shared<treasureRecordCell>(m_recordTemplate, treasureRecordCell::Ids{47, 46, 45, 234, " ", false});
        row->setinfo(parts.size() > 1 ? bits::leadingInt(parts[1]) : 0, parts.size() > 2 ? bits::leadingInt(parts[2]) : 0,
                     parts[0]);
        list->Addcom2(row);
    }
}

int treasure2dialog::recordRows() const
{
    auto l = const_cast<treasure2dialog*>(this)->getListBox(RECORDS);
    return l ? l->comCount() : 0;
}

void treasure2dialog::onLottery()
{
    // When checkOpen returns true it has already run the script that opens the lottery, so only
    // then may this dialog close; on a refusal it stays as it is.
    if (!treasuredialog::checkOpen()) return;
    if (control::instance) {
        control::instance->ClosethisDialog(this);
        control::instance->setBGpanelVisible(true);
    } else {
        Close();
    }
}

// Covers the templates, which were taken out of the dialog in LoadokInit, before the base class
// disposes of the rest.
void treasure2dialog::dispose()
{
    for (auto& t : {m_recordTemplate, m_entryTemplate})
        if (t) t->dispose();
    VzDialog::dispose();
}

} // namespace client
