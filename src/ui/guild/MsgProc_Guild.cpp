/*
 * Turns guild messages into calls on two dialogs, guild2Dialog for a player without a guild and
 * guildDialog for one who has a guild, and into shared state that outlasts both. Init sets the
 * group handler that feeds ProcessMsg, where one switch decodes by command number and a
 * StructError ends as a line in the log. Values are taken or handed on before the message is
 * cleared. Invitation names go a second way: their bytes are kept under their text, so that
 * putName can later send the same bytes back.
 */
#include "ui/guild/MsgProc_Guild.h"
#include "ui/guild/MsgProc_GuildBag.h"

#include <algorithm>

#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/MsgProc.h"
#include "creatures/Player.h"
#include "creatures/MainPlayer.h"
#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/guild/GuildBits.h"
#include "ui/guild/GuildEditDialog.h"
#include "ui/guild/GuildFireTipDialog.h"
#include "ui/guild/guildalertDialog.h"
#include "ui/guild/GuildWire.h"
#include "ui/guild/MsgDef/stCreatGlobalGuild.h"
#include "ui/guild/MsgDef/stCreatGlobalGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUserRet.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeNoticeRet.h"
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvlRet.h"
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfoRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"
#include "ui/guild/MsgDef/stGlobalGuildMasterRetAskJoin.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberLeave.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildSelfInfoRet.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"
#include "ui/hud/HudDialogs.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

using guildbits::notice;

constexpr std::string_view kTag = "guild";
// Invitation names kept for their answers; a player has few pending.
constexpr size_t kWireNamesKept = 64;

bool guild2Exists() { return bool(guild2Dialog::instance); }
// A dialog that is still loading counts as shown, so a reply that comes in that time still reaches
// it.
bool guild2Shown() { return guild2Dialog::instance && (guild2Dialog::instance->visible() || guild2Dialog::instance->isloading()); }

// Zero means no guild, and is also the answer while there is no main player.
int ownGuildId() { return Game::hasMainPlayer() ? Game::mainPlayer().m_nGuildID : 0; }

} // namespace

// Puts the own-guild cache back to id 0, power 0 and no name or notice. The main player's
// m_nGuildMaster, a second copy of the power, is not touched here.
void myguildTemData::dispose()
{
    myguildName.clear();
    myguildid = myguildlvl = myguildpover = 0;
    myguildmoney = myguildlvupmoney = 0;
    myguilmemberCount = myguildmemberOnline = myguildTotalNumber = 0;
    myguildNotice.clear();
    mycangetHBtime = 0;
    myguildHBGetinfos.clear();
}

void MsgProc_Guild::Init()
{
    MsgProc_GuildBag::Init();
    guild2Dialog::registerMaker();
    guildDialog::registerMaker();
    guildalertDialog::registerMaker();
    GuildEditDialog::registerMaker();
    GuildFireTipDialog::registerMaker();
    // The chat window's and the team window's player menus, which come with
    // the social windows, reach the invitation by name.
    hud::registerCall("chatDialog.guildInvite", [](const hud::Fields& f) {
        // The first field is the player's name; a call without fields does nothing.
        if (!f.empty()) invite(f[0]);
    });
    hud::registerCall("TeammDialog.guildInvite", [](const hud::Fields& f) {
        if (!f.empty()) inviteFromTeam(f[0]);
    });
    // ProcessMsg reports nothing back, so the handler returns 0 for a refused message as well.
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GLOBALSVR_GUILD, [](int number, const Bytes& buffer) {
        ProcessMsg(number, buffer);
        return 0;
    });
}

void MsgProc_Guild::invite(const std::string& name)
{
    // An empty name sends nothing, whichever menu it came from.
    if (name.empty()) return;
    stGlobalGuildInviteInter m;
    m.SetValue("szName", name);
    m.send();
    m.Clear();
}

void MsgProc_Guild::inviteFromTeam(const std::string& name)
{
    if (ownGuildId() == 0) {
        setServerGlobalStringMsg(bits::text("teambeadd", 2), 6);
        return;
    }
    invite(name);
}

// Undoes the routing of both guild groups and drops the table and the remembered names. The dialog
// makers and the two hud calls stay registered, and the own-guild cache is left to
// myguildTemData::dispose.
void MsgProc_Guild::reset()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GLOBALSVR_GUILD, nullptr);
    MsgProc_GuildBag::reset();
    m_allGuildhash.clear();
    s_wireNames.clear();
    s_wireOrder.clear();
}

// Keeps s_wireNames and s_wireOrder in step: a name in the map stands exactly once in the order.
// With 64 names kept, a 65th drops the oldest, while a name already kept drops none and only
// becomes the newest.
void MsgProc_Guild::rememberName(const std::string& name, const Bytes& raw)
{
    if (s_wireNames.count(name)) {
        // The old place goes first; a name standing twice in the order would be dropped too early,
        // when its older place reached the front.
        s_wireOrder.erase(std::find(s_wireOrder.begin(), s_wireOrder.end(), name));
    } else if (s_wireNames.size() >= kWireNamesKept && !s_wireOrder.empty()) {
        s_wireNames.erase(s_wireOrder.front());
        s_wireOrder.pop_front();
    }
    // When the same text arrives again, the latest bytes replace the earlier ones.
    s_wireNames[name] = raw;
    s_wireOrder.push_back(name);
}

void MsgProc_Guild::putName(StructBase& m, std::string_view field, const std::string& name)
{
    // A name that has since been dropped from the 64 kept goes out as text.
    if (auto it = s_wireNames.find(name); it != s_wireNames.end()) m.SetValue(field, it->second);
    else m.SetValue(field, name);
}

// Numbers without a case are ignored and not logged. In the cases that pass on a list, Clear must
// come after the dialog call, because it empties the message's vector.
void MsgProc_Guild::ProcessMsg(int ncmd, const Bytes& pbuf)
{
    try {
        switch (ncmd) {
        case stCreatGlobalGuild::value:
            // Nothing is taken from this message; building it only decodes it, which can still
            // refuse it.
            if (guild2Exists() || guildDialog::instance) stCreatGlobalGuild(pbuf).Clear();
            break;
        case stCreatGlobalGuildRet::value: {
            if (!guild2Exists() && !guildDialog::instance) break;
            stCreatGlobalGuildRet m(pbuf);
            const int op = int(m.GetInt("btOPType")), error = int(m.GetInt("errorcode"));
            m.Clear();
            // Operations 0 and 3 are the two that guild2Dialog sends in btOPType: 3 checks a name,
            // 0 founds the guild. Other values change nothing.
            if (op == 0) {
                if (auto d = guild2Dialog::instance) d->onCreateSuccess();
            } else if (op == 3) {
                if (error != 0) notice(147);
                // Called for a failed check too, because testHandle is what releases the gate
                // confirmCreate entered.
                if (auto d = guild2Dialog::instance) d->testHandle(error == 0);
            }
            break;
        }
        case stGlobalGuildGetListRet::value: {
            stGlobalGuildGetListRet m(pbuf);
            const int maxPage = int(m.GetInt("dwMaxPage"));
            // The player's own guild decides which dialog gets the page. A player with a guild but
            // no guildDialog has the page dropped; it is not passed to guild2Dialog instead.
            if (ownGuildId() != 0) {
                if (auto d = guildDialog::instance) d->showGuildLst(m.guilds, maxPage);
            } else if (auto d = guild2Dialog::instance) {
                d->showGuildLst(m.guilds, maxPage);
            }
            m.Clear();
            break;
        }
        case stGlobalGuildAskJoinGuildUserRet::value: {
            stGlobalGuildAskJoinGuildUserRet m(pbuf);
            if (auto d = guildDialog::instance) d->showaskJoinLst(m.users, int(m.GetInt("nPage")), int(m.GetInt("nMaxPage")));
            m.Clear();
            break;
        }
        case stGlobalGuildAskJoinGuildRet::value: {
            stGlobalGuildAskJoinGuildRet m(pbuf);
            const bool taken = m.GetInt("btErrorCode") == 0;
            m.Clear();
            // The dialog answers by asking for the list of applications again, and the reply to
            // that, handled in the next case, brings its marks up to date.
            if (taken && guild2Shown()) guild2Dialog::instance->onJionsendSuccess();
            break;
        }
        case stGlobalGuildGetAskJoinListRet::value: {
            stGlobalGuildGetAskJoinListRet m(pbuf);
            if (auto d = guild2Dialog::instance) d->ongetJionLstSuccess(m.guilds);
            m.Clear();
            break;
        }
        // This message and the next are decoded and let go at once; one that cannot be decoded is
        // logged.
        case stGlobalGuildMasterRetAskJoin::value: stGlobalGuildMasterRetAskJoin(pbuf).Clear(); break;
        case stGlobalGuildMemberLeave::value: stGlobalGuildMemberLeave(pbuf).Clear(); break;
        case stGlobalGuildMemberListRet::value: {
            stGlobalGuildMemberListRet m(pbuf);
            if (auto d = guildDialog::instance) d->showMemberlst(m.members);
            m.Clear();
            break;
        }
        case stGlobalGuildCurGuildInfoRet::value: {
            stGlobalGuildCurGuildInfoRet m(pbuf);
            if (auto d = guildDialog::instance) d->setsingleGuildInfo(m.guildinfo);
            m.Clear();
            break;
        }
        case stGlobalGuildChangePowerLvlRet::value: {
            stGlobalGuildChangePowerLvlRet m(pbuf);
            GuildPowerChange c{m.GetString("szMasterName"), m.GetString("szName"), int(m.GetInt("dwPowerLvl")),
                               m.GetBool("boChanged")};
            m.Clear();
            if (c.p4)
                if (auto d = guildDialog::instance) d->setPowerChange(c);
            break;
        }
        case stGlobalGuildGameSvrGetGuildRet::value: onGuildTable(pbuf); break;
        case stGlobalGuildInviteInter::value: {
            stGlobalGuildInviteInter m(pbuf);
            const int error = int(m.GetInt("nError"));
            m.Clear();
            // Codes 1, 2 and 3 give notices 148, 149 and 150; any other code, 0 included, shows
            // nothing.
            if (error >= 1 && error <= 3) notice(147 + error);
            break;
        }
        case stGlobalGuildInviteInterRet::value: {
            stGlobalGuildInviteInterRet m(pbuf);
            control::Invitation inv{m.GetString("szName"), m.GetString("szGuildName")};
            // The bytes are stored under the same text the invitation carries, so that putName
            // finds them when given that text. This has to happen before Clear empties the
            // message.
            rememberName(inv.name1, guildwire::rawText(m, "szName"));
            rememberName(inv.name2, guildwire::rawText(m, "szGuildName"));
            m.Clear();
            // Without a control instance no icon appears, but the two names stay remembered.
            if (control::instance) control::instance->addAlerticon(1, inv);
            break;
        }
        case stGlobalGuildChangeGuild::value: onOwnGuild(pbuf); break;
        case stGlobalGuildSelfInfoRet::value: {
            stGlobalGuildSelfInfoRet m(pbuf);
            const int power = int(m.info.GetInt("dwGuildPowerLvl"));
            m.Clear();
            // The power is held twice, in the cache and on the main player. This case and
            // onOwnGuild both write the two copies, which keeps them equal.
            myguildTemData::myguildpover = power;
            if (Game::hasMainPlayer()) Game::mainPlayer().m_nGuildMaster = power;
            break;
        }
        case stGlobalGuildChangeNoticeRet::value: {
            stGlobalGuildChangeNoticeRet m(pbuf);
            const bool saved = m.GetInt("btErrorCode") == 0;
            m.Clear();
            if (saved && guildDialog::shownNow()) {
                // The reply's own text is not used. The notice shown is the one in myguildTemData,
                // which this case does not set, so it has to hold the new wording beforehand.
                guildDialog::instance->setGuildNotice(myguildTemData::myguildNotice);
                if (auto e = GuildEditDialog::instance) e->closeThis();
                notice(214);
            }
            break;
        }
        default: break;
        }
    } catch (const StructError& e) {
        // What a case did before the exception stays done; nothing is rolled back.
        platform::logWarn(kTag, "message " + std::to_string(ncmd) + " (" + std::to_string(pbuf.size()) +
                                    " bytes) refused: " + e.what());
    }
}

// Lets btType choose the work: 0 and 3 replace the whole table, other types merge into it, and 2
// and 3 also refresh the players' name tags. Type 3 with five different ids leaves five entries
// and new tags; type 1 adds or replaces entries and leaves the tags alone.
void MsgProc_Guild::onGuildTable(const Bytes& pbuf)
{
    // Decoded before the table is touched, so a message refused here leaves the old entries as
    // they were.
    stGlobalGuildGameSvrGetGuildRet m(pbuf);
    const int type = int(m.GetInt("btType"));
    if (type == 0 || type == 3) {
        for (auto& [id, entry] : m_allGuildhash) entry->Clear();
        m_allGuildhash.clear();
    }
    for (auto& r : m.guilds) {
        // The table keeps copies: the message's records go with it.
        auto copy = std::make_unique<stGSALLGuild>(ByteSpan(r->GetData()));
        const uint32_t id = copy->dwGuildId();
        // An id already in the table has its old entry cleared and replaced, so of two records
        // with one id the later stays.
        if (auto it = m_allGuildhash.find(id); it != m_allGuildhash.end()) it->second->Clear();
        m_allGuildhash[id] = std::move(copy);
    }
    // The tags read the table, so the refresh has to wait until the new records are in. Creatures
    // that are not a Player are passed over.
    if (type == 2 || type == 3)
        for (auto& [key, creature] : CreatureManager::NowProcessPlayer)
            if (auto* p = dynamic_cast<Player*>(creature.get())) p->changeGuildName();
    m.Clear();
    // Tested for every table type: with own guild id 0, a guildDialog on screen is closed.
    if (ownGuildId() == 0 && guildDialog::shownNow()) guildDialog::instance->CancelHandle();
}

void MsgProc_Guild::onOwnGuild(const Bytes& pbuf)
{
    stGlobalGuildChangeGuild m(pbuf);
    // g is part of m, so the cache and the dialog must both be served before m is cleared.
    stGSGuildInfo& g = m.guildinfo;
    myguildTemData::myguildName = g.GetString("szGuildName");
    myguildTemData::myguildid = int(g.GetInt("dwGuildId"));
    myguildTemData::myguildlvl = int(g.GetInt("dwGuildLevel"));
    myguildTemData::myguildmoney = g.GetInt("dwCurExp");
    const int power = int(g.GetInt("dwPowerLeve"));
    if (Game::hasMainPlayer()) Game::mainPlayer().m_nGuildMaster = power;
    myguildTemData::myguildpover = power;
    if (auto d = guildDialog::instance) d->setMyGuildInfo(g);
    m.Clear();
}

} // namespace client
