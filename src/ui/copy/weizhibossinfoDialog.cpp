/*
 * Shows a countdown row for each boss in the server's reply and walks the player there on a tap. A
 * reply goes through OnScriptMsg() and entriesOf() into new rows; the stage's frame listener
 * drives onFrame(), which sends UPDATE_EVENT about once a second, and that event ticks the rows. A
 * row that shows its last second asks for a new list, which comes back by the same path. The rows
 * are rebuilt whole at each reply, not updated in place.
 */
#include "ui/copy/weizhibossinfoDialog.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "core/mydb_gamecfg.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "core/gamemap.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "engine/BaseFunctions.h"

namespace client {

namespace {

constexpr const char* kName = "weizhibossinfoDialog";

// Controls of the layout "uiweizhiBossinfo".
enum : int { kBody = 10, kToggle = 11, kTemplate = 12, kRowName = 13, kRowTime = 14, kList = 15, kHeader = 16, kTitle = 17 };
constexpr float ROW_H = 31;
constexpr uint32_t kDueColour = 0xFFCC00, kUpColour = 0x74E60E;

// Without a stage the clock reads 0, so onFrame() sees no time pass and sends no tick.
int64_t nowMs()
{
    StageEngine* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

} // namespace

// ---------------------------------------------------------------- a row

std::string weizhiBossinfocell::clock(int64_t s)
{
    return BaseFunctions::secondtofulltime(s);
}

void weizhiBossinfocell::build(VzComponent* tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    name_ = bits::find<VzLabel>(*this, kRowName);
    time_ = bits::find<VzLabel>(*this, kRowTime);
    // A label the template lacks, or both when there is no template, is made here, so setEntry()
    // and showTime() can use the two pointers without a check.
    for (auto* l : {&name_, &time_})
        if (!*l) {
            *l = std::make_shared<VzLabel>();
            (*l)->setSize(120, ROW_H);
            addChild(*l);
        }
    // The name label made above is 120 wide, so a time column at 130 or more clears it. A template
    // that puts the time further right keeps its own place.
    time_->setX(std::max(time_->x(), 130.0f));
    for (const auto& l : {name_, time_}) {
        l->setHAlign("left");
        l->setNativeFilter({VzFilter::nameNativeFilter});
    }
    setSize(tmpl ? tmpl->width() : 250, ROW_H);
    addEventListener(VzEvent::Triggered, [this](platform::Event&) { onTap(); });
}

void weizhiBossinfocell::setEntry(const BossRespawnEntry& e)
{
    name_->setText(e.name);
    boss_ = e.boss;
    seconds_ = e.seconds;
    // The walk stays within the map on show, to the boss's point.
    std::vector<std::string> f = bits::cut(e.road, '`');
    if (e.road.empty()) {
        road_.clear();
    } else {
        // The second field of the command is replaced by the current map's id: "go`3`10`20" on map
        // 7 becomes "go`7`10`20". Without a map the id is 0, and a command of one field stays as
        // it is.
        if (f.size() > 1) f[1] = std::to_string(gamemap::ins ? gamemap::ins->mapId() : 0);
        road_ = f[0];
        for (size_t i = 1; i < f.size(); ++i) road_ += "`" + f[i];
    }
    // Comes last because it reads the seconds and the boss id set above.
    showTime();
}

void weizhiBossinfocell::tick()
{
    // Zero or less is "up now": nothing left to count.
    if (seconds_ <= 0) return;
    // The step from 1 to 0 is still drawn, which switches the row to the "up" text and colour;
    // after that the row no longer changes.
    --seconds_;
    showTime();
}

void weizhiBossinfocell::showTime()
{
    // Plain text in the label's own colour: the list ticks every second for
    // every row, and a text laid out again only when it changed keeps that
    // tick to formatting the clock.
    const bool due = seconds_ > 0;
    const std::string text = due ? clock(seconds_) : bits::text("system", 200);
    time_->setTextColor(due ? kDueColour : kUpColour);
    if (time_->text() != text) time_->setText(text);
    // Reached by counting down to 1 and also by a new entry that arrives at 1, since setEntry()
    // ends in this method. The request goes through a gate so that such replies don't set off a
    // request each.
    if (seconds_ == 1) weizhibossinfoDialog::requestForBoss(boss_);
}

std::string weizhiBossinfocell::nameText() const { return name_ ? name_->text() : ""; }
std::string weizhiBossinfocell::timeText() const { return time_ ? time_->text() : ""; }
// The mask keeps the RGB part alone, so the result can be compared with the two colour constants.
uint32_t weizhiBossinfocell::timeColour() const { return time_ ? time_->textColor() & 0xFFFFFF : 0; }

void weizhiBossinfocell::onTap()
{
    if (road_.empty()) return;
    LuaScript::script(road_);
    // The command itself has already run. Without the HUD's control object only the automatic walk
    // and the quest panel's link are left out.
    if (!control::instance) return;
    control::instance->StartautoRoad(0, road_, false);
    auto& quest = control::instance->m_cQuestPanel;
    quest.strGotoNext_final = "<a href='event:" + road_ + "'>" + road_ + "</a>";
    quest.isCurTask = 99;
}

// ---------------------------------------------------------------- the list

weizhibossinfoDialog& weizhibossinfoDialog::getme()
{
    bits::makeSingle(instance, kName, "uiweizhiBossinfo");
    return *instance;
}

weizhibossinfoDialog::~weizhibossinfoDialog() = default;

void weizhibossinfoDialog::registerMaker()
{
    LuaScript::registerDialog(kName, [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    // The HUD's activity icon area and this list take turns in one place.
    hud::registerCall("weizhibossinfoDialog.isShow", [](const hud::Fields& f) {
        // "1" shows the list; another value or no field hides it. The call does not build the
        // dialog when there is none.
        if (instance) instance->setIsShow(!f.empty() && f[0] == "1");
    });
}

void weizhibossinfoDialog::requestList() { LuaScript::sendLuaPack("guaiwusiwang_huoqu", "weizhibossinfoDialog`1,2"); }

void weizhibossinfoDialog::requestForBoss(const std::string& boss)
{
    // The gate belongs to the dialog, so without one the request goes out at once. The key holds
    // the boss id: two bosses that reach their last second together each have their own gap.
    if (instance && !instance->actionGate()->enter("boss:" + boss, kBossAskGapMs, false)) return;
    requestList();
}

void weizhibossinfoDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    // The template stays in the layout, hidden, because OnScriptMsg() looks it up again for each
    // reply.
    if (auto t = getComponent(kTemplate)) t->setVisible(false);
    if (auto l = getListBox(kList)) l->setRowHeight(float(ROW_HEIGHT));
    if (auto b = getButton(kToggle)) b->addActionListener([this](platform::Event&) { toggle(); });
    if (auto h = getComponent(kHeader)) h->addEventListener(VzEvent::Triggered, [this](platform::Event&) { toggle(); });
    if (auto l = getLabel(kTitle)) l->setNativeFilter({VzFilter::nameNativeFilter});
    lastTick_ = nowMs();
    // The listener is registered with this dialog as its owner, which is how dispose() finds and
    // removes it.
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, 1), [this] { onFrame(); });
    requestList();
}

void weizhibossinfoDialog::onFrame()
{
    const int64_t now = nowMs();
    // Two ticks are at least 1000 ms apart. A longer gap between frames gives one tick, not
    // several.
    if (now - lastTick_ < 1000) return;
    lastTick_ = now;
    dispatchEventWith(UPDATE_EVENT);
}

std::vector<BossRespawnEntry> weizhibossinfoDialog::entriesOf(const std::vector<std::string>& fields)
{
    // Drops the leading field, the kind of reply. The check for an empty list keeps the start from
    // passing the end.
    const std::vector<std::string> f(fields.begin() + (fields.empty() ? 0 : 1), fields.end());
    std::vector<BossRespawnEntry> out;
    for (const std::string& element : f) {
        // An element "501=90=3" is boss 501, up in 90 seconds; the 3 is the second key of both
        // table lookups. Elements with fewer than three parts are skipped.
        const std::vector<std::string> p = bits::cut(element, '=');
        if (p.size() < 3) continue;
        const BdfRow row = mydb_gamecfg::mydb_monster_info_get(p[0], p[2]);
        if (!row) continue;
        BossRespawnEntry e;
        e.boss = p[0];
        const std::string name = row.getText("name");
        // The table's name is cut at its first underscore: "Wolf_2" is shown as "Wolf". A name
        // without one is kept whole.
        e.name = name.substr(0, name.find('_'));
        e.road = mydb_gamecfg::mydb_monster_xfxmove_get(p[0], p[2]);
        // A time that is not a whole number counts as 0, so the boss is listed as up.
        if (!bits::exactInt(p[1], e.seconds)) e.seconds = 0;
        out.push_back(std::move(e));
    }
    // Bosses that are up come first, then the shortest waits. The stable sort keeps the server's
    // order among equal times.
    std::stable_sort(out.begin(), out.end(), [](const BossRespawnEntry& a, const BossRespawnEntry& b) {
        return a.seconds < b.seconds;
    });
    return out;
}

void weizhibossinfoDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const std::vector<std::string> f = bits::cut(fields[0], '+');
    // "2" fills no rows; it makes the client ask again, and the rows come with a "1" reply.
    if (f[0] == "2") {
        requestList();
        return;
    }
    if (f[0] != "1") return;
    // The old rows' ticks go first; otherwise each reply would add its listeners to those of the
    // replies before.
    removeEventListeners(UPDATE_EVENT);
    // The rows stand in a list box, which clips them and lets them be dragged.
    auto list = getListBox(kList);
    if (list) list->Clear(true);
    for (auto& r : rows_) r->dispose();
    rows_.clear();
    auto tmpl = getComponent(kTemplate);
    for (const BossRespawnEntry& e : entriesOf(f)) {
        auto row = std::make_shared<weizhiBossinfocell>();
        row->build(tmpl.get());
        row->setVisible(true);
        if (list) list->Addcom2(row);
        rows_.push_back(row);
        row->setEntry(e);
        // The weak pointer keeps the listener from holding a row alive once the list has let it
        // go.
        std::weak_ptr<weizhiBossinfocell> weak = row;
        addEventListener(UPDATE_EVENT, [weak](platform::Event&) {
            if (auto r = weak.lock()) r->tick();
        });
    }
}

void weizhibossinfoDialog::setIsShow(bool on)
{
    // Only these two controls are hidden. The frame listener runs on, so the times are still right
    // when the list is shown again.
    for (int id : {kBody, kToggle})
        if (auto c = getComponent(id)) c->setVisible(on);
}

bool weizhibossinfoDialog::isShow()
{
    auto body = getComponent(kBody), toggleBtn = getComponent(kToggle);
    return body && toggleBtn && body->visible() && toggleBtn->visible();
}

void weizhibossinfoDialog::toggle()
{
    auto body = getComponent(kBody);
    auto button = getButton(kToggle);
    if (!body) return;
    // A slide can end after the dialog is gone, so both end callbacks test this before they touch
    // a member.
    std::weak_ptr<platform::DisplayObject> self = weakFromThis();
    if (expanded_) {
        // The target puts the body's lower edge at 0 in the dialog's parent: with the dialog at y
        // 60 and a body 200 high it is -260, and -260 + 200 + 60 = 0. The expanded flag changes
        // when the slide ends, so a tap during the slide takes the same branch again.
        body->moveTo(body->x(), -(body->height() + y()), SLIDE_MS, [this, self] {
            if (self.expired()) return;
            if (auto b = getButton(kToggle)) b->setBgImage("main_downBtn", "1");
            expanded_ = false;
        });
    } else {
        if (button) button->setBgImage("main_upBtn", "1");
        body->moveTo(body->x(), 0, SLIDE_MS, [this, self] {
            if (!self.expired()) expanded_ = true;
        });
    }
}

void weizhibossinfoDialog::dispose()
{
    // The frame listener goes before the rows do, so no tick is sent while they are being taken
    // down.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    for (auto& r : rows_) r->dispose();
    rows_.clear();
    VzDialog::dispose();
}

} // namespace client
