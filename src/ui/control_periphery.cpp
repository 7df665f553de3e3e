// The HUD's periphery: the ticker, notices, icon bar, tip row, invitations,
// buffs and countdown (made with the HUD and fed from here), the banners, the
// floating joystick, the bottom bar, the quest tabs, the top icon area, the
// safe-zone badge, the tip taps, the PK-mode button and the attack button.
#include <algorithm>
#include <cmath>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzJoyStick.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "component/VzTab.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/Runtime.h"
#include "platform/display/TouchEvent.h"
#include "MsgDefines/stSkillSetCmd.h"
#include "StructDefines/stMagicBase.h"
#include "core/mydb_gamecfg.h"
#include "component/VzProgressBar.h"
#include "ui/HudFrames.h"
#include "ui/hud/HudText.h"
#include "ui/magiccontainer.h"
#include "ui/SkillWheel.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudGearPopup.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/mainiconalertdialog.h"
#include "ui/zqh/KfyzTeamTip.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "engine/Sprintf.h"
#include "sdk/yaya/yayasdk.h"

namespace client {

namespace {

// Stage timer slots of the HUD's own timers.

int64_t nowMs() { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0; }

std::string globalText(std::string_view section, int index)
{
    // A null result turns into an empty string, so the message in onSelectPkMode can be joined
    // from three texts even when one is missing.
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

bool open(const std::string& name) { return hud::openDialog(name); }

// The invitation list of one kind.
bool openInvitationList(int kind)
{
    mainiconalertdialog& list = mainiconalertdialog::getme();
    // The kind is set before the list is shown. The constant true result lets the function serve
    // as the open step of guardedOpen.
    list.setInfo(kind);
    list.setVisible(true);
    return true;
}

} // namespace

// ---------------------------------------------------------------- construction

void control::buildPeriphery()
{
    // The icon bar's three layers share the top icon area's space.
    auto area = panel(155);
    // The layers lie exactly on top of one another at the area's origin and take its size once,
    // here. A later resize of panel 155 does not reach them by itself.
    for (int id : {280, 281, 368}) {
        auto layer = panel(id);
        layer->setPosition(0, 0);
        layer->setSize(area->width(), area->height());
    }
    // Until this object exists, the ticker, notice and buff calls further down are dropped, and
    // setTip works on the bare panel instead.
    periphery_ = std::make_unique<HudPeriphery>(*this);
    gearPopup_ = std::make_unique<HudGearPopup>(*this);
    wirePeriphery();
    // A tap on the new-skill popup closes it.
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    // The popup has two ways to close, this tap and its 5 s timer. closeSkillPopup tests the
    // visibility, so the second of them does nothing.
    panel(171)->addEventListener(VzEvent::Triggered, [weak](platform::Event&) {
        if (auto hud = weak.lock()) hud->closeSkillPopup();
    });
}

void control::wirePeriphery()
{
    // The handlers hang on the HUD's own children, so they hold it weakly. A strong capture would
    // keep the HUD alive through its own parts.
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    // The bare this is used just while wiring. The handler that stays behind captures the weak
    // pointer and the function, and does nothing once the HUD is gone.
    auto onTap = [this, weak](int id, std::function<void(control&)> fn) {
        auto handler = [weak, fn](platform::Event&) {
            if (auto hud = weak.lock()) fn(*hud);
        };
        // The same helper serves buttons and plain panels. An id that is not a button is taken as
        // a panel and listens for Triggered.
        if (auto b = getButton(id)) b->addActionListener(handler);
        else panel(id)->addEventListener(VzEvent::Triggered, handler);
    };
    // Tip taps.
    // (337 and 304, the buy-potions and mail tips, are the bag and mail
    // launchers: they are wired with the other launch buttons.)
    for (int id : {197, 198, 199, 354, 358, 364, 389, 443})
        onTap(id, [id](control& hud) { hud.onTipTap(id); });
    // The banner's fly shoe.
    onTap(132, [](control& hud) { hud.onFlyShoe(); });
    // The quest tabs' slide, the top icon area's switch, the portrait's bar toggle.
    onTap(157, [](control& hud) { hud.onQuestMove(); });
    onTap(156, [](control& hud) { hud.onActivityMove(); });
    panel(44)->addEventListener(VzEvent::Triggered, [weak](platform::Event&) {
        if (auto hud = weak.lock()) hud->changebarpanel();
    });
    // The PK-mode button and its choices.
    onTap(163, [](control& hud) { hud.onPkModeClick(); });
    // Buttons 164 onwards follow the order of kPkModes, so the index, not the mode's value, gives
    // the button. onPkModeClick relies on the same order.
    for (size_t i = 0; i < hud::kPkModes.size(); ++i)
        onTap(164 + int(i), [i](control& hud) { hud.onSelectPkMode(hud::kPkModes[i]); });
    // The floating joystick and the attack button take raw touches.
    // The chat opener lies over the joystick area: its touches count as the area's.
    for (const std::shared_ptr<VzComponent>& c : std::initializer_list<std::shared_ptr<VzComponent>>{panel(275), button(51)})
        c->addEventListener(platform::EventType::Touch, [weak](platform::Event& e) {
            auto hud = weak.lock();
            if (auto* t = dynamic_cast<platform::TouchEvent*>(&e); hud && t) hud->onJoystickArea(*t);
        });
    // Button 51 also feeds onJoystickArea, which opens the chat at the press. onCseMsg returns
    // when the chat is already visible, so the second route does no harm.
    onTap(51, [](control& hud) { hud.onCseMsg(); });
    button(8)->addEventListener(platform::EventType::Touch, [weak](platform::Event& e) {
        auto hud = weak.lock();
        if (auto* t = dynamic_cast<platform::TouchEvent*>(&e); hud && t) hud->onAttackTouch(*t);
    });
    panel(88)->addEventListener(platform::EventType::Touch, [weak](platform::Event& e) {
        auto hud = weak.lock();
        if (auto* t = dynamic_cast<platform::TouchEvent*>(&e); hud && t) hud->onBarCentreTouch(*t);
    });
    // A tap on the ticker (list 411, not the rest of the chat area: its size
    // switch and voice buttons have their own) opens the chat window at its
    // newest line.
    if (auto ticker = getComponent(411)) ticker->addEventListener(platform::EventType::Touch, [weak](platform::Event& e) {
        // The touch is offered to the ticker's tap detector phase by phase. The detector decides
        // at the release whether it was a tap, so a drag over the list need not open the chat.
        auto hud = weak.lock();
        auto* t = dynamic_cast<platform::TouchEvent*>(&e);
        // The periphery is looked up at the time of the touch and not captured, so the handler
        // copes with its absence.
        if (!hud || !t || !hud->periphery()) return;
        auto list = hud->getComponent(411);
        if (!list) return;
        auto touch = t->getTouch(list.get());
        if (!touch) return;
        auto& ticker = hud->periphery()->tickerTouch();
        switch (touch->phase) {
        case platform::TouchPhase::Began: ticker.began(touch->globalX, touch->globalY); break;
        case platform::TouchPhase::Moved: ticker.moved(touch->globalX, touch->globalY); break;
        case platform::TouchPhase::Hover: ticker.hover(); break;
        case platform::TouchPhase::Ended:
            if (ticker.ended(touch->globalX, touch->globalY)) hud->onCseMsg();
            break;
        default: break;
        }
    });
    // Whenever the ticker's contents change size it shows its end.
    if (auto ticker = std::dynamic_pointer_cast<VzListBox>(getComponent(411)))
        ticker->addEventListener(VzListBox::ContextSizeEvent, [weak](platform::Event&) {
            auto hud = weak.lock();
            // The size event may still arrive while the HUD is being taken down, so a disposed HUD
            // is left alone.
            if (!hud || hud->disposed()) return;
            if (auto list = std::dynamic_pointer_cast<VzListBox>(hud->getComponent(411))) list->ScrollToEnd();
        });
    // The chat area: the ticker's size switch, the voice buttons, the event-map exit.
    onTap(407, [](control& hud) { hud.ondeformation(); });
    onTap(236, [](control& hud) { hud.cancelyzbq(); });
    onTap(288, [](control& hud) { hud.onCloseComingsoon(); });
    onTap(390, [](control& hud) { hud.onBuffList(); });
    hud::VoiceRecording::Hooks hooks;
    hooks.loggedIn = true; // asked at each start and stop
    hooks.tip = [](const std::string& text) { setServerGlobalStringMsg(text, 6); };
    // The login state is asked at the moment of recording, which is why the loggedIn hook can
    // stand at true from the start.
    hooks.startRecord = [](int channel) {
        if (yayasdk::logined) yayasdk::record(channel);
    };
    hooks.stopRecord = [] {
        if (yayasdk::logined) yayasdk::stoprecord();
    };
    // Besides the picture this controls the clock: hiding the overlay stops kVoiceTimer, which
    // onVoiceTouch started. Without that the ticks would go on after the release.
    hooks.overlay = [weak](bool on) {
        auto hud = weak.lock();
        if (!hud) return;
        hud->panel(415)->setVisible(on);
        if (auto a = hud->getTyped<VzAnimation>(418)) on ? a->start() : a->stop();
        if (!on) hud->stopTimer(kVoiceTimer);
    };
    hooks.countdown = [weak](int left) {
        if (auto hud = weak.lock()) {
            // The countdown text comes from the global strings. If it is missing, the bare number
            // is shown, for example 42.
            const std::string* format = BdfManager::getGlobalString("system", 86);
            hud->label(419)->setText(format ? sprintf(*format, left) : std::to_string(left));
        }
    };
    // Must exist before changeChatsize below, which asks it for the last voice button and falls
    // back to 408 without it.
    voice_ = std::make_unique<hud::VoiceRecording>(std::move(hooks));
    for (int id : {408, 409, 410})
        button(id)->addEventListener(platform::EventType::Touch, [weak, id](platform::Event& e) {
            auto hud = weak.lock();
            if (auto* t = dynamic_cast<platform::TouchEvent*>(&e); hud && t) hud->onVoiceTouch(id, *t);
        });
    // The chat area stands on the bottom edge (placed with the wiring); the
    // ticker takes its short size.
    changeChatsize(false);
    // With init set, the bar is brought to a definite state from where the layout put it, but
    // startpanel is skipped, so no idle watch begins during construction.
    changebarpanel(false, true, true);
}

// ---------------------------------------------------------------- ticker, notices, tips

void control::onsetChatTip(const std::string& line)
{
    // Calls that arrive before buildPeriphery has run are dropped silently. The same holds for the
    // other short forwarding methods below.
    if (periphery_) periphery_->onsetChatTip(line);
}

void control::clearChat()
{
    if (periphery_) periphery_->clearChat();
}

void control::showMarquee(const std::string& text)
{
    if (periphery_) periphery_->addMarquee(text);
}

void control::showBannerChat(const std::string& markup)
{
    if (periphery_) periphery_->addBannerChat(markup);
}

void control::showBossTip(const std::string& text)
{
    if (periphery_) periphery_->addBossTip(text);
}

void control::showMedianTip(const std::string& text)
{
    if (periphery_) periphery_->addCentreTip(text);
}

void control::setGoldandExpTip(const std::string& text)
{
    if (periphery_) periphery_->setGoldandExpTip(text);
}

void control::setTip(int tip, bool shown)
{
    // The periphery manages the tips once it exists. Before that the panel is switched directly,
    // so an early call still shows its effect.
    if (periphery_) periphery_->setTipShown(tip, shown);
    else panel(tip)->setVisible(shown);
}

void control::RefIconNums()
{
    if (periphery_) periphery_->RefIconNums();
}

void control::hideTipIcons()
{
    // The panels are hidden directly, past setTipShown, so the periphery has to be told afterwards
    // to forget the tips it takes for shown.
    for (int id : {371, 372, 373, 374, 375, 376, 377, 378, 379, 387, 441}) panel(id)->setVisible(false);
    if (periphery_) periphery_->forgetTips();
}

void control::addAlerticon(int type, const Invitation& e)
{
    // Types 0 to 3 match the order of the four lists in syncInvitations. Anything else would index
    // past them.
    if (type < 0 || type > 3 || !periphery_) return;
    periphery_->addAlerticon(type, {e.name1, e.name2}, stUserSettingsEndecoder::settinginfo.boBlockFriendinvitation());
    syncInvitations();
}

void control::syncInvitations()
{
    // Every list, not only the one changed: a team application also drops
    // the team invitations, which the invitation list reads from here.
    std::vector<Invitation>* lists[] = {&friendsinfos, &guildinfos, &teaminviteinfos, &teamapplyinfos};
    // The type is the index into the array above: 0 friends, 1 guild, 2 team invitations, 3 team
    // applications. The order must stay the same as in the periphery's lists.
    for (int type = 0; type < 4; ++type) {
        // The lists are emptied and refilled, so a reference or index into them kept from before a
        // change must not be used after it.
        lists[type]->clear();
        for (const auto& x : periphery_->invitations().list(type)) lists[type]->push_back({x.name1, x.name2});
    }
}

void control::delinfosingle(int type, size_t index)
{
    // The same limits as in addAlerticon. The entry is removed from the periphery's list first and
    // the public copies are rebuilt from it.
    if (type < 0 || type > 3 || !periphery_) return;
    periphery_->delinfosingle(type, index);
    syncInvitations();
}

void control::onTipTap(int button)
{
    // One side of the choice is a temporary, so the result is a copy: inv stays as it was at the
    // tap while delinfosingle changes the real lists. Without a periphery it is empty and the
    // invitation taps do nothing.
    const auto& inv = periphery_ ? periphery_->invitations() : hud::InvitationLists{};
    switch (button) {
    case 197: // team: applications first, one a tap; one invitation; or the list
        // Applications go before invitations and are answered singly. With two applications and
        // one invitation, the first two taps show the applications and the third the invitation.
        if (!inv.list(3).empty()) {
            const std::string name = inv.list(3).front().name1;
            if (guardedOpen("asktointvGroup", [] { return open("asktointvGroup"); })) {
                hud::callDialog("asktointvGroup.showInfo", {name});
                // Removed after the dialog has opened and received the name. A failed opening
                // keeps the entry for the next tap.
                delinfosingle(3, 0);
            }
        } else if (inv.list(2).size() == 1) {
            const std::string name = inv.list(2).front().name1;
            if (guardedOpen("asktointvGroup", [] { return open("asktointvGroup"); })) {
                // The extra "1" marks this as an invitation to a team. The application branch
                // above sends the name alone to the same dialog.
                hud::callDialog("asktointvGroup.showInfo", {name, "1"});
                delinfosingle(2, 0);
            }
        } else if (!inv.list(2).empty()) {
            // Two or more invitations go to the list dialog, and nothing is removed at this point.
            guardedOpen("mainiconalertdialog", [] { return openInvitationList(2); });
        }
        break;
    case 198:
    case 199: {
        // Button 199 stands for friend requests, type 0, and 198 for guild invitations, type 1.
        // The dialog name below must follow the same split.
        const int type = button == 199 ? 0 : 1;
        const char* single = button == 199 ? "friendsBeAddDialog" : "guildalertDialog";
        if (inv.list(type).size() == 1) {
            const auto first = inv.list(type).front();
            if (guardedOpen(single, [single] { return open(single); })) {
                if (type == 0) hud::callDialog("friendsBeAddDialog.showinfo", {first.name1});
                else hud::callDialog("guildalertDialog.setinfo", {first.name1, first.name2});
                delinfosingle(type, 0);
            }
        } else if (!inv.list(type).empty()) {
            guardedOpen("mainiconalertdialog", [type] { return openInvitationList(type); });
        }
        break;
    }
    case 354: guardedOpen("BossTreasureDialog", [] { return open("BossTreasureDialog"); }); break;
    case 358:
        setTip(378, false);
        // With no activity remembered the tap just clears the tip, which has already happened
        // above.
        if (activeTipId_.empty()) break;
        // The id is copied before the dialog opens, so the call below uses the activity of this
        // tap even if the member changes meanwhile.
        if (const std::string id = activeTipId_; guardedOpen("ActiveTipDialog", [] { return open("ActiveTipDialog"); }))
            hud::callDialog("ActiveTipDialog.setInfo", {id});
        break;
    case 364:
        setTip(379, false);
        guardedOpen("GuildFireTipDialog", [] { return open("GuildFireTipDialog"); });
        break;
    case 389:
        // The trade window answers the request it remembered; without one the tip goes.
        if (hud::liveDialog("businessDialog")) hud::callDialog("businessDialog.onControlDeal", {});
        else setTip(387, false);
        break;
    case 443:
        // The tip goes before the opening is tried, so it is cleared even when the dialog fails to
        // open.
        setTip(441, false);
        if (guardedOpen("KfyzTeamTip", [] { return open("KfyzTeamTip"); }))
            hud::callDialog("KfyzTeamTip.setInfo", {m_sFriendName, m_sTeamName});
        break;
    default: break;
    }
}

void control::clearBtnAnis()
{
    if (periphery_) periphery_->clearBtnAnis();
}

void control::clearBtnRedTips()
{
    if (periphery_) periphery_->clearBtnRedTips();
}

// ---------------------------------------------------------------- buffs, countdown, map name

void control::addBuff(int id, int seconds, int value)
{
    if (periphery_) periphery_->addBuff(id, seconds, value);
}

void control::removeBuff(int id)
{
    if (periphery_) periphery_->removeBuff(id);
}

void control::showCountDown(const std::vector<std::string>& fields)
{
    if (periphery_) periphery_->showCountDown(fields);
}

void control::setMapName(const std::string& name)
{
    auto l = label(328);
    // The font size is worked out anew from each name, so a long name does not leave its size
    // behind for the next one.
    l->setFontsize(hud::mapNameFontSize(name));
    l->setText(name);
}

std::string control::getMapName()
{
    // The label itself is the store of the map name; there is no separate field to keep in step.
    return label(328)->text();
}

// ---------------------------------------------------------------- banners

void control::StartautoRoad(int kind, const std::string& road, bool flyButton)
{
    bannerKind_ = kind;
    cur_AutoRoadStr = road;
    auto holder = panel(133);
    auto picture = panel(134);
    // Clears the last banner's picture. The first new one arrives with the first tick, 100 ms
    // later, and the old one would show until then.
    picture->setBgImage("", "");
    banner_.start(kind);
    // The fly shoe needs all three: the caller's wish, banner kind 0 and a road to follow.
    // onFlyShoe would have no command to run on an empty road.
    const bool fly = flyButton && kind == 0 && !road.empty();
    if (kind != 0) {
        picture->setSize(245, 115);
    } else {
        picture->setSize(264, 94);
        // Kind 0 is the auto-road banner, so this also marks the player as walking a road. The
        // other kinds leave the flag alone.
        if (Game::hasMainPlayer()) Game::mainPlayer().m_boAutoRoad = true;
    }
    button(132)->setVisible(fly);
    label(398)->setVisible(fly);
    // The casts cut the position to whole pixels. A 245 wide picture in a 300 wide holder gives
    // 27.5 and lands at 27.
    picture->setPosition(float(int((holder->width() - picture->width()) / 2)),
                         float(int((holder->height() - picture->height()) / 2)));
    holder->setVisible(true);
    every(kBannerTimer, 100, &control::bannerTick);
}

void control::bannerTick()
{
    // Each tick moves the animation on one step and keeps the picture's name in bannerPicture_.
    bannerPicture_ = banner_.picture(banner_.tick());
    auto picture = panel(134);
    picture->setAtlas("ui_control_addtex");
    picture->setBgImage(bannerPicture_, "1");
}

bool control::getYLCJquest() { return gamemap::ins && gamemap::ins->mapId() == 1202; }

void control::StopautoRoad()
{
    // Kind 0 is a real banner, so -1 stands for none.
    bannerKind_ = -1;
    stopTimer(kBannerTimer);
    panel(133)->setVisible(false);
    minimapDialog::m_bGotofly = false;
}

void control::onFlyShoe()
{
    // Automatic fighting ends before the commands run, so that it does not compete with the
    // journey they start.
    if (Game::hasMainPlayer() && Game::mainPlayer().m_boAutoHoot) Game::mainPlayer().set_m_boAutoHoot(false);
    // The road's target links, or the whole road.
    std::vector<std::string> commands = questpanel::commandsOf(cur_AutoRoadStr);
    // A road without links is tried as one command. It still has to pass the two filters below.
    if (commands.empty()) commands.push_back(cur_AutoRoadStr);
    for (const std::string& cmd : commands) {
        // A command with "NA" anywhere in it is passed over, even when it also contains one of the
        // accepted words.
        if (cmd.find("NA") != std::string::npos) continue;
        // Four kinds of command may run: findnpc, findpoint, sendluapack and opendialog. Any other
        // text in the road is left out.
        if (cmd.find("findnpc") == std::string::npos && cmd.find("findpoint") == std::string::npos &&
            cmd.find("sendluapack") == std::string::npos && cmd.find("opendialog") == std::string::npos)
            continue;
        LuaScript::excuteScript(cmd);
    }
    // One use per banner: the shoe stays hidden until StartautoRoad shows it again.
    button(132)->setVisible(false);
    label(398)->setVisible(false);
}

// ---------------------------------------------------------------- floating joystick

void control::onCseMsg()
{
    // A chat window that exists but is hidden does not count as open; it is opened again and
    // scrolled to its newest line.
    const auto chat = hud::liveDialog("chatDialog");
    if (chat && chat->visible()) return;
    if (hud::openDialog("chatDialog")) hud::callDialog("chatDialog.msgtoEnd", {});
}

void control::onJoystickArea(platform::TouchEvent& e)
{
    auto area = panel(275);
    auto opener = button(51);
    auto t = e.getTouch(area.get());
    // The area is asked first. When it has no touch, the assignment inside the condition fetches
    // the opener's touch, so t is filled either way and onOpener tells which it was.
    const bool onOpener = !t && (t = e.getTouch(opener.get()));
    if (!t) return;
    auto joy = getTyped<VzJoyStick>(19);
    if (!joy) return;
    MainPlayer* me = Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr;
    // Runs for each phase of a touch here, on the opener as well, before any decision about the
    // stick.
    if (me) me->ClickSTOP();
    if (onOpener) {
        // A touch begun on the chat opener only opens the chat; the stick stays as it is.
        if (t->phase == platform::TouchPhase::Began) onCseMsg();
        return;
    }
    // The stick's alpha doubles as its state: 1 while held, 0.25 at rest. A second finger that
    // comes down while the stick is held therefore does not move it.
    if (t->phase == platform::TouchPhase::Began && joy->alpha() != 1.0f) {
        if (me) {
            // Steering by hand takes over from the automatic modes: attack, quest and road are all
            // switched off, and below them the star target and the road drawn on the map.
            if (me->m_boAutoAttack) {
                me->m_sFindMonster.clear();
                me->set_m_boAutoAttack(false);
            }
            me->m_boAutoQuest = false;
            me->stopSutoAttack();
            me->m_boAutoRoad = false;
        }
        randomStarDialog::m_boAutoTarget = false;
        if (gamemap::ins) gamemap::ins->ClearMapRoadPoint();
        joy->setAlpha(1.0f);
        // The stick is centred under the finger. A press at 200,150 with a 120 by 120 stick puts
        // its corner at 140,90.
        const auto p = t->getLocation(area.get());
        joy->DisplayObject::setPosition(p.x - joy->width() / 2, p.y - joy->height() / 2);
    } else if (t->phase == platform::TouchPhase::Ended && joy->alpha() == 1.0f) {
        // The low alpha makes the next press count as a new grip, and the stick returns to its
        // resting place.
        joy->setAlpha(0.25f);
        joy->DisplayObject::setPosition(76, 82);
    }
}

// ---------------------------------------------------------------- bottom bar centre

void control::onBarCentreTouch(platform::TouchEvent& e)
{
    auto centre = panel(88);
    // The resting scale and position are fixed values, so leaving and releasing the button both
    // restore it exactly, with no rounding left over from the shrinking.
    const auto rest = [&] {
        centre->setScale(1);
        centre->setPosition(350, -104);
    };
    const auto t = e.getTouch(centre.get());
    if (!t) {
        // A press that left the button is dropped, and the button looks as before it.
        if (barCentrePressed_) rest();
        barCentrePressed_ = false;
        return;
    }
    if (t->phase == platform::TouchPhase::Began) {
        barCentrePressed_ = true;
        // Shrunk to 0.9 about its bottom centre.
        centre->setScale(0.9f);
        // The offsets come from the width and height read after the scale is set, rounded to whole
        // steps. A width of 90 gives 4.5 and moves x by 5; a height of 75 gives 7.5 and moves y by
        // 7.
        centre->setPosition(centre->x() + std::ceil(centre->width() * 0.05f), centre->y() + std::floor(centre->height() * 0.1f));
    } else if (t->phase == platform::TouchPhase::Ended && barCentrePressed_) {
        // A release counts just after a press that stayed on the button. Clearing the flag first
        // means one press gives one click.
        barCentrePressed_ = false;
        rest();
        // The bar moves before the click is passed on, so the click's listeners run with the slide
        // already started.
        changebarpanel();
        centre->doClick();
    }
}

// ---------------------------------------------------------------- attack button

void control::onAttackTouch(platform::TouchEvent& e)
{
    auto attack = button(8);
    const auto t = e.getTouch(attack.get());
    if (!t) return;
    if (t->phase == platform::TouchPhase::Began) {
        // The gesture is judged at the release from the start and end height, so nothing but the
        // start is kept here.
        attackStartY_ = t->globalY;
        return;
    }
    if (t->phase != platform::TouchPhase::Ended || !attackStartY_) return;
    const float start = *attackStartY_;
    // The start is used up even when no player exists, so a later release without its own press
    // cannot reuse it.
    attackStartY_.reset();
    if (!Game::hasMainPlayer()) return;
    MainPlayer& me = Game::mainPlayer();
    // Stays true for a tap and for a step to the next monster. Set to false, it skips the attack,
    // the targeting and the m_boAutoBattle flag below.
    bool strike = true;
    switch (hud::attackGesture(start, t->globalY)) {
    case hud::AttackGesture::NextMonster:
        me.setAutoSelectTarget(0);
        panel(430)->fadeInToOut(25);
        break;
    case hud::AttackGesture::NextPlayer:
        me.setAutoSelectTarget(1);
        panel(429)->fadeInToOut(25);
        if (!me.isCantAtt()) {
            strike = false;
            me.setHitTarget(nullptr);
            setTarget(nullptr);
        }
        break;
    case hud::AttackGesture::Tap: break;
    }
    if (!strike) return;
    me.AutoAttack();
    // Read after AutoAttack, which may have changed it. A player already fighting, casting or dead
    // is not sent to look for a target, nor is one whose stage is not ready or whose map is
    // changing.
    const int state = me.nState();
    if (state != enumCreature::STATE_DEAD && state != enumCreature::STATE_DIE && state != enumCreature::STATE_FIGHT &&
        state != enumCreature::STATE_MAGIC && AvaterStageReadyEncoder::boisready && !gamemap::boIsChangeMap)
        me.AutoTargetting();
    me.m_boAutoBattle = true;
}

// ---------------------------------------------------------------- new-skill popup

namespace {
// The stage position of a display object (its own and its ancestors' x and y).
platform::Point stagePos(const platform::DisplayObject& d)
{
    platform::Point p{d.x(), d.y()};
    // Adds up plain offsets without scale or rotation. An object at x 10 in a panel at 100 inside
    // one at 300 gives 410.
    for (auto* a = d.parent(); a; a = a->parent()) p.x += a->x(), p.y += a->y();
    return p;
}
} // namespace

void control::showAddskill(int skillId)
{
    if (SkillWheel::isEqSkill(skillId)) return;
    // The table is keyed by skill and level, so the first level's row is asked for: skill 2004
    // looks up "2004_1". A missing row ends here, before anything is shown.
    auto row = mydb_gamecfg::mydb_magic_map_get(std::to_string(skillId) + "_1");
    if (!row) return;
    panel(170)->setVisible(true);
    // Two copies with different uses: shownSkill_ decides what closing the popup does,
    // flyingSkill_ which slot the picture flies to.
    shownSkill_ = flyingSkill_ = skillId;
    // The name is cut at its first underscore, so "Slash_1" gives "Slash". Without an underscore
    // the whole name stays.
    const std::string name = row->name.substr(0, row->name.find('_'));
    // The name is put into markup, so it is escaped first. A < in it would otherwise be read as a
    // tag.
    label(174)->setHtmlText("<font size=\"24\" color=\"#00ccff\">【" + hud::escapeHtml(name) + "】</font>");
    const std::string picture = HudFrames::atlasName + ":main_skillC_" + std::to_string(skillId);
    panel(175)->setBgImage(picture, "1");
    // One picture is reused for all flights. It takes no touches, so it cannot swallow a tap while
    // it crosses the HUD.
    if (!flyingSkillPic_) {
        flyingSkillPic_ = std::make_shared<VzPanel>();
        flyingSkillPic_->setTouchable(false);
    }
    flyingSkillPic_->setBgImage(picture, "1", true);
    // Every popup starts its own 5 s; an earlier one's may close a later popup.
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    // Spent timers are swept out at the next popup and not in their own callback, which would
    // destroy a timer while it is still running.
    skillPopupTimers_.remove_if([](const hud::PopupTimer& t) { return !t.armed(); });
    skillPopupTimers_.emplace_back().arm(5000, [weak] {
        if (auto hud = weak.lock()) hud->closeSkillPopup();
    });
}

void control::closeSkillPopup()
{
    auto popup = panel(170);
    // Both the tap and the timers come here. The effects below must happen once per popup, so a
    // popup already hidden returns.
    if (!popup->visible()) return;
    popup->setVisible(false);
    const int id = shownSkill_;
    if (id == 1001 || id == 1003) {
        if (Game::hasMainPlayer()) {
            // Skills 1001 and 1003 are cast at once, with the player as their own target, and then
            // recorded as the effective ones.
            MainPlayer& me = Game::mainPlayer();
            me.sendfight(id, &me, true, id);
        }
        setEffectiveID(id);
    } else if (id == 2004 || id == 1004 || id == 1005) {
        // These three are not cast. Their setting is sent to the server as unlocked and with
        // continuous casting on.
        stSkillSetCmd msg;
        msg.SetValue("dwMagicId", id);
        msg.SetValue("boLocked", false);
        msg.SetValue("boContinuousCasting", true);
        msg.send();
        msg.Clear();
    } else if ((id == 2002 || id == 3002) && Game::hasMainPlayer() && nowSkillID() != id) {
        // Reached just when the skill differs from the present one, so the buttons are not set up
        // again for nothing.
        setNowSkillID(id);
        initMagicBtn();
    }
    // The picture flies from the popup to the slot that holds the skill.
    if (!flyingSkillPic_ || timerRunning(kSkillFlightTimer)) return;
    // The first flight adds the picture to the HUD; later ones move it back to the last place, so
    // that it passes over everything else.
    if (!flyingSkillPic_->parent()) addChild(flyingSkillPic_);
    else addChildAt(flyingSkillPic_, numChildren() - 1);
    // The picture is a child of the HUD and the popup's panel is nested deeper, so the start is
    // converted to a stage position. The goal is converted the same way.
    const platform::Point from = stagePos(*panel(175));
    flyingSkillPic_->setPosition(from.x, from.y);
    if (wheel_)
        for (const auto& slot : wheel_->slots())
            if (slot->skillid() == flyingSkill_ && slot->button()) {
                // If more than one slot holds the skill, the last one wins. With no such slot the
                // goal keeps its earlier value.
                const platform::Point to = stagePos(*slot->button());
                flyToX_ = to.x, flyToY_ = to.y;
            }
    // The last flight ended enlarged, transparent and hidden, so scale, alpha and visibility are
    // all set back before the new one starts.
    flyingSkillPic_->setScale(1);
    flyingSkillPic_->setAlpha(1);
    flyingSkillPic_->setVisible(true);
    flyingSkillPic_->moveTo(flyToX_, flyToY_);
    every(kSkillFlightTimer, 50, &control::flyTick);
}

void control::flyTick()
{
    // The timer is started just after closeSkillPopup has tested the picture, so it can be used
    // here without a null test.
    auto& pic = *flyingSkillPic_;
    if (pic.alpha() <= 0) {
        stopTimer(kSkillFlightTimer);
        pic.setVisible(false);
        return;
    }
    // The picture fades after it has reached the goal exactly. From then on it grows and fades by
    // 0.1 at each 50 ms tick and is gone after about half a second.
    if (pic.x() == flyToX_ && pic.y() == flyToY_) {
        pic.setScale(pic.scaleX() + 0.1f);
        pic.setAlpha(pic.alpha() - 0.1f);
    }
}

std::string control::getExpstageXY()
{
    auto bar = progressBar(86);
    const platform::Point p = stagePos(*bar);
    // A bar with maximum 0 counts as empty, which avoids a division by zero. A full bar 400 wide
    // at stage x 100 gives 500.
    const double share = bar->maxValue() > 0 ? bar->value() / bar->maxValue() : 0;
    return std::to_string(int(p.x + share * bar->width())) + "," + std::to_string(int(p.y));
}

// ---------------------------------------------------------------- PK mode

void control::setPkModel(int mode)
{
    // An unknown mode leaves the button as it is. The picture names are built from the number, and
    // mode 2 asks for main_pkmode2 and main_pkmodeName2.
    if (!hud::isPkMode(mode)) return;
    auto b = button(163);
    b->setBgImage("main_pkmode" + std::to_string(mode), "1");
    b->setFgImage("main_pkmodeName" + std::to_string(mode), "1");
}

void control::onPkModeClick()
{
    // While a mode is forced the choices cannot be opened, even if this method is called by other
    // means than the button.
    if (pk_.forced()) return;
    auto choices = panel(162);
    choices->setVisible(!choices->visible());
    // The mark is placed when the choices have just opened; a tap that closed them needs no more
    // work.
    if (!choices->visible() || !Game::hasMainPlayer()) return;
    const int mode = Game::mainPlayer().m_nPKModel;
    for (size_t i = 0; i < hud::kPkModes.size(); ++i) {
        if (hud::kPkModes[i] != mode) continue;
        auto choice = button(164 + int(i));
        auto mark = panel(169);
        // Centres the mark's height on the choice. A choice at y 40 with height 30 and a mark 10
        // high give 50.
        mark->setPosition((choice->width() - mark->width()) / 2, choice->y() + (choice->height() - mark->height()) / 2);
    }
}

void control::onSelectPkMode(int mode)
{
    // Sends the wish and reports it. The button's picture is not touched here; setPkModel draws
    // it.
    hud::sendPkModel(mode);
    setServerGlobalStringMsg(globalText("system", 89) + globalText("pkmode", mode) + globalText("system", 90), 6);
    panel(162)->setVisible(false);
}

void control::selectPKModel(int mode)
{
    if (hud::isPkMode(mode)) onSelectPkMode(mode);
}

void control::bindingPkModel(int mode)
{
    button(163)->setTouchable(false);
    panel(162)->setVisible(false);
    // bind gets the present mode along with the forced one, 0 standing in when there is no player.
    // Its answer still passes the test in selectPKModel, so an invalid mode sends nothing.
    selectPKModel(pk_.bind(mode, Game::hasMainPlayer() ? Game::mainPlayer().m_nPKModel : 0));
}

void control::unBindingPkModel()
{
    // With no binding to undo, unbind gives nothing, and neither the button nor the mode is
    // touched.
    if (auto prev = pk_.unbind()) {
        button(163)->setTouchable(true);
        selectPKModel(*prev);
    }
}

// ---------------------------------------------------------------- bottom bar

namespace {
// Distances from the stage's bottom edge to the top of panel 13. On a stage 720 high the raised
// block stands at y 228 and the lowered one at 284.
constexpr float kRaised = 492, kLowered = 436;
}

bool control::bottomBarOpen() const
{
    auto* self = const_cast<control*>(this);
    // Decided by the block's present place, not by a flag. While the block is still sliding up,
    // the answer is false.
    return float(Brov_Main::StageHeight) - self->panel(13)->y() >= kRaised;
}

void control::openBar()
{
    auto left = panel(145), right = panel(146), block = panel(13);
    // collapseBar hides the halves on arrival, so they must be made visible before they slide in.
    left->setVisible(true);
    right->setVisible(true);
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    // The halves rise behind the other children, where changebarpanel put them, and come to the
    // front at the end of the slide.
    left->moveTo(35, -91, 250, [weak] {
        if (auto hud = weak.lock()) {
            for (int id : {145, 146})
                if (auto p = hud->panel(id); p->parent()) p->parent()->setChildIndex(p.get(), p->parent()->numChildren() - 1);
        }
    });
    right->moveTo(574, -91);
    block->moveTo(float(Brov_Main::StageWidth) - block->width(), float(Brov_Main::StageHeight) - kRaised);
    // The chat area gives way to the bar. barWatchTick also reads its visibility as the sign that
    // the bar is open, so the two must change together.
    panel(274)->setVisible(false);
    if (wheel_) wheel_->hideEQmagic();
}

void control::collapseBar()
{
    auto left = panel(145), right = panel(146), block = panel(13);
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    // A half that arrives at y 38 is hidden.
    left->moveTo(35, 38, 250, [weak] {
        if (auto hud = weak.lock()) {
            for (int id : {145, 146}) {
                auto p = hud->panel(id);
                if (p->parent()) p->parent()->setChildIndex(p.get(), p->parent()->numChildren() - 1);
                // Hidden just when the half really stands at 38. If the bar was opened again
                // meanwhile, its y differs and it stays visible.
                if (p->y() == 38) p->setVisible(false);
            }
        }
    });
    // The right half has its own duration and may arrive after the left one's callback has run, so
    // it makes the same test for itself.
    right->moveTo(574, 38, platform::DisplayObject::DefaultMoveMs, [weak] {
        if (auto hud = weak.lock())
            if (auto p = hud->panel(146); p->y() == 38) p->setVisible(false);
    });
    block->moveTo(float(Brov_Main::StageWidth) - block->width(), float(Brov_Main::StageHeight) - kLowered);
    panel(274)->setVisible(true);
    if (wheel_) wheel_->showEQmagic();
}

void control::changebarpanel(bool mustshow, bool sp, bool init)
{
    for (int id : {145, 146})
        if (auto p = panel(id); p->parent()) p->parent()->setChildIndex(p.get(), 0);
    // Taken before any move. Being fixed, it lets a bar opened in this call escape the collapse
    // test further down: 436 or less opens, 492 or more collapses, and anything between does
    // neither.
    const float fromBottom = float(Brov_Main::StageHeight) - panel(13)->y();
    if (mustshow) {
        openBar();
    } else {
        // Both tests read the block where it stood at the call; the watch
        // starts whether the bar opens, collapses or is still sliding.
        if (sp && fromBottom <= kLowered) {
            openBar();
            changeChatsize(false);
        }
        // sp allows opening and starting the watch. barWatchTick passes it as false, so its call
        // can collapse the bar but not open it.
        if (sp && !init) startpanel();
        if (fromBottom >= kRaised) collapseBar();
    }
    // Both menus belong to the bar and close with each change of it, whichever branch ran.
    panel(186)->setVisible(false);
    panel(190)->setVisible(false);
}

void control::startpanel()
{
    // The time is stamped before the watch starts, so the first tick measures from this moment and
    // not from an older close.
    m_nCloseTime = nowMs();
    resetchangepanel();
}

void control::resetchangepanel()
{
    // Restarts the 3 s ticks without touching m_nCloseTime. A caller that wants the idle time to
    // begin anew has to set it as well, as startpanel does.
    every(kBarWatchTimer, 3000, &control::barWatchTick);
}

void control::barWatchTick()
{
    if (showBGPanel) return;
    const int64_t now = nowMs();
    // Tested at each 3 s tick, so the limit of ten seconds is met at the fourth: ticks at 3, 6 and
    // 9 s do nothing and the one at 12 s acts.
    if (now - m_nCloseTime >= 10000) {
        // A visible chat area means the bar is already down. The watch then goes on, and the idle
        // time starts over below.
        if (!panel(274)->visible()) {
            changebarpanel(false, false);
            stopTimer(kBarWatchTimer);
        }
        m_nCloseTime = now;
    }
}

// ---------------------------------------------------------------- quest tabs, top icon area, safe zone

void control::onQuestMove()
{
    auto holder = panel(70);
    auto slide = button(157);
    const float w = holder->width();
    // The holder's every slide ends here: ending at x -226 hides the tabs.
    std::weak_ptr<control> weak = std::static_pointer_cast<control>(sharedFromThis());
    auto ended = [weak] {
        if (auto hud = weak.lock(); hud && !hud->disposed() && hud->panel(70)->x() == -226) hud->panel(71)->setVisible(false);
    };
    // Just the two end positions react. A tap while the holder is between them changes nothing, so
    // a running slide is not reversed halfway.
    if (holder->x() >= 0) {
        panel(71)->setVisible(false);
        holder->moveTo(-w, holder->y(), 100, ended);
        slide->moveTo(w, slide->y(), 150);
        slide->setBgImage("main_rTaskBtn", "1");
    } else if (holder->x() <= -w) {
        holder->moveTo(0, holder->y(), 100, ended);
        slide->moveTo(188, slide->y(), 150);
        slide->setBgImage("main_lTaskBtn", "1");
        // The tabs are shown while the holder slides in. At the end its x is 0, so the test in
        // ended leaves them visible.
        panel(71)->setVisible(true);
    }
}

void control::onActivityMove()
{
    auto area = panel(155);
    // Toggled first; the button's picture, the boss list and panel 79 below all follow the new
    // state.
    area->setVisible(!area->visible());
    button(156)->setBgImage(area->visible() ? "main_actbtnl" : "main_actbtnr", "1");
    // The boss respawn list and the info panel take the area's place while it is hidden.
    auto it = sidePanels_.find("weizhibossinfoDialog");
    if (it != sidePanels_.end()) {
        it->second.shown = !area->visible();
        // "1" shows the list and "0" hides it, the reverse of the icon area, in step with the
        // shown flag just set.
        hud::callDialog("weizhibossinfoDialog.isShow", {area->visible() ? "0" : "1"});
        panel(79)->setVisible(!area->visible());
    } else {
        // Without a boss list there is nothing to take the area's place, so the info panel is
        // hidden in both states.
        panel(79)->setVisible(false);
    }
}

void control::toggleTopIcons() { onActivityMove(); }

void control::MustShowtopicons()
{
    // Hidden first so that the toggle is certain to end in the shown state. Going through
    // onActivityMove also brings the button and the side panels into line.
    panel(155)->setVisible(false);
    onActivityMove();
}

void control::showinSafe(bool inSafe)
{
    // Works on a change of state: repeated reports of the same zone neither show the badge again
    // nor repeat the message.
    if (inSafe == cur_safestage) return;
    auto badge = panel(306);
    badge->setBgImage(inSafe ? "main_alert_safe" : "main_alert_unsafe", "1");
    if (Game::hasMainPlayer() && Game::mainPlayer().m_nHeadwineType > 0 && gamemap::ins) {
        // Both the list and the map id are framed by # so that whole numbers are compared. In
        // "#1#12#" map 12 is found, while map 2 is not.
        const std::string list = "#" + globalText("wineleaveSafe", 2) + "#";
        if (list.find("#" + std::to_string(gamemap::ins->mapId()) + "#") != std::string::npos)
            setServerGlobalStringMsg(globalText("wineleaveSafe", inSafe ? 0 : 1), 6);
    }
    badge->setVisible(true);
    cur_safestage = inSafe;
    // Runs once after a second and hides the badge. cur_safestage is kept, so the state is still
    // known when the badge is gone.
    every(kSafeBadgeTimer, 1000, [](control& hud) { hud.panel(306)->setVisible(false); }, 1);
}

} // namespace client
