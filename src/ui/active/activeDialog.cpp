/*
 * Keeps the day's activity progress in static stores and draws the calendar from them. The calls
 * set up in registerCalls fill those stores whether or not a dialog exists, then redraw the dialog
 * if there is one. Messages for the dialog itself arrive in OnScriptMsg, which feeds the two award
 * bars and the recycle dot. The daily page is built in LoadokInit, the timed and recycle pages by
 * selectTab on their first use. Rows and award cells are held both by the containers here and by
 * the panel or sheet they hang on, so a rebuild or dispose has to take them off both.
 */
#include "ui/active/activeDialog.h"

#include <algorithm>
#include <ctime>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/active/ActivityDialogs.h"
#include "ui/active/ActivityElement.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/yunhub/AwardDefs.h"

namespace client {

namespace {

constexpr const char* kName = "activeDialog";

int playerLevel() { return Game::hasMainPlayer() ? Game::mainPlayer().m_nLevel : 0; }
// The first part of the global string holds the level; text that is no number counts as 0, which
// locks nobody out.
int recycleLevel() { return award::intOr(bits::text("recycleAct", 0), 0); }

// Every field from field 1 on.
std::vector<std::string> idsOf(const std::vector<std::string>& f)
{
    return f.size() > 1 ? std::vector<std::string>(f.begin() + 1, f.end()) : std::vector<std::string>();
}

// An id that is no integer gives an empty row, the same as an id the table lacks, so callers need
// a single test.
BdfRow timedRow(const std::string& id)
{
    const auto n = award::int32(id);
    return n ? mydb_gamecfg::mydb_time_activity_get(*n) : BdfRow();
}

// Clearing the vector alone would leave the rows hanging on their sheet, so each one is taken off
// its parent first.
template <class T> void disposeAll(std::vector<std::shared_ptr<T>>& rows)
{
    for (auto& r : rows)
        if (r) r->removeFromParent(true);
    rows.clear();
}

} // namespace

activeDialog& activeDialog::getme()
{
    bits::makeSingle(instance, kName, "activeDialog");
    return *instance;
}

activeDialog::~activeDialog() = default;

// Minutes since local midnight, so 13:05 gives 13 * 60 + 5 = 785. A clock set from outside wins
// over the system's time.
int activeDialog::nowMinutes()
{
    if (clock) return clock();
    const std::time_t t = std::time(nullptr);
    const std::tm* tm = std::localtime(&t);
    return tm ? tm->tm_hour * 60 + tm->tm_min : 0;
}

// ---------------------------------------------------------------- the HUD's codes

void activeDialog::setDailyData(const std::vector<std::string>& f)
{
    // The push replaces the whole day: keys it does not name are dropped. Field 0 is skipped.
    // "7=3" stores "3" under "7"; a field without '=' becomes a key with an empty value, which
    // redrawDaily passes over.
    m_sDailyData.clear();
    for (size_t i = 1; i < f.size(); ++i) {
        if (f[i].empty()) continue;
        const size_t eq = f[i].find('=');
        m_sDailyData[f[i].substr(0, eq)] = eq == std::string::npos ? std::string() : f[i].substr(eq + 1);
    }
    if (instance) instance->newDay();
}

void activeDialog::updateDailyData(const std::vector<std::string>& f)
{
    // Changes one key, field 1, to the value in field 2, and leaves the rest of the day alone. The
    // store is written before the instance test, so a calendar built later still shows the value.
    // An open one also asks for its liveness bar again.
    if (f.size() != 3) return;
    m_sDailyData[f[1]] = f[2];
    if (!instance) return;
    LuaScript::sendLuaPack("HuoYueDuSys", "activeDialog`1,0");
    instance->redrawDaily();
    instance->refreshDetail();
}

void activeDialog::setTimeStateData(const std::vector<std::string>& f)
{
    m_sTimeStateData.clear();
    if (f.size() < 2 || f[1].empty()) return;
    m_sTimeStateData = idsOf(f);
    if (!instance) return;
    instance->redrawTimed();
    if (auto dot = instance->getPanel(TIME_DOT)) dot->setVisible(isShowTimeRedTip());
}

void activeDialog::setTimeOpenData(const std::vector<std::string>& f)
{
    // The list is kept even when no timed page exists yet; buildTimed returns early then, and
    // selectTab calls it again on the first visit.
    m_sTimeOpenData = idsOf(f);
    if (instance) instance->buildTimed();
}

// Two or more open activities light the dot without a look at the table. A single one is looked up
// and stays dark when its row is missing, its tipType is "0" or its id is "12".
bool activeDialog::isShowTimeRedTip()
{
    if (m_sTimeStateData.empty()) return false;
    if (m_sTimeStateData.size() == 1) {
        const BdfRow row = timedRow(m_sTimeStateData[0]);
        if (!row || row.getText("tipType") == "0" || row.getText("id") == "12") return false;
    }
    return true;
}

bool activeDialog::isShowRecRedTip(const std::vector<std::string>& f)
{
    // Field 2 reads key=value, and a value other than "0" lights the dot: "1=2" does, "1=0" and a
    // text without '=' do not. Players below the recycle level get no dot.
    if (playerLevel() < recycleLevel() || f.size() < 3) return false;
    const size_t eq = f[2].find('=');
    return eq != std::string::npos && f[2].substr(eq + 1) != "0";
}

void activeDialog::registerCalls()
{
    // getme builds the dialog on demand; the shared instance is returned because the channel needs
    // an owning pointer, not a reference.
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    hud::registerCall("activeDialog.setDailyData", [](const hud::Fields& f) { setDailyData(f); });
    hud::registerCall("activeDialog.updateDailyData", [](const hud::Fields& f) { updateDailyData(f); });
    hud::registerCall("activeDialog.setTimeStateData", [](const hud::Fields& f) { setTimeStateData(f); });
    hud::registerCall("activeDialog.setTimeOpenData", [](const hud::Fields& f) { setTimeOpenData(f); });
    // The HUD's code 34: the shown calendar marks its recycle awards, and the
    // daily-activity icon's dot asks for its open activities and awards.
    hud::registerCall("activeDialog.showRecAwardRedTip", [](const hud::Fields& f) {
        if (instance && instance->visible()) instance->showRecAwardRedTip(f);
    });
    hud::registerQuery("activeDialog.hasRedTip", [](const hud::Fields& f) { return isShowTimeRedTip() || isShowRecRedTip(f); });
    hud::registerCall("activeDialog.open", [](const hud::Fields&) {
        control::getme().setBGpanelVisible(true);
        getme().setVisible(true);
    });
    // Goes through selectTab, so the level test applies here too and a player below it stays on
    // the current tab.
    hud::registerCall("activeDialog.setRecEVE", [](const hud::Fields&) {
        getme().setVisible(true);
        instance->setRecEVE();
    });
    hud::registerCall("activeDialog.refreshReccycle", [](const hud::Fields&) {
        if (instance && instance->visible()) instance->refreshReccycle();
    });
    ActivityDetailDialog::registerMaker();
    ActiveTipDialog::registerMaker();
}

// The stores are static and outlive the dialog, so closing the calendar does not empty them; this
// does. Rows and cells already drawn are left as they are.
void activeDialog::resetStores()
{
    m_sDailyData.clear();
    m_sTimeStateData.clear();
    m_sTimeOpenData.clear();
    m_livenessData.clear();
    m_recAwardData.clear();
}

// ---------------------------------------------------------------- building

void activeDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    for (int t = 0; t < 3; ++t)
        if (auto b = getButton(TAB_BTN[t])) b->addActionListener([this, t](platform::Event&) { selectTab(t); });
    if (auto b = getButton(CLOSE)) b->addActionListener([this](platform::Event&) { onClose(); });
    // These panels are patterns handed to the rows and cells as they are made, and are not shown
    // themselves.
    for (int id : {ROW_TMPL, RECYCLE_TMPL, CELL_TMPL})
        if (auto p = getPanel(id)) p->setVisible(false);
    // built_ starts as true for the daily tab, so selectTab will not build this page. It has to
    // happen here, before the first selectTab.
    buildDaily();
    for (int bar : {LIVE_BAR, REC_BAR})
        if (auto panel = getPanel(bar == LIVE_BAR ? LIVE_BAR_PANEL : REC_BAR_PANEL))
            if (auto p = panel->getProgressbar(bar)) p->setValue(0);
    // The timed state may have been pushed before this dialog existed, so its dot is set from the
    // store. The recycle dot has no store and stays hidden until a message brings its fields.
    if (auto dot = getPanel(TIME_DOT)) dot->setVisible(isShowTimeRedTip());
    if (auto dot = getPanel(REC_DOT)) dot->setVisible(false);
    LuaScript::sendLuaPack("HuoYueDuSys", "activeDialog`1,0");
    LuaScript::sendLuaPack("huishouandhuoyudu", "activeDialog`3");
    selectTab(TAB_DAILY);
}

void activeDialog::buildDaily()
{
    auto page = getPanel(PAGE[TAB_DAILY]);
    auto sheet = page ? page->getTouchSheet(SHEET[TAB_DAILY]) : nullptr;
    auto tmpl = getPanel(ROW_TMPL);
    int n = 0;
    bool complete = true;
    // The first row without an id ends the build. The rows made so far are still laid out, but the
    // stored progress is not applied to them until a later push calls redrawDaily.
    for (const BdfRow& row : mydb_gamecfg::mydb_daily_activity_map.values()) {
        if (!row || row.getText("id").empty()) {
            complete = false;
            break;
        }
        auto e = std::make_shared<ActivityElement>(tmpl, ActivityElement::TYPE_DAILY);
        e->setTblData(row);
        // Record ids run on from 243 in table order: the first row gets 243, the third 245. They
        // are given before any sorting, so they stay with the activity and not with its place in
        // the grid.
        e->setcellbtnrecid(243 + n++);
        if (sheet) sheet->addChild(e);
        else addChild(e);
        daily_.push_back(e);
        dailyById_[row.getText("id")] = e;
    }
    layoutGrid(daily_);
    if (complete) redrawDaily();
}

void activeDialog::redrawDaily()
{
    if (daily_.empty() || m_sDailyData.empty()) return;
    // A row without a serId or without stored progress keeps its present state, but still takes
    // part in the sort.
    for (auto& e : daily_) {
        const std::string ser = e->tblData().getText("serId");
        if (ser.empty()) continue;
        auto it = m_sDailyData.find(ser);
        if (it == m_sDailyData.end() || it->second.empty()) continue;
        e->setDailyTime(it->second);
    }
    // Higher states come first. The sort is stable, so rows of equal state keep the order they
    // already had and do not jump about on each update.
    std::stable_sort(daily_.begin(), daily_.end(), [](const auto& a, const auto& b) { return a->state() > b->state(); });
    layoutGrid(daily_);
}

void activeDialog::buildTimed()
{
    // Old rows go before the tests, so an empty list of open activities leaves an empty page.
    // selectTab sets built_ before it calls this, or the test below would turn the first build
    // away.
    disposeAll(timed_);
    if (m_sTimeOpenData.empty() || !built_[TAB_TIME]) return;
    auto page = getPanel(PAGE[TAB_TIME]);
    auto sheet = page ? page->getTouchSheet(SHEET[TAB_TIME]) : nullptr;
    auto tmpl = getPanel(ROW_TMPL);
    for (const std::string& id : m_sTimeOpenData) {
        const BdfRow row = timedRow(id);
        if (!row) continue;
        auto e = std::make_shared<ActivityElement>(tmpl, ActivityElement::TYPE_TIME);
        e->setTblData(row);
        if (sheet) sheet->addChild(e);
        else addChild(e);
        timed_.push_back(e);
    }
    redrawTimed();
}

void activeDialog::redrawTimed()
{
    if (timed_.empty()) return;
    const int now = nowMinutes();
    // All rows are first set to over and then the listed ones to open, so an activity that has
    // dropped out of the list loses its open state.
    for (auto& e : timed_) e->setState(ActivityElement::STATE_OVER, now);
    // A row is known by the integer value of its id, as the table looks it up.
    for (const std::string& id : m_sTimeStateData) {
        const auto n = award::int32(id);
        if (id.empty() || !n) continue;
        for (auto& e : timed_)
            if (award::int32(e->tblData().getText("id")) == n) e->setState(ActivityElement::STATE_OPEN, now);
    }
    // Both states are compared against the one now taken above; reading the clock inside the
    // comparison could change the order halfway through the sort. Among rows that are over, starts
    // still ahead today precede those already past: at now = 600, next starts of 540, 900 and 660
    // are ordered 660, 900, 540. Open rows go by their latest start, the earliest first.
    std::stable_sort(timed_.begin(), timed_.end(), [now](const auto& a, const auto& b) {
        if (a->state() != b->state()) return a->state() > b->state();
        if (a->state() == ActivityElement::STATE_OVER) {
            const int na = a->nextStartMinutes(now), nb = b->nextStartMinutes(now);
            const bool ta = na >= now, tb = nb >= now; // still to come today
            if (ta != tb) return ta;
            return na < nb;
        }
        return a->latestStartMinutes(now) < b->latestStartMinutes(now);
    });
    layoutGrid(timed_);
}

void activeDialog::layoutGrid(const std::vector<std::shared_ptr<ActivityElement>>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const float col = float(i % 2), line = float(i / 2);
        rows[i]->setPosition(ELEMENT_MARGIN + col * (ELEMENT_HGAP + rows[i]->width()),
                             ELEMENT_MARGIN + line * (ELEMENT_VGAP + rows[i]->height()));
    }
}

// Appends to recycle_ without emptying it, so it must run once per dialog; built_ in selectTab
// sees to that. Rows stand 136 apart, at y = 2, 138, 274.
void activeDialog::buildRecycle()
{
    auto page = getPanel(PAGE[TAB_RECYCLE]);
    auto sheet = page ? page->getTouchSheet(SHEET[TAB_RECYCLE]) : nullptr;
    auto tmpl = getPanel(RECYCLE_TMPL);
    float y = RECYCLE_TOP;
    for (const BdfRow& row : mydb_gamecfg::mydb_recycle_activity_Array) {
        if (!row) continue;
        auto e = std::make_shared<RecycleActElement>(tmpl);
        e->setInfo(row);
        e->setPosition(RECYCLE_LEFT, y);
        y += RECYCLE_HEIGHT + RECYCLE_VERTICAL;
        if (sheet) sheet->addChild(e);
        else addChild(e);
        recycle_.push_back(e);
    }
    for (auto& e : recycle_) e->showState();
    LuaScript::sendLuaPack("meirihuishou", "activeDialog`2,0");
}

void activeDialog::selectTab(int tab)
{
    if (tab < 0 || tab > 2) return;
    // The first tap on a tab builds its page, the level test after it.
    if (!built_[tab]) {
        built_[tab] = true;
        if (tab == TAB_TIME) buildTimed();
        if (tab == TAB_RECYCLE) buildRecycle();
    } else if (tab == TAB_RECYCLE && m_cCurTab != TAB_RECYCLE) {
        // A page built while the player was below its level, or under
        // another tab through a level-up, would show stale enter buttons.
        for (auto& e : recycle_) e->showState();
    }
    // A refused tap falls back to the tab already shown. The code below still runs, so the buttons
    // and pages are set again to match that tab.
    if (tab == TAB_RECYCLE && playerLevel() < recycleLevel()) {
        setServerGlobalStringMsg(bits::text("recycleAct", 1), 6);
        tab = m_cCurTab;
    }
    m_cCurTab = tab;
    for (int t = 0; t < 3; ++t) {
        if (auto b = getButton(TAB_BTN[t])) b->Selected(t == tab);
        if (auto p = getPanel(PAGE[t])) p->setVisible(t == tab);
    }
    // The daily and timed tabs share the liveness bar; the recycle tab has its own.
    if (auto p = getPanel(LIVE_BAR_PANEL)) p->setVisible(tab != TAB_RECYCLE);
    if (auto p = getPanel(REC_BAR_PANEL)) p->setVisible(tab == TAB_RECYCLE);
}

// ---------------------------------------------------------------- bars

void activeDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const award::Fields f = award::splitPayload(fields[0]);
    const auto sub = award::int32(f[0]);
    if (!sub) return;
    // Codes 1 and 2 double as the bar number used by onBar, makeCells and barMax_. The oldest
    // waiting claim of that bar is released before its cells are updated.
    if (*sub == 1 || *sub == 2) {
        actionGate()->releaseOldestMatching(ActivityAwardCell::claimPrefix(*sub));
        onBar(*sub, f);
    }
    else if (*sub == 3) showRecAwardRedTip(f);
}

void activeDialog::onBar(int bar, const std::vector<std::string>& f)
{
    // Field 1 is the value, field 2 the maximum, the fields from 3 up to begin are award states,
    // and those from begin on are award definitions. Definitions replace the stored ones and
    // rebuild the cells.
    auto& stored = bar == 1 ? m_livenessData : m_recAwardData;
    auto& cells = bar == 1 ? liveCells_ : recCells_;
    const size_t begin = award::getAwardBegin(f);
    const int maximum = f.size() > 2 ? award::intOr(f[2], 0) : 0;
    if (begin < f.size()) {
        stored.clear();
        for (size_t i = begin; i < f.size(); ++i) stored.push_back(bits::cut(f[i], '-'));
        makeCells(bar, maximum);
    }
    // A message without definitions can reach a new dialog whose cells are not made yet; the
    // static store from an earlier message supplies them.
    if (cells.empty() && !stored.empty()) makeCells(bar, maximum);
    const int value = f.size() > 1 ? award::intOr(f[1], 0) : 0;
    auto panel = getPanel(bar == 1 ? LIVE_BAR_PANEL : REC_BAR_PANEL);
    if (panel) {
        if (auto p = panel->getProgressbar(bar == 1 ? LIVE_BAR : REC_BAR)) {
            // barMax_ is set in makeCells alone, so a message that rebuilds no cells keeps the
            // scale the present cells were placed by.
            p->setMaxValue(std::max(0, barMax_[bar]));
            p->setValue(value);
        }
        if (auto l = panel->getLabel(bar == 1 ? LIVE_LABEL : REC_LABEL))
            l->setText(std::to_string(value) + "/" + std::to_string(barMax_[bar]));
    }
    // States come last because makeCells replaces the cells, and a state set earlier would be lost
    // with the old ones. A key without a readable state counts as 1; an unknown key is skipped.
    for (size_t i = 3; i < begin && i < f.size(); ++i) {
        const auto s = award::KeyedState::parse(f[i]);
        auto it = cells.find(s.key);
        if (it != cells.end()) it->second->setState(s.state.value_or(1));
    }
}

void activeDialog::makeCells(int bar, int maximum)
{
    auto& stored = bar == 1 ? m_livenessData : m_recAwardData;
    auto& cells = bar == 1 ? liveCells_ : recCells_;
    barMax_[bar] = maximum;
    for (auto& [k, c] : cells)
        if (c) c->removeFromParent(true);
    cells.clear();
    auto panel = getPanel(bar == 1 ? LIVE_BAR_PANEL : REC_BAR_PANEL);
    std::shared_ptr<VzProgressBar> progress = panel ? panel->getProgressbar(bar == 1 ? LIVE_BAR : REC_BAR) : nullptr;
    if (progress) progress->setValue(0);
    const float barX = progress ? progress->x() : 0, barW = progress ? progress->width() : 0;
    auto tmpl = getPanel(CELL_TMPL);
    for (const auto& def : stored) {
        std::shared_ptr<ActivityAwardCell> cell;
        if (bar == 1) cell = std::make_shared<LivenessCell>(tmpl);
        else cell = std::make_shared<RecAwardCell>(tmpl);
        // setInfo must come first: the threshold and the key read below depend on the definition.
        cell->setInfo(def);
        // A bar without a maximum has no scale: its awards stand at its start.
        const float at = maximum > 0 ? float(cell->threshold()) * (barW / float(maximum)) : 0;
        // Centres the cell on its threshold. With a maximum of 100, a bar 400 wide at x = 10 and a
        // threshold of 50, at is 200 and the cell stands at 200 - 41 + 10 = 169.
        cell->setPosition(at - CELL_HALF + barX, CELL_Y);
        if (panel) panel->addChild(cell);
        else addChild(cell);
        cells[cell->key()] = cell;
    }
}

void activeDialog::showRecAwardRedTip(const std::vector<std::string>& f)
{
    if (auto dot = getPanel(REC_DOT)) dot->setVisible(isShowRecRedTip(f));
}

void activeDialog::refreshReccycle()
{
    // Nothing is lost on another tab, since selectTab refreshes these rows when the player comes
    // back to them.
    if (m_cCurTab != TAB_RECYCLE) return;
    for (auto& e : recycle_) e->showState();
}

void activeDialog::newDay()
{
    redrawDaily();
    LuaScript::sendLuaPack("HuoYueDuSys", "activeDialog`1,0");
    // Without recycle cells there is nothing out of date to renew; buildRecycle sends this same
    // request when the page is first made.
    if (!recCells_.empty()) LuaScript::sendLuaPack("meirihuishou", "activeDialog`2,0");
    refreshDetail();
}

void activeDialog::refreshDetail()
{
    if (ActivityDetailDialog::instance) ActivityDetailDialog::instance->updateDailyTime();
}

// ---------------------------------------------------------------- closing

void activeDialog::onClose()
{
    // The lines after this use no member of the dialog, so they hold even if closing releases it.
    // The detail window is closed along with the calendar.
    control::getme().ClosethisDialog(this);
    LuaScript::sendLuaPack("huishouandhuoyudu", "control`34");
    if (ActivityDetailDialog::instance) control::getme().ClosethisDialog(ActivityDetailDialog::instance.get());
}

void activeDialog::dispose()
{
    // A second call does nothing. The children are taken off before the base class is disposed,
    // and dailyById_ is cleared too because it shares ownership of the daily rows.
    if (isDisposed()) return;
    disposeAll(daily_);
    disposeAll(timed_);
    disposeAll(recycle_);
    dailyById_.clear();
    for (auto* cells : {&liveCells_, &recCells_}) {
        for (auto& [k, c] : *cells)
            if (c) c->removeFromParent(true);
        cells->clear();
    }
    VzDialog::dispose();
}

} // namespace client
