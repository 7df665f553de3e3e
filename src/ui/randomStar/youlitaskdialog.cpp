/*
 * Runs the travel and weekly quest panels on a common base. The base draws the description and
 * reward row and handles the server's answer, while each derived panel supplies its own task state
 * and status from the HUD through info() and status(). Which controls appear is decided once, from
 * the status at load time. A hand-in button holds the "handIn" gate until answer 2 releases it and
 * hides the panel.
 */
#include "ui/randomStar/youlitaskdialog.h"

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "platform/Log.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/randomStar/RepeatTask.h"
#include "ui/randomStar/randomStarDialog.h"

namespace client {

namespace {

constexpr const char* kTravel = "youlitaskdialog";
constexpr const char* kWeekly = "weektaskdialog";
constexpr const char* kTag = "youlitask";

const control::TaskInfo& noInfo()
{
    static const control::TaskInfo none;
    return none;
}

// Creates the panel on first use and returns the same one afterwards. The callback keeps a
// reference to the slot itself, so the slot must outlive the panel; both callers pass a static
// member.
template <class T> T& built(std::shared_ptr<T>& slot, const char* name, const char* layout)
{
    if (!slot) {
        slot = std::make_shared<T>();
        slot->bindInstance([&slot] { slot.reset(); });
        slot->setDialogName(name);
        bits::build(layout, slot);
        slot->setDialogName(name);
    }
    return *slot;
}

} // namespace

// ---------------------------------------------------------------- shared

int TripTaskPanel::anchorNpc() const { return bits::leadingInt(repeat::infoText(info(), "npcId")); }

void TripTaskPanel::shown(int id, bool v)
{
    if (auto c = getComponent(id)) c->setVisible(v);
}

void TripTaskPanel::LoadokInit()
{
    NpcSidePanel::LoadokInit();
    if (auto l = getLabel(3)) {
        l->setWordWrap(true);
        l->m_TextField().setLeading(6);
        l->setHVAlign("topleft");
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    if (auto a = getAnimation(16)) a->setTouchable(false);
    repeat::onTap(*this, 10, [this] { setVisible(false); });
}

void TripTaskPanel::onClose() { setVisible(false); }

void TripTaskPanel::setTaskInfo(const stQuestInfo* q)
{
    if (!q) return;
    const std::string name = repeat::infoText(info(), "npcName");
    // For an NPC named "Guard" the text is "Guard<br>", a tab and then the description; without a
    // name it starts at the tab.
    if (auto l = getLabel(3)) l->setHtmlText((name.empty() ? std::string() : name + "<br>") + "\t" + q->dis);
    if (auto p = getPanel(4)) repeat::fillRewardRow(*p, q->jiangli);
}

void TripTaskPanel::showStoredRecord()
{
    if (auto q = repeat::recordOf(repeat::infoText(info(), "rtaskinfo"))) setTaskInfo(q.get());
}

// The code is the part before "+", so "2" and "2+5" both count as the hand-in answer. It matches
// the "`2" at the end of the hand-in messages below. Other codes neither release the gate nor hide
// the panel.
void TripTaskPanel::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    if (bits::leadingInt(bits::cut(fields[0], '+')[0]) != 2) return;
    actionGate()->release("handIn");
    setVisible(false);
}

// ---------------------------------------------------------------- travel

youlitaskdialog& youlitaskdialog::getme() { return built(instance, kTravel, "ui_youlidialog"); }

void youlitaskdialog::registerMaker()
{
    LuaScript::registerDialog(kTravel, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    LuaScript::registerDialog(kWeekly, []() -> std::shared_ptr<VzDialog> {
        weektaskdialog::getme();
        return weektaskdialog::instance;
    });
    // The record travels as its wire bytes (message 2331).
    hud::registerCall("youlitaskdialog.setTaskInfo", [](const hud::Fields& f) {
        if (f.empty()) return;
        if (auto q = repeat::recordOf(f[0])) getme().setTaskInfo(q.get());
    });
}

const TripTaskPanel::TaskInfo& youlitaskdialog::info() const
{
    return control::instance ? control::instance->cur_YLTaskInfo : noInfo();
}

// Without a HUD the status is 0, which LoadokInit treats like a trip not yet taken.
int youlitaskdialog::status() const { return control::instance ? control::instance->cur_YLTaskStatus : 0; }

void youlitaskdialog::LoadokInit()
{
    TripTaskPanel::LoadokInit();
    // All optional controls are hidden first, so each branch below only has to show its own:
    // status 2 the two hand-in buttons (11 and 7) with 8 and animation 16, status 1 continue (9),
    // and any other status accept (6).
    for (int id : {6, 9, 11, 7, 8, 16}) shown(id, false);
    const int s = status();
    if (s == 2) {
        for (int id : {11, 7, 8, 16}) shown(id, true);
        if (auto a = getAnimation(16)) a->start();
        showStoredRecord();
    } else if (s == 1) {
        shown(9, true);
        showStoredRecord();
    } else {
        shown(6, true);
    }
    // Taking the task gets no answer of its own (the task record changes).
    bits::noReplyButton(*this, getButton(6), "accept", [this] { accept(); });
    repeat::onTap(*this, 9, [this] { continueTask(); });
    // One hand-in, with or without the bonus; the answer (2) hides the dialog.
    requestButton(getButton(11), "handIn", [this] { handIn(1); });
    // Both buttons use the gate name "handIn", so a tap on one holds the other as well until the
    // answer comes.
    requestButton(getButton(7), "handIn", [this] { handIn(0); });
}

void youlitaskdialog::accept() { LuaScript::sendLuaPack("youliquest_jieshourenwu"); }

// Runs the first link of the target text and closes the panel. A text without a link is logged and
// still closes it, while an empty text leaves it open.
void youlitaskdialog::continueTask()
{
    const std::string gotoText = repeat::infoText(info(), "goto");
    if (gotoText.empty()) return;
    if (const auto command = repeat::firstLinkCommand(gotoText)) LuaScript::excuteScript(*command);
    else platform::logWarn(kTag, "the trip's target text holds no link; the player stays");
    setVisible(false);
}

void youlitaskdialog::handIn(int normal)
{
    // The leading number carries the choice: handIn(0) sends "0,youlitaskdialog`2".
    LuaScript::sendLuaPack("youliquest_wanchengrenwu", std::to_string(normal) + ",youlitaskdialog`2");
    randomStarDialog::m_boAutoTarget = false;
}

// ---------------------------------------------------------------- weekly

weektaskdialog& weektaskdialog::getme() { return built(instance, kWeekly, "ui_weektaskdialog"); }

const TripTaskPanel::TaskInfo& weektaskdialog::info() const
{
    return control::instance ? control::instance->cur_WEEKTaskInfo : noInfo();
}

int weektaskdialog::status() const { return control::instance ? control::instance->cur_WEEKTaskStatus : 0; }

void weektaskdialog::LoadokInit()
{
    TripTaskPanel::LoadokInit();
    // This panel has content only for a completed quest: with a status other than 2, the button, 8
    // and the animation stay hidden and no record is drawn.
    for (int id : {11, 8, 16}) shown(id, false);
    if (status() == 2) {
        shown(11, true);
        shown(16, true);
        if (auto a = getAnimation(16)) a->start();
        showStoredRecord();
    }
    requestButton(getButton(11), "handIn", [this] { handIn(); });
}

void weektaskdialog::handIn()
{
    // There is no choice here, so the leading 1 is fixed.
    LuaScript::sendLuaPack("weekquest_wanchengrenwu", "1,weektaskdialog`2");
    randomStarDialog::m_boAutoTarget = false;
}

} // namespace client
