// The HUD script codes: the dialog script messages the server's scripts send
// to the dialog name "control". The first "+" field of the payload is the
// code; the fields after it are the code's.
#include <algorithm>
#include <charconv>

#include "component/VzButton.h"
#include "component/VzPanel.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "component/VzUIManager.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "platform/Runtime.h"
#include "ui/bag.h"
#include "ui/character/AttributeTrack.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/hud/HudDialogs.h"
#include "ui/zqh/kf_zqhdialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningExpDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/team/TeammDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/treasure/treasureData.h"

namespace client {

namespace {

using Fields = std::vector<std::string>;

// The leading decimal digits of a text, or none.
std::optional<int> leadingNumber(const std::string& s)
{
    // At most nine digits are read, so the value fits an int: "1234567890" gives 123456789. Text
    // after the digits is ignored, so "12abc" gives 12, while a leading sign or space gives none.
    size_t n = 0;
    while (n < s.size() && n < 9 && s[n] >= '0' && s[n] <= '9') ++n;
    if (n == 0) return std::nullopt;
    int v = 0;
    std::from_chars(s.data(), s.data() + n, v);
    return v;
}

// A number field: absent or not a number reads 0.
int num(const Fields& f, size_t i)
{
    if (i >= f.size()) return 0;
    const std::string& s = f[i];
    int v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over
    // first.
    if (b < e && *b == '+') ++b;
    // The result code is not looked at because v keeps its 0 when nothing parses or the number
    // does not fit an int. Trailing text is ignored: "15x" reads 15.
    std::from_chars(b, e, v);
    return v;
}

// Returns a reference, not a copy. An absent field refers to one static empty string, so the
// reference stays valid; a present one is valid only as long as f is.
const std::string& text(const Fields& f, size_t i)
{
    static const std::string empty;
    return i < f.size() ? f[i] : empty;
}

// The result holds at least one element, even for an empty text, which is why the dispatcher may
// read f[0] unchecked. Empty pieces are kept so that field positions do not shift: "a++b" cut at
// '+' gives "a", "" and "b".
std::vector<std::string> cut(const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// A pair field "key=value", split at its first "=" (no "=": the whole text is the key).
std::pair<std::string, std::optional<std::string>> pairOf(const std::string& s)
{
    // Later "=" signs stay in the value: "a=b=c" gives "a" and "b=c". "a=" gives a present but
    // empty value, which differs from no value at all; several codes below treat the two
    // differently.
    const size_t eq = s.find('=');
    if (eq == std::string::npos) return {s, std::nullopt};
    return {s.substr(0, eq), s.substr(eq + 1)};
}

// Puts back text that cut had split, with the separator between fields but not before the first. A
// start past the end gives an empty string.
std::string joinFrom(const Fields& f, size_t from, const char* sep)
{
    std::string out;
    for (size_t i = from; i < f.size(); ++i) out += (i > from ? sep : "") + f[i];
    return out;
}

// Copies the string, and turns a null lookup result into an empty text so that callers need no
// null check.
std::string globalText(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// A dialog of another feature takes the whole field list (by name: the call
// that dialog registered; nothing while no dialog here takes it).
void handOn(const std::string& what, const Fields& f) { hud::callDialog(what, f); }

// Without a main player the level reads 0, so the level gates below stay closed.
int level() { return Game::hasMainPlayer() ? Game::mainPlayer().m_nLevel : 0; }

// Whole seconds, rounded down from milliseconds. It reads 0 while no runtime is installed.
int64_t nowSeconds() { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() / 1000 : 0; }

} // namespace

bool control::onlineGiftRunning() const { return timerRunning(kOnlineGiftTimer); }

void control::onActiveStep()
{
    // The time left is worked out from the start time on each step, so uneven steps do not add up
    // to an error. With 600 left at second 1000, second 1599 still leaves 1 and returns; second
    // 1600 leaves 0 and goes on.
    if (onlineGiftLeft - (nowSeconds() - onlineGiftStart) > 0) return;
    // Stopped before the requests go out, so they are sent once per countdown. Code 15 can start
    // the timer again with fresh numbers.
    stopTimer(kOnlineGiftTimer);
    LuaScript::sendLuaPack("zaixian_fasongdaojishi", "control`15");
    LuaScript::sendLuaPack("shifouyoujianglingqu", "control`21,1");
}

void control::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // Only the first element of the message is read. After the cut, f[0] is the code itself, so a
    // code's own fields count from 1.
    const Fields f = cut(fields[0], '+');
    const std::optional<int> code = leadingNumber(f[0]);
    if (!code) return;
    // Null while there is no main player; each case that uses it has to check.
    MainPlayer* me = Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr;
    switch (*code) {
    case 1: dungeonEntered(f); break;
    case 2: handOn("FBInfoDialog.setOverMsg", f); break;
    case 3: handOn("FBInfoDialog.setOverMsgLost", f); break;
    case 4: {
        const int done = num(f, 1), all = num(f, 2);
        m_cQuestPanel.lvlChange(level());
        cur_HuanTaskInfo["circle"] = text(f, 1);
        cur_HuanTaskInfo["totalcircle"] = text(f, 2);
        // What is still to do of the ring: 3 done of 20 stores 17. An open randomStarDialog below
        // takes the same figure, and the quest panel's trigger task is then left as it was.
        randomcount_store = all - done;
        m_cQuestPanel.showhuantaskname();
        if (auto ring = randomStarDialog::instance; ring && ring->shownOrLoading()) {
            ring->setResidue(randomcount_store, num(f, 4) - num(f, 3));
            break;
        }
        const int questId = m_cQuestPanel.MainquestID;
        // The trigger task is offered from main quest 739 on, or with no main quest above level
        // 25. Otherwise, or when done exceeds the total, the panel is cleaned.
        if (done <= all && (questId >= 739 || (questId == 0 && level() > 25))) {
            // Status 0 or 3 adds the task with text 1, and status 2 adds it with text 3. Any other
            // status leaves the panel alone. A ring with done equal to the total is added and then
            // cleaned at once.
            if (cur_HuanTaskStatus == 0 || cur_HuanTaskStatus == 3) {
                m_cQuestPanel.addHuanTriggerTask(globalText("tasktouchGuide", 1));
                if (done == all) m_cQuestPanel.cleanHuanPanel();
            } else if (cur_HuanTaskStatus == 2) {
                m_cQuestPanel.addHuanTriggerTask(globalText("tasktouchGuide", 3));
            }
        } else {
            m_cQuestPanel.cleanHuanPanel();
        }
        break;
    }
    case 5:
    case 50: break;
    case 6: handOn("levelUpDialog.setInfo", f); break;
    case 7: handOn("treasureData.setLst", f); break;
    case 8:
    // Both codes add a record from the same fields; the flag is true for 8 and false for 16.
    case 16: treasureData::addRecord(*code == 8, f); break;
    case 9:
        if (me) me->ZSlevel = num(f, 1);
        zslvlupCheckBagEqStrong(num(f, 1));
        break;
    case 10: {
        bool any = false;
        for (size_t i = 1; i < f.size(); ++i)
            if (auto v = pairOf(f[i]).second; v && num({*v}, 0) > 0) any = true;
        // One pair with a value above 0 is enough, but the panel also needs button 119 to be
        // visible. "10+1=0+2=3" qualifies through its second pair; a field without "=" does not
        // count.
        panel(195)->setVisible(any && button(119)->visible());
        break;
    }
    case 11: {
        if (SystemUtil* su = SystemUtil::current()) {
            // "1" on Windows and on Linux (a Linux desktop too), "2" on iOS, nothing elsewhere.
            if (su->isWindows() || su->isLinux()) LuaScript::sendLuaPack("pingtai_sys", "1");
            else if (su->isIOS()) LuaScript::sendLuaPack("pingtai_sys", "2");
        }
        LuaScript::sendLuaPack("baoguo_mianbandakai", "control`41");
        // Set after the platform and bag requests and before the quest step below.
        isluaReady = true;
        // With a stored next step, the first quest only uses up its flag; later messages run the
        // stored text.
        if (!m_cQuestPanel.strGotoNext.empty()) {
            if (bfristQuest) bfristQuest = false;
            else m_cQuestPanel.useRunticText();
        }
        AttributeTrack::upgradableQuery("control", 13);
        LuaScript::sendLuaPack("zaixian_fasongdaojishi", "control`15");
        LuaScript::sendLuaPack("shifouyoujianglingqu", "control`21,1");
        // Each count is requested only from its own level on, and the answers come back as codes
        // 28, 4 and 30. At level 70 the first two are sent and the third is not.
        if (level() >= 66) LuaScript::sendLuaPack("wakuangnumget", "control`28");
        if (level() >= 46) LuaScript::sendLuaPack("huanrenwu_huoquhuanshu", "control`4");
        if (level() >= 73) LuaScript::sendLuaPack("youliquest_huoquhuanshu", "control`30");
        if (me) {
            // 1 when the user's settings block team invitations, 2 when they do not. The value is
            // stored on the player and then sent, so both sides hold the same one.
            me->m_nGroupType = stUserSettingsEndecoder::settinginfo.boBlockTeaminvited() ? 1 : 2;
            TeammDialog::sendGroupTypeset(me->m_nGroupType);
        }
        newfriendsDialog::sendQuestBlackLstMsg();
        setcomingsoon(level());
        if (level() > 55) {
            panel(302)->setVisible(true);
            // The timer hides the panel again. The callback works on the control handed to it and
            // captures nothing.
            every(kVeteranTipTimer, 7000, [](control& hud) { hud.panel(302)->setVisible(false); }, 1);
        }
        enableTaskImgAlerts();
        // Undoes the mark that a maintenance marquee (code 99, kind 1) sets.
        wh_no_reconnect = false;
        break;
    }
    case 12: {
        for (size_t i = 1; i < f.size(); ++i) {
            // The key of each pair picks the requests and its value is not read: "12+20010=1"
            // sends both achievement requests. Unknown keys are skipped.
            switch (num({pairOf(f[i]).first}, 0)) {
            case 20003: AttributeTrack::pageRequest("characterDialog", 5, 6); break;
            case 20005: LuaScript::sendLuaPack("zhuangbeizhuling", "3,0,forgingDialog`7"); break;
            case 20008: AttributeTrack::pageRequest("godfurnaceDialog", 3, 3); break;
            case 20009: AttributeTrack::pageRequest("godfurnaceDialog", 4, 4); break;
            case 20010:
                AttributeTrack::pageRequest("achievementdialog", 2, 7);
                AttributeTrack::upgradableQuery("achievementdialog", 5);
                break;
            case 20014: AttributeTrack::pageRequest("bossChallengeDialog", 4, 8); break;
            default: break;
            }
        }
        // One sound per message, however many pairs it had, and only if the music setting allows
        // it and an asset manager exists.
        if (stUserSettingsEndecoder::settinginfo.boEfMusic())
            if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_buy", 0, std::nullopt, false);
        break;
    }
    case 13: {
        const AttributeTrack::HudDots dots = AttributeTrack::hudDots(f, level());
        panel(221)->setVisible(dots.furnace);
        // Panel 220 is shown while either 221 or 420 is, so 221 has to be set first. Code 38 keeps
        // the same rule from the side of 420.
        panel(220)->setVisible(panel(221)->visible() || panel(420)->visible());
        // This code only switches panel 195 on; code 10 is the one here that can also hide it.
        if (dots.achievementOn) panel(195)->setVisible(true);
        panel(282)->setVisible(dots.character);
        break;
    }
    // Wraps the first field in the map name, so "14+5" gives "通天塔5层".
    case 14: setMapName("通天塔" + text(f, 1) + "层"); break;
    case 15: {
        if (num(f, 2) != 0) {
            // Field 2 is the full time and field 1 the part already used: "15+100+600" leaves 500.
            // The start is taken from the local clock, which onActiveStep compares against. If
            // nothing is left, the first step asks the server again.
            onlineGiftLeft = num(f, 2) - num(f, 1);
            onlineGiftStart = nowSeconds();
            every(kOnlineGiftTimer, 0, &control::onActiveStep);
        } else {
            // A full time of 0 means no countdown: the timer stops and both values are cleared.
            stopTimer(kOnlineGiftTimer);
            onlineGiftLeft = onlineGiftStart = 0;
        }
        break;
    }
    case 17: {
        myguildTemData::RedPacketEntry e;
        // A first field of "1" makes a type 2 entry, whose count sits in field 4. Anything else
        // makes type 1, with the count in field 3.
        if (text(f, 1) == "1") e.type = 2, e.Name = text(f, 2), e.count = num(f, 4);
        else e.type = 1, e.Name = text(f, 2), e.count = num(f, 3);
        auto& log = myguildTemData::myguildHBGetinfos;
        // The log keeps at most 60 entries, dropping the oldest before the new one goes in. The
        // entry is stored even when the guild window is closed; only the redraw depends on it
        // being shown.
        if (log.size() >= 60) log.pop_front();
        log.push_back(e);
        if (guildDialog::shownNow()) guildDialog::instance->showinfohbInfos();
        break;
    }
    case 18:
        sethidetask();
        handOn("tongtianinfoDailog.setInfo", f);
        break;
    case 19: {
        if (!iconBarConfigured) {
            // A list that arrives before the bar's layout (code 192) is held whole, its code
            // included, so that it can be replayed. A newer list replaces the held one.
            cur_tmplstAsynMsg = f;
            break;
        }
        const std::vector<std::string> ids(f.begin() + 1, f.end());
        updateIcons(ids);
        // Compares with openBtnindexLst, which must still be the previous list here; storing the
        // new one first would leave nothing to remove. With 18 and 23 before and only 23 now, 18
        // is deleted.
        testdelete(ids);
        openBtnindexLst = ids;
        break;
    }
    case 191:
        for (size_t i = 1; i < f.size(); ++i) deleticon(f[i]);
        break;
    case 192: {
        // Set before the replay at the end of this case; otherwise the held list would be put back
        // on hold instead of shown.
        iconBarConfigured = true;
        Icon_data.clear();
        Icon_row1 = num(f, 2);
        Icon_row2 = num(f, 3);
        const auto parts = cut(text(f, 1), '&');
        // The layout numbers are taken only when there are exactly seven; any other count leaves
        // Icon_Config as it was.
        if (parts.size() == 7)
            for (size_t i = 0; i < 7; ++i) Icon_Config[i] = num(parts, i);
        // The whole field is stored, not just its value, under the text before its first "=".
        for (size_t i = 4; i < f.size(); ++i) Icon_data[pairOf(f[i]).first] = f[i];
        // The values are kept in the control in any case and copied to the bar only if it has been
        // built.
        if (periphery_) {
            periphery_->setIconData(Icon_data);
            std::copy(Icon_Config.begin(), Icon_Config.end(), periphery_->geometry.config.begin());
            periphery_->geometry.row1 = Icon_row1;
            periphery_->geometry.row2 = Icon_row2;
        }
        if (cur_tmplstAsynMsg) {
            // The held list is moved out and cleared before the handler is entered again, so it is
            // replayed once. Joining from field 0 restores the original "19+..." text.
            const Fields held = std::move(*cur_tmplstAsynMsg);
            cur_tmplstAsynMsg.reset();
            OnScriptMsg({joinFrom(held, 0, "+")});
        }
        break;
    }
    case 20: handOn("active_zhengfenginfo.set", f); break;
    case 201:
        // The dialog takes the style only while visible; otherwise the number is kept in
        // DuoBao_info.
        if (auto d = VzUIManager::creategetmeDialog("active_duobaoinfo"); d && d->visible()) handOn("active_duobaoinfo.setStyle", f);
        else DuoBao_info = num(f, 1);
        break;
    case 21: {
        // All dots and glows of the three icons are cleared first, because the loop below adds to
        // them pair by pair.
        showBtnRedTip(16, false);
        showBtnAni(16, false);
        showBtnRedTip(17, false);
        showBtnRedTip(15, false);
        showBtnAni(15, false);
        for (size_t i = 1; i < f.size(); ++i) {
            const auto [key, value] = pairOf(f[i]);
            // Only an explicit "0" is off: "3=1", "3=" and a bare "3" all count as on.
            const bool on = value.value_or("") != "0";
            if (key == "1" || key == "2" || key == "8" || key == "11") {
                if (on) {
                    showBtnRedTip(16, true);
                    showBtnAni(16, true);
                }
            } else if (key == "3" || key == "4" || key == "5" || key == "6" || key == "7" || key == "15") {
                // Several keys share icon 17, so once one has lit it a later one may not clear it:
                // "3=1" followed by "4=0" stays lit.
                if (!isBtnShowRedTip(17)) showBtnRedTip(17, on);
            } else if (key == "9") {
                if (!isBtnShowRedTip(15)) {
                    showBtnRedTip(15, on);
                    showBtnAni(15, on);
                }
            }
        }
        // The hubs take the dots only while they are shown.
        if (auto d = VzUIManager::creategetmeDialog("yunOpenserDialog"); d && d->visible())
            handOn("yunOpenserDialog.refreshRedTip", f);
        handOn("YunRewardHallDialog.showRedTip", f);
        break;
    }
    case 22:
    case 23:
        handOn(*code == 22 ? "activeDialog.setDailyData" : "activeDialog.updateDailyData", f);
        // The answer comes back as code 34, which settles the dot of icon 6 after the dialog has
        // taken the daily data.
        LuaScript::sendLuaPack("huishouandhuoyudu", "control`34");
        break;
    case 24: {
        handOn("activeDialog.setTimeStateData", f);
        LuaScript::sendLuaPack("huishouandhuoyudu", "control`34");
        // An icon 6 that exists but is hidden ends the case here. With no such icon at all the tip
        // is still looked for, unlike code 34, which needs the icon to be shown.
        if (hasIcon(6) && !iconShown(6)) break;
        // The tip offers the last open activity that asks for one.
        for (size_t i = 1; i < f.size(); ++i) {
            if (f[i].empty()) continue;
            const BdfRow row = mydb_gamecfg::mydb_time_activity_get(f[i]);
            // An id with no row in the activity table is skipped, as is one whose tipType is "0".
            if (!row || row.getText("tipType") == "0") continue;
            setTip(378, true);
            activeTipId_ = f[i];
        }
        RefIconNums();
        break;
    }
    case 25:
        // An absent field would also read 0, so its presence is checked first: "25+0" lights the
        // dot, while "25" and "25+1" clear it.
        showBtnRedTip(18, f.size() > 1 && num(f, 1) == 0);
        handOn("FirstTopUpDialog.SetAwardsData", f);
        break;
    case 26:
        handOn("DailyTopUpDialog.setAwardsData", f);
        showBtnRedTip(19, hud::askDialog("DailyTopUpDialog.hasAward", f));
        break;
    case 27: handOn("YunRewardHallDialog.setOutLineExpSerData", f); break;
    case 28: {
        // Field 1 counts down, unlike in codes 4 and 30, so the finished number is the difference:
        // 2 left of 5 gives circle 3.
        cur_wakuangTaskInfo["circle"] = std::to_string(num(f, 3) - num(f, 1));
        cur_wakuangTaskInfo["totalcircle"] = text(f, 3);
        // The task is added while some are left and its status is neither 1 nor 2, and cleaned
        // when none are left. In between, the existing task stays.
        if (num(f, 1) > 0 && cur_wakuangTaskStatus != 2 && cur_wakuangTaskStatus != 1)
            m_cQuestPanel.addwakuangTask(globalText("tasktouchGuide", 4));
        else if (num(f, 1) <= 0)
            m_cQuestPanel.cleanwakuangTask();
        m_cQuestPanel.showwakuangtaskname();
        break;
    }
    // Only an explicit "0" closes it; a message without the field counts as open.
    case 29: IsOpen_zhuan_recEq = text(f, 1) != "0" || f.size() < 2; break;
    case 30:
        cur_YLTaskInfo["circle"] = text(f, 1);
        cur_YLTaskInfo["totalcircle"] = text(f, 2);
        // Added while the total exceeds the finished count, unless the status is 1, 2 or 3.
        // Nothing is removed here when the count is full.
        if (num(f, 2) > num(f, 1) && cur_YLTaskStatus != 1 && cur_YLTaskStatus != 2 && cur_YLTaskStatus != 3)
            m_cQuestPanel.addyouliTask(globalText("tasktouchGuide", 7));
        break;
    case 31:
    case 42:
    case 45:
    case 46:
    case 47: {
        // The five codes differ only in their icon and hub window. Code 42, for example, lights
        // icon 27 and passes its fields to YunMergeSerDialog. A new code needs an entry both here
        // and in the name choice below.
        const int icon = *code == 31 ? 23 : *code == 42 ? 27 : *code == 45 ? 30 : *code == 46 ? 31 : 34;
        // Here a pair needs a number above 0 to count, so a bare field does not light the dot,
        // unlike in code 21.
        bool any = false;
        for (size_t i = 1; i < f.size(); ++i)
            if (const auto flag = pairOf(f[i]).second; flag && num({*flag}, 0) > 0) any = true;
        showBtnRedTip(icon, any);
        const char* hub = *code == 31 ? "YunCelebrationDialog" : *code == 42 ? "YunMergeSerDialog" : *code == 45 ? "YunFestivalDialog"
                        : *code == 46 ? "YunWonderfulDailog" : "YunHundredSerDialog";
        if (auto d = VzUIManager::creategetmeDialog(hub); d && d->visible()) handOn(std::string(hub) + ".showRedTip", f);
        break;
    }
    case 32: handOn("activeDialog.setTimeOpenData", f); break;
    case 33:
        // The server ends a gathering: the bar fills, reports and hides, and
        // the next start need not wait.
        if (me && me->m_CollODe) {
            me->setCollecting(false);
            if (auto bar = miningExpDialog::instance; bar && bar->visible()) {
                bar->setProgressbar(miningExpDialog::kMax);
                bar->stopColl();
                bar->setVisible(false);
                me->_collTime = 0;
            }
        }
        break;
    case 34: {
        if (!hasIcon(6) || !iconShown(6)) break;
        hud::callDialog("activeDialog.showRecAwardRedTip", f);
        // The calendar's open activities and recycle awards, then the flags
        // (a field without "=" counts as one that is not "0").
        bool any = hud::askDialog("activeDialog.hasRedTip", f);
        // The flags start at field 3; fields 1 and 2 are not tested here. In "34+0+0+1=0+2=1" the
        // last field lights the dot.
        for (size_t i = 3; i < f.size(); ++i) {
            const auto v = pairOf(f[i]).second;
            if (!v || *v != "0") any = true;
        }
        showBtnRedTip(6, any);
        break;
    }
    case 35: {
        // Needs three fields after the code and a table row for the first two. The tip goes off
        // when either fails, while the boss dialog gets the fields in both cases.
        const bool known = f.size() > 3 && bool(mydb_gamecfg::mydb_monster_info_get(text(f, 1), text(f, 2)));
        setTip(377, known);
        handOn("BossTreasureDialog.setBossInfo", f);
        break;
    }
    case 36:
        // Hidden only for a player whose m_nGuildMaster is 3; without a main player the tip is
        // shown.
        setTip(379, !(me && me->m_nGuildMaster == 3));
        break;
    case 37:
        // Fields left out of the message set their counters to 0. All nine are stored before the
        // quest panel is called.
        kuang_kh = num(f, 1), kuang_kh_t = num(f, 2), kuang_hs = num(f, 3), kuang_hs_t = num(f, 4);
        kuang_fb = num(f, 5), kuang_fb_t = num(f, 6), kuang_tong = num(f, 7), kuang_tong_t = num(f, 8);
        kuang_hyd = num(f, 9);
        m_cQuestPanel.lvlChange(level());
        break;
    case 38:
        panel(420)->setVisible(text(f, 1) == "1");
        // The same either-or rule as in code 13, with panel 420 now the one that changed.
        panel(220)->setVisible(panel(221)->visible() || text(f, 1) == "1");
        break;
    case 39:
        if (num(f, 2) > num(f, 1) && cur_WEEKTaskStatus != 1 && cur_WEEKTaskStatus != 2 && cur_WEEKTaskStatus != 3)
            m_cQuestPanel.addWeekTask(globalText("tasktouchGuide", 10));
        break;
    case 40:
        isCopy = false;
        special_mapUI_Fun();
        break;
    case 41: bag::setCapacity(num(f, 1)); break;
    case 43: showZSRefresh(f); break;
    case 44: LuaScript::sendLuaPack("guaiwusiwang_huoqu", "control`43,3"); break;
    case 51: handOn("downloadfullpackage.show", f); break;
    // The code is part of the registered name, so 52 calls "CanghaiDialog.msg52". Each code needs
    // its own registration to have an effect; the "YanmoYu" and "KfyzFighting" groups below work
    // alike.
    case 52:
    case 53:
    case 54: handOn("CanghaiDialog.msg" + std::to_string(*code), f); break;
    case 55: handOn("jialanshendianPanel.settime", f); break;
    case 56: setEqSkill(num(f, 1), num(f, 2)); break;
    case 57: castEqSkill(num(f, 1)); break;
    case 58: showCountDown(f); break;
    case 60:
    case 61:
    case 62: handOn("YanmoYu.msg" + std::to_string(*code), f); break;
    case 63: showMatching(f); break;
    case 64:
    case 65:
    case 66:
    case 67: handOn("KfyzFighting.msg" + std::to_string(*code), f); break;
    case 68: showAllianceRed(num(f, 1)); break;
    case 99: {
        const int kind = num(f, 1);
        if (kind == 1) {
            // The text may itself contain plus signs, which the first cut removed, so the fields
            // are joined again. Kinds 2 and 3 take field 2 alone and so end at the next plus.
            const std::string line = joinFrom(f, 2, "+");
            showMarquee(line);
            // A marquee with this phrase, "maintenance reason", marks the session as not to
            // reconnect until code 11 clears it.
            if (line.find("维护原因") != std::string::npos) wh_no_reconnect = true;
        } else if (kind == 2) {
            showBossTip(text(f, 2));
            chatDialog::AddChat(3, "", text(f, 2), "");
        } else if (kind == 3) {
            showMedianTip(text(f, 2));
            chatDialog::AddChat(3, "", text(f, 2), "");
        } else if (kind == 4) {
            const std::string& gain = text(f, 2);
            // Three ids show a gain: "99+4+20013+500" calls GoldandExpShowChange with 4 and 500.
            // Any other text is shown as a message of its own.
            if (gain == "20010") GoldandExpShowChange(5, num(f, 3));
            else if (gain == "20013") GoldandExpShowChange(4, num(f, 3));
            else if (gain == "20014") GoldandExpShowChange(6, num(f, 3));
            else setServerGlobalStringMsg(gain, 6);
        } else if (kind == 5) {
            chatDialog::AddChat(3, "", joinFrom(f, 2, "+"), "");
        }
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------- the top icon bar's model

void control::updateIcons(const std::vector<std::string>& ids)
{
    if (!periphery_) return;
    // The bar takes the list in the shape of the script message, with the code in front, so "19"
    // is put back before the ids.
    std::vector<std::string> fields{"19"};
    fields.insert(fields.end(), ids.begin(), ids.end());
    periphery_->updateIcons(fields);
    auto listed = [&](const char* id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    // The gift icons glow and ask for their data; the hubs on every listing.
    if (listed("18") && !isBtnShowAni(18)) {
        // The glow doubles as a mark that the data was asked for: while it is on, a repeated list
        // sends no second request.
        showBtnAni(18, true);
        LuaScript::sendLuaPack("shouchong_sys", "control`25,0");
    }
    if (listed("19") && !isBtnShowAni(19)) {
        showBtnAni(19, true);
        LuaScript::sendLuaPack("meirichongzhi_sys", "control`26,0");
    }
    // An icon that is no longer listed must not leave its window open.
    if (!listed("19"))
        if (auto d = VzUIManager::creategetmeDialog("DailyTopUpDialog")) ClosethisDialog(d.get());
    if (listed("23")) {
        showBtnAni(23, true);
        LuaScript::sendLuaPack("kaifuqingdian_kelingqujiangli", "");
    }
    if (listed("27")) {
        showBtnAni(27, true);
        LuaScript::sendLuaPack("hefuqingdian_kelingqujiangli", "");
    }
    // Called last, once the glows are set.
    periphery_->showicons();
}

void control::testdelete(const std::vector<std::string>& ids)
{
    // Deletes what the previous list had and the new one lacks. It relies on the caller replacing
    // openBtnindexLst afterwards.
    for (const std::string& old : openBtnindexLst)
        if (std::find(ids.begin(), ids.end(), old) == ids.end()) deleticon(old);
}

void control::deleticon(const std::string& id)
{
    if (periphery_) periphery_->deleticon({id});
}

// The icon bar's own icons and dots: none before the bar is built.
bool control::hasIcon(int iconId) const { return periphery_ && periphery_->getIcon(iconId); }
// False both for an icon that does not exist and for one that is hidden; hasIcon tells the two
// apart.
bool control::iconShown(int iconId) const
{
    auto b = periphery_ ? periphery_->getIcon(iconId) : nullptr;
    return b && b->visible();
}
void control::showBtnRedTip(int iconId, bool shown)
{
    if (periphery_) periphery_->showBtnRedTip(iconId, shown);
}
bool control::isBtnShowRedTip(int iconId) const { return periphery_ && periphery_->isBtnShowRedTip(iconId); }
void control::showBtnAni(int iconId, bool shown)
{
    if (periphery_) periphery_->showBtnAni(iconId, shown);
}
bool control::isBtnShowAni(int iconId) const { return periphery_ && periphery_->isBtnShowAni(iconId); }
bool control::dotShown(int id) { return panel(id)->visible(); }
void control::showAllianceRed(int count)
{
    panel(438)->setVisible(count > 0);
    // The dialog is told only while it is live. The panel's dot is set either way, and a count of
    // 0 or less clears both.
    if (hud::liveDialog("allianceDialog")) hud::callDialog("allianceDialog.showRed", {count > 0 ? "1" : "0"});
}

void control::showMatching(const std::vector<std::string>& f)
{
    // The code alone carries no state, so at least one field must follow it.
    if (f.size() >= 2) kf_zqhdialog::setMatching(f);
}

} // namespace client
