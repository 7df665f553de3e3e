/*
 * Keeps the player's quest records and shows them as rows of the HUD's quest tab, one row per
 * kind. addQuest and changeQuest store what arrives, setValue turns a record into row data by its
 * quest type, and showTaskLst sorts the rows and matches the list widgets to them. The quest kinds
 * also leave their target text in the strGotoNext strings, from which a click on a row or an
 * automatic step takes its link commands. lvlChange adds guide rows by player level. build must
 * run before there are widgets; the row data is kept without them.
 */
#include "questMsg/questpanel.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>
#include <tuple>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "creatures/NPC.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/display/TouchEvent.h"
#include "questMsg/npcdialog.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/RepeatTask.h"
#include "ui/randomStar/randomStarDialog.h"

namespace client {

namespace {

constexpr const char* kTag = "questpanel";

// Row kinds by their sort key; a kind the table lacks sorts with 0.
int sortKey(int kind)
{
    // The keys put mining (2) behind the guide rows 95 and 96. An unknown kind shares key 0 with
    // the main quest, so changeQuest also tests the kind itself, and lvlChange takes keys below 95
    // as malformed.
    switch (kind) {
    case 0: return 0;
    case 4: return 1;
    case 3: return 2;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    case 95: return 95;
    case 96: return 96;
    case 2: return 97;
    case 97: return 98;
    case 98: return 99;
    case 99: return 100;
    case 100: return 101;
    case 101: return 102;
    default: return 0;
    }
}

// n separators give n + 1 parts, empty ones included: "a``b" split at "`" gives "a", "" and "b".
// An empty text gives one empty part, so element 0 is always there.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t p; (p = s.find(sep, from)) != std::string::npos; from = p + 1) out.push_back(s.substr(from, p - from));
    out.push_back(s.substr(from));
    return out;
}

bool has(const std::string& s, std::string_view w) { return s.find(w) != std::string::npos; }

std::string lower(std::string s)
{
    // The cast is needed because tolower is undefined for negative char values, which bytes of
    // Chinese text can be. The length stays the same, so commandsOf can use offsets found in the
    // lowered text on the original.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int toInt(const std::string& s)
{
    // Reads a leading number: "12abc" gives 12, while "" and "abc" throw and give 0. 5000000000 is
    // clamped to 2147483647; a number too long even for long long gives 0.
    try {
        size_t used = 0;
        const long long v = std::stoll(s, &used);
        return int(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
    } catch (...) {
        return 0;
    }
}

std::string globalText(const char* section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

MainPlayer* player() { return Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr; }

// A target link of the findnpc command.
std::string findnpcLink(const std::string& ids, int x, int y)
{
    // ("12", 46, 44) becomes a quoted link from which commandsOf gets back exactly
    // findnpc`12`46`44.
    return "<a href=\"event:findnpc`" + ids + "`" + std::to_string(x) + "`" + std::to_string(y) + "\"></a>";
}

// Searches depth first: a child is tested before what lies under it, and the first match wins. The
// container itself is not tested, and a child that is no VzComponent is skipped with everything
// below it.
std::shared_ptr<VzComponent> findDeep(platform::DisplayObjectContainer& in, int id)
{
    for (const auto& c : in.children()) {
        auto k = std::dynamic_pointer_cast<VzComponent>(c);
        if (!k) continue;
        if (k->ID() == id) return k;
        if (auto deeper = findDeep(*k, id)) return deeper;
    }
    return nullptr;
}

// A row holds its whole body: the template's height at least, taller when a
// long target text wraps to more lines than the template's body shows.
void fitRow(taskCell& cell, VzComponent& tmpl)
{
    auto body = std::dynamic_pointer_cast<VzLabel>(findDeep(cell, 76));
    auto model = findDeep(tmpl, 76);
    if (!body || !model) return;
    // The space the template leaves under its body label. With a template 80 high whose body ends
    // at 70 it is 10; a text that starts at 30 and wraps to 65.5 then needs 105.5, so the row
    // becomes 106 high. Global positions are used because the label may be nested deeper than the
    // row itself.
    const float below = tmpl.height() - (model->localToGlobal({0, model->height()}).y - tmpl.localToGlobal({0, 0}).y);
    const float top = body->localToGlobal({0, 0}).y - cell.localToGlobal({0, 0}).y;
    // Whole units: the list stacks its rows at whole positions.
    cell.setHeight(std::max(tmpl.height(), std::ceil(top + body->gettextBounds().height + std::max(below, 0.0f))));
}

// analyticText and flyTicTest run only commands that contain one of these words; openChoose is
// handled separately in analyticText.
bool isVerb(const std::string& cmd)
{
    return has(cmd, "findnpc") || has(cmd, "findpoint") || has(cmd, "sendluapack") || has(cmd, "opendialog");
}

} // namespace

// ---------------------------------------------------------------- rows

void taskVO::setData(const Data& d)
{
    // The data is replaced as a whole, but an absent or empty title or body leaves the text shown
    // so far.
    data = d;
    if (auto t = d.find("tital"); t != d.end() && !t->second.empty()) _title = t->second;
    if (auto b = d.find("body"); b != d.end() && !b->second.empty()) _dis = b->second;
}

platform::DisplayObject* taskCell::hitTest(platform::Point local)
{
    if (!visible() || !touchable()) return nullptr;
    if (platform::DisplayObject* hit = VzPanel::hitTest(local)) return hit;
    // A touch between the labels still hits the row, so its whole area can be clicked; children
    // come first.
    return platform::Rectangle{0, 0, width(), height()}.contains(local) ? this : nullptr;
}

void taskCell::show(const taskVO& row)
{
    // The cell keeps its own copy, because the rows in taskShowLst move when sorted and disappear
    // when removed, while a click still needs the row.
    vo = row;
    _type = row._type;
    if (auto t = std::dynamic_pointer_cast<VzLabel>(findDeep(*this, 75))) {
        t->setHVAlign("topleft");
        t->setHtmlText(row._title);
    }
    if (auto b = std::dynamic_pointer_cast<VzLabel>(findDeep(*this, 76))) {
        b->setHVAlign("topleft");
        b->setWordWrap(true);
        // The wrapped label grows downwards with its text. fitRow measures that height, so it has
        // to run after show().
        b->setAutoSize(platform::TextAutoSize::Vertical);
        b->setHtmlText(row._dis);
    }
}

void taskCell::playFinish()
{
    if (auto a = std::dynamic_pointer_cast<VzAnimation>(findDeep(*this, 257))) {
        a->setVisible(true);
        // The animation is given this callback, so a strong pointer in it could keep the animation
        // alive through itself.
        std::weak_ptr<VzAnimation> weak = a;
        a->playOnce(true, [weak] {
            if (auto anim = weak.lock()) anim->setVisible(false);
        });
        a->start();
    }
}

std::shared_ptr<taskCell> taskCell::getlocal()
{
    // Null while the row is off the stage, as a pooled one is.
    if (!stage()) return nullptr;
    return std::static_pointer_cast<taskCell>(shared_from_this());
}

// ---------------------------------------------------------------- panel

questpanel::questpanel(control& hud) : hud_(hud) {}

// dispose() may have run before; a second run finds the containers empty.
questpanel::~questpanel() { dispose(); }

std::shared_ptr<VzComponent> questpanel::find(int id) const { return view_ ? findDeep(*view_, id) : nullptr; }

void questpanel::build(const std::shared_ptr<VzPanel>& templetecon)
{
    // Works once: a second call, or one without a template, changes nothing. The panel owns a
    // clone, not the template it was given.
    if (view_ || !templetecon) return;
    view_ = std::make_shared<VzPanel>();
    view_->clone(*templetecon);
    // Among these are the row template (74), the selection frame (256) and the arrow (277), which
    // later code shows or clones when needed.
    for (int id : {277, 319, 323, 74, 108, 256})
        if (auto c = find(id)) c->setVisible(false);
    taskBreakLst.clear();
    // Entries are a quest id or "id^status"; isSpecialGuildTask reads them.
    for (const std::string& e : split(globalText("taskbreak", 0), '#'))
        if (!e.empty()) taskBreakLst.push_back(e);
    finishArrow_ = find(277);
    if (finishArrow_) {
        // Moved out of its place in the template to be a direct child of the view, so that the
        // list does not clip it.
        view_->addChild(finishArrow_);
        finishArrow_->setVisible(false);
    }
    view_->addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        auto* te = dynamic_cast<platform::TouchEvent*>(&e);
        if (!te || te->touches().empty()) return;
        const platform::Touch& t = te->touches().front();
        // clickdistribut compares this start with the end of the touch to tell a click from a
        // drag.
        if (t.phase == platform::TouchPhase::Began) setTouchStart(t.globalX, t.globalY);
        if (t.phase == platform::TouchPhase::Ended)
            if (MainPlayer* me = player()) me->ClickSTOP();
    });
    frame_ = find(256);
    if (frame_) {
        frame_->setVisible(false);
        // The frame lies on the selected row and would otherwise take that row's touches.
        frame_->setTouchable(false);
    }
    MainquestID = 0;
    // The listener holds a bare this, so it must be gone before the panel is; dispose() removes it
    // by the same owner.
    if (auto* e = StageEngine::current()) e->addStageEnterFrameListener(StageListenerKey(this, 0), [this] { frame(); });
    rowTemplate_ = find(74);
    list_ = std::dynamic_pointer_cast<VzListBox>(find(386));
    if (list_) {
        list_->setStyle(VzTouchSheet::TOUCH_STYLE_VERTICAL);
        list_->AllowTouchWhenScroll(true);
    }
    chooseList_ = find(402);
    chooseTemplate_ = find(403);
    chooseBox_ = find(404);
    if (chooseTemplate_) chooseTemplate_->setVisible(false);
    hideChooseList();
    // Without either part showTaskLst still sorts the row data but builds no widgets.
    if (!rowTemplate_ || !list_) platform::logWarn(kTag, "the quest tab template lacks its list 386 or row 74");
}

bool questpanel::visible() const { return view_ && view_->visible(); }

void questpanel::setVisible(bool v)
{
    if (view_) view_->setVisible(v);
}

void questpanel::showFinishArrow(bool on)
{
    arrowShown_ = on;
    // Switching off forgets the followed row. Switching on does not need to set it: showTaskLst
    // does that whenever there is a ring row.
    if (!on) arrowTarget_.reset();
    if (finishArrow_) finishArrow_->setVisible(on);
}

void questpanel::moveFinishArrow()
{
    if (!arrowShown_ || !finishArrow_) return;
    // A slow swing right and back.
    if (arrowRight_) {
        // Once it is swinging, the counter runs between -1 and 25, so each way takes 26 frames and
        // covers 6.5 units.
        finishArrow_->setX(finishArrow_->x() + 0.25f);
        if (++arrowCount_ > 24) arrowRight_ = false;
    } else {
        finishArrow_->setX(finishArrow_->x() - 0.25f);
        if (--arrowCount_ < 0) arrowRight_ = true;
    }
    // Level with the ring row while the row is on the stage.
    auto row = arrowTarget_.lock();
    // The row is held weakly and may be gone or off the stage; the arrow then stays at its last
    // height.
    if (!row || !row->stage() || !finishArrow_->parent()) return;
    const float rowTop = row->localToGlobal({0, 0}).y;
    // The arrow is drawn above the list, not clipped by it: while the ring
    // row is scrolled out of the list's view the arrow waits hidden at its
    // height, else it would point past the list, over the player frame.
    if (list_ && list_->stage()) {
        const float top = list_->localToGlobal({0, 0}).y;
        const float bottom = list_->localToGlobal({0, list_->height()}).y;
        const float tall = finishArrow_->localToGlobal({0, finishArrow_->height()}).y -
                           finishArrow_->localToGlobal({0, 0}).y;
        // Half a unit of slack absorbs rounding. With a list from 100 to 346 and an arrow 40 tall,
        // a row at 306 shows it, while one at 320 would need 360 and hides it.
        const bool inView = rowTop >= top - 0.5f && rowTop + tall <= bottom + 0.5f;
        finishArrow_->setVisible(inView);
        if (!inView) return;
    }
    const float dy = rowTop - finishArrow_->localToGlobal({0, 0}).y;
    finishArrow_->setY(finishArrow_->y() + dy);
}

void questpanel::frame()
{
    moveFinishArrow();
    // The selection frame pulses only while it is shown (it is hidden with no quest selected).
    if (!frame_ || !frame_->visible()) return;
    float a = frame_->alpha() + pulse_;
    // Clamped before it turns, so the alpha stays within 0 and 1; at 0.03 a frame, one way takes
    // 34 frames.
    if (a <= 0) a = 0, pulse_ = 0.03f;
    else if (a >= 1) a = 1, pulse_ = -0.03f;
    frame_->setAlpha(a);
}

void questpanel::clearForNewRole()
{
    m_cQuestHash.clear();
    MainquestID = 0;
    MainquestStatus = 0;
    for (std::string* t : {&strGotoNext, &strGotoNext2, &strGotoNext3, &strGotoNext4, &strGotoNext5, &strGotoNext6,
                           &strGotoNext7, &strGotoNext8, &strGotoNext_final})
        t->clear();
    isCurTask = 0;
    // The next role's first main quest record then only clears this flag in mainRow instead of
    // sending the player walking.
    m_bMainIsFirst = true;
}

void questpanel::dispose()
{
    // The listener goes first, as its lambda uses this panel every frame.
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    // Covers the pooled cells only; those still in the list are disposed of by cleanTaskpanelLst.
    for (auto& c : taskCellPool) c->dispose();
    taskCellPool.clear();
    m_cQuestHash.clear();
}

// ---------------------------------------------------------------- the store

std::shared_ptr<stQuestInfo> questpanel::getQuestInfo(int nQuestID) const
{
    auto it = m_cQuestHash.find(nQuestID);
    return it == m_cQuestHash.end() ? nullptr : it->second;
}

void questpanel::addQuest(const stQuestInfo& squest, int, bool, int)
{
    const int id = int(squest.id);
    hud_.showtaskalter(id);
    hud_.showtaskimgalerte_bytask(id, squest.queststatus);
    // Every quest that arrives also brings the level guide rows up to date.
    if (MainPlayer* me = player()) lvlChange(me->m_nLevel);
    if (id == 739) LuaScript::sendLuaPack("huanrenwu_huoquhuanshu", "control`4");
    // An existing record is refilled in place, so whoever holds its pointer sees the new contents.
    std::shared_ptr<stQuestInfo> record = getQuestInfo(id);
    if (!record) record = std::make_shared<stQuestInfo>();
    record->clone(ByteSpan(squest.GetData()));
    // "text~~more" keeps "text".
    if (const size_t cut = record->dis.find("~~"); cut != std::string::npos) record->setDis(record->dis.substr(0, cut));
    m_cQuestHash[id] = record;
    setValue(id, record->queststatus);
    if (id == 746 && record->queststatus == 3) {
        // Takes the main row away whatever quest type the record carries.
        removevo(0);
        showTaskLst();
    }
    if (id == 12001) hud::callDialog("miningDialog.setquest", {});
}

void questpanel::changeQuest(int questid, int queststatus, const std::string& questdis, const std::string&)
{
    hud_.showtaskimgalerte_bytask(questid, queststatus);
    std::shared_ptr<stQuestInfo> q = getQuestInfo(questid);
    // A completed quest stops auto attack, auto quest and the planned route, except for the ring
    // (type 5). This stands before the null check, so a quest without a record stops them too.
    if (questid > 0 && queststatus == 2 && (!q || q->questtype != 5)) {
        if (MainPlayer* me = player()) {
            me->set_m_boAutoAttack(false);
            me->m_boAutoQuest = false;
            me->m_sFindMonster.clear();
        }
        gamemap::getme().ClearMapRoadPoint();
    }
    if (!q) return;
    q->setQueststatus(queststatus);
    if (!questdis.empty()) {
        q->setTargetdis(questdis);
        // A text longer than the record's field still counts whole.
        q->targetdis = questdis;
    }
    std::vector<taskVO> sorted = taskShowLst;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const taskVO& a, const taskVO& b) { return sortKey(a._type) < sortKey(b._type); });
    // Read before setValue, because at status 3 that call takes the main row out and the answer
    // would be lost.
    const bool mainFirst = !sorted.empty() && sorted.front()._type == 0;
    setValue(questid, queststatus);
    if (questid == 12001) hud::callDialog("miningDialog.setquest", {});
    if (q->questtype == 0 && questid > 0 && queststatus == 3 && mainFirst) {
        // For a main quest, setValue has just written its end NPC into m_nMainEndNpcID through
        // mainRow, so the mark comes off the right NPC before the id is cleared.
        auto gen = mydb_gamecfg::mydb_npcgen_tbl_map_byid.find(HashKey(int64_t(npcdialog::m_nMainEndNpcID)));
        if (gen && *gen) {
            if (auto npc = std::dynamic_pointer_cast<NPC>(CreatureManager::GetByName((*gen)->npcname)); npc && npc->isQuest)
                npc->isQuest = false;
        }
        npcdialog::m_nMainEndNpcID = 0;
        npcdialog::m_nMainNpcStr.clear();
        showTaskLst();
    }
    if (questid == 790 && queststatus == 3) {
        // 0 is what checknpcFun's "MainquestID > 0" takes as no main quest.
        MainquestID = 0;
        MainquestStatus = 3;
    }
    // Erased last, since setValue looks the record up by id; q keeps the record itself alive until
    // the return.
    if (queststatus == 3) m_cQuestHash.erase(questid);
}

void questpanel::setValue(int nid, int s)
{
    // Keeps the record alive through the calls below, even if one of them drops it from the hash.
    std::shared_ptr<stQuestInfo> keep = getQuestInfo(nid);
    if (!keep) return;
    stQuestInfo& q = *keep;
    // The quest's name is the server's text: it goes into the title escaped.
    const std::string name = hud::escapeHtml(q.questname);
    auto plainRow = [&](int kind, std::string& gotoText) {
        gotoText = q.targetdis;
        updatevo(kind, {{"tital", name}, {"body", q.targetdis}});
    };
    switch (q.questtype) {
    case 0: mainRow(q, s); break;
    case 4:
        plainRow(4, strGotoNext5);
        if (MainPlayer* me = player()) me->m_boAutoQuest = true;
        if (s == 0) hud_.StartQuestAnimation(0);
        if (s == 2) {
            // The list must be built first: playFinishMv looks for the row's widget, and a new row
            // has none until then.
            showTaskLst();
            playFinishMv(4);
            hud_.StartQuestAnimation(2);
        }
        if (s == 3) removevo(4);
        break;
    case 3:
        hud_.cur_guildTaskStatus = s;
        hud_.cur_guildTaskInfo["rewards"] = q.jiangli;
        hud_.cur_guildTaskInfo["goto"] = q.targetdis;
        plainRow(3, strGotoNext6);
        // Selects strGotoNext6 in useflyticText.
        isCurTask = 5;
        if (s == 3) removevo(3);
        break;
    // The repeatable kinds: their rows follow the quest's status.
    case 5: ringRow(q, s); break;
    case 2: repeatRow(q, s, 2); break;
    case 6: repeatRow(q, s, 6); break;
    case 7: repeatRow(q, s, 7); break;
    default: break;
    }
    showTaskLst();
}

void questpanel::mainRow(stQuestInfo& q, int s)
{
    std::string title = hud::escapeHtml(q.questname);
    // The markup is added after the name has been escaped; escaping the finished title would show
    // the tags as text.
    if (s == 1) title += "<font color='#e50000'>(未完成)</font>";
    if (s == 2) title += "<font color='#33dd00'>(完成)</font>";
    updatevo(0, {{"tital", title}, {"body", q.targetdis}});
    // Gives the row its widget, which scrollto and playFinishMv below have to find.
    showTaskLst();
    strGotoNext = q.targetdis;
    MainquestID = int(q.id);
    MainquestStatus = s;
    hud_.openAutoTask();
    npcdialog::m_nMainEndNpcID = int(q.endnpcid);
    npcdialog::m_nMainQueststatus = s;
    {
        // The NPC ids of the target text's only findnpc link, up to the
        // link's closing quote (either kind) or its ">".
        constexpr std::string_view mark = "event:findnpc`";
        const size_t first = q.targetdis.find(mark);
        std::string ids;
        // Exactly one findnpc link counts: event:findnpc`12,15 followed by its closing quote gives
        // "12,15". No link, or two of them, leaves the text empty.
        if (first != std::string::npos && q.targetdis.find(mark, first + 1) == std::string::npos) {
            const size_t from = first + mark.size();
            const size_t end = q.targetdis.find_first_of("\"'>", from);
            ids = q.targetdis.substr(from, end == std::string::npos ? std::string::npos : end - from);
        }
        npcdialog::m_nMainNpcStr = ids;
    }
    if (s != 1) scrollto(0);
    if (s == 0) hud_.StartQuestAnimation(0);
    if (s == 2) {
        playFinishMv(0);
        scrollto(0);
        hud_.StartQuestAnimation(2);
        if (auto ring = randomStarDialog::instance; ring && ring->shownOrLoading()) ring->setVisible(false);
    }
    if (!strGotoNext.empty() && s != 3) {
        // Quests listed in taskbreak halt the player here instead of sending him on.
        if (isSpecialGuildTask(int(q.id), s)) {
            if (MainPlayer* me = player()) {
                me->m_boAutoQuest = false;
                me->m_boAutoRoad = false;
            }
            hud_.StopautoRoad();
        } else {
            // The walk starts by itself only for a text that opens no dialog, with the script
            // channel ready, and not for the first record after a role change.
            if (!has(strGotoNext, "opendialog") && control::isluaReady && !m_bMainIsFirst) {
                hud_.StartautoRoad(0, strGotoNext);
                analyticText(strGotoNext);
            }
            m_bMainIsFirst = false;
        }
    }
    // Only the data goes here; the showTaskLst at the end of setValue then retires the widget.
    if (s == 3) removevo(0);
    isCurTask = 0;
}

namespace {
// Title and body of a task guide entry's field 5 split at "<br>".
std::pair<std::string, std::string> splitTitle(const std::vector<std::string>& f)
{
    const std::string t = f.size() > 5 ? f[5] : std::string();
    // "Find him<br>Go east" gives title "Find him" and body "Go east"; the 4 is the length of
    // "<br>". Without one the body is empty, and taskVO::setData then keeps the row's earlier
    // body.
    const size_t br = t.find("<br>");
    if (br == std::string::npos) return {t, std::string()};
    return {t.substr(0, br), t.substr(br + 4)};
}

std::string entryField(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

// The findnpc link of a task guide entry: its NPC id, x and y, as numbers.
std::string entryLink(const std::vector<std::string>& f)
{
    return findnpcLink(std::to_string(toInt(entryField(f, 1))), toInt(entryField(f, 3)), toInt(entryField(f, 4)));
}
} // namespace

void questpanel::storeTask(control::TaskInfo& info, const stQuestInfo& q, bool withRecord)
{
    info["rewards"] = q.jiangli;
    info["goto"] = q.targetdis;
    // openrandomStar hands this text to the ring dialog. Mining passes false and leaves the key
    // untouched.
    if (withRecord) info["rtaskinfo"] = repeat::recordText(q);
}

void questpanel::ringRow(stQuestInfo& q, int s)
{
    hud_.cur_HuanTaskStatus = s;
    LuaScript::sendLuaPack("huanrenwu_huoquhuanshu", "control`4");
    storeTask(hud_.cur_HuanTaskInfo, q, true);
    // A new ring record closes the ring panel: the NPC shows the next state.
    if (auto ring = randomStarDialog::instance; ring && ring->shownOrLoading()) ring->setVisible(false);
    std::string title = hud::escapeHtml(q.questname), body = q.targetdis;
    strGotoNext2 = q.targetdis;
    if (s == 2) {
        // A completed ring no longer points at its own target: title, body and link come from
        // guide entry 3, so the next step leads to that entry's NPC.
        const std::vector<std::string> f = split(globalText("tasktouchGuide", 3), '+');
        strGotoNext2 = entryLink(f);
        std::tie(title, body) = splitTitle(f);
        showFinishArrow(true);
        if (MainPlayer* me = player()) me->m_boAutoQuest = true;
    }
    if (s == 3) showFinishArrow(false);
    if (s == 1) title = entryField(split(globalText("tasktouchGuide", 2), '+'), 5);
    isCurTask = 1;
    updatevo(5, {{"tital", title}, {"body", body}});
    showTaskLst();
    // Comes after showTaskLst, because both calls work on the row's widget.
    if (s == 2) {
        playFinishMv(5);
        scrollto(5);
    }
    if (s == 1) scrollto(5);
    // A new ring runs its link at once, without waiting for a click.
    if (s == 0) flyTicTest(strGotoNext2);
    if (s == 3) removevo(5);
}

void questpanel::repeatRow(stQuestInfo& q, int s, int kind)
{
    // Per kind: its state, info, goto text, count call, guide entries
    // (running, completed), and what only the mining and travel rows do.
    int* state = kind == 2 ? &hud_.cur_wakuangTaskStatus : kind == 6 ? &hud_.cur_YLTaskStatus : &hud_.cur_WEEKTaskStatus;
    control::TaskInfo& info = kind == 2 ? hud_.cur_wakuangTaskInfo : kind == 6 ? hud_.cur_YLTaskInfo : hud_.cur_WEEKTaskInfo;
    std::string& gotoText = kind == 2 ? strGotoNext4 : kind == 6 ? strGotoNext7 : strGotoNext8;
    const char* call = kind == 2 ? "wakuangnumget" : kind == 6 ? "youliquest_huoquhuanshu" : "weekquest_huoquhuanshu";
    const char* reply = kind == 2 ? "control`28" : kind == 6 ? "control`30" : "control`39";
    const int running = kind == 2 ? 5 : kind == 6 ? 8 : 11;
    const int completed = kind == 2 ? 6 : kind == 6 ? 9 : 12;
    const bool weekly = kind == 7;

    *state = s;
    LuaScript::sendLuaPack(call, reply);
    storeTask(info, q, kind != 2);
    std::string title = hud::escapeHtml(q.questname), body = q.targetdis;
    gotoText = q.targetdis;
    // Travel (6), for example, takes title, body and link from guide entry 9, and strGotoNext7
    // then leads to that entry's NPC instead of the quest's target.
    if (s == 2) {
        const std::vector<std::string> f = split(globalText("tasktouchGuide", completed), '+');
        std::tie(title, body) = splitTitle(f);
        gotoText = entryLink(f);
        if (kind == 2)
            if (MainPlayer* me = player()) me->m_boAutoQuest = true;
    }
    if (s == 1) title = entryField(split(globalText("tasktouchGuide", running), '+'), 5);
    // Weekly records leave isCurTask, the scroll position and the player's walk as they are; only
    // mining and travel claim them.
    if (!weekly) isCurTask = kind == 2 ? 3 : 6;
    updatevo(kind, {{"tital", title}, {"body", body}});
    showTaskLst();
    if (!weekly && (s == 1 || s == 2)) scrollto(kind);
    if (!weekly && s == 0) flyTicTest(gotoText);
    if (s == 3) {
        // At status 3 the row goes for all three kinds, but only travel and weekly move on to -3
        // (_QUESTCANADD_); mining stays at 3.
        removevo(kind);
        if (kind != 2) {
            // A finished trip or week can be taken again: its counts are asked anew.
            *state = -3;
            LuaScript::sendLuaPack(call, reply);
        }
    }
}

// ---------------------------------------------------------------- rows

void questpanel::updatevo(int type, const taskVO::Data& data)
{
    // Keeps at most one row per kind: an existing row is changed in place. taskShowNameLst gets
    // the kind only once, in order of arrival.
    if (taskVO* row = getvo(type)) {
        row->setData(data);
        return;
    }
    taskVO row;
    row._type = type;
    row.setData(data);
    taskShowLst.push_back(std::move(row));
    taskShowNameLst.push_back(type);
}

// The pointer is good only until a row is added, removed or sorted, since the rows lie in a
// vector.
taskVO* questpanel::getvo(int type)
{
    for (auto& r : taskShowLst)
        if (r._type == type) return &r;
    return nullptr;
}

void questpanel::removevo(int type)
{
    std::erase_if(taskShowLst, [type](const taskVO& r) { return r._type == type; });
    std::erase(taskShowNameLst, type);
}

// The index counts in order of arrival, not in the order shown; -1 when the kind has no row.
int questpanel::indextask2(int type) const
{
    const auto it = std::find(taskShowNameLst.begin(), taskShowNameLst.end(), type);
    return it == taskShowNameLst.end() ? -1 : int(it - taskShowNameLst.begin());
}

void questpanel::showTaskLst()
{
    // Stable, so rows with equal keys keep their order from one refresh to the next.
    std::stable_sort(taskShowLst.begin(), taskShowLst.end(),
                     [](const taskVO& a, const taskVO& b) { return sortKey(a._type) < sortKey(b._type); });
    if (!list_ || !rowTemplate_) return;
    for (size_t i = 0; i < taskShowLst.size(); ++i) {
        const taskVO& row = taskShowLst[i];
        // Widgets are reused by position: when a row moves, widget i simply takes the contents of
        // the row now at i.
        if (auto cell = std::dynamic_pointer_cast<taskCell>(list_->getcom(int(i)))) {
            cell->show(row);
            fitRow(*cell, *rowTemplate_);
            continue;
        }
        std::shared_ptr<taskCell> cell;
        // Retired cells are used before new ones are cloned. They already have their click
        // listener, which is therefore added only when a cell is made.
        if (!taskCellPool.empty()) {
            cell = taskCellPool.front();
            taskCellPool.erase(taskCellPool.begin());
        } else {
            cell = std::make_shared<taskCell>();
            cell->clone(*rowTemplate_);
            // The cell owns its listener, so a strong pointer in there would keep the cell alive
            // for good.
            std::weak_ptr<taskCell> weak = cell;
            cell->AllowTouchWhenScroll(true);
            cell->addEventListener(VzEvent::Triggered, [weak](platform::Event& e) {
                auto c = weak.lock();
                if (!c || !c->handle) return;
                // Stays empty when the event carries no touch; clickdistribut then skips its drag
                // test.
                std::optional<float> y;
                if (const auto* t = std::any_cast<platform::Touch>(&e.data())) y = t->globalY;
                // A copy, because the handler may rebuild the list and overwrite the cell's own
                // row while it runs.
                taskVO row = c->vo;
                c->handle(row, y);
            });
        }
        // A cell from the pool was hidden when it was retired.
        cell->setVisible(true);
        cell->setX(0);
        cell->show(row);
        fitRow(*cell, *rowTemplate_);
        cell->handle = [this](taskVO& r, std::optional<float> y) { clickdistribut(r, y); };
        list_->Addcom2(cell, int(i));
    }
    // The ring row's widget is the one the finish arrow follows.
    if (auto ring = cellOf(5)) arrowTarget_ = ring;
    // Selects the main quest's row once; needDefaultSelect then stays off here, so later refreshes
    // do not override the player's choice.
    if (!taskShowLst.empty() && taskShowLst.front()._type == 0 && needDefaultSelect && frame_) {
        if (auto first = std::dynamic_pointer_cast<taskCell>(list_->getcom(0))) {
            first->addChild(frame_);
            frame_->setPosition(-9, -9);
            frame_->setVisible(true);
            selectedOn_ = first;
            needDefaultSelect = false;
        }
    }
    // Runs backwards so that a removal does not shift the indices still to come. Surplus cells are
    // detached without being disposed of, as the pool hands them out again.
    for (int i = list_->comCount() - 1; i >= int(taskShowLst.size()); --i) {
        auto cell = std::dynamic_pointer_cast<taskCell>(list_->getcom(i));
        list_->removeComAt(i);
        if (!cell) continue;
        cell->setVisible(false);
        cell->removeFromParent(false);
        taskCellPool.push_back(cell);
    }
    list_->refresh();
}

void questpanel::cleanTaskpanelLst()
{
    taskShowLst.clear();
    taskShowNameLst.clear();
    if (frame_) {
        // The frame must leave its row before the rows are disposed of below, or it would go with
        // its parent.
        frame_->removeFromParent(false);
        frame_->setVisible(false);
    }
    selectedOn_.reset();
    if (list_) {
        for (int i = list_->comCount() - 1; i >= 0; --i) {
            auto c = list_->getcom(i);
            list_->removeComAt(i);
            if (c) {
                c->removeFromParent(false);
                c->dispose();
            }
        }
        list_->refresh();
    }
}

std::shared_ptr<taskCell> questpanel::cellOf(int type) const
{
    if (!list_) return nullptr;
    // Looks through the widgets, not the row data, so a row just added is found only after
    // showTaskLst.
    for (int i = 0; i < list_->comCount(); ++i)
        if (auto c = std::dynamic_pointer_cast<taskCell>(list_->getcom(i)); c && c->_type == type) return c;
    return nullptr;
}

std::shared_ptr<VzComponent> questpanel::selected() const
{
    auto on = selectedOn_.lock();
    // The remembered row counts only while it is alive and actually carries the visible frame.
    return on && frame_ && frame_->parent() == on.get() && frame_->visible() ? on : nullptr;
}

void questpanel::setSelect(int type)
{
    if (frame_) {
        frame_->removeFromParent(false);
        frame_->setVisible(false);
    }
    selectedOn_.reset();
    auto cell = cellOf(type);
    // A kind without a widget leaves nothing selected; the frame stays hidden and frame() stops
    // pulsing it.
    if (!cell || !frame_) return;
    cell->addChild(frame_);
    frame_->setPosition(-9, -9);
    frame_->setVisible(true);
    selectedOn_ = cell;
}

void questpanel::scrollto(int type)
{
    setSelect(type);
    auto cell = cellOf(type);
    if (!cell || !list_) return;
    const int n = list_->comCount();
    int index = 0;
    float content = 0;
    for (int i = 0; i < n; ++i) {
        auto c = list_->getcom(i);
        if (c == cell) index = i;
        if (c) content += c->height();
    }
    // The contents move up by the row's offset. With six rows of 80 (content 480), row index 2
    // gives -160, while the last two rows both give 246 - 480 = -234. Up to two rows stay at 0.
    float y = -cell->y();
    if (n <= 2) y = 0;
    else if (index >= n - 2) y = 246 - content;
    scrollTarget_ = y;
    // Held weakly because the move ends later, when the list may be gone.
    std::weak_ptr<VzListBox> weak = list_;
    list_->getContents()->moveTo(list_->getContents()->x(), y, 250, [weak] {
        if (auto l = weak.lock()) l->refresh();
    });
}

void questpanel::playFinishMv(int type)
{
    if (auto cell = cellOf(type)) cell->playFinish();
}

void questpanel::clickdistribut(const taskVO& tvo, std::optional<float> locy)
{
    // More than 15 units between start and end is a drag: from 200 to 216 nothing happens, to 215
    // it is still a click. A start of 0 counts as not recorded and skips the test.
    if (locy && startY_ != 0 && std::fabs(*locy - startY_) > 15) return;
    hud_.lastClickQuest = tvo;
    setSelect(tvo._type);
    switch (tvo._type) {
    case 0: __onTouch(&tvo); break;
    case 5: __onTouch2(&tvo); break;
    case 2: __onTouch3(&tvo); break;
    case 4: __onTouch4(&tvo); break;
    case 3: __onTouch5(&tvo); break;
    case 6: __onTouch6(&tvo); break;
    case 7: __onTouch7(&tvo); break;
    // Kinds without a quest handler are the level guide rows, which carry their action in DATA.
    default: ontouchtiggerLV(tvo); break;
    }
}

// ---------------------------------------------------------------- ring, mining, travel, weekly

void questpanel::guideRow(int kind, const std::string& str, bool splitTitle, const std::string& counter)
{
    // Fields by position: 1 NPC id, 2 map, 3 x, 4 y, 5 title, 6 body, 7 NPC name; a short entry
    // reads as empty ones. A later click builds its link from the id, x and y stored here.
    const std::vector<std::string> f = split(str, '+');
    auto at = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    std::string title = at(5), body = at(6);
    if (splitTitle) {
        const size_t br = title.find("<br>");
        if (br != std::string::npos) {
            // With splitTitle, the text after "<br>" replaces field 6 as the body.
            body = title.substr(br + 4);
            title = title.substr(0, br);
        }
    }
    updatevo(kind, {{"tital", title},
                    {"body", body + counter},
                    {"map", at(2)},
                    {"x", at(3)},
                    {"y", at(4)},
                    {"npcname", at(7)},
                    {"npcid", at(1)}});
    showTaskLst();
}

namespace {
std::string counterOf(const control::TaskInfo& info)
{
    auto get = [&](const char* k) {
        auto it = info.find(k);
        return it == info.end() ? std::string("0") : it->second;
    };
    return "<font color='#33dd00'>(" + get("circle") + "/" + get("totalcircle") + ")</font>";
}
} // namespace

void questpanel::addHuanTriggerTask(const std::string& str)
{
    const int s = hud_.cur_HuanTaskStatus;
    // The ring shows its counter only at 0 and 3; mining and travel show theirs at everything but
    // 1 and 2, so also at -3.
    guideRow(5, str, true, s == 0 || s == 3 ? counterOf(hud_.cur_HuanTaskInfo) : "");
}

void questpanel::addwakuangTask(const std::string& str)
{
    const int s = hud_.cur_wakuangTaskStatus;
    guideRow(2, str, false, s != 1 && s != 2 ? counterOf(hud_.cur_wakuangTaskInfo) : "");
}

void questpanel::addyouliTask(const std::string& str)
{
    const int s = hud_.cur_YLTaskStatus;
    guideRow(6, str, false, s != 1 && s != 2 ? counterOf(hud_.cur_YLTaskInfo) : "");
}

void questpanel::addWeekTask(const std::string& str) { guideRow(7, str, false, ""); }

void questpanel::cleanHuanPanel()
{
    removevo(5);
    showTaskLst();
}

void questpanel::cleanwakuangTask()
{
    removevo(2);
    showTaskLst();
}

namespace {
// The task guide entry of a kind's state: running, new or finished, completed.
int entryFor(int state, int running, int fresh, int completed)
{
    if (state == 1) return running;
    if (state == 0 || state == 3) return fresh;
    if (state == 2) return completed;
    // Any other state, such as -3, has no entry, and the callers keep the row's title.
    return -1;
}
} // namespace

void questpanel::showhuantaskname()
{
    const int e = entryFor(hud_.cur_HuanTaskStatus, 2, 1, 3);
    taskVO* row = getvo(5);
    if (e < 0 || !row) return;
    const std::vector<std::string> f = split(globalText("tasktouchGuide", e), '+');
    // Without "<br>" find gives npos and the whole field becomes the title. Only the row data
    // changes; the widget follows at the next showTaskLst.
    if (f.size() > 5) row->_title = f[5].substr(0, f[5].find("<br>"));
}

void questpanel::showwakuangtaskname()
{
    const int e = entryFor(hud_.cur_wakuangTaskStatus, 5, 4, 6);
    taskVO* row = getvo(2);
    if (e < 0 || !row) return;
    const std::vector<std::string> f = split(globalText("tasktouchGuide", e), '+');
    if (f.size() > 5) row->_title = f[5].substr(0, f[5].find("<br>"));
}

// ---------------------------------------------------------------- level guide rows

void questpanel::lvlChange(int lv)
{
    if (!tiggerRead_) {
        // The table is read once and kept; the flag is set first, so an empty table is not read
        // again either.
        tiggerRead_ = true;
        for (const std::string& e : split(globalText("strongerguide", 0), '+')) {
            const std::vector<std::string> f = split(e, '`');
            // Entries count by position: a malformed one keeps its place, empty.
            if (f.size() < 6 || sortKey(toInt(f[5])) < 95) {
                tiggerLVLst.emplace_back();
                continue;
            }
            tiggerLVLst.push_back(
                {{"lvl", f[0]}, {"tital", f[1]}, {"body", f[2]}, {"DATA", f[3]}, {"index", f[4]}, {"kuangtype", f[5]}});
        }
    }
    // Even an empty text leaves one placeholder, so a size of 1 can mean that there is no table.
    if (tiggerLVLst.size() < 2) return;
    const control& h = hud_;
    // Row 1's counter is green; rows 3 and 4 close a span their body opens.
    auto green = [](int a, int b) {
        return "<font color='#33dd00'>(" + std::to_string(a) + "/" + std::to_string(b) + ")</font>";
    };
    auto count = [](int a, int b) { return "(" + std::to_string(a) + "/" + std::to_string(b) + ")</font>"; };
    for (size_t i = 0; i < tiggerLVLst.size() && i < 7; ++i) {
        // A copy: the counters are appended to its body, and on the stored entry they would pile
        // up with each call.
        taskVO::Data d = tiggerLVLst[i];
        // A malformed entry has no row kind of its own; its kind would read as
        // 0, the main quest's row, which it must neither replace nor remove.
        if (d.empty()) continue;
        const int kind = toInt(d["kuangtype"]);
        bool shown = lv >= toInt(d["lvl"]);
        std::string& body = d["body"];
        // The entry's position decides which HUD counter rules it. Entry 1 with level 35 shows for
        // a level 40 player at 1 of 3, its body ending in "(1/3)", and goes at 3 of 3.
        switch (i) {
        case 0: shown = shown && h.kuang_fb < h.kuang_fb_t; break;
        case 1:
            shown = shown && h.kuang_tong < h.kuang_tong_t;
            body += green(h.kuang_tong, h.kuang_tong_t);
            break;
        case 2: shown = shown && h.kuang_hyd == 0; break;
        case 3:
            shown = shown && h.kuang_kh < h.kuang_kh_t;
            body += count(h.kuang_kh, h.kuang_kh_t);
            break;
        case 4:
            shown = shown && h.kuang_hs < h.kuang_hs_t;
            body += count(h.kuang_hs, h.kuang_hs_t);
            break;
        default: break;
        }
        if (shown) updatevo(kind, d);
        else removevo(kind);
    }
    showTaskLst();
}

// The activity calendar over the modal cover, on its recycle tab when asked;
// a calendar that fails to open says so and takes the cover away.
void questpanel::openCalendar(bool recycle)
{
    control& hud = control::getme();
    hud.setBGpanelVisible(true);
    bool ok = false;
    try {
        // Only this call decides success. If the recycle tab's call throws afterwards, the error
        // is logged, but the calendar counts as open and keeps the cover.
        ok = hud::callDialog("activeDialog.open", {});
        if (ok && recycle) hud::callDialog("activeDialog.setRecEVE", {});
    } catch (const std::exception& e) {
        platform::logError("questpanel", std::string("the activity calendar did not open: ") + e.what());
    }
    if (ok) return;
    alertdialogmanager::setAlertDialog(nullptr, bits::text("system", 213));
    hud.setBGpanelVisible(false);
}

void questpanel::ontouchtiggerLV(const taskVO& tvo)
{
    auto it = tvo.data.find("DATA");
    if (it != tvo.data.end() && !it->second.empty()) {
        // "openui%fbui" gives action "openui" and argument "fbui"; without "%" the argument is
        // empty.
        const std::vector<std::string> f = split(it->second, '%');
        const std::string arg = f.size() > 1 ? f[1] : std::string();
        if (f[0] == "openui") {
            if (arg == "fbui") {
                if (control::instance) control::instance->setBGpanelVisible(true);
                if (!hud::openDialog("expFbDialog")) {
                    alertdialogmanager::setAlertDialog(nullptr, globalText("system", 213));
                    if (control::instance) control::instance->setBGpanelVisible(false);
                }
            } else if (arg == "activedialog" || arg == "receqeve") {
                openCalendar(arg == "receqeve");
            }
            stopAutoRoad();
        } else if (f[0] == "findNpc" || f[0] == "flyNpc") {
            isCurTask = 2;
            // Kept as a full link because useflyticText sends it through commandsOf, which looks
            // for "event:"; the bare command below goes straight to the script channel.
            strGotoNext3 = findnpcLink(arg, 46, 44);
            const std::string cmd = "findnpc`" + arg + "`0`0`";
            if (f[0] == "findNpc") {
                LuaScript::script(cmd);
                hud_.StartautoRoad(0, cmd);
            } else {
                LuaScript::excuteScript(cmd);
            }
        }
    }
    resetTouch();
}

// ---------------------------------------------------------------- target links

std::vector<std::string> questpanel::commandsOf(const std::string& text)
{
    std::vector<std::string> out;
    // Searching the lowered copy also finds "EVENT:", while the command itself is cut from the
    // original text with its case kept.
    const std::string low = lower(text);
    for (size_t at = low.find("event:"); at != std::string::npos;) {
        const size_t end = low.find('>', at);
        // A tag that is never closed ends the scan.
        if (end == std::string::npos) break;
        const char open = at > 0 ? text[at - 1] : '\0';
        const size_t close = open == '"' || open == '\'' ? text.find(open, at) : std::string::npos;
        std::string cmd;
        if (close != std::string::npos && close < end) {
            // A quoted href: its value exactly, whatever attributes follow it.
            cmd = text.substr(at + 6, close - at - 6);
        } else {
            cmd = text.substr(at, end - at + 1);
            // With no usable quote around the value, the markers are stripped one by one:
            // event:findnpc`12'> gives findnpc`12.
            for (size_t p; (p = lower(cmd).find("event:")) != std::string::npos;) cmd.erase(p, 6);
            for (const char* q : {"'>", "\">"})
                for (size_t p; (p = cmd.find(q)) != std::string::npos;) cmd.erase(p, 2);
        }
        out.push_back(cmd);
        // Goes on behind the closing ">", so each tag gives at most one command.
        at = low.find("event:", end + 1);
    }
    return out;
}

void questpanel::analyticText(const std::string& str)
{
    if (!control::isluaReady) return;
    if (!has(str, "event:")) {
        // A text without links has nowhere to lead, so a walk still under way ends.
        stopAutoRoad();
        return;
    }
    // An open choice list survives only when the new text asks for one again; toggleChooseList
    // then closes it, which makes a second click on the row shut the list.
    if (!(chooseShown_ && has(str, "openChoose"))) hideChooseList();
    if (has(str, "opendialog") || has(str, "openChoose")) stopAutoRoad();
    for (const std::string& cmd : commandsOf(str)) {
        if (has(cmd, "NA")) continue;
        if (isVerb(cmd)) LuaScript::script(cmd);
        else if (has(cmd, "openChoose")) toggleChooseList(cmd);
    }
}

void questpanel::flyTicTest(const std::string& str)
{
    // Uses excuteScript where analyticText uses script, and passes over openChoose commands.
    for (const std::string& cmd : commandsOf(str))
        if (!has(cmd, "NA") && isVerb(cmd)) LuaScript::excuteScript(cmd);
}

void questpanel::stopAutoRoad()
{
    if (MainPlayer* me = player()) {
        me->m_boAutoQuest = false;
        me->m_boAutoRoad = false;
        // With a name left here, the next click on the main quest would switch auto attack back
        // on.
        me->m_sFindMonster.clear();
    }
    hud_.StopautoRoad();
    gamemap::getme().ClearMapRoadPoint();
}

void questpanel::useRunticText()
{
    if (MainPlayer* me = player()) me->m_boAutoQuest = true;
    // A target that opens a dialog is not started from here; isCurTask still moves to the main
    // quest.
    if (!has(strGotoNext, "opendialog")) {
        analyticText(strGotoNext);
        hud_.StartautoRoad(0, strGotoNext);
    }
    isCurTask = 0;
}

void questpanel::useflyticText()
{
    const std::string* text = &strGotoNext_final;
    // Value n picks the string numbered n + 1, so 5 (guild) gives strGotoNext6 and 0 the main
    // quest's strGotoNext. Any other value keeps strGotoNext_final.
    switch (isCurTask) {
    case 0: text = &strGotoNext; break;
    case 1: text = &strGotoNext2; break;
    case 2: text = &strGotoNext3; break;
    case 3: text = &strGotoNext4; break;
    case 4: text = &strGotoNext5; break;
    case 5: text = &strGotoNext6; break;
    case 6: text = &strGotoNext7; break;
    case 7: text = &strGotoNext8; break;
    default: break;
    }
    flyTicTest(*text);
    if (MainPlayer* me = player()) me->m_boAutoQuest = true;
}

bool questpanel::isSpecialGuildTask(int taskid, int taskstatus) const
{
    const std::string id = std::to_string(taskid);
    const std::string pair = id + "^" + std::to_string(taskstatus);
    // The pair is the exception to the plain id: with "100" and "100^2" listed, quest 100 is
    // special at status 0 or 1 but not at 2.
    if (std::find(taskBreakLst.begin(), taskBreakLst.end(), pair) != taskBreakLst.end()) return false;
    return std::find(taskBreakLst.begin(), taskBreakLst.end(), id) != taskBreakLst.end();
}

namespace {
void hangUpOffAndTargetCleared()
{
    if (MainPlayer* me = player()) {
        me->set_m_boAutoHoot(false);
        // Player's target first, while the HUD still holds its own: that is
        // what ends the fighting flag. Then the target frame goes too.
        me->setHitTarget(nullptr);
        control::setTarget(nullptr);
    }
}
} // namespace

void questpanel::__onTouch(const taskVO*)
{
    hud_.AutoTask_Walkcheck = false;
    // A monster name still stored means an unfinished hunt, so auto attack comes back on.
    if (MainPlayer* me = player())
        if (!me->m_boAutoAttack && !me->m_sFindMonster.empty()) me->set_m_boAutoAttack(true);
    hangUpOffAndTargetCleared();
    isCurTask = 0;
    hud_.StartautoRoad(0, strGotoNext);
    analyticText(strGotoNext);
    resetTouch();
}

void questpanel::__onTouch4(const taskVO*)
{
    hangUpOffAndTargetCleared();
    isCurTask = 4;
    hud_.StartautoRoad(0, strGotoNext5);
    analyticText(strGotoNext5);
    resetTouch();
}

void questpanel::__onTouch5(const taskVO*)
{
    hud_.AutoTask_Walkcheck = false;
    hangUpOffAndTargetCleared();
    isCurTask = 5;
    hud_.StartautoRoad(0, strGotoNext6);
    analyticText(strGotoNext6);
    resetTouch();
}

void questpanel::flyTaskRow(int kind, int state, std::string& text, const taskVO* tvo, bool)
{
    hud_.AutoTask_Walkcheck = false;
    isCurTask = kind;
    auto field = [&](const char* k) {
        if (!tvo) return std::string();
        auto it = tvo->data.find(k);
        return it == tvo->data.end() ? std::string() : it->second;
    };
    // Running or available again: the stored link is followed as it stands.
    if (state == 1 || state == -3) {
        hud_.StartautoRoad(0, text);
        flyTicTest(text);
    } else if (state == 0 || state == 3) {
        // Nothing is running, so the stored text may be the last quest's; the link is rebuilt from
        // the row's guide data. text refers to the member string, so useflyticText sees the new
        // link as well.
        text = findnpcLink(std::to_string(toInt(field("npcid"))), toInt(field("x")), toInt(field("y")));
        hud_.StartautoRoad(0, text);
        flyTicTest(text);
    } else if (state == 2) {
        hud_.StartautoRoad(0, text);
        // The quest is done and the link leads to its NPC, so the player must not stop to fight.
        if (MainPlayer* me = player()) me->set_m_boAutoAttack(false);
        flyTicTest(text);
    }
    if (MainPlayer* me = player()) me->set_m_boAutoHoot(false);
    randomStarDialog::m_boAutoTarget = true;
    resetTouch();
}

void questpanel::__onTouch2(const taskVO* tvo) { flyTaskRow(1, hud_.cur_HuanTaskStatus, strGotoNext2, tvo, true); }
void questpanel::__onTouch6(const taskVO* tvo) { flyTaskRow(6, hud_.cur_YLTaskStatus, strGotoNext7, tvo, true); }
void questpanel::__onTouch7(const taskVO* tvo) { flyTaskRow(7, hud_.cur_WEEKTaskStatus, strGotoNext8, tvo, true); }

void questpanel::__onTouch3(const taskVO* tvo)
{
    hud_.AutoTask_Walkcheck = false;
    isCurTask = 3;
    const int state = hud_.cur_wakuangTaskStatus;
    MainPlayer* me = player();
    auto field = [&](const char* k) {
        if (!tvo) return std::string();
        auto it = tvo->data.find(k);
        return it == tvo->data.end() ? std::string() : it->second;
    };
    if (state == 1 || state == -3) {
        const size_t at = strGotoNext4.find("event:");
        const std::vector<std::string> f =
            split(at == std::string::npos ? std::string() : strGotoNext4.substr(at), '`');
        if (f.size() > 2) {
            // The link's second field is compared with the current map: with
            // event:findpoint`5`10`20 on map 5, auto hoot starts on the spot; on another map the
            // player travels first. A link of fewer than three fields does nothing.
            if (gamemap::getme().mapId() != toInt(f[1])) {
                hud_.StartautoRoad(0, strGotoNext4);
                flyTicTest(strGotoNext4);
            } else if (me) {
                me->set_m_boAutoHoot(true);
            }
        }
    } else if (state == 0 || state == 3) {
        if (me) me->set_m_boAutoHoot(false);
        // As in flyTaskRow, the link comes from the row's guide data and replaces the stored one.
        strGotoNext4 = findnpcLink(std::to_string(toInt(field("npcid"))), toInt(field("x")), toInt(field("y")));
        hud_.StartautoRoad(0, strGotoNext4);
        flyTicTest(strGotoNext4);
    } else if (state == 2) {
        if (me) me->set_m_boAutoHoot(false);
        hud_.StartautoRoad(0, strGotoNext4);
        if (me) me->set_m_boAutoAttack(false);
        flyTicTest(strGotoNext4);
    }
    resetTouch();
}

// ---------------------------------------------------------------- choice list

bool questpanel::chooseListShown() const { return chooseShown_; }

void questpanel::hideChooseList()
{
    // The flag, not the widget, is the list's state, so toggling also works when the template has
    // no list.
    chooseShown_ = false;
    if (chooseList_) chooseList_->setVisible(false);
}

std::vector<std::string> questpanel::chooseCaptions() const { return chooseCaption_; }

void questpanel::toggleChooseList(const std::string& command)
{
    // While the list is shown, any choice command only closes it, even one with other entries.
    if (chooseShown_) {
        hideChooseList();
        return;
    }
    chooseShown_ = true;
    if (chooseList_) chooseList_->setVisible(true);
    fillChooseList(command);
}

void questpanel::fillChooseList(const std::string& command)
{
    const std::vector<std::string> f = split(command, '`');
    if (f.size() < 2) return;
    if (chooseBox_) chooseBox_->removeChildren(0, -1, true);
    // One slot for each id after the command word: openChoose`3`7 gives two. An id missing from
    // the table keeps its slot with empty texts, so the later ones do not move up.
    chooseLua_.assign(f.size() - 1, "");
    chooseCaption_.assign(f.size() - 1, "");
    for (size_t i = 1; i < f.size(); ++i) {
        const BdfRow row = mydb_gamecfg::mydb_questChoose_get(HashKey(f[i]));
        if (!row) continue;
        chooseLua_[i - 1] = row.getText("lua");
        chooseCaption_[i - 1] = row.getText("name");
        auto tmpl = std::dynamic_pointer_cast<VzButton>(chooseTemplate_);
        if (!tmpl || !chooseBox_) continue;
        auto b = std::make_shared<VzButton>();
        b->clone(*tmpl);
        b->setVisible(true);
        // Placed by slot, 56 apart: the third stands at 112, even if the one before it is missing.
        b->setPosition(0, float(i - 1) * 56);
        b->setFontName("msyh");
        b->setTextColor(16777215);
        b->setFontsize(22);
        b->setText(chooseCaption_[i - 1]);
        // The button remembers its slot, not its script; onChoose looks the script up when it is
        // pressed.
        const size_t slot = i - 1;
        b->addEventListener(VzEvent::Triggered, [this, slot](platform::Event&) { onChoose(slot); });
        chooseBox_->addChild(b);
    }
}

void questpanel::onChoose(size_t slot)
{
    if (slot >= chooseLua_.size() || chooseLua_[slot].empty()) return;
    // Copied because the script may open another choice list, which reassigns chooseLua_ while
    // this text is still in use.
    const std::string lua = chooseLua_[slot];
    hideChooseList();
    // A choice that leads to a place also starts the auto road; any other is just handed to the
    // script channel.
    if (has(lua, "findnpc") || has(lua, "findpoint")) {
        hud_.StartautoRoad(0, lua);
        LuaScript::excuteScript(lua);
    } else {
        LuaScript::script(lua);
    }
}

} // namespace client
