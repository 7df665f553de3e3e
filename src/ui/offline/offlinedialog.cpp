/*
 * Lets the player pick a map, start, stop and claim an offline idling run, and watch a battle log
 * while it runs. Requests go out as script packs behind an action gate, and OnScriptMsg frees the
 * gate and switches the look when the numbered answers come. A timer running once a second
 * refreshes the buff times, writes the log and leaves for server selection when the run has lasted
 * long enough. The flag cur_status ties these together: while it is set the map choice is locked
 * and the log grows. The log's hit lines are made up here from random numbers, not sent by the
 * server.
 */
#include "ui/offline/offlinedialog.h"

#include <cmath>
#include <pugixml.hpp>
#include <random>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "engine/BaseFunctions.h"

namespace client {

namespace {

constexpr const char* kTag = "offlinedialog";
constexpr int kTimerKey = 1;
// The view asked again a second after the VIP double: owned by no dialog,
// since it goes out whether or not the dialog is still open.
const int kViewLater = 0;

// Without a stage engine the time reads 0.
int64_t nowMs()
{
    StageEngine* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

double uniform()
{
    // A set hook replaces the generator, so the results can be fixed from outside; otherwise the
    // values run from 0 up to 1.
    if (offlinedialog::random) return offlinedialog::random();
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(gen);
}

void askView() { LuaScript::sendLuaPack("OpenOfflineGuaJiView", "offlinedialog`1"); }

int toInt(std::string_view s)
{
    int v = 0;
    // Text that is not exactly a whole number counts as 0.
    return bits::exactInt(s, v) ? v : 0;
}

// "id,price"; a field that is not two whole numbers keeps what was held.
void readItem(const std::string& field, int& id, int& price)
{
    const auto p = bits::cut(field, ',');
    int a = 0, b = 0;
    // Both numbers are parsed before either is stored, so id and price change together or not at
    // all: "501,20" gives id 501 and price 20, while "501,x" changes neither.
    if (p.size() < 2 || !bits::exactInt(p[0], a) || !bits::exactInt(p[1], b)) return;
    id = a;
    price = b;
}

// The pointer leads into the player's own buff map, so use it at once and do not keep it. It is
// null when there is no main player or no such buff.
const stBuffInfo* buff(int id)
{
    if (!Game::hasMainPlayer()) return nullptr;
    const auto& m = Game::mainPlayer().m_BuffMap;
    const auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

} // namespace

offlinedialog& offlinedialog::getme()
{
    bits::makeSingle(instance, NAME, LAYOUT);
    return *instance;
}

void offlinedialog::registerMaker()
{
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

offlinedialog::~offlinedialog()
{
    // The timer's callback uses this, so it must not outlive the object. The delayed view request
    // is registered under another owner and is not touched here.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void offlinedialog::show(int id, bool on)
{
    // An id the layout does not have is passed over, so callers need not check.
    if (auto c = bits::find<VzComponent>(*this, id)) c->setVisible(on);
}

void offlinedialog::LoadokInit()
{
    VzDialog::LoadokInit();
    // A tap beside the dialog must not end an idling run's dialog.
    needSpaceClose = false;
    if (auto l = getLabel(LOG)) l->setHVAlign("topleft");
    rowTemplate_ = bits::find<VzComponent>(*this, ROW_TEMPLATE);
    itemTemplate_ = bits::find<VzComponent>(*this, ITEM_TEMPLATE);
    // The two templates leave the display, so they are not seen themselves; the members keep them
    // as patterns for cloneRow.
    for (const auto& t : {rowTemplate_, itemTemplate_})
        if (t) t->removeFromParent();

    // The map list: one row per table row, the first selected.
    auto sheet = getTouchSheet(MAPS);
    if (sheet) sheet->Clear();
    for (const BdfRow& data : mydb_gamecfg::mydb_offline_array) {
        Row r;
        r.data = data;
        // The two lists run side by side: with "12#15" and "100#200", monster 15 has type 200. The
        // progress method picks one index and uses it for both.
        r.ids = bits::cut(data.getText("mid"), '#');
        r.typs = bits::cut(data.getText("mtype"), '#');
        r.panel = std::make_shared<VzPanel>();
        if (rowTemplate_) bits::cloneRow(*r.panel, *rowTemplate_);
        r.panel->setVisible(true);
        // The size is read before the row is added, so the first row sits at 0, the second at
        // ROW_GAP and so on.
        r.panel->setPosition(0, float(rows_.size() * ROW_GAP));
        if (auto l = bits::find<VzLabel>(*r.panel, ROW_TEXT))
            l->setHtmlText(data.getText("name1") + "<br>" + data.getText("name2"));
        // The callbacks keep the index by value, because r is moved into rows_ below and a
        // reference to it would dangle.
        const size_t index = rows_.size();
        r.panel->addEventListener(VzEvent::Triggered, [this, index](platform::Event&) { selectRow(index); });
        if (auto b = bits::find<VzButton>(*r.panel, ROW_MARK))
            b->addActionListener([this, index](platform::Event&) { selectRow(index); });
        if (sheet) sheet->addChild(r.panel);
        rows_.push_back(std::move(r));
    }
    if (!rows_.empty()) selectRow(0);

    // Three reward slots, filled by the progress reports.
    if (auto holder = bits::find<VzComponent>(*this, REWARDS))
        for (int i = 0; i < 3; ++i) {
            auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
            box->init();
            box->isShowOpera = false;
            box->setPosition(float(i * REWARD_GAP), 0);
            holder->addChild(box);
            rewards_.push_back(box);
        }

    // The two experience items, with the ids held at building.
    if (auto panel = bits::find<VzComponent>(*this, ITEM_PANEL)) {
        const int ids[2] = {buyitemid1, buyitemid2};
        for (int i = 0; i < 2; ++i) {
            ExpItem& it = items_[i];
            it.panel = std::make_shared<VzPanel>();
            if (itemTemplate_) bits::cloneRow(*it.panel, *itemTemplate_);
            it.panel->setVisible(true);
            it.panel->setPosition(itemTemplate_ ? itemTemplate_->x() : 0,
                                  (itemTemplate_ ? itemTemplate_->y() : 0) + float(i * ITEM_PANEL_GAP));
            it.slot = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
            it.slot->init();
            it.slot->isShowOpera = false;
            it.slot->setItemIdandCount(ids[i], 1);
            if (auto h = bits::find<VzComponent>(*it.panel, ITEM_SLOT)) h->addChild(it.slot);
            if (auto l = bits::find<VzLabel>(*it.panel, ITEM_NAME))
                if (auto row = mydb_gamecfg::mydb_item_base_map_get(ids[i])) {
                    l->setText(row->showname());
                    l->setTextColor(row->namecolor);
                }
            if (auto b = bits::find<VzButton>(*it.panel, ITEM_ACTION)) {
                // Each item has its own gate key, "use0" or "use1", so waiting for one does not
                // hold up the other.
                gateButton(b, "use" + std::to_string(i));
                b->addActionListener([this, i](platform::Event&) { useItem(i); });
            }
            panel->addChild(it.panel);
        }
    }
    // This comes after the item panels are built, since it writes the counts, prices and button
    // texts into them.
    checkuseitemCount();

    // Binds a button to a member function without arguments; a button missing from the layout is
    // skipped.
    auto on = [this](int id, void (offlinedialog::*fn)()) {
        if (auto b = getButton(id)) b->addActionListener([this, fn](platform::Event&) { (this->*fn)(); });
    };
    // The requests wait for their answers (2 started, 3 stopped, 4 claimed).
    gateButton(getButton(START), kStart);
    gateButton(getButton(STOP), kStop);
    gateButton(getButton(CLAIM), kClaim);
    gateButton(getButton(VIP_DOUBLE), kVipDouble);
    on(START, &offlinedialog::start);
    on(STOP, &offlinedialog::stop);
    on(CLAIM, &offlinedialog::claim);
    on(RETURN, &offlinedialog::askReturn);
    on(TOGGLE, &offlinedialog::toggleItems);
    on(VIP_DOUBLE, &offlinedialog::vipDouble);
    on(BECOME_VIP, &offlinedialog::becomeVip);
    on(CLOSE, &offlinedialog::onClose);
    // Until the server's view comes, the dialog shows the look of no idling
    // and neither VIP button: the layout lays every state's buttons on the
    // same places (the claim over the start, the VIP double over "become
    // VIP"), so shown all at once a tap on start would claim instead.
    applyView(0);
    show(VIP_DOUBLE, false);
    show(BECOME_VIP, false);
    // The close button above the content.
    if (auto b = getButton(CLOSE)) {
        // The local pointer keeps the button alive between leaving its old parent and joining the
        // dialog as the last child.
        b->removeFromParent();
        addChild(b);
    }

    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kTimerKey),
                                      [this](const StageTimerData&) { timerStep(); }, 1000);
}

void offlinedialog::selectRow(size_t index)
{
    // While a run is on, the choice stays fixed, because progress draws its monsters from the
    // selected row.
    if (cur_status || index >= rows_.size()) return;
    // The old mark goes before the new one is set, so selecting the same row again still leaves it
    // marked. Before the first selection there is nothing to unmark.
    if (selected_ >= 0 && size_t(selected_) < rows_.size())
        if (auto b = bits::find<VzButton>(*rows_[size_t(selected_)].panel, ROW_MARK)) b->Selected(false);
    selected_ = int(index);
    const Row& r = rows_[index];
    if (auto b = bits::find<VzButton>(*r.panel, ROW_MARK)) b->Selected(true);
    show(ITEM_PANEL, false);
    show(MAP_INFO, true);
    // This row supplies the id that start sends.
    cur_gjData = r.data;
    for (const auto& d : drops_) d->removeFromParent();
    drops_.clear();
    if (auto holder = bits::find<VzComponent>(*this, DROPS)) {
        int n = 0;
        for (const std::string& id : bits::cut(r.data.getText("drop"), '#')) {
            int v = 0;
            // A bad id is skipped without advancing n, so the slots close up with no gap.
            if (!bits::exactInt(id, v) || v <= 0) continue;
            auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
            box->init();
            box->isShowOpera = false;
            box->setItemIdandCount(v, 1);
            // Three boxes to a row: the fifth box has n = 4 and lands in column 1 of row 1, both
            // counted from 0.
            box->setPosition(float((n % 3) * DROP_GAP), float((n / 3) * DROP_GAP));
            holder->addChild(box);
            drops_.push_back(box);
            ++n;
        }
    }
    if (auto l = getLabel(MAP_DESC)) l->setHtmlText(r.data.getText("des"));
    if (auto l = getLabel(MAP_TITLE)) l->setHtmlText(r.data.getText("name1"));
}

// Compares both items with the bag and sets the flags that useItem reads to choose between using
// and buying. With 3 held, the figure shows 3 and the button offers use; with none held and a
// price of 20, it shows 20 and offers buying.
void offlinedialog::checkuseitemCount()
{
    const int ids[2] = {buyitemid1, buyitemid2};
    const int prices[2] = {buyitemnees1, buyitemnees2};
    bool* flags[2] = {&p1tyep, &p2tyep};
    for (int i = 0; i < 2; ++i) {
        const int count = bag::getItemCount(ids[i]);
        const bool held = count > 0;
        *flags[i] = held;
        const ExpItem& it = items_[i];
        // The flag is already set at this point, so it is right even when the panel was not built.
        if (!it.panel) continue;
        if (auto c = bits::find<VzComponent>(*it.panel, ITEM_COUNT_CAPTION)) c->setVisible(held);
        if (auto c = bits::find<VzComponent>(*it.panel, ITEM_PRICE_MARK)) c->setVisible(!held);
        if (auto l = bits::find<VzLabel>(*it.panel, ITEM_FIGURE)) l->setText(std::to_string(held ? count : prices[i]));
        if (auto b = bits::find<VzButton>(*it.panel, ITEM_ACTION)) b->setText(held ? "使用" : "购买");
    }
}

void offlinedialog::toggleItems()
{
    auto items = bits::find<VzComponent>(*this, ITEM_PANEL);
    // A missing item panel counts as hidden. The item panel and the map information share the
    // space in turn: showing one hides the other.
    const bool showItems = !(items && items->visible());
    show(ITEM_PANEL, showItems);
    show(MAP_INFO, !showItems);
    checkuseitemCount();
}

void offlinedialog::useItem(int which)
{
    const int id = which == 0 ? buyitemid1 : buyitemid2;
    const bool held = which == 0 ? p1tyep : p2tyep;
    // A second tap is dropped while the same item's request is still waiting; answer 5 opens the
    // gate again.
    if (!actionGate()->enter(kUse + std::to_string(which))) return;
    // The last number tells use from purchase: a held item 501 sends "offlinedialog`5,501,1", and
    // one not held ends in ",2".
    LuaScript::sendLuaPack("BuyDoubleExp", "offlinedialog`5," + std::to_string(id) + (held ? ",1" : ",2"));
}

void offlinedialog::start()
{
    // The test for a chosen map comes before the gate, so a refused start does not leave the gate
    // shut with no answer to open it.
    if (selected_ < 0 || !cur_gjData) return;
    if (!actionGate()->enter(kStart)) return;
    LuaScript::sendLuaPack("StartGuaJi", "offlinedialog`2," + cur_gjData.getText("id"));
}

void offlinedialog::stop()
{
    // Nothing changes on screen here; answer 3 ends the run in the dialog.
    if (actionGate()->enter(kStop)) LuaScript::sendLuaPack("StopOfflineGuaJi", "offlinedialog`3");
}

void offlinedialog::claim()
{
    if (actionGate()->enter(kClaim)) LuaScript::sendLuaPack("GetOfflineExpItem", "offlinedialog`4");
}

void offlinedialog::vipDouble()
{
    // Its answer is the view asked for a second later, not any view: the
    // opening's, or one a stop or a claim asks for, answers nothing of it.
    if (!actionGate()->enter(kVipDouble)) return;
    LuaScript::sendLuaPack("vip_shuangbeilingqu", "");
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(&kViewLater, 1),
                                      [](const StageTimerData&) {
                                          // Marks the coming view as the one that answers the
                                          // double. The callback looks up instance afresh because
                                          // the dialog may have closed in the meantime; the view
                                          // is asked for either way.
                                          if (instance) instance->actionGate()->enter(kVipView);
                                          askView();
                                      },
                                      1000, 1);
}

void offlinedialog::becomeVip() { control::getme().onVip(); }

// Switches the visible parts as one set, so no two states' buttons overlap. The state indexes the
// table directly and must be 0, 1 or 2; the caller handling server input checks this first.
void offlinedialog::applyView(int state)
{
    struct Look {
        bool status, start, claim, stop, back, text0, idling, text2;
    };
    // Row 0 is no run, row 1 a run in progress with stop and return, row 2 a finished run with
    // rewards to claim. Only row 1 sets the status flag.
    static const Look looks[3] = {
        {false, true, false, false, false, true, true, false},
        {true, false, false, true, true, false, true, false},
        {false, false, true, false, false, false, false, true},
    };
    const Look& l = looks[state];
    cur_status = l.status;
    show(START_SECTION, l.start);
    show(CLAIM, l.claim);
    show(STOP, l.stop);
    show(RETURN, l.back);
    show(STATE0_TEXT, l.text0);
    show(IDLING_TEXT, l.idling);
    show(STATE2_TEXT, l.text2);
    if (state == 0)
        if (auto lb = getLabel(LOG)) lb->setHtmlText("");
}

// The first field holds parts joined by "+", the first being the answer's number. For example
// "1+0+2+501,20+502,30" shows the look of no run, offers "become VIP", and sets the two items to
// 501 at 20 and 502 at 30.
void offlinedialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const auto f = bits::cut(fields[0], '+');
    int sub = 0;
    if (!bits::exactInt(f[0], sub)) return;
    // A part that was not sent reads as empty text, so short messages cannot run past the end of
    // the list.
    auto at = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    switch (sub) {
    case 1: {
        // The double's key is freed only if the view key was held, that is, if this view is the
        // one asked for by the delayed request.
        if (actionGate()->release(kVipView)) actionGate()->release(kVipDouble);
        int state = -1;
        // A missing or unknown state leaves the present look as it is.
        if (bits::exactInt(at(1), state) && state >= 0 && state <= 2) {
            applyView(state);
            // Kept for onClose, which asks about unclaimed rewards when it is 2.
            Gj_param_type = state;
        }
        const std::string vip = at(2);
        show(VIP_DOUBLE, vip == "0");
        show(BECOME_VIP, vip == "2");
        show(VIP_NOTICE, vip != "0" && vip != "2");
        readItem(at(3), buyitemid1, buyitemnees1);
        readItem(at(4), buyitemid2, buyitemnees2);
        break;
    }
    case 2:
        actionGate()->release(kStart);
        // The run's start time; timerStep measures the automatic return from it.
        openTime = nowMs();
        applyView(1);
        break;
    case 3:
        actionGate()->release(kStop);
        openTime = -1;
        // Cleared at once, so the log stops and the map list unlocks before the new view arrives;
        // the buttons follow with that view.
        cur_status = false;
        askView();
        if (auto l = getLabel(LOG)) l->setHtmlText("");
        break;
    case 4:
        actionGate()->release(kClaim);
        cur_status = false;
        // Turns the texts and the start section back right away; the view requested below settles
        // the rest of the look.
        show(START_SECTION, true);
        show(STATE0_TEXT, true);
        show(STATE2_TEXT, false);
        if (auto l = getLabel(LOG)) l->setHtmlText("");
        askView();
        break;
    case 5:
        // The answer names no item: it answers the use asked longest ago.
        actionGate()->releaseOldestMatching(kUse);
        // The bag may have changed, so counts, prices and the use or buy choice are worked out
        // again.
        checkuseitemCount();
        break;
    case 99:
        progress(f);
        break;
    default:
        break;
    }
}

void offlinedialog::progress(const std::vector<std::string>& f)
{
    // The line names the monster picked by the previous report, so the first report adds none. It
    // becomes visible when timerStep next calls showLog.
    if (!cur_monName.empty()) addLine(formatString(bits::text("offlineword", 0), cur_monName));
    if (auto l = getLabel(GAIN)) l->setHtmlText(f.size() > 1 ? f[1] : std::string());
    if (f.size() > 2) {
        // Rewards are small XML elements joined by "-". An element i with id 501 and co 2 in first
        // place puts two of item 501 in slot 0. An element that cannot be used leaves its slot as
        // it was, and the later ones keep their own places.
        const auto list = bits::cut(f[2], '-');
        for (size_t i = 0; i < list.size() && i < rewards_.size(); ++i) {
            pugi::xml_document doc;
            if (!doc.load_string(list[i].c_str(), pugi::parse_default & ~pugi::parse_doctype)) {
                platform::logWarn(kTag, "a reward that is no item element is skipped");
                continue;
            }
            const pugi::xml_node n = doc.child("i");
            const int id = n.attribute("id").as_int(0);
            if (!n || id <= 0) continue;
            rewards_[i]->setItemIdandCount(id, n.attribute("co").as_int(0));
        }
    }
    if (selected_ < 0 || size_t(selected_) >= rows_.size()) return;
    const Row& r = rows_[size_t(selected_)];
    if (r.ids.empty()) return;
    // With 3 monsters and a draw of 0.7, 2.1 is rounded down to index 2. A draw of exactly 1 would
    // give 3, which the next line brings back to 2.
    size_t i = size_t(std::floor(double(r.ids.size()) * uniform()));
    if (i >= r.ids.size()) i = r.ids.size() - 1;
    int64_t id = 0;
    {
        int v = 0;
        if (bits::exactInt(r.ids[i], v)) id = v;
    }
    // An id that is not a positive number gives an empty name, and the next report then adds no
    // line.
    cur_monName = id > 0 ? mydb_gamecfg::mydb_monster_name_get(id) : std::string();
    // A type list shorter than the id list gives type 0, which leaves the hit figure uncut.
    cur_monType = i < r.typs.size() ? toInt(r.typs[i]) : 0;
}

// Old lines go from the front before the new one is added, so the log holds at most MAX_LOG lines.
void offlinedialog::addLine(const std::string& line)
{
    while (msglst.size() > MAX_LOG - 1) msglst.erase(msglst.begin());
    msglst.push_back(line);
}

void offlinedialog::showLog()
{
    std::string all;
    for (const auto& l : msglst) all += l + "<br>";
    if (auto l = getLabel(LOG)) l->setHtmlText(all);
}

// Part seconds are cut off: 1999 ms counts as 1 second.
std::string offlinedialog::timeFormate(int64_t ms) { return BaseFunctions::secondtofulltime(ms / 1000); }

void offlinedialog::timerStep()
{
    const int64_t now = nowMs();
    // An openTime of -1 means no timed run. After leaving, the dialog may be gone, so the step
    // must return without touching a member.
    if (openTime != -1 && now - openTime > RETURN_AFTER_MS) {
        closeAndLeave();
        return;
    }
    // The gap must exceed 1000 ms; a step exactly 1000 ms after the last refresh waits for the
    // next one.
    if (now - buff_lasttime > 1000) {
        if (auto l = getLabel(BUFF1)) {
            const stBuffInfo* b = buff(6004);
            l->setText(b ? timeFormate(b->timeLeftMs(now)) : std::string("未使用经验符"));
        }
        if (auto l = getLabel(BUFF2)) {
            const stBuffInfo* b = nullptr;
            // The first buff held in this order is shown, so 6009 wins over 6008, and 6008 over
            // 6007.
            for (int id : {6009, 6008, 6007})
                if (!b) b = buff(id);
            l->setText(b ? timeFormate(b->timeLeftMs(now)) : bits::text("offlinesys", 0));
        }
        buff_lasttime = now;
    }
    // The buff times above are kept up without a run; the log below needs one.
    if (!cur_status) return;
    if (now - lasttimer > 3000) {
        // Gives 1 to 10: a draw of 0.75 makes 7.5, rounded up to 8, and a draw of 0 is lifted to
        // 1. Up to 8 is a hit line, 9 and 10 pick the two other texts.
        const int n = std::clamp(int(std::ceil(10 * uniform())), 1, 10);
        std::string line;
        if (n <= 8) {
            const int job = Game::hasMainPlayer() ? Game::mainPlayer().m_nJob : 0;
            const int score = control::instance ? control::instance->oldnum : 0;
            // The type takes thousandths off the score: a score of 2000 against type 250 shows a
            // hit of 1500.
            const int64_t hit = int64_t(std::floor(double(score) * (1.0 - double(cur_monType) / 1000.0)));
            // Each job from 1 to 3 has its own text at that index; for any other job the line
            // stays empty and is not logged.
            if (job >= 1 && job <= 3) line = formatString(bits::text("offlineword", job), cur_monName, hit);
        } else {
            line = formatString(bits::text("offlineword", n == 9 ? 4 : 5), cur_monName);
        }
        if (!line.empty()) addLine(line);
        lasttimer = now;
        showLog();
    }
}

// Back to server selection; the server keeps the character idling. Leaving
// closes every dialog, this one too: it is kept alive until the end here.
void offlinedialog::closeAndLeave()
{
    const std::shared_ptr<offlinedialog> self = instance;
    // A set hook takes the place of the usual way back to server selection.
    if (returnToServers) returnToServers();
    else Brov_Main::toSelectServer();
    openTime = -1;
    // Leaving may already have closed this dialog and cleared instance, so it is closed here only
    // if it is still the current one.
    if (instance.get() == this) {
        if (control::instance) control::instance->ClosethisDialog(this);
        else Close();
    }
}

void offlinedialog::askReturn()
{
    if (alertdialogmanager::isOpen()) return;
    // The question may outlast the dialog; through the weak pointer a late confirmation then does
    // nothing.
    std::weak_ptr<offlinedialog> weak = instance;
    alertdialogmanager::setAlertDialog(
        this, bits::text("system", 183), bits::text("system", 8),
        [weak] {
            if (auto d = weak.lock()) d->closeAndLeave();
        },
        bits::text("system", 9), [] {});
}

void offlinedialog::closeNow()
{
    msglst.clear();
    if (control::instance) control::instance->setBGpanelVisible(false);
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

void offlinedialog::onClose()
{
    std::weak_ptr<offlinedialog> weak = instance;
    // The running case comes first: confirming stops the run and closes, and refusing leaves both
    // as they are. After it come unclaimed rewards, and only with neither does the dialog close
    // without asking.
    if (cur_status) {
        if (alertdialogmanager::isOpen()) return;
        alertdialogmanager::setAlertDialog(
            this, bits::text("offlinesys", 1), bits::text("system", 8),
            [weak] {
                auto d = weak.lock();
                if (!d) return;
                // Sent without the gate, since the dialog closes right after and does not wait for
                // the answer.
                LuaScript::sendLuaPack("StopOfflineGuaJi", "offlinedialog1`3");
                LuaScript::sendLuaPack("mianbanOpenOrClose", "0");
                d->closeNow();
            },
            bits::text("system", 9), [] {});
        return;
    }
    if (Gj_param_type == 2) {
        if (alertdialogmanager::isOpen()) return;
        alertdialogmanager::setAlertDialog(this, bits::text("offlinesys", 2), bits::text("system", 8), [weak] {
            auto d = weak.lock();
            if (!d) return;
            LuaScript::sendLuaPack("GetOfflineExpItem", "offlinedialog12`4");
            LuaScript::sendLuaPack("mianbanOpenOrClose", "0");
            d->closeNow();
        });
        return;
    }
    LuaScript::sendLuaPack("mianbanOpenOrClose", "0");
    closeNow();
}

void offlinedialog::dispose()
{
    // Stops the timer before the base class takes the dialog apart; the object may live on in
    // other hands, so the destructor alone would be too late.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kTimerKey));
    VzDialog::dispose();
}

} // namespace client
