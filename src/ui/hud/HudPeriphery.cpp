/*
 * Runs the HUD's chat ticker, marquee, timed tips, gain log, icon bar, tip icons, buff rows and
 * countdown. Each part first changes a small model, then copies the result into controls looked up
 * by id at the time of use, skipping those the layout lacks. Runtime timers drive the texts, and
 * stage frame listeners drive the blink and the countdown. Their callbacks hold this object's
 * pointer, so the destructor has to take them down. The icon bar keeps buttons, red dots and glows
 * in separate maps under the same icon id, and showicons brings them back into line after a
 * change.
 */
#include "ui/hud/HudPeriphery.h"
#include "ui/hud/BuffListCell.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "core/mydb_gamecfg.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TouchEvent.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/login/NewselectserverDialog.h"
#include "com/ostrel/deviceInfo.h"
#include "ui/login/MsgDef/stClientErrorMsg.h"

namespace client {

namespace {

// Pairs of tip id and blink child id. Tip 376 has a place in the tip order but no pair here, so it
// is laid out without blinking.
constexpr int kTipBlinkChild[][2] = {{371, 333}, {372, 334}, {373, 335}, {374, 336}, {375, 342}, {377, 353},
                                     {378, 357}, {379, 363}, {387, 388}, {441, 442}};

int64_t nowMs() { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0; }

// The boss tip's text "html$map$monster" cut at "$": its map id (part 1)
// and monster id (part 2).
std::optional<std::pair<std::string, std::string>> bossIds(const std::string& text) {
    // "text$12$305$more" gives "12" and "305". The third "$" is optional, and without it the
    // monster id runs to the end; fewer than two "$" give no ids.
    const size_t a = text.find('$'), b = a == std::string::npos ? a : text.find('$', a + 1);
    if (b == std::string::npos) return std::nullopt;
    const size_t c = text.find('$', b + 1);
    return std::pair{text.substr(a + 1, b - a - 1), text.substr(b + 1, c == std::string::npos ? c : c - b - 1)};
}

// The go command of a boss tip from its row of the client boss table: to the
// row's NPCs when it names any, else to its map and cell.
std::string bossGoCommand(const std::string& text) {
    const auto ids = bossIds(text);
    if (!ids) return {};
    // The table is asked for the monster first and the map second, the reverse of the order in the
    // text and in the pair.
    const BdfRow row = mydb_gamecfg::mydb_monster_info_get(ids->second, ids->first);
    if (!row) return {};
    const std::string npc = row.getText("findNpc");
    if (!npc.empty()) return "findnpc`" + npc;
    return mydb_gamecfg::mydb_monster_xfxmove_get(ids->second, ids->first);
}

} // namespace

HudPeriphery::HudPeriphery(VzDialog& hud) : hud_(hud) {
    if (auto go = std::dynamic_pointer_cast<VzButton>(ctl(294)))
        go->addActionListener([this](platform::Event&) { onBossGo(); });
    links_.now = nowMs;
    links_.report = [](const std::string& title, const std::string& text) {
        stClientErrorMsg::sendClientError(title, text);
        if (SystemUtil* util = SystemUtil::current()) util->filelog("setTipstr", text);
    };
    // The label shows the text it is measured for.
    marquee_.measure = [this](const std::string& text) {
        // Goes through setMarqueeText so that marqueeText_ matches the label. Writing to the label
        // directly would let a later call wrongly take its text as already shown.
        setMarqueeText(text);
        auto l = labelOf(264);
        return l ? l->m_TextField().width() : 0.0f;
    };
    // The marquee scrolls inside a clip window of 620 by 44; its right edge
    // is the width of the label's parent.
    if (auto p = ctl(243)) p->setClipRect(platform::Rectangle{0, 0, 620, 44});
    if (auto l = labelOf(264); l && l->parent()) marquee_.windowWidth = l->parent()->width();
    // A blink child's id is above its tip's button, so the build stacks it on
    // top; it is only a pulse of light and lets the taps through to the button.
    // Each blink child lies at the bottom of its tip's children, beneath the
    // tip's own picture and button.
    for (const auto& [tip, child] : kTipBlinkChild)
        if (auto c = ctl(child); c && c->parent()) c->parent()->setChildIndex(c.get(), 0);
    boss_.accept = [](const std::string& text) {
        // The client boss table must know the boss.
        const auto ids = bossIds(text);
        return ids && bool(mydb_gamecfg::mydb_monster_info_get(ids->second, ids->first));
    };
    buffs_.lookup = [](int buffId) -> std::optional<hud::BuffList::Display> {
        // A buff without a table row gives no value. The second field is true only when the row's
        // "show" text is exactly "0".
        const BdfRow r = mydb_gamecfg::mydb_drugbuff_get(HashKey(std::to_string(buffId)));
        if (!r) return std::nullopt;
        return hud::BuffList::Display{r.getText("bufftype"), r.getText("show") == "0"};
    };
    if (auto list = std::dynamic_pointer_cast<VzListBox>(ctl(411)))
        if (auto tmpl = ctl(413)) list->setTemplateClass<chatControlPanel>(tmpl);
    if (auto list = std::dynamic_pointer_cast<VzListBox>(ctl(392))) {
        list->setTemplateClass(VzListBox::rowClass<BuffListCell>(), ctl(393)); // a layout without the row template gives bare rows
        list->setRowHeight(73);
    }
    // The marquee text is as wide as it is.
    if (auto l = labelOf(264)) {
        // The measuring above reads the text field's width, which must follow the text; a fixed
        // width would give the same result for short and long texts.
        l->setAutoSize(platform::TextAutoSize::Horizontal);
        // The player may drag the marquee text sideways; it stands still
        // while held and scrolls on from where it was let go. A label's text
        // takes no touches by itself: this one does.
        l->m_TextField().setTouchable(true);
        l->addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
            auto* t = dynamic_cast<platform::TouchEvent*>(&e);
            auto label = labelOf(264);
            if (!t || !label) return;
            const auto touch = t->getTouch(label.get());
            if (!touch) return;
            switch (touch->phase) {
            case platform::TouchPhase::Began:
                // A second finger coming down during a drag must not begin a new one. With the
                // timer stopped here, ticks and finger do not move the text at the same time.
                if (!marquee_.dragging()) {
                    marquee_.beginDrag();
                    stopTimer(marqueeTimer_);
                }
                break;
            case platform::TouchPhase::Moved:
                // Only one moving finger drags the text; the movement is taken in the parent's
                // coordinates, the ones the label's x is set in.
                if (t->getTouches(label.get(), platform::TouchPhase::Moved).size() == 1) {
                    marquee_.dragBy(touch->getMovement(label->parent()).x);
                    showMarqueeLabel();
                }
                break;
            case platform::TouchPhase::Ended:
                marquee_.endDrag();
                runMarquee();
                break;
            default: break;
            }
        });
    }
    // The boss tip's text is as wide as it is (its go button follows it); the
    // tip sits 6 below the quest tabs' holder.
    if (auto l = labelOf(276)) l->setAutoSize(platform::TextAutoSize::Horizontal);
    // The tip and the tabs may have different parents, so the tabs' bottom edge goes through stage
    // coordinates into those of the tip's parent before the 6 is added.
    if (auto tip = ctl(273), tabs = ctl(70); tip && tabs && tip->parent()) {
        const float bottom = tabs->localToGlobal({0, tabs->height()}).y;
        tip->setY(tip->parent()->globalToLocal({0, bottom}).y + 6);
    }
}

// The frame listeners and timers captured this object, and one left behind would run on freed
// memory. The blink and the countdown use separate slots of the same owner, so each is removed by
// its own key.
HudPeriphery::~HudPeriphery() {
    if (StageEngine* engine = StageEngine::current()) {
        engine->removeStageEnterFrameListener(StageListenerKey(this, kCountdownSlot));
        engine->removeStageEnterFrameListener(StageListenerKey(this, kBlinkSlot));
    }
    for (uint64_t* t : {&marqueeTimer_, &centreTimer_, &bossTimer_, &gainTimer_}) stopTimer(*t);
}

// Takes the field by reference because 0 means "no timer" to runTip and queueMarquee. The field is
// cleared even when no runtime is there to cancel with.
void HudPeriphery::stopTimer(uint64_t& timer) {
    if (timer && platform::Runtime::installed()) platform::Runtime::get().timers().cancel(timer);
    timer = 0;
}

std::shared_ptr<VzComponent> HudPeriphery::ctl(int id) const { return const_cast<VzDialog&>(hud_).getComponent(id); }
// Null as well when the control exists but is of another kind, so callers need just one check.
std::shared_ptr<VzLabel> HudPeriphery::labelOf(int id) const { return std::dynamic_pointer_cast<VzLabel>(ctl(id)); }

// ---------------------------------------------------------------- ticker

void HudPeriphery::onsetChatTip(const std::string& line) {
    // The model says how many of its oldest lines it dropped, and the same number of rows leaves
    // the front of the list, so that both hold the same lines. The row count bounds the loop in
    // case the list has fewer.
    const size_t dropped = ticker_.add(line);
    auto list = std::dynamic_pointer_cast<VzListBox>(ctl(411));
    if (!list) return;
    for (size_t i = 0; i < dropped && list->comCount() > 0; ++i) list->removeComAt(0);
    auto row = list->AddcomAs<chatControlPanel>();
    if (!row) return;
    // Takes the text from the model rather than from the argument, so the row shows what the
    // ticker stored.
    row->setword(ticker_.rows().back());
    // Laid out at once rather than at the list's batched relayout: frames drawn
    // meanwhile would show the new line over the first one, and scrolling to
    // the end needs the new extent.
    list->refresh();
    list->ScrollToEnd();
    list->refreshview();
}

void HudPeriphery::clearChat() {
    ticker_.clear();
    if (auto list = std::dynamic_pointer_cast<VzListBox>(ctl(411)))
        while (list->comCount() > 0) list->removeComAt(0);
}

// ---------------------------------------------------------------- marquee, tips, gain log

void HudPeriphery::showMarqueeLabel() {
    auto panel = ctl(242);
    auto label = labelOf(264);
    if (!panel || !label) return;
    panel->setVisible(marquee_.running());
    // Emptying the text also resets marqueeText_, so the same announcement arriving later counts
    // as new and is set again.
    if (!marquee_.running()) setMarqueeText("");
    label->setX(marquee_.x());
}

void HudPeriphery::setMarqueeText(const std::string& text) {
    // An unchanged text is not laid out again, which matters because a stopped marquee asks for
    // the empty text on each refresh.
    if (text == marqueeText_) return;
    marqueeText_ = text;
    if (auto l = labelOf(264)) l->setHtmlText(text);
}

// Links are replaced before the zone tags are stripped. addBannerChat gets finished markup and
// leaves the link step out.
void HudPeriphery::addMarquee(const std::string& text) { queueMarquee(hud::stripZoneTags(links_.replace(text))); }

void HudPeriphery::addBannerChat(const std::string& markup) { queueMarquee(hud::stripZoneTags(markup)); }

void HudPeriphery::queueMarquee(const std::string& shown) {
    marquee_.add(shown);
    // Without its timer (none yet, or a drag holds the text) the marquee
    // starts again from the right edge with the first queued text.
    if (!marqueeTimer_) {
        marquee_.start();
        runMarquee();
    }
    showMarqueeLabel();
}

// Stops the old timer first, so the end of a drag cannot leave two timers running when a text
// queued during the drag has already started one.
void HudPeriphery::runMarquee() {
    stopTimer(marqueeTimer_);
    if (!platform::Runtime::installed()) return;
    marqueeTimer_ = platform::Runtime::get().timers().every(hud::MarqueeQueue::kTickMs, [this] { marqueeTick(); });
}

void HudPeriphery::marqueeTick() {
    const bool on = marquee_.tick();
    // Refreshed before the stop check and on the last tick too, so the panel follows a marquee
    // that has just run out.
    showMarqueeLabel();
    if (!on) stopTimer(marqueeTimer_);
}

void HudPeriphery::showTip(int panelId, int labelId, const hud::TimedTipQueue& q) {
    if (auto p = ctl(panelId)) p->setVisible(q.shown());
    if (auto l = labelOf(labelId)) {
        // A boss tip shows its whole text, the ids after "$" too.
        l->setHtmlText(q.current());
    }
    // Panel 273 alone has a go button. It is placed after the text is set, because its position
    // comes from the text's bounds.
    if (panelId == 273) placeBossGo();
}

void HudPeriphery::placeBossGo() {
    const std::string shown = boss_.current();
    // The tip is refreshed each second, so this check saves reading the boss table and measuring
    // again while the same text stands.
    if (shown == bossGoFor_) return;
    bossGoFor_ = shown;
    bossGo_ = shown.empty() ? std::string() : bossGoCommand(shown);
    auto go = ctl(294);
    auto l = labelOf(276);
    if (!go || !l) return;
    const auto text = l->m_TextField().textBounds();
    // The button follows the drawn text: a label at 100 with text bounds from 0 to 200 puts it at
    // 304.
    go->setX(l->x() + text.x + text.width + 4);
}

void HudPeriphery::onBossGo() {
    // Empty when no boss tip is shown, or when the tables gave no target for the one that is.
    if (bossGo_.empty()) return;
    // Walks there on this map, else asks the server to move the player.
    LuaScript::excuteScript(bossGo_);
}

void HudPeriphery::runTip(hud::TimedTipQueue& q, uint64_t& timer, int panelId, int labelId) {
    showTip(panelId, labelId, q);
    // A timer already running is kept, so queueing another tip does not stretch the current one's
    // second. The callback holds references to the queue and the timer field, so both must be
    // members that live as long as this object.
    if (!q.shown() || timer || !platform::Runtime::installed()) return;
    timer = platform::Runtime::get().timers().every(1000, [this, &q, &timer, panelId, labelId] { tipTick(q, timer, panelId, labelId); });
}

void HudPeriphery::tipTick(hud::TimedTipQueue& q, uint64_t& timer, int panelId, int labelId) {
    q.tick();
    // A count of 0 right after a tick means another tip has just come up. Its timer starts anew,
    // so its first second is a full one.
    const bool next = q.shown() && q.ticks() == 0;
    if (!q.shown() || next) stopTimer(timer);
    // With nothing left to show, this call hides the panel and returns before starting a timer.
    runTip(q, timer, panelId, labelId);
}

void HudPeriphery::addCentreTip(const std::string& text) {
    centre_.add(links_.replace(text));
    runTip(centre_, centreTimer_, 271, 272);
}

void HudPeriphery::addBossTip(const std::string& text) {
    boss_.add(links_.replace(text));
    runTip(boss_, bossTimer_, 273, 276);
}

void HudPeriphery::refreshGainLog() {
    if (auto p = ctl(265)) p->setVisible(gains_.shown());
    if (auto l = labelOf(266)) l->setHtmlText(gains_.html());
}

void HudPeriphery::setGoldandExpTip(const std::string& text) {
    if (text.empty()) return; // an empty gain changes nothing, its timer neither
    lastGain_ = text;
    gains_.add(text);
    refreshGainLog();
    if (!gains_.shown() || !platform::Runtime::installed()) return;
    // Each line added registers the log's timer anew.
    stopTimer(gainTimer_);
    // A line added 900 ms after the last tick puts the next tick off to a full second from now,
    // for the older lines too.
    gainTimer_ = platform::Runtime::get().timers().every(1000, [this] {
        gains_.tick();
        refreshGainLog();
        if (!gains_.shown()) stopTimer(gainTimer_);
    });
}

// ---------------------------------------------------------------- top icon bar

void HudPeriphery::setIconData(std::map<std::string, std::string> records) { iconData_ = std::move(records); }

// Empty parts are dropped: "a,,b" gives "a" and "b". At the last part the comma position is the
// list's size, so from moves past it and the loop ends. Spaces are kept as part of an id.
void HudPeriphery::configure(const platform::Settings& s) {
    icon39AppIds.clear();
    std::string list = s.getString("hud.icon39AppIds");
    size_t from = 0;
    while (from <= list.size()) {
        const size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from) icon39AppIds.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
}

// Adds or updates icons and takes none away; an icon missing from the list stays until deleticon
// names it.
void HudPeriphery::updateIcons(const std::vector<std::string>& ids) {
    auto holder = ctl(280);
    // The first element is not an icon id and is skipped. A list of one element, or an empty one,
    // asks for no icons, and the size check keeps begin() + 1 within the list.
    std::vector<std::string> wanted(ids.size() > 1 ? ids.begin() + 1 : ids.end(), ids.end());
    // Two icons the unlock list never names: the messenger login's and the
    // one of the editions whose application ids the settings list.
    if (NewselectserverDialog::qfwPlatForm == 1) wanted.push_back("38");
    if (!icon39AppIds.empty()) {
        const std::string app = deviceInfo::getAppID();
        if (std::find(icon39AppIds.begin(), icon39AppIds.end(), app) != icon39AppIds.end()) wanted.push_back("39");
    }
    for (const std::string& wantedId : wanted) {
        auto rec = iconData_.find(wantedId);
        if (rec == iconData_.end()) continue;
        IconVO vo;
        if (!vo.read(rec->second)) {
            platform::logWarn("control", "an icon record that is not id=index=picture=script: " + hud::trimForReport(rec->second));
            continue;
        }
        // An icon already in the bar keeps its button and gets the new record and picture. An id
        // named twice in one list ends up here the second time.
        if (auto it = icons_.find(vo.id); it != icons_.end()) {
            it->second = vo;
            if (auto b = iconButtons_[vo.id]) b->setBgImage(vo.pic, "1", true);
            continue;
        }
        icons_[vo.id] = vo;
        std::shared_ptr<VzButton> b;
        if (!idleButtons_.empty()) {
            // An idle button still has its listener from when it was made. Adding another would
            // run the script twice for one tap.
            b = idleButtons_.front();
            idleButtons_.erase(idleButtons_.begin());
        } else {
            b = std::make_shared<VzButton>();
            // A pooled button serves another icon later: a tap runs the icon
            // the button now shows, found by the button.
            const VzButton* raw = b.get();
            b->addActionListener([this, raw](platform::Event&) {
                for (const auto& [iconId, shown] : iconButtons_)
                    if (shown.get() == raw) {
                        onClickIcons(iconId);
                        // The script just run may add or delete icons and so change the map being
                        // walked, which is why the loop ends here.
                        return;
                    }
            });
        }
        if (holder) holder->addChild(b);
        b->setBgImage(vo.pic, "1", true);
        iconButtons_[vo.id] = b;
    }
    showicons();
}

void HudPeriphery::deleticon(const std::vector<std::string>& ids) {
    for (const std::string& s : ids) {
        int id = 0;
        // std::stoi throws on a text that does not start with a number or is out of range; such a
        // text counts as id 0. "12x" reads as 12.
        try {
            id = std::stoi(s);
        } catch (const std::exception&) {
            id = 0;
        }
        auto it = icons_.find(id);
        if (it == icons_.end()) {
            platform::logInfo("control", "没找到要删除的icon:" + hud::trimForReport(s));
            continue;
        }
        icons_.erase(it);
        if (auto b = iconButtons_[id]) {
            b->removeFromParent();
            // The button waits here for another icon. Once its id is erased below, its listener
            // finds no match and a tap does nothing.
            idleButtons_.push_back(b);
        }
        iconButtons_.erase(id);
    }
    // The relayout also closes the gap and drops the deleted icon's red dot and glow, which are
    // still in their maps at this point.
    showicons();
}

void HudPeriphery::showicons() {
    std::vector<IconVO> list;
    for (const auto& [id, vo] : icons_) list.push_back(vo);
    auto holder = ctl(280);
    for (const auto& [id, at] : hud::layoutIcons(list, geometry)) {
        auto b = iconButtons_[id];
        if (!b) continue;
        b->setPosition(at.x, at.y);
        b->setVisible(true);
        if (holder) holder->addChild(b);
    }
    // A glow goes when its icon is gone or hidden. erase returns the next entry, so the loop steps
    // forward only for the entries it keeps.
    for (auto it = glows_.begin(); it != glows_.end();) {
        auto b = getIcon(it->first);
        if (!b || !b->visible()) {
            it->second->stop();
            it->second->removeFromParent(true);
            it = glows_.erase(it);
            continue;
        }
        // Centres the glow on its icon even when it is the larger one: a glow 100 wide on an icon
        // 80 wide at 410 stands at 410 - 10 = 400.
        it->second->setPosition(b->x() + (b->width() - it->second->width()) / 2, b->y() + (b->height() - it->second->height()) / 2);
        // Running glows start again together after a move, so that they stay in step.
        if (it->second->running()) {
            it->second->stop();
            it->second->start();
        }
        ++it;
    }
    for (auto it = redDots_.begin(); it != redDots_.end();) {
        auto b = getIcon(it->first);
        if (!b || !b->visible()) {
            it->second->removeFromParent(true);
            it = redDots_.erase(it);
            continue;
        }
        const hud::Point p = hud::redDotPlace({b->x(), b->y()}, b->width(), it->second->width());
        it->second->setPosition(p.x, p.y);
        ++it;
    }
}

// Looks up with find, since operator[] would leave an empty entry for an id that has no button.
std::shared_ptr<VzButton> HudPeriphery::getIcon(int id) const {
    auto it = iconButtons_.find(id);
    return it == iconButtons_.end() ? nullptr : it->second;
}

// The pointer is good until that icon is erased; adding other icons does not move the entries of a
// std::map.
const IconVO* HudPeriphery::icon(int id) const {
    auto it = icons_.find(id);
    return it == icons_.end() ? nullptr : &it->second;
}

void HudPeriphery::onClickIcons(int id) {
    const IconVO* vo = icon(id);
    if (!vo || vo->lua.empty()) return;
    LuaScript::script(vo->lua);
}

void HudPeriphery::showBtnRedTip(int id, bool show) {
    auto b = id ? getIcon(id) : nullptr;
    if (!b) return;
    // On a hidden icon the dot is removed whatever show says, so a caller has to ask again once
    // the icon is visible.
    if (!b->visible()) {
        if (auto it = redDots_.find(id); it != redDots_.end()) {
            it->second->removeFromParent(true);
            redDots_.erase(it);
        }
        return;
    }
    // Creates an empty slot that is filled at once, even for show = false, which leaves a hidden
    // dot ready for later.
    auto& dot = redDots_[id];
    if (!dot) {
        dot = std::make_shared<VzPanel>();
        if (auto tmpl = ctl(195)) dot->clone(*tmpl);
        dot->setVisible(false);
        if (auto holder = ctl(368)) holder->addChild(dot);
        // Placed here just once; after that showicons moves the dot along with its icon.
        const hud::Point p = hud::redDotPlace({b->x(), b->y()}, b->width(), dot->width());
        dot->setPosition(p.x, p.y);
    }
    dot->setVisible(show);
}

bool HudPeriphery::isBtnShowRedTip(int id) const {
    auto it = redDots_.find(id);
    return id && getIcon(id) && it != redDots_.end() && it->second->visible();
}

// aniId counts only when the glow is first made: a glow that exists keeps its animation, whatever
// id a later call passes.
void HudPeriphery::showBtnAni(int id, bool show, int aniId) {
    auto b = id ? getIcon(id) : nullptr;
    if (!b) return;
    if (!b->visible()) {
        if (auto it = glows_.find(id); it != glows_.end()) {
            it->second->stop();
            it->second->removeFromParent(true);
            glows_.erase(it);
        }
        return;
    }
    auto& glow = glows_[id];
    if (!glow) {
        auto tmpl = std::dynamic_pointer_cast<VzAnimation>(ctl(aniId));
        if (!tmpl) {
            // The slot made above must not stay empty, as the loops over glows_ use each entry
            // without a null check. The reference glow is dead after this erase.
            glows_.erase(id);
            return;
        }
        glow = std::make_shared<VzAnimation>();
        glow->clone(*tmpl);
        // The glow lies over its icon, so it must let the taps through to the button.
        glow->setTouchable(false);
        if (auto holder = ctl(281)) holder->addChild(glow);
        glow->setPosition(b->x() + (b->width() - glow->width()) / 2, b->y() + (b->height() - glow->height()) / 2);
    }
    glow->setVisible(show);
    if (show) {
        glow->start();
        // Every shown glow starts again, so that they run in step.
        for (auto& [other, g] : glows_)
            if (g->running()) {
                g->stop();
                g->start();
            }
    } else if (glow->running()) {
        glow->stop();
    }
}

bool HudPeriphery::isBtnShowAni(int id) const {
    auto it = glows_.find(id);
    // Visible is not enough: a glow that was stopped counts as not shown.
    return it != glows_.end() && it->second->visible() && it->second->running();
}

void HudPeriphery::clearBtnAnis() {
    for (auto& [id, g] : glows_) {
        g->stop();
        g->removeFromParent(true);
    }
    glows_.clear();
}

void HudPeriphery::clearBtnRedTips() {
    for (auto& [id, d] : redDots_) d->removeFromParent(true);
    redDots_.clear();
}

// ---------------------------------------------------------------- tip icons

void HudPeriphery::setTipShown(int tip, bool shown) {
    if (shown) tipsShown_.insert(tip);
    else tipsShown_.erase(tip);
    if (auto t = ctl(tip)) t->setVisible(shown);
    // For tips 371 to 373 this call has the last word: it shows or hides them by the pending
    // invitations, whatever was asked for here.
    RefIconNums();
}

void HudPeriphery::RefIconNums() {
    struct Icon {
        int button, badge, label, tip;
        bool pending;
    };
    // Each row ties a button, its badge, its label and its tip to a list. Team invitations and
    // join applications share the third row, which stays while either list has an entry.
    const Icon icons[] = {{199, 200, 201, 371, !invitations_.list(0).empty()},
                          {198, 202, 203, 372, !invitations_.list(1).empty()},
                          {197, 206, 207, 373, invitations_.teamPending()}};
    for (const Icon& i : icons) {
        for (int id : {i.button, i.badge, i.tip})
            if (auto c = ctl(id)) c->setVisible(i.pending);
        if (!i.pending) {
            if (auto l = labelOf(i.label)) l->setText("");
            tipsShown_.erase(i.tip);
        } else {
            tipsShown_.insert(i.tip);
        }
    }
    auto holder = ctl(196);
    // 1366 stands in as the width when the holder has no parent to measure.
    const float parentWidth = holder && holder->parent() ? holder->parent()->width() : 1366;
    tipRow_ = hud::layoutTips(hud::tipOrder(), tipsShown_, parentWidth);
    for (const auto& [tip, x] : tipRow_.x)
        if (auto t = ctl(tip)) t->setX(x);
    if (auto p = ctl(370)) p->setVisible(tipRow_.any());
    if (holder && tipRow_.any()) {
        holder->setSize(tipRow_.holderWidth, holder->height());
        holder->setX(tipRow_.holderX);
    }
    // The blink starts again with the row, and only while a tip shows.
    stopBlink();
    if (tipRow_.any())
        if (StageEngine* engine = StageEngine::current())
            engine->addStageEnterFrameListener(StageListenerKey(this, kBlinkSlot), [this] { blinkTick(); });
}

void HudPeriphery::addAlerticon(int type, const hud::InvitationLists::Entry& e, bool friendRequestsBlocked) {
    // The result is not used: a repeated join application is refused but still empties the team
    // invitations, so the icons have to be refreshed either way.
    invitations_.add(type, e, friendRequestsBlocked);
    RefIconNums();
}

void HudPeriphery::delinfosingle(int type, size_t index) {
    invitations_.remove(type, index);
    RefIconNums();
}

// ---------------------------------------------------------------- buffs and the countdown

void HudPeriphery::refreshBuffRows(const std::string& changed) {
    auto list = std::dynamic_pointer_cast<VzListBox>(ctl(392));
    // Rows whose buff type has left the model go first, from the list and from the map, before
    // cells are added for new types.
    for (auto it = buffRows_.begin(); it != buffRows_.end();) {
        if (!buffs_.rows().count(it->first)) {
            if (list) list->Removecom(it->second.get());
            it = buffRows_.erase(it);
        } else {
            ++it;
        }
    }
    if (!list) return;
    for (const auto& [type, row] : buffs_.rows()) {
        auto& cell = buffRows_[type];
        const bool fresh = !cell;
        if (fresh) {
            cell = list->AddcomAs<BuffListCell>();
            if (!cell) {
                // Drops the slot that operator[] has just made, so that no null cell stays in
                // buffRows_. The loop walks the model's rows, not this map, and is not disturbed.
                buffRows_.erase(type);
                continue;
            }
            cell->init();
        }
        // Only the row the message is about starts again: the others go on
        // counting down from when their own buff came.
        if (fresh || type == changed) {
            const BdfRow r = mydb_gamecfg::mydb_drugbuff_get(HashKey(std::to_string(row.buffId)));
            // Without a table row the cell shows the buff id as its text, so the buff is still
            // visible.
            const BuffListCell::Row info = r ? BuffListCell::Row::of(r) : BuffListCell::Row{std::to_string(row.buffId), "", 0};
            cell->setInfo(info, int64_t(row.time), row.residue);
        }
        cell->setX(0);
    }
    list->refreshview();
}

void HudPeriphery::addBuff(int buffId, double time, int residue) {
    // The model refuses what it has no use for, and then the rows and their running countdowns are
    // left as they are.
    if (!buffs_.add(buffId, time, residue)) return;
    std::string changed;
    // Rows are kept by buff type while the caller knows the buff id, so the type to restart is
    // found by searching for the id.
    for (const auto& [type, row] : buffs_.rows())
        if (row.buffId == buffId) changed = type;
    refreshBuffRows(changed);
}

void HudPeriphery::removeBuff(int buffId) {
    // No type is passed, so the remaining rows count on without a restart.
    if (buffs_.remove(buffId)) refreshBuffRows();
}

void HudPeriphery::showCountDown(const std::vector<std::string>& res) {
    // Ends the old countdown first, so a message without readable seconds leaves none running
    // rather than the previous one.
    hideCountDown();
    auto secs = hud::countdownSeconds(res);
    if (!secs) return;
    countdown_.start(nowMs(), *secs);
    // Must be visible before the first frame, since countdownTick takes a hidden panel as the sign
    // to stop.
    if (auto p = ctl(399)) p->setVisible(true);
    // Label 401 is written by the per-frame update only, from the next frame on.
    if (StageEngine* engine = StageEngine::current())
        engine->addStageEnterFrameListener(StageListenerKey(this, kCountdownSlot), [this] { countdownTick(); });
}

void HudPeriphery::hideCountDown() {
    if (auto p = ctl(399)) p->setVisible(false);
    countdown_.stop();
    if (StageEngine* engine = StageEngine::current()) engine->removeStageEnterFrameListener(StageListenerKey(this, kCountdownSlot));
}

// ---------------------------------------------------------------- timers

void HudPeriphery::stopBlink() {
    if (StageEngine* engine = StageEngine::current()) engine->removeStageEnterFrameListener(StageListenerKey(this, kBlinkSlot));
    // The next blink then begins at alpha 0 and rising, not wherever this one stopped.
    blink_.reset();
}

void HudPeriphery::blinkTick() {
    if (!tipRow_.any()) {
        stopBlink();
        return;
    }
    // One alpha serves the shown tips alike, which keeps their pulses together. It is applied
    // before the step, so the first frame after a reset shows 0.
    for (const auto& [tip, child] : kTipBlinkChild)
        if (tipRow_.x.count(tip))
            if (auto c = ctl(child)) c->setAlpha(blink_.alpha);
    blink_.step();
}

void HudPeriphery::countdownTick() {
    auto p = ctl(399);
    auto text = countdown_.running() ? countdown_.text(nowMs()) : std::nullopt;
    // Ends the countdown when its text runs out, and also when other code has hidden or removed
    // the panel, so that the listener does not keep running unseen.
    if (!text || !p || !p->visible()) hideCountDown();
    else if (auto l = labelOf(401)) l->setText(*text);
}

} // namespace client
