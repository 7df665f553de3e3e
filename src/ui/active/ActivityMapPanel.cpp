/*
 * Runs the side panels shown on activity maps: a common base handles sliding, the way back and the
 * award boxes, and three panels add their own texts and countdowns. Each panel is a single
 * instance made by getme() and registered by name, so scripts can open it. Countdowns store a
 * length and a start time and work out the remainder at each tick, so a late or missed tick causes
 * no drift. The tick listeners capture the panel, so they are removed on Close() and again in the
 * destructor.
 */
#include "ui/active/ActivityMapPanel.h"

#include <cmath>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "core/mydb_gamecfg.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "engine/VzFilter.h"
#include "platform/display/TouchEvent.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/copy/SidePanelSlide.h"
#include "ui/events/EventFields.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

// Together with the panel's address this names the tick listener, so adding and removing must use
// the same key.
constexpr int kTickKey = 1;

// Both minutes and seconds with at least two digits.
std::string twoDigits(int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// A missing or unreadable field gives 0, so a short message is handled without a separate length
// check.
int field(const hud::Fields& f, size_t i)
{
    int v = 0;
    return i < f.size() && bits::exactInt(f[i], v) ? v : 0;
}

} // namespace

// ---------------------------------------------------------------- common

void ActivityMapPanel::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(BACK)) b->addActionListener([this](platform::Event&) { back(); });
    if (auto b = getButton(SLIDE)) b->addActionListener([this](platform::Event&) { slide(); });
    if (auto c = getComponent(COLLAPSED)) {
        // The tab is hidden at the start because the body is showing; a finished touch on it
        // slides the panel just as the button does.
        c->setVisible(false);
        c->addEventListener(platform::EventType::Touch, [this, tab = c.get()](platform::Event& e) {
            auto* t = dynamic_cast<platform::TouchEvent*>(&e);
            if (t && t->getTouch(tab, platform::TouchPhase::Ended)) slide();
        });
    }
    if (auto l = getLabel(DESCRIPTION)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setSize(250, look_.descriptionHeight);
        l->setNativeFilter({VzFilter::nameNativeFilter});
        l->setHtmlText(bits::text(look_.section, 0));
    }
}

// A body moved left of 0 counts as slid out; a panel without a body counts as shown.
bool ActivityMapPanel::bodyShown() const
{
    auto body = const_cast<ActivityMapPanel*>(this)->getPanel(BODY);
    return !body || body->x() >= 0;
}

void ActivityMapPanel::slide()
{
    // Before :: only namespaces and types are looked up, so this member function's own name does
    // not hide the slide namespace.
    slide::fixedOffset({getPanel(BODY), getComponent(COLLAPSED), getButton(SLIDE), SLID_OUT_X, SLIDE_OUT_BUTTON_X,
                        look_.shownButtonX, look_.slidOutPicture, look_.shownPicture});
}

void ActivityMapPanel::back()
{
    // The mode applied again may close this panel: it stays alive until the end.
    auto keep = sharedFromThis();
    if (control::instance) control::instance->special_mapUI_Fun();
    // Reads target_ after the mode was applied, which is valid even if that closed the panel,
    // because keep still holds it.
    LuaScript::sendLuaPack("xfxmove", target_);
    // The mode applied again may already have closed the panel.
    if (!disposed()) control::getme().ClosethisDialog(this);
}

void ActivityMapPanel::onClose() { control::getme().ClosethisDialog(this); }

// Uses entry 0 of the text section; an empty entry falls back to DEFAULT_TARGET, so back() does
// not send an empty target.
void ActivityMapPanel::readTarget(const std::string& section)
{
    const std::string t = bits::text(section, 0);
    target_ = t.empty() ? std::string(DEFAULT_TARGET) : t;
}

// Replaces whatever the panel holds, so calling it again does not stack boxes. Boxes stand 96
// apart: the third one sits at x = 192.
void ActivityMapPanel::showAwards(int panelId, const std::vector<std::pair<int, int>>& items)
{
    auto panel = getPanel(panelId);
    if (!panel) return;
    while (!panel->children().empty()) {
        auto c = panel->children().back();
        // The local pointer c keeps the child alive between its removal and its dispose().
        panel->removeChild(c.get());
        c->dispose();
    }
    for (size_t i = 0; i < items.size(); ++i) {
        auto box = std::make_shared<itembox>();
        box->init();
        box->bagSetIconBg("main_item_1");
        box->isShowOpera = false;
        box->setItemIdandCount(items[i].first, items[i].second);
        box->setPosition(float(i) * 96, 0);
        panel->addChild(box);
    }
}

// Gives 0 when there is no stage engine. Countdowns use only the difference between two readings,
// so both must come from here.
int64_t ActivityMapPanel::nowMs() const
{
    StageEngine* e = StageEngine::current();
    return e ? e->clock().nowMs() : 0;
}

// ---------------------------------------------------------------- treasure

active_duobaoinfo::active_duobaoinfo()
    : ActivityMapPanel({"ui_duobaoDialog", "dbqbinfo", 154, "tarinfo_rBtn", "tarinfo_lBtn", 216})
{
}

active_duobaoinfo& active_duobaoinfo::getme()
{
    bits::makeSingle(instance, "active_duobaoinfo", "ui_duobaoDialog");
    return *instance;
}

void active_duobaoinfo::registerMaker()
{
    LuaScript::registerDialog("active_duobaoinfo", [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    // Acts only on an existing panel and does not create one.
    hud::registerCall("active_duobaoinfo.setStyle", [](const hud::Fields& f) {
        if (instance) instance->setStyle(field(f, 1));
    });
}

void active_duobaoinfo::LoadokInit()
{
    ActivityMapPanel::LoadokInit();
    readTarget("duobaostr");
    // A style the server sent while no panel was shown waits for this build.
    if (control::instance && control::instance->DuoBao_info > 0) {
        setStyle(control::instance->DuoBao_info);
        control::instance->DuoBao_info = -1;
    }
}

// Style 2 selects the picture "tarinfo_type2_str"; values outside 1 to 3 keep the current title.
void active_duobaoinfo::setStyle(int style)
{
    if (style < 1 || style > 3) return;
    title_ = "tarinfo_type" + std::to_string(style) + "_str";
    if (auto p = getPanel(TITLE)) p->setBgImage(title_, "1", true);
}

// ---------------------------------------------------------------- contest

active_zhengfenginfo::active_zhengfenginfo()
    : ActivityMapPanel({"ui_zhengfengDialog", "syzfinfo", 250, "tarinfo_rBtn", "tarinfo_lBtn", 216})
{
}

active_zhengfenginfo::~active_zhengfenginfo()
{
    // Drops every frame listener owned by this panel, in case it is destroyed without Close(); the
    // tick lambda holds a bare this.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

active_zhengfenginfo& active_zhengfenginfo::getme()
{
    bits::makeSingle(instance, "active_zhengfenginfo", "ui_zhengfengDialog");
    return *instance;
}

void active_zhengfenginfo::registerMaker()
{
    LuaScript::registerDialog("active_zhengfenginfo", [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    // HUD code 20: seconds left, player count, style; only for a shown panel.
    hud::registerCall("active_zhengfenginfo.set", [](const hud::Fields& f) {
        // A panel still loading is accepted as well, because it is not yet visible but will be
        // showing this countdown.
        if (!instance || !(instance->visible() || instance->isloading())) return;
        instance->settime(field(f, 1));
        instance->showPlayerCount(f.size() > 2 ? f[2] : std::string());
        // A message without a fourth field means style 1, whereas a field that cannot be read
        // gives 0 and so the other layout.
        instance->setStyle(f.size() > 3 ? field(f, 3) : 1);
    });
}

void active_zhengfenginfo::LoadokInit()
{
    ActivityMapPanel::LoadokInit();
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kTickKey), [this](const StageTimerData&) { tick(); }, 1000);
    readTarget("zhengfengstr");
    std::vector<std::pair<int, int>> items;
    if (const BdfRow row = mydb_gamecfg::mydb_time_activity_get(HashKey(int64_t(4)))) {
        const std::string award = row.getText("award");
        // The award text lists item ids only: "101#102" gives two boxes with a count of 1 each,
        // and pieces that are not numbers are skipped.
        if (!award.empty())
            for (const std::string& id : bits::cut(award, '#')) {
                int v = 0;
                if (bits::exactInt(id, v)) items.emplace_back(v, 1);
            }
    }
    showAwards(AWARDS, items);
    setStyle(1);
}

// Restarts the countdown by noting the length and the present time together; the label changes at
// the next tick.
void active_zhengfenginfo::settime(int seconds)
{
    m_nSeconds = seconds;
    m_nStartMs = nowMs();
}

void active_zhengfenginfo::tick()
{
    // Elapsed time is cut to whole seconds: 90 seconds set 30500 ms ago leave 90 - 30 = 60.
    int64_t left = int64_t(m_nSeconds) - (nowMs() - m_nStartMs) / 1000;
    if (auto l = getLabel(COUNTDOWN)) l->setText(events::minutesClock(left));
}

void active_zhengfenginfo::showPlayerCount(const std::string& text)
{
    if (auto l = getLabel(COUNT)) l->setText(text);
}

// Style 1 shows the first pair of labels, any other value the second. COUNT belongs to the second
// pair, so showPlayerCount() may write to it while it is hidden.
void active_zhengfenginfo::setStyle(int style)
{
    const bool first = style == 1;
    for (int id : {PAIR1_A, PAIR1_B})
        if (auto l = getLabel(id)) l->setVisible(first);
    for (int id : {PAIR2_A, COUNT})
        if (auto l = getLabel(id)) l->setVisible(!first);
}

// The listener goes before the base class closes the panel, so no tick reaches a closed panel.
void active_zhengfenginfo::Close()
{
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kTickKey));
    ActivityMapPanel::Close();
}

// ---------------------------------------------------------------- carnival

active_jianianhuainfo::active_jianianhuainfo()
    : ActivityMapPanel({"ui_yuanbaojianianhuaDialog", "ybjnhinfo", 154, "main_rbtn2", "main_lbtn2", 224})
{
    // Set here because this panel, unlike the other two, reads no target from the text table.
    setTarget("1003~43~51~");
}

active_jianianhuainfo::~active_jianianhuainfo()
{
    // Covers destruction without Close(), since the tick listener captures this.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

active_jianianhuainfo& active_jianianhuainfo::getme()
{
    bits::makeSingle(instance, "active_jianianhuainfo", "ui_yuanbaojianianhuaDialog");
    return *instance;
}

void active_jianianhuainfo::registerMaker()
{
    LuaScript::registerDialog("active_jianianhuainfo", [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
}

void active_jianianhuainfo::LoadokInit()
{
    ActivityMapPanel::LoadokInit();
    if (auto l = getLabel(COUNTDOWN)) {
        l->setHVAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
    }
    std::vector<std::pair<int, int>> items;
    // Here each award carries its own count: "101#5+102#1" gives five of 101 and one of 102. A
    // piece without exactly two numbers is left out.
    const std::string awards = bits::text("ybjnhinfo", 1);
    if (!awards.empty())
        for (const std::string& piece : bits::cut(awards, '+')) {
            const auto p = bits::cut(piece, '#');
            int id = 0, count = 0;
            if (p.size() == 2 && bits::exactInt(p[0], id) && bits::exactInt(p[1], count)) items.emplace_back(id, count);
        }
    showAwards(AWARDS, items);
}

// Starts or resets the countdown from a message such as "1+30", which gives 1800 seconds. A first
// part other than 1, or minutes that cannot be read, leaves a running countdown untouched.
void active_jianianhuainfo::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const auto f = bits::cut(fields[0], '+');
    int sub = 0, minutes = 0;
    if (!bits::exactInt(f[0], sub) || sub != 1) return;
    if (f.size() < 2 || !bits::exactInt(f[1], minutes)) return;
    m_nSeconds = int64_t(minutes) * 60;
    m_nStartMs = nowMs();
    // The new length and start time above are enough for a running countdown; registering again is
    // skipped. Without an engine counting_ stays false, so a later message can still start the
    // ticks.
    if (counting_) return;
    StageEngine* e = StageEngine::current();
    if (!e) return;
    counting_ = true;
    e->addStageEnterFrameListener(StageListenerKey(this, kTickKey), [this] { tick(); });
}

void active_jianianhuainfo::tick()
{
    const int64_t left = m_nSeconds - (nowMs() - m_nStartMs) / 1000;
    // Exactly 0 seconds is still displayed; the countdown ends once the remainder falls below it.
    if (left < 0) {
        stop();
        return;
    }
    // Adding 59 rounds a started minute up: 1741 seconds show 30, 1740 show 29.
    const int64_t minutes = ((left % 3600) + 59) / 60;
    if (auto l = getLabel(COUNTDOWN)) l->setText(twoDigits(minutes) + bits::text("system", 26));
}

// May be called when nothing is running, as counting_ guards the removal. Clearing the flag lets
// the next message register the listener again.
void active_jianianhuainfo::stop()
{
    if (counting_)
        if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kTickKey));
    counting_ = false;
    m_nSeconds = 0;
    m_nStartMs = 0;
}

void active_jianianhuainfo::Close()
{
    // Resets the countdown before closing, so the single instance starts clean if a message comes
    // later.
    stop();
    ActivityMapPanel::Close();
}

} // namespace client
