#pragma once
// The social world with the guild layouts, the guild handler routed, a main
// player in a guild or not, and wire builders of the guild replies.
#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "platform/Gb2312.h"
#include "ui/guild/GuildEditDialog.h"
#include "ui/guild/GuildFireTipDialog.h"
#include "ui/guild/MsgProc_Guild.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildMembercell.h"
#include "ui/guild/guildalertDialog.h"
#include "ui/guild/myguildTemData.h"

namespace kit {

class GuildTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        for (const char* name : {"guild2Dialog", "guildDialog", "guildEditDialog", "newTipDialog"}) useLayout(name);
        MsgProc_Guild::Init();
        auto me = std::make_shared<MainPlayer>();
        me->m_szName = "我自己";
        me->m_szTmpID = "1";
        Game::setMainPlayer(me);
        Brov_Main::szName = "我自己";
        guild2Dialog::s_isCreate = false;
    }
    void TearDown() override {
        for (VzDialog* d : std::initializer_list<VzDialog*>{guild2Dialog::instance.get(), guildDialog::instance.get(),
                                                            guildalertDialog::instance.get(), GuildEditDialog::instance.get(),
                                                            GuildFireTipDialog::instance.get()})
            if (d) d->Close();
        myguildTemData::dispose();
        MsgProc_Guild::reset();
        guild2Dialog::s_isCreate = false;
        Brov_Main::szName.clear();
        SocialTest::TearDown();
    }
    // The centre notice shows the text (in its own markup).
    bool tipShows(const std::string& text) { return centreTip().find(text) != std::string::npos; }
    static std::string gb(const std::string& utf8) { return *platform::utf8ToGb2312(utf8); }
    void reply(int number, const Wire& fields) { MsgProc::ProcessMsg(number, wiretest::received(number, fields.bytes())); }
    // The body of each sent message of a number (the fields after the head).
    std::vector<Bytes> bodies(int number) const {
        std::vector<Bytes> out;
        for (const Sent& s : sentOf(number)) out.emplace_back(s.bytes.begin() + 8, s.bytes.end());
        return out;
    }
    // A guild record of 2466 bytes.
    static Wire& guildRecord(Wire& w, int id, const std::string& name, int level = 1, const std::string& masters = "",
                             int members = 5, const std::string& notice = "") {
        w.u32(id).text(gb(name), 48).u32(level).u32(300).u32(1000).zeros(8).zeros(16).text(gb(notice), 512);
        w.zeros(8).zeros(16).zeros(512).zeros(1024);
        w.u32(members).u32(2).u32(0).text(gb(masters), 288).u32(0).i8(0).i8(1);
        return w;
    }
    struct M {
        std::string name;
        int power = 0, level = 1;
        bool online = true;
        int job = 1, sex = 0;
    };
    static Wire& memberRecord(Wire& w, const M& m) {
        w.text(gb(m.name), 48).i8(m.job).i8(m.sex).u32(m.level).u32(m.power).zeros(48).u32(0).u32(m.level * 10);
        w.u32(0).u32(0).u8(m.online ? 1 : 0).zeros(8);
        return w;
    }
    void members(const std::vector<M>& list) {
        Wire w;
        w.u32(1).i32(int(list.size()));
        for (const M& m : list) memberRecord(w, m);
        reply(10764, w);
    }
    // The name table part: type, then (id, name) entries.
    void table(int type, const std::vector<std::pair<int, std::string>>& entries) {
        Wire w;
        w.i8(type).i32(int(entries.size()));
        for (auto& [id, name] : entries) w.u32(id).text(gb(name), 48).u32(1).u32(3);
        reply(10795, w);
    }
    std::shared_ptr<Player> playerInSight(const std::string& id, int guild) {
        auto p = std::make_shared<Player>();
        p->m_szTmpID = id;
        p->m_szName = "p" + id;
        p->m_nGuildID = guild;
        CreatureManager::Add(p);
        return p;
    }
    // The guild window of a member of guild 5 at a power, shown as the
    // player sees it (with its pictures, so a tap reaches its controls) and
    // its members page built by a tap on the page's tab.
    guildDialog& memberWindow(int power) {
        Game::mainPlayer().m_nGuildID = 5;
        Game::mainPlayer().m_nGuildMaster = power;
        guildDialog& d = guildDialog::getme();
        showWithPictures(d);
        auto tabs = d.getTab(guildDialog::TAB);
        EXPECT_TRUE(tabs && tabs->entry(1)) << "the members tab";
        if (tabs && tabs->entry(1)) EXPECT_TRUE(stageTap(tabs->entry(1)->button)) << "the members tab";
        return d;
    }
    // The player's taps on a member's row and on a button of the window.
    void tapMember(guildDialog& d, size_t row) { EXPECT_TRUE(stageTap(d.memberCells().at(row))) << "member row " << row; }
    void tapId(VzDialog& d, int id) { EXPECT_TRUE(stageTap(d.getButton(id))) << "button " << id; }
    template <class T = VzButton> std::shared_ptr<T> ctl(VzDialog& d, int id) { return d.getTyped<T>(id); }
};

} // namespace kit
