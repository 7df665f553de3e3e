/*
 * Runs the dialogs of the temple and fire events, each held as one shared instance that its
 * getme() provides. Server text comes in by two ways: script messages reach OnScriptMsg as one
 * string split at "+", and HUD codes reach the calls set up in registerMaker(), which hand over
 * fields already split. Both end in label texts, visibility and a little state, above all m_cfinal
 * and m_bool, which decide what the fire panel's button says and sends. Taps go back to the server
 * through LuaScript::sendLuaPack. The temple countdown is the one part driven by a timer, and its
 * listener must be gone before the panel is.
 */
#include "ui/events/TempleFire.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "core/Brov_Main.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/copy/SidePanelSlide.h"
#include "ui/events/EventFields.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kNpcName = "jlsdDialog";
constexpr const char* kTempleName = "jialanshendianPanel";
constexpr const char* kFireNpcName = "ymyNpc";
constexpr const char* kFireName = "YanmoYu";
constexpr int kTickKey = 1;

// Controls of the layout "ui_jlsd".
enum : int { kNpcClose = 9, kIntro = 10, kStatus = 11, kDetail1 = 12, kDetail2 = 13, kDetail3 = 14, kDetail4 = 15,
             kExchange1 = 21 };
// Controls of the layout "jialanshendianPanel".
enum : int { kTempleContent = 10, kTempleDesc = 11, kTempleTime = 13, kTempleLeave = 14, kTempleToggle = 15,
             kTempleStrip = 16 };
// Controls of the layout "ui_ymynpc".
enum : int { kFireNpcClose = 9, kFireText1 = 10, kFireText2 = 11, kOpening = 12, kEnter = 13 };
// Controls of the layout "yanmoyu".
enum : int { kFireContent = 10, kGoal1 = 20, kGoal1Text = 21, kGoal1Count = 22, kGoal1Empty = 23, kGoal2 = 30,
             kGoal2Text = 31, kGoal2Count = 32, kGoal2Empty = 33, kRewardSlot = 40, kAction = 41, kFireToggle = 42,
             kFireStrip = 43 };

// Without a stage engine the time is 0, so a start time taken then gives an elapsed time of 0 as
// well.
int64_t nowMs()
{
    StageEngine* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

// A field past the end reads as empty text, so the handlers can index short payloads without
// checking their size first.
std::string at(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

// Text that is not accepted as a whole number counts as 0. The callers build on that: code 0 is
// dropped, and state 0 leaves the fire button on claiming.
int intOf(const std::string& t)
{
    int v = 0;
    return bits::exactInt(t, v) ? v : 0;
}

// A markup text that wraps within its label and makes the label as tall as it.
void wrapped(VzDialog& d, int id, const std::string& markup)
{
    auto l = d.getLabel(id);
    if (!l) return;
    l->setWordWrap(true);
    l->setAutoSize(platform::TextAutoSize::Vertical);
    l->setHtmlText(markup);
}

std::string labelText(VzDialog& d, int id)
{
    auto l = d.getLabel(id);
    return l ? l->text() : std::string();
}

} // namespace

// ---------------------------------------------------------------- the temple NPC panel

jlsdDialog& jlsdDialog::getme()
{
    bits::makeSingle(instance, kNpcName, "ui_jlsd");
    return *instance;
}

jlsdDialog::~jlsdDialog() = default;

void jlsdDialog::registerMaker()
{
    // getme() has to run before instance is read. The other way round, the first request would
    // return the pointer while it is still null.
    LuaScript::registerDialog(kNpcName, [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    LuaScript::registerDialog(kTempleName, [] {
        jialanshendianPanel::getme();
        return std::static_pointer_cast<VzDialog>(jialanshendianPanel::instance);
    });
    LuaScript::registerDialog(kFireNpcName, [] {
        ymyNpc::getme();
        return std::static_pointer_cast<VzDialog>(ymyNpc::instance);
    });
    LuaScript::registerDialog(kFireName, [] {
        YanmoYu::getme();
        return std::static_pointer_cast<VzDialog>(YanmoYu::instance);
    });
    // Code 55: only while the temple panel is up; the NPC panel takes the
    // status even when it is not open (built hidden).
    hud::registerCall("jialanshendianPanel.settime", [](const hud::Fields& f) {
        // Looks at instance directly, because getme() would build the temple panel merely to test
        // it. Field 1 is the time and field 2 the status text for the NPC panel.
        auto& panel = jialanshendianPanel::instance;
        if (!panel || !(panel->visible() || panel->isloading())) return;
        panel->settime(bits::leadingInt(at(f, 1)));
        getme().setlab(at(f, 2));
    });
    // Codes 60 to 62 build the fire panel (hidden) when it is not there.
    hud::registerCall("YanmoYu.msg60", [](const hud::Fields& f) { YanmoYu::getme().setinfo(events::capped(f)); });
    hud::registerCall("YanmoYu.msg61", [](const hud::Fields& f) { YanmoYu::getme().Brashmap(events::capped(f)); });
    hud::registerCall("YanmoYu.msg62", [](const hud::Fields& f) { YanmoYu::getme().Change(events::capped(f)); });
}

// The keys "exchange:1" to "exchange:3" given to the buttons must stay the same as those
// OnScriptMsg puts together from the answer's code, or an answer would not free its button.
void jlsdDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    wrapped(*this, kIntro, bits::text("jlsd_str", 3));
    if (auto b = getButton(kNpcClose)) b->addActionListener([this](platform::Event&) { onClose(); });
    // Each exchange waits for its own answer (codes 1 to 3).
    for (int i = 0; i < 3; ++i)
        requestButton(getButton(kExchange1 + i), "exchange:" + std::to_string(i + 1), [this, i] { exchange(i + 1); });
}

void jlsdDialog::setlab(const std::string& tmp)
{
    if (auto l = getLabel(kStatus)) l->setText(tmp);
}

// Codes 1 to 3 answer the exchange of that number, and code 4 brings the full status. For example
// "2+50" frees "exchange:2" and puts 50 into the status line, while the four detail labels keep
// their texts.
void jlsdDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const std::vector<std::string> f = events::tailFields(fields[0], '+', 0, events::kMaxHudFields);
    const int code = intOf(at(f, 0));
    if (code < 1 || code > 4) return;
    // Code 4 answers no exchange, so it must leave waiting buttons as they are.
    if (code != 4) actionGate()->release("exchange:" + std::to_string(code));
    setlab(sprintf(bits::text("jlsd_str", 5), at(f, 1)));
    if (code != 4) return;
    auto put = [this](int id, const std::string& t) {
        if (auto l = getLabel(id)) l->setText(t);
    };
    // The labels do not follow the order of the payload: they take fields 6, 5, 3 and 8. A missing
    // field leaves only the fixed part of the text.
    put(kDetail1, sprintf(bits::text("jlsd_str", 6), at(f, 6)));
    put(kDetail2, sprintf(bits::text("jlsd_str", 6), at(f, 5)));
    put(kDetail3, bits::text("jlsd_str", 7) + "x" + at(f, 3));
    put(kDetail4, bits::text("jlsd_str", 8) + "x" + at(f, 8));
}

// The number goes out twice after the dialog name, so exchange 2 sends "jlsdDialog`2,2".
void jlsdDialog::exchange(int which)
{
    const std::string n = std::to_string(which);
    LuaScript::sendLuaPack("JiaLanshengdian_Duihuan", std::string(kNpcName) + "`" + n + "," + n);
}

// Only hides the panel. The instance stays, so a later status still has its labels to write to.
void jlsdDialog::onClose() { setVisible(false); }

// ---------------------------------------------------------------- the temple map panel

jialanshendianPanel& jialanshendianPanel::getme()
{
    bits::makeSingle(instance, kTempleName, "jialanshendianPanel");
    return *instance;
}

jialanshendianPanel::~jialanshendianPanel()
{
    // The tick listener captures this, so it must not outlive the panel. Close() removes it too,
    // but the panel can also be destroyed without being closed.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void jialanshendianPanel::LoadokInit()
{
    VzDialog::LoadokInit();
    wrapped(*this, kTempleDesc, bits::text("jlsd_str", 0));
    // Leaving is held until the map change or the gate's timeout.
    requestButton(getButton(kTempleLeave), "leave", [this] { leave(); });
    if (auto b = getButton(kTempleToggle)) b->addActionListener([this](platform::Event&) { toggle(); });
    if (auto b = getButton(kTempleStrip)) {
        b->setVisible(false);
        b->addActionListener([this](platform::Event&) { toggle(); });
    }
    // Until the server's first time the minute counts from the clock's start.
    timerem = 60;
    // With a start of 0 the elapsed time is the clock's own reading: at 15000 ms the label gets 60
    // - 15 = 45 seconds.
    startTime = 0;
    tick();
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kTickKey), [this](const StageTimerData&) { tick(); }, TICK_MS);
}

// The value is used as seconds, whatever the parameter's name suggests. It is stored with the
// moment it came, and the label is redrawn at once instead of at the next tick.
void jialanshendianPanel::settime(int min)
{
    timerem = min;
    startTime = nowMs();
    tick();
}

// The time left is worked out from the clock on each call and not counted down, so a late or
// skipped tick causes no drift. After settime(90) and 30500 ms, the division gives 30 whole
// seconds and 60 remain.
void jialanshendianPanel::tick()
{
    const int64_t left = int64_t(timerem) - (nowMs() - startTime) / 1000;
    if (auto l = getLabel(kTempleTime)) l->setText(events::minutesClock(left));
}

std::string jialanshendianPanel::timeText() { return labelText(*this, kTempleTime); }

void jialanshendianPanel::leave() { LuaScript::sendLuaPack("JiaLanshengdian_Leave"); }

// The toggle button and the strip both come here, so one call has to serve for sliding out and for
// sliding in.
void jialanshendianPanel::toggle()
{
    slide::fixedOffset({getPanel(kTempleContent), getButton(kTempleStrip), getButton(kTempleToggle), CONTENT_OUT_X,
                        BUTTON_OUT_X, BUTTON_IN_X, "jialaninfo_rBtn", "jialaninfo_lBtn"});
}

void jialanshendianPanel::Close()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    VzDialog::Close();
}

// ---------------------------------------------------------------- the fire NPC dialog

ymyNpc& ymyNpc::getme()
{
    bits::makeSingle(instance, kFireNpcName, "ui_ymynpc");
    return *instance;
}

ymyNpc::~ymyNpc() = default;

void ymyNpc::LoadokInit()
{
    VzDialog::LoadokInit();
    wrapped(*this, kFireText1, bits::text("yanmoyu_str", 1));
    wrapped(*this, kFireText2, bits::text("yanmoyu_str", 2));
    if (auto b = getButton(kFireNpcClose)) b->addActionListener([this](platform::Event&) { onClose(); });
    requestButton(getButton(kEnter), "enter", [this] { enter(); });
    // Centres the dialog from its own size: a width of 400 on a stage of 1000 gives x = 300.
    setPosition((float(Brov_Main::StageWidth) - width()) / 2, (float(Brov_Main::StageHeight) - height()) / 2);
}

// The code is compared as text, so only exactly "1" is taken. Fields 1 and 2 together make the
// opening time.
void ymyNpc::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const std::vector<std::string> f = events::tailFields(fields[0], '+', 0, events::kMaxHudFields);
    if (at(f, 0) != "1") return;
    if (auto l = getLabel(kOpening)) l->setText(events::openingTime(at(f, 1), at(f, 2)));
}

std::string ymyNpc::openingText() { return labelText(*this, kOpening); }

void ymyNpc::enter() { LuaScript::sendLuaPack("YanMoYuSystem_Enter", std::string(kFireNpcName) + "`2,2"); }

void ymyNpc::onClose() { setVisible(false); }

// ---------------------------------------------------------------- the fire map panel

YanmoYu& YanmoYu::getme()
{
    bits::makeSingle(instance, kFireName, "yanmoyu");
    return *instance;
}

YanmoYu::~YanmoYu() = default;

void YanmoYu::LoadokInit()
{
    VzDialog::LoadokInit();
    // This button has no request key to be released by an answer; it passes TAP_DELAY_MS to its
    // listener instead.
    if (auto b = getButton(kAction)) b->addActionListener([this](platform::Event&) { act(); }, TAP_DELAY_MS);
    if (auto b = getButton(kFireToggle)) b->addActionListener([this](platform::Event&) { toggle(); });
    if (auto b = getButton(kFireStrip)) {
        b->setVisible(false);
        b->addActionListener([this](platform::Event&) { toggle(); });
    }
    // The second goal starts on its empty placeholder and appears once setinfo() or Brashmap()
    // brings a text for it.
    showGoal2(false);
}

// The goal and its placeholder are switched together, so exactly one of the two shows.
void YanmoYu::showGoal1(bool on)
{
    if (auto c = getComponent(kGoal1)) c->setVisible(on);
    if (auto c = getComponent(kGoal1Empty)) c->setVisible(!on);
}

void YanmoYu::showGoal2(bool on)
{
    if (auto c = getComponent(kGoal2)) c->setVisible(on);
    if (auto c = getComponent(kGoal2Empty)) c->setVisible(!on);
}

// Shared by codes 60 and 61, which use the same places for fields 1 to 7. The second goal's text
// in field 4 is left to the callers, as they write it only when that goal is shown.
void YanmoYu::setCounts(const std::vector<std::string>& arr)
{
    if (auto l = getLabel(kGoal1Text)) l->setHtmlText(at(arr, 1));
    if (auto l = getLabel(kGoal1Count)) l->setText(events::goalCount(at(arr, 2), at(arr, 3)));
    if (auto l = getLabel(kGoal2Count)) l->setText(events::goalCount(at(arr, 5), at(arr, 6)));
}

// Reads m_cfinal, so a caller that changes the floor must set that first. State 2 gives the
// caption for going down, or for leaving on the last floor; other states give the claim caption.
// spacedLeave changes only the spacing of the leave caption.
void YanmoYu::setState(int state, bool spacedLeave)
{
    m_bool = state == 2;
    std::string caption = "领取奖励";
    if (m_bool) caption = !m_cfinal ? "进入下层" : spacedLeave ? "离\u3000开" : "离开";
    if (auto b = getButton(kAction)) b->setText(caption);
}

// Code 60 describes a whole floor: state in field 7, reward in field 8, floor in field 9. The
// m_cfinal found here stays in force for later Brashmap() and Change() calls, which carry no floor
// of their own.
void YanmoYu::setinfo(const std::vector<std::string>& arr)
{
    m_cfinal = intOf(at(arr, 9)) == LAST_FLOOR;
    showGoal1(!m_cfinal);
    const std::string goal2 = at(arr, 4);
    showGoal2(!goal2.empty());
    if (!goal2.empty())
        if (auto l = getLabel(kGoal2Text)) l->setHtmlText(goal2);
    setCounts(arr);
    setState(intOf(at(arr, 7)), true);
    // One reward at a time: the floor's item replaces the one before.
    if (reward_) reward_->dispose();
    // Cleared before the reward is parsed, so a floor without a readable reward ends with none and
    // not with the previous floor's item.
    reward_.reset();
    int id = 0, count = 0;
    if (!events::rewardOf(at(arr, 8), id, count)) return;
    reward_ = std::make_shared<itembox>();
    reward_->init();
    reward_->isShowOpera = false;
    // Both sides are made float first, since a whole-number division would cut a factor below 1 to
    // 0. An item box 100 wide would get 0.7.
    reward_->setScale(float(ITEM_WIDTH) / float(itembox::ITEM_WIDTH));
    reward_->setItemIdandCount(id, count);
    if (auto holder = getPanel(kRewardSlot)) holder->addChild(reward_);
}

// Code 61 updates progress and leaves the reward and m_cfinal alone. Unlike setinfo(), it hides
// the second goal once its counts are equal: "3" of "3" hides it, "1" of "3" keeps it. Two missing
// counts both read as 0 and so hide it too.
void YanmoYu::Brashmap(const std::vector<std::string>& arr)
{
    showGoal1(!at(arr, 1).empty());
    const std::string goal2 = at(arr, 4);
    const bool done2 = intOf(at(arr, 5)) == intOf(at(arr, 6));
    showGoal2(!goal2.empty() && !done2);
    if (!goal2.empty() && !done2)
        if (auto l = getLabel(kGoal2Text)) l->setHtmlText(goal2);
    setCounts(arr);
    setState(intOf(at(arr, 7)), false);
}

void YanmoYu::Change(const std::vector<std::string>& arr) { setState(intOf(at(arr, 1)), false); }

// The branches follow the same two flags as the caption in setState(), so the button sends what it
// says. Nothing changes locally here; the caption moves on when the server reports a new state.
void YanmoYu::act()
{
    if (!m_bool) LuaScript::sendLuaPack("YanMoYu_GetJiangli");
    else if (m_cfinal) LuaScript::sendLuaPack("YanMoYuleave");
    else LuaScript::sendLuaPack("YanMoYuSystem_chuansong");
}

std::string YanmoYu::buttonText()
{
    auto b = getButton(kAction);
    return b ? b->text() : std::string();
}

void YanmoYu::toggle()
{
    slide::fixedOffset({getPanel(kFireContent), getButton(kFireStrip), getButton(kFireToggle), CONTENT_OUT_X, BUTTON_OUT_X,
                        BUTTON_IN_X, "yanmoyu_rBtn", "yanmoyu_lBtn"});
}

} // namespace client
