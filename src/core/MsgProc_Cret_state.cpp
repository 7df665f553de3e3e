// The world handler: the player's own state (health, mana, inner power,
// money, experience, level-up, statistics, PK mode, pets, guild points) and
// the two text messages, server tips and chat lines.
#include "MsgDefines/AvatarBaseAbilityDecoder.h"
#include "MsgDefines/AvatarSpellChangeDecoder.h"
#include "MsgDefines/AvatarguildJiFenDecoder.h"
#include "MsgDefines/AvatorAbilityDecoder.h"
#include "MsgDefines/ChatMessageEnDecoder.h"
#include "MsgDefines/ExperienceUpDecoder.h"
#include "MsgDefines/GoldChangeDecoder.h"
#include "MsgDefines/GradeUpDecoder.h"
#include "MsgDefines/LifeOrMagicChangeDecoder.h"
#include "MsgDefines/stCretBaseAbility.h"
#include "MsgDefines/stCretBindGoldChangeCmd.h"
#include "MsgDefines/stCretChuanNeiGongAddExp.h"
#include "MsgDefines/stCretChuanNeigongzhifasong.h"
#include "MsgDefines/stCretGetAbility.h"
#include "MsgDefines/stCretNGValueChange.h"
#include "MsgDefines/stCretPetDie.h"
#include "MsgDefines/stCretPkModelEnDecoder.h"
#include "MsgDefines/stTipMsg.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/MsgProc_Cret.h"
#include "core/MsgProc_Cret_decode.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "engine/SystemUtil.h"
#include "magicsystem/MagicManager.h"
#include "platform/Runtime.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/ChatLines.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/StrongEqManager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/login/MsgDef/stClientErrorMsg.h"
#include "ui/guild/guildDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace client {

using namespace cret;

namespace {

// Gives null both for no creature and for one that is not the main player, so callers need a
// single test. The static_cast relies on isMainPlayer() being true only for a MainPlayer object.
// The raw pointer does not keep the creature alive; the caller's shared pointer has to.
MainPlayer* mainOf(const std::shared_ptr<BaseCreature>& c) {
    return c && c->isMainPlayer() ? static_cast<MainPlayer*>(c.get()) : nullptr;
}

void goldEvent() {
    if (control::instance) control::instance->dispatchGoldEvent();
}

// Step 4 of a health change of the main player: the character sheet and the orbs.
void mainPlayerBars(MainPlayer& me) {
    // Draws from the values the player holds, so it has to be called after HealthChange; before
    // it, the old values would be shown.
    characterDialog::abilityChanged(me.ability);
    if (control::instance) control::instance->setHpMpValue(me.m_nHp, me.m_nMaxHp, me.m_nMp, me.m_nMaxMp);
}

// Redraws only while the panel is visible and the changed creature is the current target. Target
// is a weak pointer, so a target that has gone locks to null and does not match the creature
// passed in.
void refreshTargetFrame(const std::shared_ptr<BaseCreature>& c) {
    if (!control::instance || !control::instance->m_cTargetPanel->visible()) return;
    if (control::Target.lock() == c) control::instance->UpTargetdate();
}

// A value of 0 floats nothing. The kinds used in this part are 1 for gold and bound gold, 2 for
// experience and 3 for inner power experience.
void floating(int kind, int64_t value) {
    if (control::instance && value != 0) control::instance->GoldandExpShowChange(kind, value);
}

// 564: health and mana of a creature.
void lifeOrMagic(const Bytes& buffer) {
    auto m = decode<LifeOrMagicChangeDecoder>(LifeOrMagicChangeDecoder::value, buffer);
    if (!m) return;
    auto c = MsgProc_Cret::creature(m->GetInt("dwtempid"));
    if (!c) return m->Clear();
    const int change = int(m->GetInt("nChangeHP"));
    // Only the bit of value 2 matters for the floating number: a btIsInFight of 2, 3 or 6 passes,
    // 1 or 4 does not.
    if ((m->GetInt("btIsInFight") & 2) && change != 0) {
        const uint32_t now = BaseCreature::now();
        // The main player shows every change, while another creature shows one only when at least
        // 100 ms have passed since its m_lastHealthChangeTime. The sign is turned, so an nChangeHP
        // of 30 is passed as -30. A number left out here does not hold back the health values,
        // which are set below regardless.
        if (c->isMainPlayer() || now - c->m_lastHealthChangeTime >= 100) c->HealthShowChange(-change);
    }
    c->HealthChange(int(m->GetInt("nNowHP")), int(m->GetInt("nMaxHP")), int(m->GetInt("nNowMP")), int(m->GetInt("nMaxMP")));
    // Order matters from here: the bars and the target frame follow HealthChange, so that they
    // show the new values.
    if (MainPlayer* me = mainOf(c)) mainPlayerBars(*me);
    refreshTargetFrame(c);
    m->Clear();
}

// 648: a server tip, "dialog`kind`text". The text is shown as it stands, never as a format.
void tip(const Bytes& buffer) {
    auto m = decode<stTipMsg>(stTipMsg::value, buffer);
    if (!m) return;
    std::vector<std::string> fields;
    const std::string& s = m->strmsg;
    size_t from = 0;
    // Cuts at each separator and goes on behind it; the push after the loop adds the remainder.
    // Empty fields are kept, so a tip that starts with a separator has an empty dialog name, and a
    // text without separators gives one field.
    for (size_t p; (p = s.find('`', from)) != std::string::npos; from = p + 1) fields.push_back(s.substr(from, p - from));
    fields.push_back(s.substr(from));
    // The string s refers into the record, so the fields must have been copied out before this
    // Clear.
    m->Clear();
    // Fewer than three fields, or a text of exactly "0", shows nothing. Fields after the third are
    // ignored.
    if (fields.size() < 3 || fields[2] == "0") return;
    std::shared_ptr<VzDialog> dialog;
    if (!fields[0].empty()) dialog = VzUIManager::creategetmeDialog(fields[0]);
    // atoi gives 0 for a kind that does not start with a number. With an empty dialog name the
    // pointer passed is null; otherwise the local shared pointer holds the dialog during the call.
    setServerGlobalStringText(fields[2], std::atoi(fields[1].c_str()), dialog.get());
}

// The item links of chat lines: one converter for the whole run, so that a
// flood of broken lines is reported (759, the file log) once a minute.
std::unique_ptr<hud::LinkReplacer>& chatLinksSlot() {
    // The slot is made on first use and may be empty. Returning it by reference lets chatLinks()
    // fill it and resetChatLinks() empty it.
    static std::unique_ptr<hud::LinkReplacer> links;
    return links;
}

hud::LinkReplacer& chatLinks() {
    auto& links = chatLinksSlot();
    if (!links) {
        links = std::make_unique<hud::LinkReplacer>(hud::LinkReplacer::forChat());
        // Without an installed runtime the converter's clock stands at 0.
        links->now = [] { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : int64_t(0); };
        links->report = [](const std::string& title, const std::string& text) {
            stClientErrorMsg::sendClientError(title, text);
            if (SystemUtil* util = SystemUtil::current()) util->filelog("chat", text);
        };
    }
    return *links;
}

// The server's own lines (system and centre notices) keep their markup; every
// other line is a player's text, drawn as typed.
bool serversOwnLine(int type) {
    return type == ChatMessageEnDecoder::CHAT_TYPE_SYSTEM || type == ChatMessageEnDecoder::CHAT_TYPE_CENTER;
}

// 569: a chat line.
void chatLine(const Bytes& buffer) {
    auto m = decode<ChatMessageEnDecoder>(ChatMessageEnDecoder::value, buffer);
    if (!m) return;
    // Going through uint8_t makes a byte that was decoded as signed comparable with the type
    // constants: -1 becomes 255.
    const int type = int(uint8_t(m->GetInt("btChatType")));
    // A reference to the record's own string, so Clear has to stay at the very end of this
    // function.
    const std::string& received = m->szChatMsg;
    if (type == ChatMessageEnDecoder::CHAT_TYPE_CENTER) {
        stagenoticelabel::getMe().setValue(received);
        // Looked for in centre notices only. The same words in a player's chat line do not set the
        // forced-kick flag.
        if (received.find("强制断线") != std::string::npos) Brov_Main::isForceKick = true;
    }
    // A player's words are escaped here, once, and the record says what it
    // holds: a voice message is read as the chat takes it in (its JSON would
    // not read once escaped), any other text goes on as the markup made here
    // and is never read again.
    const bool voice = chat::parseVoice(received).has_value();
    // The second argument asks for escaping: true for a player's line, false for system and centre
    // lines.
    const std::string text = voice ? received : chatLinks().replace(received, !serversOwnLine(type));
    // A banner line reaches the marquee as data: held while the map changes,
    // the HUD made when missing, and nothing in it is read as a command (a
    // player's words can neither run one nor turn reconnection off).
    if (m->GetInt("boBanner"))
        LuaScript::deliverUIMsg([banner = voice ? chatLinks().replace(received, true) : text] {
            // May run after chatLine has returned and cleared its record. The text is therefore
            // the closure's own copy, and the HUD is asked for only at this moment.
            control::getme().showBannerChat(banner);
        });
    const std::string sender = m->GetString("szName"), target = m->GetString("szTargetName");
    chatDialog::AddChat(voice ? chat::entering(type, sender, received, target) : chat::Record{type, sender, text, target, {}});
    m->Clear();
}

// 568: a level-up.
void levelUp(const Bytes& buffer) {
    auto m = decode<GradeUpDecoder>(GradeUpDecoder::value, buffer);
    if (!m) return;
    auto c = MsgProc_Cret::creature(m->GetInt("dwTempId"));
    if (!c) return m->Clear();
    const int level = int(m->GetInt("dwLevel"));
    c->set_m_nLevel(level);
    MainPlayer* me = mainOf(c);
    // For any other creature the new level is all that is applied; everything below concerns the
    // main player.
    if (!me) return m->Clear();
    me->m_boIsUpLevel = true;
    me->SetMotionState(enumCreature::STATE_MAGIC, 10000);
    MagicManager::getme().CreateMagic(10000, me->m_szTmpID, me->m_szTmpID, 0, 0, me->nDrawX(), me->nDrawY(), 0);
    // Both experience values are stored before the HUD is updated, because the calls below work
    // from baseability.
    me->baseability.SetValue("i64NowExp", m->GetInt("i64LeftExp"));
    me->baseability.SetValue("i64MaxExp", m->GetInt("i64MaxExp"));
    // This key is computed from the user id and the level, so it has to be renewed along with the
    // level, here as in baseValues.
    LuaScript::m_xfxmd5 = LuaScript::teleportKey(Brov_Main::dwUserOnlyId(), uint32_t(level));
    // May be null, and is tested again at each later use. The Lua requests that do not depend on
    // it go out without a HUD too.
    control* hud = control::instance.get();
    if (hud) {
        // While m_boExpbloodpause is set the bar is given the two numbers directly; otherwise the
        // HUD refreshes all its base values.
        if (hud->m_boExpbloodpause)
            hud->setUpExp(me->baseability.GetInt("i64NowExp"), me->baseability.GetInt("i64MaxExp"));
        else
            hud->setMyBaseAbility();
        hud->questLevelChanged();
        hud->lvlupCheckBagEqStrong(level);
    }
    LuaScript::sendLuaPack("shifouyoujianglingqu", "control`21,1");
    // The level for this request comes from the text table: an entry of "70" sends it on reaching
    // level 70 and on no other level.
    if (const std::string* recycle = BdfManager::getGlobalString("recycleAct", 0);
        recycle && std::atoi(recycle->c_str()) == level)
        LuaScript::sendLuaPack("huishouandhuoyudu", "control`34");
    if (hud && hud->isFunctionOpen("23")) LuaScript::sendLuaPack("kaifuqingdian_kelingqujiangli", "");
    // This request and the next one go out only when the message names exactly that level.
    if (level == 73) LuaScript::sendLuaPack("youliquest_huoquhuanshu", "control`30");
    if (level == 66) LuaScript::sendLuaPack("wakuangnumget", "control`28");
    if (hud) hud->setcomingsoon(level);
    if (hud::liveDialog("activeDialog")) hud::callDialog("activeDialog.refreshReccycle", {});
    LuaScript::sendLuaPack("getonlineinfo", "levelUp-" + std::to_string(level));
    if (platform::Runtime::installed())
        platform::Runtime::get().timers().after(2000, [level] {
            // Runs two seconds later, and only if a runtime was installed at the level-up. The
            // level is captured by value, so a second level-up in between gives a second report
            // with its own number and leaves the first one's unchanged.
            jwSdk& sdk = jwSdk::getMe();
            sdk.jwObj["_id"] = "levelUp";
            sdk.jwObj["roleLevel"] = level;
            sdk.setExtRoleData();
            deviceInfo::roleData["_id"] = "levelUp";
            deviceInfo::roleData["roleLevel"] = level;
            deviceInfo::setExtRoleData();
        });
    m->Clear();
}

// 576: the main player's base values.
void baseValues(const Bytes& buffer) {
    auto m = decode<AvatarBaseAbilityDecoder>(AvatarBaseAbilityDecoder::value, buffer);
    if (!m) return;
    MainPlayer& me = Game::mainPlayer();
    me.set_m_dwGold(uint32_t(m->GetInt("dwGold")));
    me.set_m_dwBindGold(uint32_t(m->GetInt("dwBindGold")));
    me.set_m_dwBindMoney(uint32_t(m->GetInt("dwGiftsGold")));
    // Two fields make up this one amount: 300 and 20 give 320. They are added before the result is
    // cut to 32 bits.
    me.set_m_dwMoney(uint32_t(m->GetInt("dwZhuGold") + m->GetInt("dwBindRmb")));
    // The player keeps the whole record, fields it does not read included.
    auto& b = me.baseability;
    // b refers to the player's own baseability, so this fills it in place. The level, health and
    // mana below are read from that copy, not from the message.
    b.clone(ByteSpan(m->GetData()));
    me.m_GuildJF = uint32_t(m->GetInt("dwJiFenGold"));
    characterDialog::abilityChanged(me.ability);
    const uint32_t level = uint32_t(b.GetInt("dwLevel"));
    me.set_m_nLevel(int(level));
    LuaScript::m_xfxmd5 = LuaScript::teleportKey(Brov_Main::dwUserOnlyId(), level);
    // Only the current health and mana are taken from this record. The maxima are passed back as
    // they are; AvatorAbilityDecoder's message sets them.
    me.HealthChange(int(b.GetInt("nNowHp")), me.m_nMaxHp, int(b.GetInt("nNowMp")), me.m_nMaxMp);
    if (control::instance) {
        control::instance->setHpMpValue(me.m_nHp, me.m_nMaxHp, me.m_nMp, me.m_nMaxMp);
        control::instance->setMyBaseAbility();
    }
    // The difference of two 32-bit fields is taken in 64 bits: any pair the
    // server sends gives a value, as in the other creature messages.
    const int64_t ngMax = m->GetInt("nNeigongMax");
    // nNeigongnum is subtracted from the maximum to get the current value: with a maximum of 500
    // and an nNeigongnum of 120, NeigongChange receives 380 and 500.
    me.NeigongChange(int(ngMax - m->GetInt("nNeigongnum")), int(ngMax));
    me.m_nPKModel = int(m->GetInt("btPkModel"));
    if (control::instance) control::instance->setPkModel(me.m_nPKModel);
    m->Clear();
}

void pet(const Bytes& buffer) {
    auto m = decode<stCretPetDie>(stCretPetDie::value, buffer);
    if (!m) return;
    const bool alive = m->GetInt("btLife") != 0;
    const uint32_t id = uint32_t(m->GetInt("dwPetBaseId"));
    MainPlayer& me = Game::mainPlayer();
    // The five ids from 60011 to 60015 each have a slot of their own; any other id goes to the
    // single flag in the else branch.
    if (id >= 60011 && id <= 60015) {
        // Slots run from 1 to 5: id 60013 gives slot 3. That leaves 0 free to tell the dialog that
        // no slot is in use.
        const int slot = int(id - 60010);
        if (alive)
            me.m_LivePets[slot] = int(id);
        else
            me.m_LivePets.erase(slot);
        // The hero dialog's marker follows, while that dialog is shown.
        if (auto d = hud::liveDialog("herosummondialog"); d && d->visible())
            hud::callDialog("herosummondialog.showUseType", {std::to_string(alive ? slot : 0)});
    } else {
        // Only the life flag is kept here; the pet's id is not stored.
        me.m_myPetLife = alive;
    }
    m->Clear();
}

} // namespace

// Only empties the slot. The next chat line that needs a converter builds a new one through
// chatLinks().
void MsgProc_Cret::resetChatLinks() { chatLinksSlot().reset(); }

// True means the number has a case here, even when the record was refused or its creature was not
// found. False is left for all other numbers.
bool MsgProc_Cret::playerState(int number, const Bytes& buffer) {
    switch (number) {
    case LifeOrMagicChangeDecoder::value: lifeOrMagic(buffer); return true;
    case AvatarSpellChangeDecoder::value: {
        auto m = decode<AvatarSpellChangeDecoder>(number, buffer);
        if (!m) return true;
        if (auto c = creature(m->GetInt("dwTempId"))) {
            // Only the mana is new. HealthChange takes all four values, so the creature's health
            // pair is passed back unchanged.
            c->HealthChange(c->m_nHp, c->m_nMaxHp, int(m->GetInt("nMp")), int(m->GetInt("nMaxMp")));
            if (MainPlayer* me = mainOf(c)) mainPlayerBars(*me);
        }
        m->Clear();
        return true;
    }
    case stCretNGValueChange::value: {
        auto m = decode<stCretNGValueChange>(number, buffer);
        if (m) {
            // The result is dropped, but the call can still have an effect: a creature whose sight
            // message is waiting is created by it.
            creature(m->GetInt("dwtmpid"));
            m->Clear();
        }
        return true;
    }
    case stCretChuanNeigongzhifasong::value: {
        auto m = decode<stCretChuanNeigongzhifasong>(number, buffer);
        if (!m) return true;
        auto c = creature(m->GetInt("dwTmpId"));
        // The cast gives null both for a missing creature and for one that is not a Player, so one
        // test covers both.
        if (auto* p = dynamic_cast<Player*>(c.get())) {
            // In 64 bits, as for the player's own base values: any pair of
            // 32-bit fields the server sends gives a value.
            const int64_t max = m->GetInt("nNeigongmax");
            // The same subtraction as in baseValues, applied to whichever player the message
            // names.
            p->NeigongChange(int(max - m->GetInt("nNeigongnum")), int(max));
        }
        m->Clear();
        return true;
    }
    case stCretChuanNeiGongAddExp::value: {
        auto m = decode<stCretChuanNeiGongAddExp>(number, buffer);
        if (m) floating(3, m->GetInt("nNeiGongExp"));
        return true;
    }
    case GoldChangeDecoder::value: {
        auto m = decode<GoldChangeDecoder>(number, buffer);
        if (!m) return true;
        // With boMax set, the stored gold stays as it is and only the notice is shown. The gold
        // event below goes out in both cases.
        if (!m->GetInt("boMax")) {
            Game::mainPlayer().set_m_dwGold(uint32_t(m->GetInt("nGold")));
            // Only a gain floats; a zero or negative nChanged updates the gold silently.
            if (m->GetInt("nChanged") > 0) floating(1, m->GetInt("nChanged"));
        } else {
            setServerGlobalStringText(std::string("金币已达上携带上限！"), 6, nullptr);
        }
        goldEvent();
        m->Clear();
        return true;
    }
    case stCretBindGoldChangeCmd::value: {
        auto m = decode<stCretBindGoldChangeCmd>(number, buffer);
        if (!m) return true;
        if (!m->GetInt("boMax"))
            Game::mainPlayer().set_m_dwBindGold(uint32_t(m->GetInt("dwBindGold")));
        else
            setServerGlobalStringText(std::string("绑定金币已达上携带上限！"), 6, nullptr);
        // Stands outside the boMax test, so a gain floats even when the limit notice was shown,
        // unlike for plain gold above.
        if (m->GetInt("nChanged") > 0) floating(1, m->GetInt("nChanged"));
        goldEvent();
        m->Clear();
        return true;
    }
    case ExperienceUpDecoder::value: {
        auto m = decode<ExperienceUpDecoder>(number, buffer);
        if (!m) return true;
        MainPlayer& me = Game::mainPlayer();
        // i64Exp is the new total and dwAdd the gain. The total is stored first because
        // setMyBaseAbility takes no arguments and relies on what is already held.
        me.baseability.SetValue("i64NowExp", m->GetInt("i64Exp"));
        const int64_t gain = m->GetInt("dwAdd");
        if (control::instance) {
            if (control::instance->m_boExpbloodpause)
                control::instance->getExpValue(double(gain));
            else
                control::instance->setMyBaseAbility();
        }
        floating(2, gain);
        m->Clear();
        return true;
    }
    case GradeUpDecoder::value: levelUp(buffer); return true;
    case AvatorAbilityDecoder::value: {
        auto m = decode<AvatorAbilityDecoder>(number, buffer);
        if (!m) return true;
        MainPlayer& me = Game::mainPlayer();
        // The gain of a piece just worn floats before the values are taken over.
        StrongEqManager::showParamsAdd(m->ability);
        me.setability(m->ability);
        me.getstAbility.clone(ByteSpan(m->fightability.GetData()));
        // Only the maxima come from the new ability record; current health and mana are handed
        // back unchanged. The bars are drawn after this, so they see the new maxima.
        me.HealthChange(me.m_nHp, int(m->ability.GetInt("nMaxHP")), me.m_nMp, int(m->ability.GetInt("nMaxMP")));
        mainPlayerBars(me);
        m->Clear();
        return true;
    }
    case AvatarBaseAbilityDecoder::value: baseValues(buffer); return true;
    case stCretBaseAbility::value: {
        // Nothing of this message is applied. Decoding still logs one that is too short, and the
        // number counts as handled.
        if (auto m = decode<stCretBaseAbility>(number, buffer)) m->Clear();
        return true;
    }
    case stCretGetAbility::value: {
        auto m = decode<stCretGetAbility>(number, buffer);
        if (!m) return true;
        // The creature found takes the ability values; the HUD is not touched on this path.
        if (auto c = creature(m->GetInt("dwTargetTmpId"))) c->setability(m->ability);
        m->Clear();
        return true;
    }
    case stCretPkModelEnDecoder::value: {
        auto m = decode<stCretPkModelEnDecoder>(number, buffer);
        if (!m) return true;
        Game::mainPlayer().m_nPKModel = int(m->GetInt("btPkModel"));
        if (control::instance) control::instance->setPkModel(Game::mainPlayer().m_nPKModel);
        m->Clear();
        return true;
    }
    case stCretPetDie::value: pet(buffer); return true;
    case AvatarguildJiFenDecoder::value: {
        auto m = decode<AvatarguildJiFenDecoder>(number, buffer);
        if (!m) return true;
        Game::mainPlayer().m_GuildJF = uint32_t(m->GetInt("dwJiFen"));
        // The new total is stored whether or not the dialog is shown; only a shown dialog is told
        // to update.
        if (guildDialog::shownNow()) guildDialog::instance->updateGuildJF();
        m->Clear();
        return true;
    }
    case stTipMsg::value: tip(buffer); return true;
    case ChatMessageEnDecoder::value: chatLine(buffer); return true;
    default: return false;
    }
}

} // namespace client
