/*
 * Runs the tower floor's side panel and the dialog that offers the experience on leaving. Info
 * fields from the HUD call fill the panel and set its countdown; the exit button, the expired
 * countdown and the finished last floor all end in onClickcanceltt, which copies the fields and
 * asks the server for the experience. OnScriptMsg takes the answer: code 1 opens TongGetDialog
 * with the floor count and experience, code 2 leaves the tower. The dialogs reach each other
 * through static instances, tested before use.
 */
#include "ui/tongtiantar/tongtianinfoDailog.h"

#include <charconv>
#include <cmath>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "core/Brov_Main.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/copy/SidePanelSlide.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/tongtiantar/tongtianTarDialog.h"

namespace client {

namespace {

constexpr const char* kName = "tongtianinfoDailog";
constexpr const char* kGetName = "TongGetDialog";
constexpr const char* kTag = "tower";
constexpr const char* kAskExp = "askExp";

// Controls of the layout "ui_tontiantainfo".
enum : int { kHolder = 10, kFloor = 11, kTime = 12, kBannerStart = 13, kBannerCleared = 14, kBannerLast = 15,
             kAward = 16, kKills = 17, kExit = 18, kCollapse = 19 };
// Controls of the layout "tongGetDialog".
enum : int { kGetClose = 9, kGetText = 10, kReward0 = 21, kRewardLabel0 = 31, kCover = 40 };
enum Timer : int { kTickTimer = 1, kLastFloorTimer = 2, kBannerTimer = 3 };

int64_t nowMs()
{
    StageEngine* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

std::string at(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

int intOf(const std::string& t)
{
    int v = 0;
    return bits::exactInt(t, v) ? v : 0;
}

// Pads to two digits: 7 gives 07 and 125 stays 125. It expects no negative value, and tick calls
// it only while time is left.
std::string two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

} // namespace

// ---------------------------------------------------------------- the side panel

tongtianinfoDailog& tongtianinfoDailog::getme()
{
    bits::makeSingle(instance, kName, "ui_tontiantainfo");
    return *instance;
}

tongtianinfoDailog::~tongtianinfoDailog() = default;

void tongtianinfoDailog::registerMaker()
{
    LuaScript::registerDialog(kName, [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    LuaScript::registerDialog(kGetName, [] {
        TongGetDialog::getme();
        return std::static_pointer_cast<VzDialog>(TongGetDialog::instance);
    });
    LuaScript::registerDialog("tongtianTarDialog", [] {
        tongtianTarDialog::getme();
        return std::static_pointer_cast<VzDialog>(tongtianTarDialog::instance);
    });
    // HUD code 18: the panel shows unless it is visible, then takes the info.
    hud::registerCall("tongtianinfoDailog.setInfo", [](const hud::Fields& f) {
        tongtianinfoDailog& d = getme();
        if (!d.visible()) d.setVisible(true);
        d.setInfo(f);
    });
    // The NPC route "tongtianta": the entrance texts.
    hud::registerCall("tongtianTarDialog.setshow", [](const hud::Fields& f) {
        if (tongtianTarDialog::instance) tongtianTarDialog::instance->setshow(intOf(at(f, 0)), intOf(at(f, 1)));
    });
}

void tongtianinfoDailog::LoadokInit()
{
    VzDialog::LoadokInit();
    for (int id : {kBannerStart, kBannerCleared, kBannerLast})
        if (auto c = getComponent(id)) c->setVisible(false);
    // One ask for the floor experience per tap, until its answer (code 1).
    requestButton(getButton(kExit), kAskExp, [this] { onClickcanceltt(); });
    if (auto b = getButton(kCollapse)) b->addActionListener([this](platform::Event&) { toggle(); });
    // Ticking starts before any info has to be there: tick returns at once while cur_recTime is
    // still -1, and the time stamp in setInfo sets the countdown going.
    ticking_ = true;
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kTickTimer), [this] { tick(); });
}

int tongtianinfoDailog::bannerShown()
{
    const int ids[] = {kBannerStart, kBannerCleared, kBannerLast};
    for (int i = 0; i < 3; ++i)
        if (auto c = getComponent(ids[i]); c && c->visible()) return i + 1;
    return 0;
}

// Counts banners from 1, as bannerShown does. With timed set, a one-shot listener hides the banner
// after 3000 ms; it indexes with which - 1, so which must then be 1 to 3.
void tongtianinfoDailog::showBanner(int which, bool timed)
{
    const int ids[] = {kBannerStart, kBannerCleared, kBannerLast};
    for (int i = 0; i < 3; ++i)
        if (auto c = getComponent(ids[i])) c->setVisible(i + 1 == which);
    if (!timed) return;
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(
            StageListenerKey(this, kBannerTimer),
            [this, which](const StageTimerData&) {
                const int ids2[] = {kBannerStart, kBannerCleared, kBannerLast};
                if (auto c = getComponent(ids2[which - 1])) c->setVisible(false);
            },
            BANNER_MS, 1);
}

// Field 2 is the seconds left, 3 and 4 the floor's remaining and total counts, 5 the floor, 6 the
// award, 7 the kill text. Floors and counts are compared as text, so 00 would not match 0.
void tongtianinfoDailog::setInfo(const std::vector<std::string>& arr)
{
    cur_info = arr;
    bits::capList(cur_info, kMaxFields, kTag, "a tower info");
    cur_starttime = intOf(at(cur_info, 2));
    cur_recTime = double(nowMs());
    const std::string floor = at(cur_info, 5), left = at(cur_info, 3), all = at(cur_info, 4);
    if (auto l = getLabel(kFloor)) l->setText(bits::text("tier", intOf(floor)));
    // On floor 10 with nothing left the exit request follows by itself after 2000 ms. The early
    // return leaves the award and kill labels as they were.
    if (floor == "10" && left == "0") {
        showBanner(3, false);
        if (StageEngine* e = StageEngine::current())
            e->addStageEnterFrameListener(
                StageListenerKey(this, kLastFloorTimer), [this](const StageTimerData&) { onClickcanceltt(); },
                LAST_FLOOR_DELAY_MS, 1);
        return;
    }
    // Floor 1 with 20 of 20 left shows the start banner, floor 3 with 0 of 20 left the cleared
    // one. A total of 0 does not count as cleared.
    if (floor == "1" && left == all) showBanner(1, true);
    else if (floor != "10" && left == "0" && all != "0") showBanner(2, true);
    if (auto l = getLabel(kAward)) {
        const std::string award = at(cur_info, 6);
        const size_t eq = award.find('=');
        l->setText(eq == std::string::npos ? std::string() : award.substr(eq + 1));
    }
    // The server's text goes in as a value, never as the format.
    if (auto l = getLabel(kKills)) l->setText(sprintf(bits::text("system", 245), at(cur_info, 7)));
}

void tongtianinfoDailog::tick()
{
    if (!ticking_ || cur_recTime < 0) return;
    // With 90 seconds given and 25.4 seconds gone, floor makes it 25 and 65 remain, shown as
    // 01:05.
    const int64_t left = int64_t(cur_starttime) - int64_t(std::floor((double(nowMs()) - cur_recTime) / 1000));
    if (left > 0) {
        if (auto l = getLabel(kTime)) l->setText(two(left / 60) + ":" + two(left % 60));
        return;
    }
    // The flag and the listener go first, so that the expiry asks for the experience once and not
    // on every frame. OnScriptMsg later picks the dialog type by m_bIsTimeOut.
    ticking_ = false;
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kTickTimer));
    if (auto l = getLabel(kTime)) l->setText("00:00");
    m_bIsTimeOut = true;
    onClickcanceltt();
}

void tongtianinfoDailog::onClickcanceltt()
{
    // New info may replace cur_info before the answer arrives; OnScriptMsg counts the floors from
    // this copy, taken at the time of asking.
    m_exitInfo = cur_info;
    LuaScript::sendLuaPack("wujingchiyan_huoqujiangli", "tongtianinfoDailog`1");
}

// Reached by answer code 2 and by TongGetDialog::choose when there is no experience to claim. The
// panel closes itself last and touches none of its members afterwards.
void tongtianinfoDailog::leave()
{
    LuaScript::sendLuaPack("wujingchiyan_likaifuben");
    control& hud = control::getme();
    hud.special_mapUI_Fun(nullptr);
    ticking_ = false;
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kTickTimer));
    if (TongGetDialog::instance) hud.ClosethisDialog(TongGetDialog::instance.get());
    hud.ClosethisDialog(this);
}

void tongtianinfoDailog::toggle()
{
    // The holder carries its own background; the panel has no expand strip.
    slide::fullWidth(*this, m_bShow, {getPanel(kHolder), nullptr, nullptr, getButton(kCollapse), "tarinfo_rBtn", "tarinfo_lBtn"});
}

void tongtianinfoDailog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const std::vector<std::string> f = bits::cut(fields[0], '+');
    if (f[0] == "2") {
        leave();
        return;
    }
    if (f[0] != "1") return;
    actionGate()->release(kAskExp);
    const std::string exp = at(f, 1);
    const bool last = at(m_exitInfo, 5) == "10" && at(m_exitInfo, 3) == "0";
    // An expired time outranks the finished last floor, which outranks a plain exit.
    const int type = m_bIsTimeOut ? TongGetDialog::TYPE_TIME : last ? TongGetDialog::TYPE_NORMAL : TongGetDialog::TYPE_EXIT;
    int floors = intOf(at(m_exitInfo, 5));
    // A floor counts only when nothing is left on it: floor 5 with 3 left gives 4, with 0 left it
    // gives 5.
    if (at(m_exitInfo, 3) != "0") floors -= 1;
    control& hud = control::getme();
    try {
        // A dialog that was not built is thrown as an error, so it shares the catch below with
        // failures inside showDialog and setInfo.
        if (!hud::showDialog(kGetName) || !TongGetDialog::instance) throw std::runtime_error("not built");
        TongGetDialog::instance->setInfo(std::to_string(floors), exp, type);
    } catch (const std::exception& e) {
        platform::logError(kTag, std::string("showing the tower reward: ") + e.what());
        alertdialogmanager::setAlertDialog(nullptr, bits::text("system", 213));
        hud.setBGpanelVisible(false);
    }
}

void tongtianinfoDailog::dispose()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    VzDialog::dispose();
}

// ---------------------------------------------------------------- the reward

TongGetDialog& TongGetDialog::getme()
{
    bits::makeSingle(instance, kGetName, "tongGetDialog");
    return *instance;
}

TongGetDialog::~TongGetDialog() = default;

// The whole text must be digits: 12a and -5 give 0. 4294967301 wraps to 5, while a number too
// large for 64 bits leaves v at 0.
uint32_t TongGetDialog::experience(const std::string& text)
{
    uint64_t v = 0;
    const char* e = text.data() + text.size();
    const auto r = std::from_chars(text.data(), e, v);
    if (text.empty() || r.ec == std::errc::invalid_argument || r.ptr != e) return 0;
    // Past the 32-bit range the server's value wraps, as the server's own does.
    return uint32_t(v);
}

void TongGetDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto c = getPanel(kCover)) {
        // The cover spans the stage although it is a child of the dialog: a stage of 1000 and a
        // dialog of 400 put it at x -300. Index 0 keeps it behind the other children.
        c->setSize(float(Brov_Main::StageWidth), float(Brov_Main::StageHeight));
        c->setPosition(-(float(Brov_Main::StageWidth) - width()) / 2, -(float(Brov_Main::StageHeight) - height()) / 2);
        setChildIndex(c.get(), 0);
    }
    if (auto b = getButton(kGetClose)) b->addActionListener([this](platform::Event&) { onClose(); });
    for (int i = 0; i < 6; ++i)
        // One reward for the floor, whichever is chosen; the answer closes the window.
        if (auto b = getButton(kReward0 + i)) {
            gateButton(b, "choose");
            b->addActionListener([this, i](platform::Event&) { choose(i + 1); });
        }
}

void TongGetDialog::setInfo(const std::string& num, const std::string& exp, int type)
{
    type_ = type;
    m_sExp = exp;
    // Only TYPE_EXIT leaves a close button; after an expired time or the last floor the window
    // offers just the rewards.
    if (auto b = getButton(kGetClose)) b->setVisible(type == TYPE_EXIT);
    if (auto l = getLabel(kGetText)) l->setHtmlText(sprintf(bits::text("tongGet", 0), num, exp));
    // Eight times a large experience passes 32 bits: the products are 64-bit.
    const uint64_t base = experience(exp);
    for (int i = 0; i < 6; ++i) {
        auto l = getLabel(kRewardLabel0 + i);
        if (!l) continue;
        l->setText(sprintf(bits::text("tongGet", i + 1), std::to_string(base * uint64_t(kTimes[i]))));
        l->setWidth(l->gettextBounds().width);
        if (auto* p = dynamic_cast<VzComponent*>(l->parent())) l->setX((p->width() - l->width()) / 2);
    }
}

void TongGetDialog::choose(int choice)
{
    if (choice < 1 || choice > 6) return;
    // With no experience there is no reward to ask for, so the tower is left directly, or just
    // this window closed if the panel is gone.
    if (m_sExp.empty() || m_sExp == "0") {
        if (tongtianinfoDailog::instance) tongtianinfoDailog::instance->leave();
        else onClose();
        return;
    }
    // The six buttons share this one key, so while a choice is pending a tap on another button
    // sends nothing.
    if (!actionGate()->enter("choose")) return;
    LuaScript::sendLuaPack("wujingchiyan_jianglilingqu", std::to_string(choice) + ",tongtianinfoDailog`2");
}

void TongGetDialog::onClose() { control::getme().ClosethisDialog(this); }

} // namespace client
