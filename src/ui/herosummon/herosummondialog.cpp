/*
 * Runs the dialog in which the player picks one of five heroes on tabs and summons, recalls or
 * buys it. Taps send script messages; the answers come back through OnScriptMsg, whose info reply
 * (1) sets the tab states, the hero that is out and the selection. selectTab then derives the
 * visible action button and the hero's details from that state. A frame listener refreshes the
 * minutes label and, during the newcomer guide, plays a countdown before the summon is sent. Close
 * stops that listener and releases the item boxes and the figure atlases loaded here.
 */
#include "ui/herosummon/herosummondialog.h"

#include <algorithm>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfRow.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "engine/SystemUtil.h"
#include "platform/Runtime.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/guildManager.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "herosummondialog";
constexpr const char* kScript = "yingxiong_qianduan";
constexpr int kTimerKey = 1;
// Component ids. Tab n is button kFirstTab - 1 + n, so tabs 1 to 5 are buttons 5 to 9.
constexpr int kFirstTab = 5, kTips = 66, kMain = 1, kGuide = 55, kGuideBar = 58, kTipsButton = 75;
// Counted in frames: the minutes label is refreshed on frames 62, 123, 184 and so on.
constexpr int kEvery = 61, kFirstAfter = 62;
constexpr float kDigitStep = 30;
constexpr int kSlots[] = {30, 31, 32, 33, 34};

int64_t nowMs() { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0; }

// Returns the tab number counted from 1, or 0 for a hero not in the list; showUseType takes that 0
// as "no hero is out".
int tabOfHero(int hero)
{
    for (size_t i = 0; i < herosummondialog::kHeroes.size(); ++i)
        if (herosummondialog::kHeroes[i] == hero) return int(i) + 1;
    return 0;
}

} // namespace

herosummondialog& herosummondialog::getme()
{
    bits::makeSingle(instance, kName, kName);
    return *instance;
}

void herosummondialog::registerCalls()
{
    hud::registerCall("herosummondialog.showUseType", [](const hud::Fields& f) {
        // The call is dropped when the dialog does not exist or no argument came with it.
        if (instance && !f.empty()) instance->showUseType(bits::leadingInt(f[0]));
    });
}

// Covers destruction without Close; after a Close, timer_ is already false and this does nothing.
herosummondialog::~herosummondialog() { stopTimer(); }

void herosummondialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    for (int id : {kBuy, kTips, kGuide})
        if (auto c = getComponent(id)) c->setVisible(false);
    for (int n = 1; n <= 5; ++n)
        if (auto b = getButton(kFirstTab - 1 + n)) b->addActionListener([this, n](platform::Event&) { selectTab(n); });
    auto on = [this](int id, void (herosummondialog::*fn)()) {
        if (auto b = getButton(id)) b->addActionListener([this, fn](platform::Event&) { (this->*fn)(); });
    };
    // The buy spends: it waits for its answer (5). Summon and recall do not.
    gateButton(getButton(kBuy), "buy");
    on(kSummon, &herosummondialog::summon);
    on(kRecall, &herosummondialog::recall);
    on(kBuy, &herosummondialog::buy);
    if (auto b = getButton(40)) b->addActionListener([this](platform::Event&) { onClose(); });
    if (auto b = getButton(kTipsButton))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getPanel(kTips)) p->setVisible(true);
        });
    auto hideTips = [this](platform::Event&) {
        if (auto p = getPanel(kTips)) p->setVisible(false);
    };
    for (int id : {kTips, kMain})
        if (auto p = getPanel(id)) p->addEventListener(VzEvent::Triggered, hideTips);
    if (auto l = getLabel(68)) {
        l->setWordWrap(true);
        l->setHtmlText(bits::text("herosummon", 1));
    }
    if (auto p = getPanel(kMarker)) {
        p->setTouchable(false);
        p->setVisible(false);
    }
    if (auto a = getAnimation(kMarkerAnim)) {
        a->setTouchable(false);
        a->setVisible(false);
        // Index 0 draws the animation behind its siblings, so it does not cover the tabs that
        // share its parent.
        if (auto* parent = a->parent()) parent->setChildIndex(a.get(), 0);
    }
    // Neither button shows until a reply has told which action fits the selected hero.
    for (int id : {kSummon, kRecall})
        if (auto b = getButton(id)) b->setVisible(false);
    if (auto* e = StageEngine::current()) {
        timer_ = true;
        e->addStageEnterFrameListener(StageListenerKey(this, kTimerKey), [this] { frameTick(); });
    }
    askInfo();
}

void herosummondialog::askInfo() { LuaScript::sendLuaPack(kScript, "herosummondialog`1,1"); }

// Shows the given one of the three action buttons and hides the other two; callers pass 0 to hide
// them all.
void herosummondialog::shownOnly(int button)
{
    for (int id : {kSummon, kBuy, kRecall})
        if (auto b = getButton(id)) b->setVisible(id == button);
}

void herosummondialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // The answer is one string split at '+', with its kind first. An info reply reads
    // 1+text+minutes+hero out+id-state+id-state, with 0 for no hero out.
    const auto f = bits::cut(fields[0], '+');
    switch (bits::leadingInt(f[0])) {
    case 1: {
        // A field the reply lacks reads as empty.
        auto at = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
        if (auto l = getLabel(60)) l->setText(at(1));
        minutes_ = bits::leadingInt(at(2));
        // remainingMinutes counts from this moment, so the label can run on without further
        // replies.
        arrivedMs_ = nowMs();
        refreshMinutes();
        outTab_ = -1;
        selectedHero_ = bits::leadingInt(at(3));
        if (selectedHero_ != 0) {
            // A hero not in the list gives tab 0, for which showUseType hides the marker and sets
            // outTab_ back to -1.
            outTab_ = tabOfHero(selectedHero_);
            showUseType(outTab_);
        }
        for (size_t i = 4; i < f.size(); ++i) {
            const auto e = bits::cut(f[i], '-');
            if (e.size() < 2) continue;
            const BdfRow row = mydb_gamecfg::mydb_herosummon_getByHeroId(HashKey(e[0]));
            if (!row || row.getText("btnId").empty()) continue;
            const int hero = bits::leadingInt(e[0]);
            const int state = bits::leadingInt(e[1]);
            // With no hero out, the highest hero id in state 1 is preselected: from 0, the entries
            // 101-1, 103-1, 102-1 select 101, then 103, and stay there.
            if (state == 1 && outTab_ == -1 && hero > selectedHero_) selectedHero_ = hero;
            const int button = int(row.getInt("btnId"));
            const std::string id = row.getText("id");
            if (auto b = getButton(button)) {
                b->setBgImage(state == 1 ? "summon_btnBg1" : "summon_btnBg2", "1,21");
                b->setFgImage((state == 1 ? "summon_btnText" : "summon_btnTextG") + id, "1,21");
            }
            // Keyed by button id, not by tab number; actionButtons looks it up the same way, so
            // btnId in the table must match the tab's button.
            tabState_[button] = state;
        }
        if (const BdfRow row = mydb_gamecfg::mydb_herosummon_getByHeroId(HashKey(std::to_string(selectedHero_))))
            selectTab(int(row.getInt("id")));
        return;
    }
    case 2:
        askInfo();
        // Shows recall at once; the reply to askInfo later sets the buttons again through
        // selectTab.
        shownOnly(kRecall);
        return;
    case 4:
        if (f.size() > 1 && f[1] == "1") shownOnly(kSummon);
        return;
    case 5:
        // Without this release the gate entered in buy would stay taken.
        actionGate()->release("buy");
        if (auto b = getButton(kBuy)) b->setVisible(false);
        // The fifth hero is the one bought. Selecting it now lets a tap on summon name it even
        // before the info reply arrives.
        selectedHero_ = kHeroes[4];
        askInfo();
        if (auto b = getButton(kSummon)) b->setVisible(true);
        return;
    default: return;
    }
}

void herosummondialog::selectTab(int n)
{
    if (n < 1 || n > 5) return;
    for (int k = 1; k <= 5; ++k)
        if (auto b = getButton(kFirstTab - 1 + k)) b->Selected(k == n);
    // summon sends this value, so changing the tab also changes which hero is asked for.
    selectedHero_ = kHeroes[size_t(n - 1)];
    if (n < 5)
        if (auto b = getButton(kBuy)) b->setVisible(false);
    const auto descriptions = bits::cut(bits::text("bosss", 0), '~');
    if (auto l = getLabel(76); l && !bits::text("bosss", 0).empty())
        l->setText(size_t(n - 1) < descriptions.size() ? descriptions[size_t(n - 1)] : std::string());
    actionButtons(n);
    // The details are rebuilt only for another tab that has a table row, so a repeated info reply
    // does not restart the figure or recreate the item boxes.
    if (n != shownTab_ && mydb_gamecfg::mydb_herosummon_get(HashKey(std::to_string(n)))) showHero(n);
}

void herosummondialog::actionButtons(int n)
{
    const int button = kFirstTab - 1 + n;
    // The order matters: a hero that is out can only be recalled, even if its state is 1. Next
    // comes summon for state 1, then buy, which only the fifth tab offers; other tabs show no
    // button.
    if (outTab_ == n) shownOnly(kRecall);
    else if (tabState_.count(button) && tabState_[button] == 1) shownOnly(kSummon);
    else if (n == 5) shownOnly(kBuy);
    else shownOnly(0);
}

void herosummondialog::showHero(int n)
{
    const BdfRow row = mydb_gamecfg::mydb_herosummon_get(HashKey(std::to_string(n)));
    shownTab_ = n;
    // The figure: its atlas comes with a pack of its own, loaded once; the
    // figure is made when it is there.
    const std::string atlas = "hero_" + std::to_string(n);
    auto* assets = AssetManager::current();
    if (assets && !assets->getTextureAtlas(atlas)) {
        const std::string plat = SystemUtil::current() ? SystemUtil::current()->platDir() : std::string("res_and");
        assets->enqueue(AssetManager::Item(std::string("assets/") + plat + "/uishow/" + atlas + ".vmpk"));
        // Remembered so that Close can remove the atlas again.
        atlases_.push_back(atlas);
        std::weak_ptr<herosummondialog> weak = instance;
        assets->loadQueue(nullptr, [weak, n] {
            // The player may have closed the dialog or changed tabs during the load; a late pack
            // must not put its figure under another hero's details.
            if (auto me = weak.lock(); me && !me->disposed() && me->shownTab_ == n) me->showFigure(n);
        });
    } else {
        showFigure(n);
    }
    for (auto& s : slots_) {
        s->removeFromParent();
        s->dispose();
    }
    slots_.clear();
    const char* values[] = {"hp", "attack", "defense", "regeneration"};
    for (int i = 0; i < 4; ++i)
        if (auto l = getLabel(23 + i)) l->setText(row.getText(values[i]));
    if (auto p = getPanel(16)) {
        p->removeChildren(0, -1, true);
        const std::string attack = row.getText("attack");
        for (size_t i = 0; i < attack.size(); ++i) {
            // A character that is no digit is skipped but keeps its column, as the position uses
            // i: "120" lands at 0, 30 and 60.
            if (attack[i] < '0' || attack[i] > '9') continue;
            auto d = std::make_shared<VzPanel>();
            p->addChild(d);
            d->setBgImage(std::string("prop_num_") + attack[i], "", true);
            d->setPosition(kDigitStep * float(i), 0);
        }
    }
    const auto equip = bits::cut(row.getText("equipID"), '#');
    for (size_t i = 0; i < equip.size() && i < std::size(kSlots); ++i) {
        int id = 0;
        // An unreadable id leaves its own slot empty; later items keep their places. Ids beyond
        // the fifth are ignored.
        if (!bits::exactInt(equip[i], id)) continue;
        auto holder = getPanel(kSlots[i]);
        if (!holder) continue;
        auto box = std::make_shared<itembox>();
        box->init();
        box->isShowOpera = false;
        box->setItemIdandCount(id, 1);
        holder->addChild(box);
        slots_.push_back(box);
    }
}

void herosummondialog::showFigure(int n)
{
    auto holder = getPanel(3);
    if (!holder) return;
    holder->removeChildren(0, -1, true);
    auto figure = std::make_shared<VzAnimation>();
    holder->addChild(figure);
    figure->setAtlas("hero_" + std::to_string(n));
    figure->setBgImage("y" + std::to_string(n), "8", true);  // frames "y<n>_1" .. "y<n>_8"
    figure->setDelay(120);
    figure->setScale(1.4f);
    figure->setPosition((holder->width() - figure->width() * 1.4f) / 2, 0);
    figure->start();
}

// Type 0 clears the marker and offers summon again; 1 to 5 moves the marker to that tab. Only type
// 0 changes outTab_; for a hero that is out, the info reply sets it beforehand.
void herosummondialog::showUseType(int type)
{
    auto marker = getPanel(kMarker);
    auto anim = getAnimation(kMarkerAnim);
    if (type == 0) {
        if (marker) marker->setVisible(false);
        if (anim) anim->setVisible(false);
        if (auto b = getButton(kRecall)) b->setVisible(false);
        if (auto b = getButton(kSummon)) b->setVisible(true);
        outTab_ = -1;
        return;
    }
    auto tab = getButton(kFirstTab - 1 + type);
    if (type < 1 || type > 5 || !tab) return;
    if (marker) {
        marker->setPosition(tab->x(), tab->y());
        marker->setVisible(true);
    }
    if (anim) {
        anim->setVisible(true);
        // Aligns the bottom edges: a tab 100 high and an animation 40 high give y = 60.
        anim->setY(tab->height() - anim->height());
        anim->start();
    }
}

void herosummondialog::summon()
{
    // In the guide a tap sends nothing yet; it swaps the main panel for the guide panel and leaves
    // the sending to frameTick.
    if (guildManager::isGuiding && guildManager::Instance().Cur_GuideDialog == kName) {
        for (int id : {kMain, kTips, kTipsButton})
            if (auto c = getComponent(id)) c->setVisible(false);
        if (auto p = getPanel(kGuide)) p->setVisible(true);
        if (control::instance) control::instance->setBGpanelVisible(false);
        guiding_ = true;
        countdown_ = kCountdown;
        return;
    }
    LuaScript::sendLuaPack(kScript, "herosummondialog`2,2," + std::to_string(selectedHero_));
}

void herosummondialog::recall()
{
    // With no living pet there is nothing to recall, so no message goes out.
    if (!Game::hasMainPlayer() || Game::mainPlayer().m_LivePets.empty()) return;
    LuaScript::sendLuaPack(kScript, "herosummondialog`4,4");
}

void herosummondialog::buy()
{
    if (actionGate()->enter("buy")) LuaScript::sendLuaPack(kScript, "herosummondialog`5,3,60015");
}

int herosummondialog::remainingMinutes() const
{
    const int elapsed = int((nowMs() - arrivedMs_) / 60000);
    // Past the end of the period before the next reply: 0, never a negative count.
    return std::max(0, 30 - elapsed - ((minutes_ % 30) + 30) % 30);
}

void herosummondialog::refreshMinutes()
{
    if (auto l = getLabel(kMinutes))
        l->setText(bits::text("system", 153) + std::to_string(remainingMinutes()) + bits::text("system", 154));
}

void herosummondialog::frameTick()
{
    ++frames_;
    if (frames_ == kFirstAfter || (frames_ > kFirstAfter && (frames_ - kFirstAfter) % kEvery == 0)) refreshMinutes();
    if (!guiding_) return;
    if (countdown_ > 0) {
        --countdown_;
        // The bar fills from 1 to kCountdown; the summon goes out on the frame after it is full.
        if (auto bar = getProgressbar(kGuideBar)) bar->setValue(double(kCountdown - countdown_));
        return;
    }
    guiding_ = false;
    countdown_ = kCountdown;
    LuaScript::sendLuaPack(kScript, "herosummondialog`2,2," + std::to_string(selectedHero_));
    // Closing may drop instance, so this copy keeps the dialog alive until its own method returns.
    auto keep = instance;
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

void herosummondialog::stopTimer()
{
    if (!timer_) return;
    timer_ = false;
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kTimerKey));
}

void herosummondialog::onClose()
{
    // Closing goes through control when there is one; a direct Close is the fallback.
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

void herosummondialog::Close()
{
    // Stopped first, so no further frame tick reaches a dialog whose slots and atlases are gone.
    stopTimer();
    guiding_ = false;
    for (auto& s : slots_) s->dispose();
    slots_.clear();
    if (auto* a = AssetManager::current())
        for (const std::string& atlas : atlases_) a->removeTextureAtlas(atlas, true);
    atlases_.clear();
    VzDialog::Close();
}

} // namespace client
