/*
 * Fills the rows and award cells of the activity calendar from table rows, and turns taps on them
 * into script calls or dialogs. A row gets its table data first and its state afterwards, because
 * the state is worked out from the stored level, limit and entry fields together with the main
 * player's figures. Times of day are handled as minutes since midnight, kept sorted beside the
 * text they came from. Claims pass through the action gate of the activity window, so they need
 * that window's instance to exist.
 */
#include "ui/active/ActivityElement.h"

#include <algorithm>
#include <charconv>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/active/ActivityDialogs.h"
#include "ui/active/activeDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/copy/bossChallengeDialog.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/yunhub/AwardDefs.h"

namespace client {

namespace {

// A claim's action on the activity window's gate: its bar's state answers it,
// naming no award, so it settles the oldest claim of that bar.
std::string claimKey(int bar, const std::string& key) { return "claim:" + std::to_string(bar) + ":" + key; }

constexpr const char* kTag = "activity";

// At most nine digits are accepted, so the largest value, 999999999, still fits in an int.
bool digitsOnly(std::string_view s)
{
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int intOf(const std::string& s) { return award::intOr(s, 0); }

// Without a main player the level, rebirth and VIP figures all count as 0, so any requirement
// above 0 is unmet.
int playerLevel() { return Game::hasMainPlayer() ? Game::mainPlayer().m_nLevel : 0; }
int playerRebirth() { return Game::hasMainPlayer() ? Game::mainPlayer().ZSlevel : 0; }
int playerVip() { return Game::hasMainPlayer() ? Game::mainPlayer().m_nVipLevel : 0; }

// Called from catch blocks: the reason goes to the log, while the player sees only a general text.
void failedToOpen(const std::exception& e, const char* what)
{
    platform::logError(kTag, std::string(what) + " did not open: " + e.what());
    alertdialogmanager::setAlertDialog(nullptr, bits::text("system", 213));
}

} // namespace

// The size limit of two on each side lets "9:05" and "09:05" both give 545, while "009:05" gives
// none. Range checks then reject "24:00" and "9:60", so a result lies between 0 and 1439.
std::optional<int> minutesOfDay(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string_view h(text.data(), colon), m(text.data() + colon + 1, text.size() - colon - 1);
    if (!digitsOnly(h) || !digitsOnly(m) || h.size() > 2 || m.size() > 2) return std::nullopt;
    const int hh = intOf(std::string(h)), mm = intOf(std::string(m));
    if (hh > 23 || mm > 59) return std::nullopt;
    return hh * 60 + mm;
}

// With exactly four parts, "12#7#30#40" gives findnpc, 7, 30, 40, and the map is left out.
// "12#0#30#40" names no NPC and gives findpoint, 12, 30, 40.
std::optional<std::vector<std::string>> walkCommand(const std::string& npclocal)
{
    const auto parts = bits::cut(npclocal, '#');
    if (parts.size() != 4) return std::nullopt;
    // The walk joins its command with backticks for a teleport request: a
    // part holding one would split that request into other fields.
    if (npclocal.find('`') != std::string::npos) {
        platform::logWarn(kTag, "a walk target holding a backtick is ignored: " + npclocal);
        return std::nullopt;
    }
    if (intOf(parts[1]) > 0) return std::vector<std::string>{"findnpc", parts[1], parts[2], parts[3]};
    return std::vector<std::string>{"findpoint", parts[0], parts[2], parts[3]};
}

// ---------------------------------------------------------------- daily and timed rows

ActivityElement::ActivityElement(const std::shared_ptr<VzComponent>& tmpl, int type) : type_(type)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    for (int id : {NAME, TIME, LIVENESS}) {
        if (auto l = getLabel(id)) {
            l->setHVAlign("left");
            l->setAutoSize(platform::TextAutoSize::Horizontal);
        }
    }
    if (auto box = getPanel(STATUS_BOX))
        if (auto l = box->getLabel(STATUS)) l->setAutoSize(platform::TextAutoSize::Horizontal);
    // The button stays hidden until setState() finds the activity open and enterable. Its listener
    // reads row_ at the time of the tap, so it follows later setTblData() calls.
    if (auto b = joinButton()) {
        b->setVisible(false);
        b->addActionListener([this](platform::Event&) { enterActivity(row_); });
    }
    // A tap on the row itself, away from its icon and its button, opens the detail.
    addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
        // The event target can be a part deep inside the row, so the parents are climbed until the
        // row itself is reached. Meeting the join button or the icon on the way ends the handler
        // without opening the detail.
        auto* t = dynamic_cast<platform::DisplayObject*>(e.target());
        for (auto* p = t; p; p = p->parent()) {
            if (p == this) break;
            auto* c = dynamic_cast<VzComponent*>(p);
            if (c && (c->ID() == JOIN || c->ID() == ICON)) return;
            // Compared by pointer because a template without an ICON panel gets the icon as a
            // direct child of the row, where the ID test on the holder cannot match.
            if (icon_ && p == icon_.get()) return;
        }
        openDetail();
    });
}

std::shared_ptr<VzLabel> ActivityElement::statusLabel()
{
    auto box = getPanel(STATUS_BOX);
    return box ? box->getLabel(STATUS) : nullptr;
}

std::shared_ptr<VzButton> ActivityElement::joinButton() { return getButton(JOIN); }

// Fills the labels, icon and start times from the table row; an empty row is ignored and the
// earlier data stays. Call it before setState() or setDailyTime(), which read the stored row.
void ActivityElement::setTblData(const BdfRow& row)
{
    if (!row) return;
    row_ = row;
    const std::string icon = row.getText("icon");
    if (!icon.empty()) {
        // Setting the data again must take the former icon out first, or two icons would lie on
        // top of each other.
        if (icon_) icon_->removeFromParent(true);
        icon_ = std::make_shared<itembox>();
        icon_->init();
        icon_->setBaseItiemMsg(intOf(icon));
        icon_->HideEffect(true);
        icon_->isShowTip = false;
        if (auto holder = getPanel(ICON)) holder->addChild(icon_);
        else addChild(icon_);
    }
    if (auto l = getLabel(NAME)) l->setText(row.getText("name"));
    if (auto l = getLabel(LIVENESS)) l->setText(row.getText("liveness"));
    // Start times that cannot be read are dropped. "20:00#9:30" becomes (570, "9:30"), (1200,
    // "20:00"); the search methods rely on this ascending order.
    if (type_ == TYPE_TIME) {
        starts_.clear();
        for (const auto& s : bits::cut(row.getText("startTime"), '#'))
            if (auto m = minutesOfDay(s)) starts_.emplace_back(*m, s);
        std::stable_sort(starts_.begin(), starts_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (auto l = getLabel(TIME)) l->setText(bits::text("system", 10));
    }
}

void ActivityElement::setcellbtnrecid(int id)
{
    if (auto b = joinButton()) b->setRecordID(id);
}

// Takes the state the caller has worked out and lowers an open one to STATE_LEVEL when the player
// misses the requirement. What is stored, and what state() returns, is the lowered state. The
// labels and the join button are then rebuilt from it, so call this again after the player's level
// changes.
void ActivityElement::setState(int state, int now)
{
    state_ = state;
    if (state_ == STATE_OPEN) {
        const std::string level = row_ ? row_.getText("level") : std::string();
        const std::string limit = row_ ? row_.getText("limitType") : std::string();
        if (!level.empty() && level != "0") {
            const int need = intOf(level);
            // An empty limitType counts as a player level, "2" compares rebirths, and any other
            // value sets no limit.
            if (limit == "1" || limit.empty()) {
                if (playerLevel() < need) {
                    // A VIP player meets the row's own threshold instead: the
                    // player level given in vipLevel (none when empty or "0").
                    const std::string vip = row_.getText("vipLevel");
                    // With level 60 and vipLevel 40, a player at level 45 is refused without VIP
                    // but admitted with it; at level 39 both are refused.
                    if (playerVip() <= 0) state_ = STATE_LEVEL;
                    else if (!vip.empty() && vip != "0" && playerLevel() < intOf(vip)) state_ = STATE_LEVEL;
                }
            } else if (limit == "2") {
                if (playerRebirth() < need) state_ = STATE_LEVEL;
            }
        }
    }
    auto join = joinButton();
    auto status = statusLabel();
    // Both parts are hidden first, so each branch below needs to show only its own part and
    // nothing remains from the previous state.
    if (join) join->setVisible(false);
    if (status) {
        status->setVisible(false);
        status->setTextColor(COLOR_GREY);
    }
    if (state_ == STATE_OVER && status) {
        status->setVisible(true);
        status->setTextColor(COLOR_RED);
        if (type_ == TYPE_DAILY) {
            status->setText(bits::text("system", 13));
        } else {
            const int next = nextStartMinutes(now);
            // nextStartMinutes() wraps round to the first start of the day when none is left, so a
            // result not above now means that no start is still to come. With starts at 570 and
            // 1200, now 600 announces "20:00"; now 1210 gets 570 back and shows the closing text
            // instead.
            if (next >= 0 && now < next) {
                status->setText(getTimeNext(now) + bits::text("system", 11));
                status->setTextColor(COLOR_GREY);
            } else {
                status->setText(bits::text("system", 12));
            }
        }
    } else if (state_ == STATE_LEVEL && status) {
        status->setVisible(true);
        status->setTextColor(COLOR_RED);
        const std::string limit = row_ ? row_.getText("limitType") : std::string();
        status->setText(bits::text("system", limit == "2" ? 16 : 15) + (row_ ? row_.getText("level") : std::string()) +
                        bits::text("system", 11));
    } else if (state_ == STATE_OPEN) {
        // An activity with enterType "0" has no way in through this row, so it shows a text where
        // others show the button.
        if (!row_ || row_.getText("enterType") != "0") {
            if (join) join->setVisible(true);
        } else if (status) {
            status->setVisible(true);
            status->setText(bits::text("system", 14));
            status->setTextColor(COLOR_OPEN);
        }
    }
    // Must come after the text is set, since the label sizes itself to its text and the position
    // depends on that width.
    placeStatus();
}

// Aligns the status to the right edge of its box: with a box 200 wide and a label 60 wide, x
// becomes 200 - 10 - 60 = 130.
void ActivityElement::placeStatus()
{
    auto box = getPanel(STATUS_BOX);
    auto status = statusLabel();
    if (!box || !status) return;
    status->setPosition(box->width() - INVALID_RIGHT - status->width(), status->y());
}

// Derives both the count label and the state from how often the activity was done. A count of "3"
// against a target of "10" shows "7/10" and opens the row; "10" or more shows "0/10" and ends it.
// If either text is empty the row is over and the label keeps its old text. The time passed on is
// 0, because a daily row's state never reads it.
void ActivityElement::setDailyTime(const std::string& count)
{
    const std::string target = row_ ? row_.getText("time") : std::string();
    if (count.empty() || target.empty()) {
        setState(STATE_OVER, 0);
        return;
    }
    const int have = intOf(count), want = intOf(target);
    const int left = std::max(0, want - have);
    if (auto l = getLabel(TIME)) l->setText(std::to_string(left) + "/" + std::to_string(want));
    setState(have < want ? STATE_OPEN : STATE_OVER, 0);
}

// Reads back what setDailyTime() wrote on the label, as no separate copy is kept; other row types
// give an empty text.
std::string ActivityElement::dailyTime() const
{
    if (type_ != TYPE_DAILY) return "";
    auto* self = const_cast<ActivityElement*>(this);
    auto l = self->getLabel(TIME);
    return l ? l->text() : std::string();
}

// A start exactly at now still counts as next. After the last one the search wraps to the first
// start, which then means tomorrow's, so a caller must compare the result with now to tell the two
// apart.
int ActivityElement::nextStartMinutes(int now) const
{
    if (type_ != TYPE_TIME || starts_.empty()) return -1;
    for (const auto& [m, text] : starts_)
        if (m >= now) return m;
    return starts_.front().first;
}

// The mirror of nextStartMinutes(): the last start at or before now, or the day's last one when
// none has come yet. With starts at 570 and 1200, now 600 gives 570 and now 500 gives 1200,
// meaning yesterday's.
int ActivityElement::latestStartMinutes(int now) const
{
    if (type_ != TYPE_TIME || starts_.empty()) return -1;
    int found = -1;
    for (const auto& [m, text] : starts_)
        if (m <= now) found = m;
    return found >= 0 ? found : starts_.back().first;
}

// Returns the table's own spelling of the time rather than formatting the minutes, so "9:30" stays
// without a leading zero. Without start times it is empty.
std::string ActivityElement::getTimeNext(int now) const
{
    const int m = nextStartMinutes(now);
    for (const auto& [at, text] : starts_)
        if (at == m) return text;
    return "";
}

// Empty only for a row that is over or has no start times; a row held back by the level
// requirement still gives its start.
std::string ActivityElement::getTimeStart(int now) const
{
    if (state_ == STATE_OVER) return "";
    const int m = latestStartMinutes(now);
    for (const auto& [at, text] : starts_)
        if (at == m) return text;
    return "";
}

// Type "1" walks to the place in npclocal, type "2" opens the dialog named there. An empty type or
// "0" returns before anything happens, so the activity window also stays open.
void ActivityElement::enterActivity(const BdfRow& row)
{
    if (!row) return;
    const std::string type = row.getText("enterType");
    if (type.empty() || type == "0") return;
    const std::string where = row.getText("npclocal");
    if (type == "1") {
        if (auto cmd = walkCommand(where)) LuaScript::excuteScript(*cmd);
    } else if (type == "2") {
        if (!where.empty()) {
            // Shown before the dialog is opened, so the catch block has to hide it again when
            // opening fails.
            control::getme().setBGpanelVisible(true);
            try {
                if (where == "bossChallengeDialog") bossChallengeDialog::intoPrivate();
            } catch (const std::exception& e) {
                failedToOpen(e, "the activity's dialog");
                control::getme().setBGpanelVisible(false);
            }
        }
    }
    // Kept last: row may be the row_ of an element inside that window, so nothing may read it
    // after the close.
    if (activeDialog::instance) control::getme().ClosethisDialog(activeDialog::instance.get());
}

// The row must be owned by a shared pointer, because it hands a shared pointer to itself to the
// dialog. Errors while building or filling the dialog end here as a log entry and an alert instead
// of leaving the tap handler.
void ActivityElement::openDetail()
{
    try {
        auto& d = ActivityDetailDialog::getme();
        d.setVisible(true);
        d.setActivity(std::static_pointer_cast<ActivityElement>(shared_from_this()));
    } catch (const std::exception& e) {
        failedToOpen(e, "the activity detail");
    }
}

// The icon leaves its holder and is released before the base class disposes the panel.
void ActivityElement::dispose()
{
    if (icon_) icon_->removeFromParent(true);
    icon_.reset();
    VzPanel::dispose();
}

// ---------------------------------------------------------------- recycle rows

RecycleActElement::RecycleActElement(const std::shared_ptr<VzComponent>& tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    if (auto p = getPanel(HEAD)) p->setScale(0.8f);
    if (auto b = getButton(ENTER)) b->addActionListener([this](platform::Event&) { enter(); });
}

// Stores the row before testing it, so an empty row clears the old one and thereby blocks enter().
// Empty picture names leave the template's pictures in place.
void RecycleActElement::setInfo(const BdfRow& row)
{
    row_ = row;
    if (!row) return;
    if (auto p = getPanel(HEAD); p && !row.getText("headImage").empty()) p->setBgImage(row.getText("headImage"), "1");
    if (auto p = getPanel(NAME); p && !row.getText("nameImage").empty()) p->setBgImage(row.getText("nameImage"), "1");
    if (!row.getText("bgImage").empty()) setBgImage(row.getText("bgImage"), "1");
    if (auto l = getLabel(DESC)) l->setHtmlText(row.getText("introduce"));
}

// Works out can_ once and dresses the button to match; enter() trusts the stored result, so call
// this again when the row, level or rebirth count changes. Unlike ActivityElement::setState(), a
// limitType other than "1" or "2", even an empty one, refuses entry.
void RecycleActElement::showState()
{
    const std::string limit = row_ ? row_.getText("limitType") : std::string();
    std::string level = row_ ? row_.getText("level") : std::string();
    if (level.empty()) level = "0";
    const int need = intOf(level);
    can_ = (limit == "1" && playerLevel() >= need) || (limit == "2" && playerRebirth() >= need);
    if (auto b = getButton(ENTER)) {
        b->setEnabled(can_);
        b->setBgImage(can_ ? "active_btn1" : "active_btn2", "1");
        b->setText(bits::text("system", can_ ? 18 : 19));
        b->setFontColor(can_ ? COLOR_CAN : COLOR_CANT);
    }
}

// The target is parsed before the window closes, so an unusable one leaves the window open. The
// command is a local copy and does not depend on this row surviving the close.
void RecycleActElement::enter()
{
    if (!can_ || !row_) return;
    auto cmd = walkCommand(row_.getText("npclocal"));
    if (!cmd) return;
    if (activeDialog::instance) control::getme().ClosethisDialog(activeDialog::instance.get());
    LuaScript::excuteScript(*cmd);
}

// ---------------------------------------------------------------- award cells

ActivityAwardCell::ActivityAwardCell(const std::shared_ptr<VzComponent>& tmpl, int bar) : bar_(bar)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    if (auto g = getButton(GLOW)) {
        g->setVisible(false);
        g->addActionListener([this](platform::Event&) { claim(); });
    }
    // The glow lies over the tap area and lets the taps through to it.
    if (auto a = getAnimation(GLOW_ANIM)) {
        a->setTouchable(false);
        a->setVisible(false);
    }
}

// Takes the definition already cut into key, threshold and award. Missing parts fall back to an
// empty key, a threshold of 0 and an award parsed from an empty text.
void ActivityAwardCell::setInfo(const std::vector<std::string>& def)
{
    key_ = def.empty() ? std::string() : def[0];
    threshold_ = def.size() > 1 ? intOf(def[1]) : 0;
    const award::AwardItem item = award::AwardItem::parse(def.size() > 2 ? def[2] : std::string());
    if (slot_) slot_->removeFromParent(true);
    slot_ = std::make_shared<itembox>();
    slot_->init();
    slot_->setItemIdandCount(item.id, item.count, 0, 0, 0);
    slot_->HideEffect(true);
    if (auto holder = getPanel(SLOT)) holder->addChild(slot_);
    else addChild(slot_);
    if (auto l = getLabel(LABEL)) l->setText(std::to_string(threshold_) + bits::text("system", bar_ == 1 ? 210 : 17));
    // Needs key_ from above, since the gate action is named after it. The button is tied to the
    // gate only when the window's instance already exists at this point.
    if (activeDialog::instance) activeDialog::instance->gateButton(getButton(GLOW), claimKey(bar_, key_));
}

// Only state 0 makes the award claimable; every other value hides the glow and its tap area.
void ActivityAwardCell::setState(int state)
{
    if (auto g = getButton(GLOW)) g->setVisible(state == 0);
    if (auto a = getAnimation(GLOW_ANIM)) {
        if (state == 0) {
            // Repeated states arrive while the glow may already be playing, so a running animation
            // is not started again.
            if (!a->running()) a->start();
        } else {
            a->stop();
            a->setVisible(false);
        }
    }
}

// The tap button's visibility is the one record of whether the award can be claimed, so no flag
// has to be kept in step with it.
bool ActivityAwardCell::glowing() const
{
    auto* self = const_cast<ActivityAwardCell*>(this);
    auto g = self->getButton(GLOW);
    return g && g->visible();
}

// An empty key leaves "claim:1:" for bar 1. The closing colon keeps the prefix from also matching
// a bar such as 10.
std::string ActivityAwardCell::claimPrefix(int bar) { return claimKey(bar, ""); }

void ActivityAwardCell::claim()
{
    if (!glowing()) return;
    auto* d = activeDialog::instance.get();
    // The gate is entered before anything is sent, so a refused claim sends neither message. Key
    // "5" on bar 2 enters as "claim:2:5".
    if (!d || !d->actionGate()->enter(claimKey(bar_, key_))) return;
    if (bar_ == 1) LuaScript::sendLuaPack("HuoYueDuSys", "activeDialog`1," + key_);
    else LuaScript::sendLuaPack("meirihuishou", "activeDialog`2," + key_);
    LuaScript::sendLuaPack("huishouandhuoyudu", "control`34");
}

// As in ActivityElement, the item box is taken out and released before the base class disposes the
// panel.
void ActivityAwardCell::dispose()
{
    if (slot_) slot_->removeFromParent(true);
    slot_.reset();
    VzPanel::dispose();
}

} // namespace client
