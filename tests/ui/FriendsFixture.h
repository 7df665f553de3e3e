#pragma once
// The guild world with the team, relation and mail windows: their layouts,
// the three handlers routed, the player's own id, and wire builders of the
// team member record, the relation entries and the mail records.
#include "GuildFixture.h"
#include "core/MsgProc_Group.h"
#include "core/MsgProc_Relation.h"
#include "ui/ClientDialogs.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/mail/mailDialog.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/TeammDialog.h"
#include "ui/team/asktointvGroup.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/team/MsgDef/TeamMessages.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace kit {

class FriendsTest : public GuildTest {
protected:
    static constexpr uint64_t OWN_ID = 0x0807060504030201ull;
    void SetUp() override {
        GuildTest::SetUp();
        for (const char* name : {"teammDialog", "ui_newFriends", "Addfriendsdialog", "mail"}) useLayout(name);
        registerClientDialogs();
        MsgProc_Group::Init();
        MsgProc_Relation::Init();
        mailDialog::Init();
        Brov_Main::setDwUserOnlyId(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
        hud();
    }
    void TearDown() override {
        MsgProc_Relation::reset();
        mailDialog::reset();
        if (asktointvGroup::instance) asktointvGroup::instance->Close();
        MsgProc_Group::reset();
        Brov_Main::setDwUserOnlyId(std::nullopt);
        GuildTest::TearDown();
    }
    // The windows' sample atlas and the common one (buttons), so that an
    // opened window draws its pictures and a tap through the stage hits them.
    void useSampleAtlas() {
        PromptTest::useSampleAtlas("ui_friend");
        // The common atlas is asked for at start, before it was there.
        loadSampleAtlas("ui_base");
    }
    // Frames until the window has its atlas and shows.
    void untilShown(VzDialog& d) {
        for (int i = 0; i < 100 && (d.isloading() || !d.visible()); ++i) frame();
    }
    // A tap as the player makes it at the object's point (x, y), hit-tested
    // through the stage (tapThrough); a frame passes after it. A tap that
    // lands on something else fails the test.
    ::testing::AssertionResult tapOn(const platform::DisplayObject& o, float x, float y) {
        auto r = tapThrough(o, platform::Point{x, y});
        EXPECT_TRUE(r);
        if (r) frame();
        return r;
    }
    // No centre notice from here on (the last one is forgotten).
    static void quiet() { stagenoticelabel::resetForTest(); }

    struct Member {
        uint64_t id;
        std::string name;
        int job = 1, level = 30, sex = 1;
    };
    // The 173-byte member record.
    static Wire& member(Wire& w, const Member& m) {
        w.i64(m.id).text(gb(m.name), 48).i8(m.job).u32(m.level).u32(100).u32(100).u32(50).u32(50).u32(0);
        w.text("", 48).i8(m.sex).i8(m.job).i8(0).u32(0).u32(0).u32(0);
        w.u32(0).u32(0).i32(1000).i32(0).i32(0).zeros(8).i8(m.sex);
        return w;
    }
    // A team information reply; `count` overrides the announced number.
    static Bytes teamInfo(uint32_t group, uint64_t master, const std::vector<Member>& members,
                          std::optional<int> count = std::nullopt) {
        Wire w;
        w.u32(group).i64(master).i32(count ? *count : int(members.size()));
        for (const Member& m : members) member(w, m);
        return w.bytes();
    }
    void team(const Bytes& body) { MsgProc::ProcessMsg(10249, wiretest::received(10249, body)); }

    struct Entry {
        uint64_t id;
        std::string name;
        int level = 40, job = 1, sex = 1;
        std::string guild{};
    };
    // A 188-byte relation entry.
    static Wire& entry(Wire& w, const Entry& e) {
        w.i64(e.id).text(gb(e.name), 48).i32(0).i32(0).u32(0).i32(0).u32(e.level).i8(e.sex).i8(e.job).i8(0).u32(0).i8(0);
        w.text("", 48).zeros(8).text(gb(e.guild), 48);
        return w;
    }
    void relationList(int kind, const std::vector<Entry>& entries, std::optional<int> count = std::nullopt) {
        Wire w;
        w.i32(kind).u32(count ? *count : int(entries.size()));
        for (const Entry& e : entries) entry(w, e);
        reply(2562, w);
    }

    // A 124-byte mail summary.
    static Wire& summary(Wire& w, uint32_t id, const std::string& sender, const std::string& title, bool read,
                         bool accessory, uint32_t sent = 1457352000) {
        w.u32(id).text(gb(sender), 48).text(gb(title), 64).u8(read).u8(accessory).u8(0).u32(sent).u8(0);
        return w;
    }
};

} // namespace kit
