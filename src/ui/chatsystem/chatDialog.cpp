/*
 * Runs the chat window: it takes in lines, keeps them in the histories, draws them as rows, sends
 * typed text and handles voice recording and playback. An incoming line goes through `AddChat`
 * into `msgs`, then through `liveAdd` to the lists and the HUD ticker; `refresh` can rebuild the
 * rows from `msgs` at a later time. Typed text goes from `onSend` through `SendChat` to
 * `sendChatLine`, with the channel following the selected tab. Timer and listener callbacks hold
 * the dialog weakly, and `dispose` cancels both timers.
 */
#include "ui/chatsystem/chatDialog.h"
#include "platform/display/Utf8.h"

#include "MsgDefines/ChatMessageEnDecoder.h"
#include "ui/chatsystem/ChatCommands.h"
#include "ui/chatsystem/ChatSend.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/Sprintf.h"
#include "platform/Runtime.h"
#include "platform/gfx/Atlas.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/chatsystem/chatMessage.h"
#include "ui/chatsystem/chatSetDialog.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/lua/LuaScript.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kName = "chatDialog";
constexpr int kCountdownSeconds = 60;

// Empty while there is no main player, so code that compares a sender with it also has to test the
// sender for being empty: a server line without a sender would otherwise count as the player's
// own.
std::string ownName() { return Game::hasMainPlayer() ? Game::mainPlayer().m_szName : std::string(); }

// Null until the runtime is installed; the callers test it and then go without a timer.
platform::Timers* timers() { return platform::Runtime::installed() ? &platform::Runtime::get().timers() : nullptr; }

chat::AutoPlay::Flags flags()
{
    const auto& s = stUserSettingsEndecoder::settinginfo;
    // Filled by position, so the order must match the fields of `Flags`: near, world, guild, team.
    return {s.boAutoNearspeak(), s.boAutoWroldspeak(), s.boAutoGuildspeak(), s.boAutoTeamspeak()};
}

void notice(int index) { setServerGlobalStringMsg(bits::text("system", index), 6); }

} // namespace

// Creates the dialog on first use. `instance` is set before the layout is built, so a `getme` call
// made during the build gets the same object instead of starting a second one. The bound callback
// empties the pointer, after which the next call builds a new dialog.
chatDialog& chatDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<chatDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("chat", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void chatDialog::registerMaker()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        // Called for its side effect: `instance` may still be null here, and `getme` fills it.
        getme();
        return instance;
    });
    chatSetDialog::registerMaker();
    hud::registerCall("chatDialog.setPrivateChat", [](const hud::Fields& f) {
        if (!f.empty()) setPrivateChat(f[0]);
    });
    hud::registerCall("chatDialog.msgtoEnd", [](const hud::Fields&) { getme().msgtoEnd(); });
}

void chatDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto e = getEdit(30)) e->setFilter(true);
    std::weak_ptr<chatDialog> weak = std::static_pointer_cast<chatDialog>(sharedFromThis());
    // Attaches a click action to a button if the layout has it. `this` serves just to look the
    // button up during this call; the stored listener keeps the weak pointer, so the button does
    // not keep its own dialog alive.
    auto on = [this, weak](int id, std::function<void(chatDialog&)> act) {
        if (auto b = getButton(id))
            b->addActionListener([weak, act = std::move(act)](platform::Event&) {
                if (auto me = weak.lock()) act(*me);
            });
    };
    if (auto talk = getButton(2)) {
        talk->setEnabled(false);
        talk->addEventListener(platform::EventType::Touch, [weak](platform::Event& e) {
            auto me = weak.lock();
            auto* t = dynamic_cast<platform::TouchEvent*>(&e);
            if (!me || !t) return;
            auto b = me->getButton(2);
            for (const auto& touch : t->getTouches(nullptr)) {
                auto hit = touch.target.lock();
                // Keeps the touches that landed on the talk button itself or on one of its
                // children, such as its picture.
                if (!b || (hit.get() != b.get() && !b->contains(hit.get()))) continue;
                using P = platform::TouchPhase;
                // The phase numbers `recordTouch` works with: 0 began, 1 moved, 2 ended, 3 for the
                // rest.
                const int phase = touch.phase == P::Began ? 0 : touch.phase == P::Moved ? 1 : touch.phase == P::Ended ? 2 : 3;
                me->recordTouch(phase, touch.globalX, touch.globalY);
            }
        });
    }
    if (auto tab = getTab(4)) {
        tab->addEventListener(VzTab::TabSelected, [weak](platform::Event&) {
            auto me = weak.lock();
            if (!me) return;
            if (auto t = me->getTab(4)) me->selectTab(t->selectindex());
        });
        tab->addEventListener(VzTab::TabComponentCreated, [weak](platform::Event& e) {
            auto me = weak.lock();
            if (!me) return;
            if (auto p = e.dataAs<std::shared_ptr<VzComponent>>(); p && *p) me->pageBuilt(*p);
        });
    }
    auto tmpl = getComponent(20);
    // Just the list of the all tab gets its row class here; the lists of the other tabs get theirs
    // in `pageBuilt`, when their page is created.
    if (auto all = getListBox(10)) all->setTemplateClass<chatMessage>(tmpl);
    for (int id : {36, 37, 38, 39, 40, 59}) on(id, [id](chatDialog& d) { d.onNameMenu(id); });
    on(1, [](chatDialog& d) { d.onClose(); });
    on(3, [](chatDialog& d) { d.onSend(); });
    on(50, [](chatDialog& d) {
        if (auto p = d.getComponent(48)) p->setVisible(false);
        if (auto p = d.getComponent(49)) p->setVisible(true);
    });
    on(52, [](chatDialog& d) {
        if (auto p = d.getComponent(48)) p->setVisible(true);
        if (auto p = d.getComponent(49)) p->setVisible(false);
    });
    on(54, [](chatDialog&) {
        auto& set = chatSetDialog::getme();
        set.setVisible(!set.visible());
    });
    for (int id : {25, 29})
        if (auto a = getAnimation(id)) a->stop();
    for (int id : {35, 24, 20, 44, 51, 49})
        if (auto c = getComponent(id)) c->setVisible(false);
    if (auto c = getComponent(48)) c->setVisible(true);
    m_nNowType = chat::NEAR;
    if (auto l = getLabel(44)) l->setVisible(false);
    sliceBubbleRegions();
    // The timer holds a weak pointer, so a firing after the dialog is gone does nothing. Its id is
    // kept for `dispose`.
    if (auto* t = timers()) autoTimer_ = t->every(kAutoPlayMs, [weak] {
        if (auto me = weak.lock()) me->autoPlayTick();
    });
}

void chatDialog::addtexture()
{
    VzDialog::addtexture();
    sliceBubbleRegions();
}

// Cuts each voice bubble picture into left cap, middle and right cap, so that a bubble can be
// widened by its middle alone. A picture 100 wide gives pieces of 20, 60 and 20; at 40 or less
// nothing would be left for the middle, so it is skipped. Called from `LoadokInit` and
// `addtexture`; once the first piece exists, a further call returns at once.
void chatDialog::sliceBubbleRegions()
{
    auto atlas = AssetManager::getme().getTextureAtlas("ui_chat");
    if (!atlas || atlas->texture("voice_message1_1")) return;
    for (const char* base : {"voice_message1", "voice_message"}) {
        auto whole = atlas->texture(std::string(base) + "_as");
        if (!whole) continue;
        const auto r = whole->region();
        if (r.w <= 40) continue;
        atlas->add(std::string(base) + "_1", {r.x, r.y, 20, r.h});
        atlas->add(std::string(base) + "_2", {r.x + 20, r.y, r.w - 40, r.h});
        atlas->add(std::string(base) + "_3", {r.x + r.w - 20, r.y, 20, r.h});
    }
}

void chatDialog::dispose()
{
    if (auto* t = timers()) {
        t->cancel(autoTimer_);
        t->cancel(countdownTimer_);
    }
    autoTimer_ = countdownTimer_ = 0;
    VzDialog::dispose();
}

// ---------------------------------------------------------------- lines

std::shared_ptr<VzListBox> chatDialog::listOf(int tab)
{
    // Null for a tab index out of range and for a list that is not found, so callers test the
    // result before use.
    if (tab < 0 || tab >= int(chat::kTabList.size())) return nullptr;
    return getListBox(chat::kTabList[size_t(tab)]);
}

void chatDialog::AddChat(int type, const std::string& sender, const std::string& msg, const std::string& target)
{
    AddChat(chat::entering(type, sender, msg, target));
}

void chatDialog::AddChat(const chat::Record& r)
{
    const std::string& sender = r.sender;
    const int type = r.type;
    msgs.add(r);
    chatDialog& me = getme();
    // Queues a voice message for auto-play when it comes from somebody else and its address was
    // accepted; the player's own messages and lines without a sender are left out.
    if (!sender.empty() && sender != ownName() && r.voice && r.voice->playable) me.AddAutoPlayAudio(r.voice->address, type);
    me.liveAdd(r);
}

// Appends one row, first removing the oldest ones until there is room; a limit of 0 removes
// nothing. It takes a loop because `refresh` adds without a limit: an all tab refilled with 100
// lines drops 41 rows at the next live line, leaving 59, and the new row makes 60.
void chatDialog::addRow(VzListBox& list, const chat::Record& r, int limit, bool scroll)
{
    while (limit > 0 && list.comCount() >= limit) list.removeContentsChildAt(0, true);
    if (auto row = list.AddcomAs<chatMessage>()) row->setMessage(r, scroll ? &list : nullptr);
}

void chatDialog::liveAdd(const chat::Record& r)
{
    if (auto all = listOf(0)) addRow(*all, r, chat::kAllRows, true);
    // `slotOf` gives 0 for types without a channel, so without this test such a line would be
    // added to the all tab twice.
    if (chat::isChannel(r.type))
        if (auto list = listOf(chat::slotOf(r.type))) addRow(*list, r, chat::kChannelRows, true);
    if (chat::reachesTicker(r.type)) sendcontrol(r);
}

// Builds the ticker's version of a line and hands it to the HUD. Nothing happens without a HUD or
// for centre lines, and the player's own private lines are left out further down.
void chatDialog::sendcontrol(const chat::Record& r)
{
    const int type = r.type;
    const std::string& sender = r.sender;
    if (!control::instance || type == chat::CENTRE) return;
    chat::LineParts p;
    p.type = type;
    p.prefix = bits::text("chatsystem", type);
    p.sender = sender;
    p.target = hud::stripZoneTags(r.tager);
    // The record's text is markup already (a voice line's words escaped as it
    // came in). The ticker shows a voice line's words and marker whatever its
    // address: it plays nothing, so only the rows check the address.
    if (r.voice)
        p.shown = hud::stripZoneTags(r.voice->text) + "<font color='#33dd00'>(" + bits::text("system", 82) + ")</font>";
    else
        p.shown = hud::stripZoneTags(r.msg);
    const std::string me = ownName();
    p.own = !sender.empty() && sender == me;
    p.ownPrivateWord = bits::text("system", 87);
    p.receivedPrivateWord = bits::text("system", 88);
    if (type == chat::PRIVATE && p.own) return;
    // Has to come before `lineMarkup`, which takes `shown` as finished markup and puts it into the
    // line.
    if (type == chat::SYSTEM) p.shown = chatMessage::static_getSysItemstr(p.shown);
    control::instance->onsetChatTip(chat::lineMarkup(p));
}

// Redraws the lists that exist from the histories. Rows are added without a limit, as the
// histories are bounded themselves (100 lines in slot 0, 50 in the others), and without scrolling,
// which is done once per list at the end.
void chatDialog::refresh()
{
    for (int tab = 0; tab < 6; ++tab)
        if (auto list = listOf(tab)) list->Clear();
    for (int tab = 0; tab < 6; ++tab) {
        auto list = listOf(tab);
        if (!list) continue;
        for (const auto& r : msgs.slot(tab))
            if (r.type != chat::CENTRE) addRow(*list, r, 0, false);
        list->ScrollToEnd();
    }
}

// Empties the histories first, so that `refresh` finds nothing to draw, and then the ticker.
void chatDialog::clear()
{
    msgs.clear();
    refresh();
    if (control::instance) control::instance->clearChat();
}

// Unlike `clear`, this drops the history slots, so `exists` turns false for them, and it leaves
// the ticker as it is.
void chatDialog::clearAllRecords()
{
    for (int tab = 0; tab < 6; ++tab)
        if (auto list = listOf(tab)) list->Clear();
    msgs.drop();
}

void chatDialog::msgtoEnd()
{
    if (auto all = listOf(0)) all->ScrollToEnd();
}

void chatDialog::pageBuilt(const std::shared_ptr<VzComponent>& page)
{
    auto tmpl = getComponent(20);
    // The row class must be set before `refresh` adds rows to the new list. The refresh then
    // brings in the lines that arrived before this page was built, when `listOf` had no list to
    // give them to.
    for (int tab = 1; tab < 6; ++tab)
        if (auto list = bits::find<VzListBox>(*page, chat::kTabList[size_t(tab)])) list->setTemplateClass<chatMessage>(tmpl);
    refresh();
}

// ---------------------------------------------------------------- tabs and sending

void chatDialog::selectTab(int index)
{
    m_nNowType = chat::typeOfTab(index);
    // Label 44 names the private chat partner: the channel tabs hide it and the private tab fills
    // it, while the all tab leaves it as it was.
    if (index >= 1 && index <= 4) {
        if (auto l = getLabel(44)) l->setVisible(false);
    } else if (index == 5) {
        showPrivateLine();
    }
    if (auto menu = getComponent(35)) menu->setVisible(false);
    if (auto p = getComponent(55)) p->setVisible(index == 0);
}

void chatDialog::showPrivateLine()
{
    auto l = getLabel(44);
    if (!l || privateName.empty()) return;
    // The label reads its text as markup, so the name is escaped; a "<" in it would otherwise be
    // taken for a tag.
    l->setHtmlText("<font color='#cc33ff'>您对</font><font color='#00ccff'>" + hud::escapeHtml(privateName) +
                   "\xEF\xBC\x9A</font>");
    l->setVisible(true);
}

void chatDialog::onSend()
{
    auto edit = getEdit(30);
    const std::string text = edit ? edit->text() : std::string();
    // The limit counts characters, not bytes: a Chinese character takes three bytes in UTF-8 but
    // counts as one.
    if (!text.empty() && platform::Utf8::count(text) > kMaxTyped) {
        notice(84);
    } else if (!text.empty()) {
        // A line that could not go out stays typed, with the reason.
        if (SendChat(text)) {
            if (edit) edit->setText("");
        } else {
            setServerGlobalStringMsg(kUnsentLineText, 6);
        }
    } else {
        notice(85);
    }
    if (auto menu = getComponent(35)) menu->setVisible(false);
}

// Fills one chat message and sends it if `setString` could take the text; otherwise nothing goes
// out and the result is false. The message is cleared in both cases. The private target comes from
// the shared `privateName`, so that has to be set before a private line is sent.
bool sendChatLine(const std::string& str, int channel)
{
    ChatMessageEnDecoder m;
    if (channel == chat::PRIVATE) m.SetValue("szTargetName", chatDialog::privateName);
    m.SetValue("btChatType", int8_t(channel));
    m.SetValue("btCountryInfoId", int8_t(1));
    m.SetValue("dwSrcOnlyId", Brov_Main::dwUserOnlyId());
    m.SetValue("szName", Brov_Main::szName);
    m.SetValue("dwSendTime", 0);
    const bool held = m.setString(str);
    if (held) m.send();
    m.Clear();
    return held;
}

// True means that nothing is left to send, which holds for an empty text and for a handled chat
// command too; `onSend` then empties the edit field. False keeps the text there.
bool chatDialog::SendChat(const std::string& str)
{
    setSendType(m_nNowType);
    if (str.empty()) return true;
    if (chatcmd::run(str)) return true;
    return sendChatLine(str, m_nTempType);
}

void chatDialog::sendVoice(const std::string& text, int channel)
{
    if (text.empty()) return;
    // Channel 0 stands for the current send type here, not for the all channel.
    sendChatLine(text, channel == 0 ? m_nTempType : channel);
}

void chatDialog::setPrivateChat(const std::string& targetname, VzDialog* closeDialog)
{
    m_nNowType = chat::PRIVATE;
    m_nTempType = chat::PRIVATE;
    chatDialog& me = getme();
    if (!me.visible()) me.setVisible(true);
    // Set before `showPrivateLine`, which reads it and does nothing while it is empty.
    privateName = targetname;
    me.showPrivateLine();
    if (auto b = me.getTabButton(43)) b->onClick();
    if (auto tab = me.getTab(4)) tab->setSelectIndex(5);
    // The HUD itself is not closed, even when the request came from it.
    if (closeDialog && closeDialog->DialogName() != "control" && control::instance)
        control::instance->ClosethisDialog(closeDialog);
}

// Remembers the tapped name for `onNameMenu` and opens the name menu, except for the player's own
// name or an empty one, which close it.
void chatDialog::Opencheck(const std::string& name)
{
    m_strTargetName = name;
    if (auto menu = getComponent(35)) menu->setVisible(!name.empty() && name != ownName());
}

void chatDialog::onNameMenu(int button)
{
    // A copy, so that the actions below keep the chosen name even if `m_strTargetName` changes
    // meanwhile.
    const std::string name = m_strTargetName;
    if (auto menu = getComponent(35)) menu->setVisible(false);
    if (name.empty()) return;
    switch (button) {
    case 36:
        setPrivateChat(name);
        if (auto tab = getTab(4)) tab->setSelectIndex(5);
        break;
    case 37: otherEqinfoDialog::setotherid(name); break;
    case 38: TeamStaticOp::invite(name); break;
    case 39: {
        stGlobalGuildInviteInter m;
        m.SetValue("szName", name);
        m.send();
        m.Clear();
        break;
    }
    case 40: {
        stRelationAdd m;
        m.SetValue("btType", 0);
        m.SetValue("szName", name);
        m.send();
        m.Clear();
        break;
    }
    case 59:
        alertdialogmanager::setAlertDialog(
            nullptr, bits::text("system", 243), bits::text("system", 8),
            [name] {
                stRelationAdd m;
                m.SetValue("btType", 1);
                m.SetValue("szName", name);
                m.send();
                m.Clear();
            },
            bits::text("system", 9));
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- showing

void chatDialog::setVisible(bool v)
{
    // Both showing and hiding close the name menu. Showing slides the window in from the left
    // edge, but just when it was hidden: a window already on screen stays where it is.
    if (auto menu = getComponent(35)) menu->setVisible(false);
    if (!v) {
        VzDialog::setVisible(false);
        return;
    }
    const bool wasShown = visible();
    VzDialog::setVisible(true);
    if (wasShown) return;
    setPosition(-width(), 0);
    moveTo(0, 0);
}

void chatDialog::onClose()
{
    if (auto menu = getComponent(35)) menu->setVisible(false);
    std::weak_ptr<chatDialog> weak = std::static_pointer_cast<chatDialog>(sharedFromThis());
    moveTo(-width(), 0, platform::DisplayObject::DefaultMoveMs, [weak] {
        auto me = weak.lock();
        // Hides the window once the slide is over, and then only if it is really outside: one 600
        // wide must be at -600 or less, so a window brought back in meanwhile stays visible. The
        // base class call skips this class's own `setVisible`.
        if (me && me->x() <= -me->width()) me->VzDialog::setVisible(false);
    });
}

// ---------------------------------------------------------------- voice

void chatDialog::stopAudio()
{
    // The playing row is held weakly; if it was removed from its list, there is nothing to reset.
    if (auto row = nowAudioPanel.lock()) row->idleLook();
}

void chatDialog::AddAutoPlayAudio(const std::string& address, int type) { autoplay_.add(address, type, flags()); }

void chatDialog::autoPlayTick()
{
    auto next = autoplay_.next(isPlayingAudio, flags());
    if (!next) return;
    // Set before playback starts, so the next firing already passes it to the queue as playing.
    isPlayingAudio = true;
    yayasdk::stopAudio();
    yayasdk::playAudio(*next);
}

// Drives push-to-talk from the talk button's touches. `nstatus` is 1 while recording: a press
// starts it, and release or sliding off the button ends it through `endRecording`. Moves and
// releases are ignored in other states.
void chatDialog::recordTouch(int phase, float sx, float sy)
{
    if (auto menu = getComponent(35)) menu->setVisible(false);
    auto b = getButton(2);
    if (phase == 3) {
        if (nstatus != 1) nstatus = 2;
        return;
    }
    if (phase == 0 && nstatus != 1) {
        nstatus = 1;
        pressX_ = sx;
        pressY_ = sy;
        if (yayasdk::logined) yayasdk::record(m_nNowType);
        if (auto o = getComponent(24)) o->setVisible(true);
        if (auto a = getAnimation(25)) a->start();
        auto label = getLabel(27);
        const std::string format = bits::text("system", 86);
        // The label starts at 60 by itself, so the 59 firings of the timer below take it down to
        // 1.
        if (label) label->setText(sprintf(format, kCountdownSeconds));
        countdownFired_ = 0;
        std::weak_ptr<chatDialog> weak = std::static_pointer_cast<chatDialog>(sharedFromThis());
        if (auto* t = timers())
            countdownTimer_ = t->every(
                1000,
                [weak, format] {
                    auto me = weak.lock();
                    if (!me) return;
                    ++me->countdownFired_;
                    if (auto l = me->getLabel(27)) l->setText(sprintf(format, kCountdownSeconds - me->countdownFired_));
                },
                kCountdownSeconds - 1);
        return;
    }
    if (nstatus != 1) return;
    if (phase == 2) {
        endRecording(false);
        return;
    }
    if (phase == 1 && b) {
        const auto r = b->getBounds(nullptr);
        // The finger may stray 20 beyond the button. Past that the recording ends, and leaving
        // over the top cancels it: with the button's top at 500, a touch at y 479 cancels, while
        // one 21 to the left at y 490 stops the recording normally.
        const bool out = sx < r.x - 20 || sx > r.x + r.width + 20 || sy < r.y - 20 || sy > r.y + r.height + 20;
        if (out) endRecording(sy < r.y - 20);
    }
}

void chatDialog::endRecording(bool cancel)
{
    // Leaves the recording state first, so later moves and the release of the same touch find
    // `nstatus` at 0 and do not end the recording twice.
    nstatus = 0;
    if (yayasdk::logined) cancel ? yayasdk::cancelrecord() : yayasdk::stoprecord();
    if (auto o = getComponent(24)) o->setVisible(false);
    if (auto a = getAnimation(25)) a->stop();
    stopCountdown();
}

void chatDialog::stopCountdown()
{
    if (auto* t = timers()) t->cancel(countdownTimer_);
    // Forgets the id, so that `dispose` does not cancel a timer that is already gone.
    countdownTimer_ = 0;
}

} // namespace client
