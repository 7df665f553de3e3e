// The boss hub's score page: the boss score track, twelve nodes a page, the
// attributes of the current level and the exchange of levels for score.
#include <algorithm>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "platform/Log.h"
#include "ui/character/AttributeTrack.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/copy/bossChallengeDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kTag = "bosshub";

// Controls of the score page in the layout "ui_bossChallengedialog".
enum : int {
    // These ids have to match the layout's controls. The lookups test for a missing control, so a
    // layout without one loses that part of the page and the rest still works.
    kBossPage = 20,
    kModel = 30,
    kPrivatePanel = 40,
    // Score and locked are two buttons for one tab: setupScore shows exactly one of them.
    kTabScore = 14,
    kTabLocked = 15,
    kScorePage = 60,
    kPicture = 61,
    kNodeArea = 62,
    kTitle = 63,
    kNeed = 64,
    kHave = 65,
    kHp = 66, // then DC, MC, SC, AC and MAC up to 71
    kLeftArrow = 72,
    kRightArrow = 73,
    kEffect = 74,
    kLevelNote = 75,
    kValue1 = 76, // to 80; 79 is the exchange count
    kExchangeCount = 79,
    kExchange = 81,
    kDrawerToggle = 82,
    kDrawer = 83,
};

constexpr float kNodeSize = 61;
constexpr float kDrawerRise = 110;
constexpr int kExchangeLevel = 101;

// Accepts null, so callers can pass a lookup's result straight in.
void shown(const std::shared_ptr<VzComponent>& c, bool on)
{
    if (c) c->setVisible(on);
}

void notice(const std::string& text) { setServerGlobalStringMsg(text, 6); }

} // namespace

// Prepares the page once its controls exist: it groups the table's rows by page, picks the open or
// locked tab button, and wires the buttons. No score is known yet, so nothing is drawn; that waits
// for onScoreState.
void bossChallengeDialog::setupScore()
{
    scoreRows_.clear();
    for (const BdfRow& r : mydb_gamecfg::mydb_bossscore_map.values()) {
        const int64_t type = r.getInt("type");
        // The type is the page number from 1. The upper bound also limits how far the resize below
        // can grow the list.
        if (!r || type < 1 || type > 1000) continue;
        // Rows may come in any page order: a first row of type 3 makes three pages, the first two
        // empty until their own rows arrive.
        if (scoreRows_.size() < size_t(type)) scoreRows_.resize(size_t(type));
        scoreRows_[size_t(type - 1)].push_back(r);
    }
    // drawScorePage counts nodes by position and stops at the first id past the maximum, so both
    // depend on ascending ids.
    for (auto& page : scoreRows_)
        std::sort(page.begin(), page.end(), [](const BdfRow& a, const BdfRow& b) { return a.getInt("id") < b.getInt("id"); });

    // Read once here; the choice of tab button and the guard in selectScore both rest on this
    // value.
    const auto& open = control::getme().openBtnindexLst;
    scoreUnlocked_ = std::find(open.begin(), open.end(), "9") != open.end();
    shown(getButton(kTabScore), scoreUnlocked_);
    shown(getButton(kTabLocked), !scoreUnlocked_);
    if (auto b = getButton(kTabScore)) b->addActionListener([this](platform::Event&) { selectScore(); });
    if (auto b = getButton(kTabLocked)) b->addActionListener([this](platform::Event&) { tapLocked(); });
    if (auto b = getButton(kLeftArrow)) b->addActionListener([this](platform::Event&) { pageLeft(); });
    if (auto b = getButton(kRightArrow)) b->addActionListener([this](platform::Event&) { pageRight(); });
    // The name has to be the one exchange() enters, so that button and action share one hold.
    gateButton(getButton(kExchange), "scoreExchange");
    if (auto b = getButton(kExchange)) b->addActionListener([this](platform::Event&) { exchange(); });
    if (auto b = getButton(kDrawerToggle)) b->addActionListener([this](platform::Event&) { toggleDrawer(); });
    // The upgrade effect stays hidden until an upgrade, and untouchable so that it takes no taps
    // meant for what lies under it.
    if (auto a = getAnimation(kEffect)) {
        a->setVisible(false);
        a->setTouchable(false);
    }
    // The resting height is taken before any toggle; toggleDrawer works out both of its positions
    // from it.
    if (auto d = getPanel(kDrawer)) drawerLow_ = d->y();
    if (auto l = getLabel(kTitle)) l->setHVAlign("topright");
    refreshArrow();
}

void bossChallengeDialog::tapLocked()
{
    // The tap opens no page, so the button must not stay looking selected.
    if (auto b = getButton(kTabLocked)) b->Selected(false);
    notice(bits::text("system", 35));
}

// Swaps the boss panels for the score page and asks the server for its contents. Nothing is drawn
// from old state here: the numbers and nodes change when the answers arrive.
void bossChallengeDialog::selectScore()
{
    if (!scoreUnlocked_) return;
    // The three boss tabs are buttons 11 to 13, hence 11 + t - 1.
    for (int t = TAB_LIVE; t <= TAB_PRIVATE; ++t)
        if (auto b = getButton(11 + t - 1)) b->Selected(false);
    if (auto b = getButton(kTabScore)) b->Selected(true);
    // The boss tab stays as it was: a boss list answer still fills the hidden list.
    shown(getPanel(kScorePage), true);
    shown(getPanel(kBossPage), false);
    shown(getPanel(kPrivatePanel), false);
    shown(getPanel(kModel), false);
    AttributeTrack::pageRequest("bossChallengeDialog", 4, 8);
    LuaScript::sendLuaPack("OpenBossJiFenView", "bossChallengeDialog`6");
    const int level = Game::mainPlayer().m_nLevel;
    const bool exchangeOpen = level >= kExchangeLevel;
    shown(getLabel(kLevelNote), !exchangeOpen);
    shown(getButton(kExchange), exchangeOpen);
    // Below the exchange level the note stands in for the button: at level 100 the two labels read
    // 100 and 99.
    if (!exchangeOpen) {
        if (auto l = getLabel(kValue1)) l->setText(std::to_string(level));
        if (auto l = getLabel(kValue1 + 1)) l->setText(std::to_string(level - 1));
    }
}

// Takes level, needed score, owned score and track maximum from fields 1 to 4. All are parsed into
// locals first, so a malformed message leaves the page as it was.
void bossChallengeDialog::onScoreState(const std::vector<std::string>& f, bool upgraded)
{
    int level = 0, need = 0, have = 0, max = 0;
    if (f.size() < 5 || !bits::exactInt(f[1], level) || !bits::exactInt(f[2], need) || !bits::exactInt(f[3], have) ||
        !bits::exactInt(f[4], max) || level < 0 || max < 0) {
        platform::logWarn(kTag, "score track state not of four whole numbers: dropped");
        return;
    }
    scoreLevel_ = level;
    scoreNeed_ = need;
    scoreHave_ = have;
    scoreMax_ = max;
    // Whole pages only: the nodes past the last full page are not shown, and a
    // track shorter than a page has no page to show.
    scorePages_ = max / kNodesPerPage;
    // Pages count from 0 here. With a maximum of 60 there are 5 pages: level 30 opens page 2, and
    // level 60 would give 5 and is held at 4. With no full page both become -1, which
    // drawScorePage turns into page number 0.
    scorePage_ = lastPage_ = level / kNodesPerPage;
    if (scorePage_ >= scorePages_) scorePage_ = lastPage_ = scorePages_ - 1;
    if (upgraded)
        if (auto a = getAnimation(kEffect)) {
            // The callback is kept by the animation itself, so a strong pointer in it could keep
            // the animation alive for good.
            std::weak_ptr<VzAnimation> weak = a;
            a->playOnce(true, [weak] {
                if (auto x = weak.lock()) x->setVisible(false);
            });
            a->start();
        }
    drawScorePage();
    if (upgraded && stUserSettingsEndecoder::settinginfo.boEfMusic())
        if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_godfurnace");
    refreshArrow();
}

// Redraws everything from the stored state, so paging needs no new request. Scores and attributes
// follow the player's level; title, picture and nodes follow the page shown.
void bossChallengeDialog::drawScorePage()
{
    if (auto l = getLabel(kNeed)) l->setText(std::to_string(scoreNeed_));
    if (auto l = getLabel(kHave)) {
        l->setText(std::to_string(scoreHave_));
        // An equal score shows as short.
        l->setTextColor(scoreHave_ > scoreNeed_ ? kHaveEnough : kHaveShort);
    }
    // The title comes from the page's first node: page 2 reads row 25.
    if (const BdfRow title = mydb_gamecfg::mydb_bossScoreItem_get(HashKey(kNodesPerPage * scorePage_ + 1)))
        if (auto l = getLabel(kTitle)) l->setText(title.getText("name"));

    static const char* const kJobColumn[] = {"zhan", "fa", "dao"};
    const int job = Game::mainPlayer().m_nJob;
    const BdfRow row = mydb_gamecfg::mydb_bossScoreItem_get(HashKey(scoreLevel_));
    // Without a row for the level, as a track not yet begun may have, the attributes read as zero:
    // one plain number, then five ranges.
    if (!row) {
        if (auto l = getLabel(kHp)) l->setText("0");
        for (int i = 1; i <= 5; ++i)
            if (auto l = getLabel(kHp + i)) l->setText("0-0");
    } else if (job >= 1 && job <= 3) {
        // One column per job, its parts in the order of the labels from kHp on. A shorter text
        // leaves the remaining labels alone.
        const std::vector<std::string> parts = bits::cut(row.getText(kJobColumn[job - 1]), '#');
        for (int i = 0; i <= 5 && size_t(i) < parts.size(); ++i)
            if (auto l = getLabel(kHp + i)) l->setText(parts[size_t(i)]);
    }

    const int pageNo = std::min(scorePage_ + 1, scorePages_);
    if (auto p = getPanel(kPicture)) p->setBgImage("boss_op" + std::to_string(pageNo), "1");
    auto area = getPanel(kNodeArea);
    // Old nodes come off before the page check, so a track without pages ends up with an empty
    // area.
    for (auto& n : nodes_) n.panel->removeFromParent(true);
    nodes_.clear();
    if (pageNo < 1 || size_t(pageNo) > scoreRows_.size()) return;
    // Level 30 on page 2 gives 30 - 24 = 6: positions 0 to 5 are reached, 6 is the next, the rest
    // are beyond. On page 1 it gives 18, so all twelve are reached.
    const int reached = scoreLevel_ - kNodesPerPage * scorePage_;
    int k = 0;
    for (const BdfRow& r : scoreRows_[size_t(pageNo - 1)]) {
        const int id = int(r.getInt("id"));
        // Nodes past the track's maximum are not part of it.
        if (id > scoreMax_) break;
        const std::vector<std::string> at = bits::cut(r.getText("uilocal"), '#');
        auto node = std::make_shared<VzPanel>();
        node->setSize(kNodeSize, kNodeSize);
        if (at.size() == 2) node->setPosition(float(bits::leadingInt(at[0])), float(bits::leadingInt(at[1])));
        const int state = k < reached ? 1 : k == reached ? 2 : 0;
        // A reached node shows only its glow, the next one has the point and a glow, and those
        // beyond have the point alone.
        if (state != 1) node->setBgImage("boss_pointtex1", "1");
        if (state != 0) {
            auto glow = std::make_shared<VzAnimation>();
            glow->setTouchable(false);
            glow->setDelay(150);
            glow->setBgImage(state == 1 ? "boss_mc" : "boss_mc1", "10");
            glow->setPosition(state == 1 ? -7.5f : -24.f, state == 1 ? -7.5f : -24.5f);
            node->addChild(glow);
            glow->start();
        }
        // Each node listens, whatever its state; tapNode decides which tap counts.
        node->addEventListener(VzEvent::Triggered, [this, id](platform::Event&) { tapNode(id); });
        if (area) area->addChild(node);
        nodes_.push_back({id, state, node});
        ++k;
    }
}

// Only the node right after the current level can be bought, and only within the full pages: with
// 5 pages, level 60 makes next 61 and the tap does nothing. The level is not raised here but by
// the server's next state.
void bossChallengeDialog::tapNode(int id)
{
    const int next = scoreLevel_ + 1;
    if (next > scorePages_ * kNodesPerPage || id != next) return;
    // Answered by code 5.
    if (actionGate()->enter("scoreUpgrade")) AttributeTrack::upgradeRequest("bossChallengeDialog", 5, 8);
}

void bossChallengeDialog::pageLeft()
{
    if (scorePage_ <= 0) return;
    --scorePage_;
    drawScorePage();
    refreshArrow();
}

void bossChallengeDialog::pageRight()
{
    // Paging stops at the page of the player's level. Beyond it the notice tells apart a track
    // with further pages (36) from its last page (37): level 30 of 60 stops at page 2 and gets 36.
    if (scorePage_ < lastPage_) {
        ++scorePage_;
        drawScorePage();
        refreshArrow();
        return;
    }
    notice(bits::text("system", lastPage_ < scorePages_ - 1 ? 36 : 37));
}

// Only the left arrow is greyed. The right one stays live because pageRight answers a tap at the
// end with a notice.
void bossChallengeDialog::refreshArrow()
{
    if (auto b = getButton(kLeftArrow)) {
        b->setBgImage(scorePage_ >= 1 ? "boss_arrowBtn_left" : "boss_arrowBtnG_left", "1");
        b->setTouchable(scorePage_ >= 1);
    }
}

// Fields 1 to 5 go to the labels 76 to 80, so field 4 is the count that exchange() reads back. A
// missing field blanks its label.
void bossChallengeDialog::fillExchange(const std::vector<std::string>& f)
{
    for (int i = 0; i < 5; ++i)
        if (auto l = getLabel(kValue1 + i)) l->setText(size_t(i + 1) < f.size() ? f[size_t(i + 1)] : std::string());
}

void bossChallengeDialog::exchange()
{
    // The label itself holds the count; anything but a whole number above 0 gets the notice and
    // sends nothing.
    int count = 0;
    auto l = getLabel(kExchangeCount);
    if (l && bits::exactInt(l->text(), count) && count > 0) {
        // Answered by code 7.
        if (actionGate()->enter("scoreExchange")) LuaScript::sendLuaPack("BOSSJiFenDuiHuan", "bossChallengeDialog`7");
        return;
    }
    notice(bits::text("bosschallengsys", 1));
}

void bossChallengeDialog::toggleDrawer()
{
    auto d = getPanel(kDrawer);
    if (!d) return;
    drawerUp_ = !drawerUp_;
    // Up means a smaller y: a drawer resting at 400 rises to 290. The toggle button moves by the
    // same -110 and stays attached to it.
    const float y = drawerUp_ ? drawerLow_ - kDrawerRise : drawerLow_;
    const float shift = y - d->y();
    d->moveTo(d->x(), y);
    if (auto b = getButton(kDrawerToggle)) b->moveTo(b->x(), b->y() + shift);
}

} // namespace client
