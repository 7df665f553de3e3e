/*
 * Puts a named player into the running game with the war dialogs registered, then plays the
 * server's part towards them. teamRecord and memberRecord append one record to a message being
 * written; teamInfo, teamPage and applied wrap such records with their counts and hand the message
 * to MsgProc through reply(). bodies() looks the other way, at what the client sent. TearDown
 * leaves the game phase before it closes the dialogs.
 */
#pragma once
// The social world with the war, battle-team and castle layouts, the
// battle-team handler routed, a main player (our name "我自己"), and wire
// builders of the battle-team replies.
#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "creatures/MainPlayer.h"
#include "platform/Gb2312.h"
#include "ui/zqh/KfyzApplyListDialog.h"
#include "ui/zqh/KfyzFight.h"
#include "ui/zqh/KfyzTeamDialog.h"
#include "ui/zqh/KfyzTeamTip.h"
#include "ui/zqh/MsgProc_battleTeam.h"
#include "ui/zqh/kf_zqhdialog.h"
#include "ui/zqh/zqhdialog.h"

namespace kit {

class WarTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // The item table of the social world and three honour ranks.
        using namespace client::testing;
        BdfTestWriter w;
        // This second "tables" container lists only ROBE and SWORD, so a test here should not
        // count on rows for WING or HELM.
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("looks"), ICol("icon")},
                {std::vector{N(ROBE), T("布衣"), N(2), N(2), N(30107), N(11)},
                 std::vector{N(SWORD), T("裁决之杖"), N(2), N(3), N(60012), N(12)}});
        std::vector<BdfTestWriter::Row> ranks;
        // Each cell carries its rank's number, so a mixed-up rank or column shows: rank 2 has op
        // "kfyz_rank2" and the texts 战2, 法2 and 道2.
        for (int id = 1; id <= 3; ++id)
            ranks.push_back(std::vector{N(id), T("kfyz_rank" + std::to_string(id)), N(96), N(96), T("战" + std::to_string(id)),
                             T("法" + std::to_string(id)), T("道" + std::to_string(id))});
        w.table("clientdb_honourRank_tbl", {ICol("id"), TCol("op"), ICol("width"), ICol("height"), TCol("pro1"), TCol("pro2"), TCol("pro3")},
                std::move(ranks));
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        for (const char* name : {"kfyzdailog", "kfyzMatching", "kfyzFighting", "miningexp", "kfyzTeam", "kfyzApplyList",
                                 "ui_zqhdailog", "ui_zqhchangzhu", "ui_mobaiexpalert", "newTipDialog"})
            useLayout(name);
        MsgProc_battleTeam::Init();
        kf_zqhdialog::registerMaker();
        KfyzMatching::registerMaker();
        KfyzFighting::registerMaker();
        kfyzFlag::registerMaker();
        KfyzTeamDialog::registerMaker();
        KfyzApplyListDialog::registerMaker();
        zqhdialog::registerMaker();
        auto me = std::make_shared<MainPlayer>();
        // Kept in UTF-8, while names in replies go through gb(). Pass the same text as a leader or
        // member name to put this player in the team.
        me->m_szName = "我自己";
        me->m_szTmpID = "1";
        Game::setMainPlayer(me);
        Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
        kf_zqhdialog::clear();
    }
    void TearDown() override {
        Brov_Main::g_gameProc = Brov_Main::PROG_LOGIN; // lets a matching overlay close
        // A test may leave any of these unset, hence the null check. They close before
        // SocialTest::TearDown resets the configuration and the HUD goes.
        for (VzDialog* d : std::initializer_list<VzDialog*>{
                 KfyzTeamDialog::instance.get(), KfyzApplyListDialog::instance.get(), kf_zqhdialog::instance.get(),
                 KfyzMatching::instance.get(), KfyzFighting::instance.get(), kfyzFlag::instance.get(),
                 zqhdialog::instance.get(), zqhchengzhu::instance.get(), zqhmobaiexp::instance.get()})
            if (d) d->Close();
        kf_zqhdialog::clear();
        MsgProc_battleTeam::reset();
        Brov_Main::g_gameProc = Brov_Main::PROG_LOADING;
        SocialTest::TearDown();
    }
    // Only for text that GB2312 can hold: the converted value is dereferenced without a check.
    static std::string gb(const std::string& utf8) { return *platform::utf8ToGb2312(utf8); }
    // Takes the fields alone, since the number is passed separately; do not start the Wire with
    // head() as other() does.
    void reply(int number, const Wire& fields) { MsgProc::ProcessMsg(number, wiretest::received(number, fields.bytes())); }
    std::vector<Bytes> bodies(int number) const {
        std::vector<Bytes> out;
        // Skips the eight bytes of the head, so each message sent under this number must be at
        // least that long.
        for (const Sent& s : sentOf(number)) out.emplace_back(s.bytes.begin() + 8, s.bytes.end());
        return out;
    }
    // An empty text counts as not shown, because find() would match it in any notice, even an
    // empty one.
    bool tipShows(const std::string& text) { return !text.empty() && centreTip().find(text) != std::string::npos; }
    static std::string str(const char* section, int i) { return bits::text(section, i); }

    // The members' order matters for brace initialisation: {"猛虎", leader} leaves 3 of 5 members,
    // fight 9000, 4 wins and 2 losses.
    struct Team {
        std::string name, leader;
        int cur = 3, max = 5, fight = 9000, win = 4, lose = 2;
    };
    static Wire& teamRecord(Wire& w, const Team& t) {
        w.u32(7).text(gb(t.name), 48).u32(1).zeros(8).u32(0).u32(t.max).zeros(48);
        w.u32(t.cur).u32(t.cur).u32(100).text(gb(t.leader), 48).u32(0).i8(0).i8(1);
        // The wire has fight last, after wins and losses, unlike the struct.
        w.u32(t.win).u32(t.lose).u32(t.fight);
        return w;
    }
    // Here ready comes before online, but memberRecord writes online first; {"a", 1, 0} is a
    // member who is online and not ready.
    struct Member {
        std::string name;
        int job = 1, ready = 1, online = 1, fight = 1000;
    };
    static Wire& memberRecord(Wire& w, const Member& m) {
        w.text(gb(m.name), 48).i8(m.job).i8(0).u32(50).u32(0).zeros(48).u32(m.fight).u32(0).u8(m.online).i8(m.ready);
        return w;
    }
    void teamInfo(const Team& t, const std::vector<Member>& members, int type = 0) {
        Wire w;
        w.i8(type);
        // The count follows the list, not t.cur: with one member and a default Team, the record
        // still says 3.
        teamRecord(w, t).i32(int(members.size()));
        for (const Member& m : members) memberRecord(w, m);
        reply(11274, w);
    }
    void teamPage(int now, int max, const std::vector<Team>& teams) {
        Wire w;
        // The last page goes out before the current one, the reverse of the parameters.
        w.i8(0).u32(max).u32(now).i32(int(teams.size()));
        for (const Team& t : teams) teamRecord(w, t);
        reply(11268, w);
    }
    void applied(const std::vector<Team>& teams) {
        Wire w;
        w.i32(int(teams.size()));
        for (const Team& t : teams) teamRecord(w, t);
        reply(11277, w);
    }
    void applicants(int page, int max, const std::vector<std::string>& names) {
        Wire w;
        // Page comes first here, unlike in teamPage, and the number of names is written twice
        // before the rows.
        w.i32(page).i32(max).i32(int(names.size())).i32(int(names.size()));
        for (const auto& n : names) w.text(gb(n), 48).i8(1).i8(2).u32(40).u8(1).u32(0).u32(777);
        reply(11280, w);
    }
    // The war dialog with its battle tab built and the own-team view of a team led by `leader`.
    kf_zqhdialog& warWithTeam(const std::string& leader, const std::vector<Member>& members) {
        kf_zqhdialog& d = kf_zqhdialog::getme();
        d.setVisible(true);
        // The tab is selected before the reply is delivered, so that the team's data arrives with
        // the battle tab already built.
        d.selectTab(1);
        teamInfo({"猛虎", leader}, members);
        return d;
    }
    template <class T = VzButton> std::shared_ptr<T> ctl(VzDialog& d, int id) { return d.getTyped<T>(id); }
};

} // namespace kit
