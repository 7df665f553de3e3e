// The guild messages on the wire and the guild handler's own state: request
// bodies, counted tails and refused counts, the guild name table with the name
// tags it relabels and the castle mark, the own-guild cache, and the
// invitation notices.
#include <gtest/gtest.h>

#include "GuildFixture.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeGuild.h"
#include "ui/guild/MsgDef/stGlobalGuildGetList.h"
#include "ui/guild/MsgDef/stGlobalGuildGetListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberList.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "ui/guild/StructDef/stGSGuildInfo.h"
#include "ui/guild/StructDef/stGuildDB.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/StructDef/szAskJoinUserInfo.h"

using namespace client;

namespace kit {
namespace {

using Guild = GuildTest;

TEST_F(Guild, RecordSizesAndRequestBodies)
{
    // These sizes are the fixed record widths on the wire. The counted lists step through a tail
    // by them, so a field added or dropped shifts the records after it.
    EXPECT_EQ(stGuildDB().size(), 2160);
    EXPECT_EQ(stSingleGuildinfo().size(), 2466);
    EXPECT_EQ(stSingleGuildMemberInfo().size(), 131);
    EXPECT_EQ(stGSGuildInfo().size(), 76);
    EXPECT_EQ(stGSALLGuild().size(), 60);
    EXPECT_EQ(szAskJoinUserInfo().size(), 59);

    // Page 2 of the guild list, the member list, and the own guild of id 5.
    stGlobalGuildGetList list;
    list.SetValue("btType", 0);
    list.SetValue("dwPageNum", 2);
    list.send();
    stGlobalGuildMemberList members;
    members.SetValue("dwPageNum", 1);
    members.SetValue("btType", 1);
    members.SetValue("boShowOffLine", true);
    members.send();
    stGlobalGuildChangeGuild own;
    own.SetValue("dwOnlyId", 5.0);
    own.send();
    // The type byte comes first, then page 2 as a little-endian 32-bit number: 02 00 00 00.
    EXPECT_EQ(bodies(10756).at(0), (Bytes{0x00, 0x02, 0x00, 0x00, 0x00}));
    // Here the page number leads, as 01 00 00 00, and the type byte and the offline flag follow
    // it, unlike the list request above.
    EXPECT_EQ(bodies(10763).at(0), (Bytes{0x01, 0x00, 0x00, 0x00, 0x01, 0x01}));
    // The id travels as a double: 5.0 is 0x4014000000000000, so little-endian order puts 14 40
    // last. The rest of the 84 bytes are unset fields and stay zero.
    Bytes expected{0, 0, 0, 0, 0, 0, 0x14, 0x40};
    expected.resize(84, 0);
    EXPECT_EQ(bodies(10755).at(0), expected);
}

TEST_F(Guild, CountedTailsTakeNoRecordsForANegativeCountAndRefuseACountTheBytesCannotHold)
{
    Wire none;
    // A count of -1 reads as no records, while the page maximum of 4 in front of it is still kept.
    none.i8(0).u32(4).i32(-1);
    stGlobalGuildGetListRet neg(wiretest::received(10757, none.bytes()));
    EXPECT_TRUE(neg.guilds.empty());
    EXPECT_EQ(neg.GetInt("dwMaxPage"), 4);

    Wire two;
    // The count promises 1000 records and two follow. The constructor throws instead of returning
    // the two that could be read.
    two.i8(0).u32(1).i32(1000);
    guildRecord(two, 1, "甲");
    guildRecord(two, 2, "乙");
    EXPECT_THROW(stGlobalGuildGetListRet(wiretest::received(10757, two.bytes())), StructError);
    // Through the handler the message is dropped with a log line.
    guild2Dialog::getme();
    EXPECT_NO_THROW(reply(10757, two));

    Wire ok;
    ok.i8(0).u32(1).i32(2);
    guildRecord(ok, 1, "甲", 1, "", 5, "公告");
    guildRecord(ok, 2, "乙");
    stGlobalGuildGetListRet m(wiretest::received(10757, ok.bytes()));
    ASSERT_EQ(m.guilds.size(), 2u);
    auto first = m.guilds[0];
    m.Clear();
    // The list's records outlive the message.
    EXPECT_EQ(first->GetString("szNotice"), "公告");
    EXPECT_EQ(first->GetString("szName"), "甲");
}

TEST_F(Guild, NameTableRelabelsTagsOnlyAtTheEndOfATableAndMarksTheCastleGuild)
{
    auto p = playerInSight("77", 7);
    table(0, {{7, "A"}});
    EXPECT_EQ(MsgProc_Guild::m_allGuildhash.size(), 1u);
    EXPECT_EQ(p->m_szGuildName, "") << "type 0 starts a table; no tag changes yet";
    // Type 2 closes the table: guild 9 joins guild 7 from the first part, and the player's tag
    // takes the name A that part had brought.
    table(2, {{9, "B"}});
    ASSERT_EQ(MsgProc_Guild::m_allGuildhash.size(), 2u);
    EXPECT_EQ(MsgProc_Guild::m_allGuildhash.at(9)->szGuildName(), "B");
    EXPECT_EQ(p->m_szGuildName, "A");
    table(1, {{7, "C"}});
    EXPECT_EQ(MsgProc_Guild::m_allGuildhash.at(7)->szGuildName(), "C");
    EXPECT_EQ(p->m_szGuildName, "A") << "type 1 replaces the entry but relabels nothing";
    // The script names guild 7 as castle owner and relabels at once. The tag therefore gains the
    // mark and also catches up from A to C, the name the type 1 table had left pending.
    LuaScript::script("guildowner`7");
    EXPECT_EQ(p->m_szGuildName, "(赤岩堡)C");

    // A table cut inside a record changes nothing.
    Wire cut;
    // Two entries are announced, and the second breaks off after 20 bytes of its name where the
    // first has 48. Entry 11 is complete but is not taken over either, so the table keeps 7 and 9.
    cut.i8(3).i32(2).u32(11).text("X", 48).u32(1).u32(1).u32(12).text("Y", 20);
    MsgProc::ProcessMsg(10795, wiretest::received(10795, cut.bytes(), false));
    EXPECT_EQ(MsgProc_Guild::m_allGuildhash.size(), 2u);
    EXPECT_TRUE(MsgProc_Guild::m_allGuildhash.count(7));

    // Type 3 is a whole table in one message. With no entries it clears the names, and the tag
    // loses both its name and the castle mark.
    table(3, {});
    EXPECT_TRUE(MsgProc_Guild::m_allGuildhash.empty());
    EXPECT_EQ(p->m_szGuildName, "");
}

TEST_F(Guild, NameTableWhileWithoutAGuildClosesAShownGuildWindow)
{
    memberWindow(0);
    Game::mainPlayer().m_nGuildID = 0;
    guildDialog::instance->setVisible(false);
    // Type 1 relabels nothing, yet it still triggers the check for a player whose guild id is 0.
    // Visibility alone decides between the two calls.
    table(1, {});
    EXPECT_TRUE(guildDialog::instance) << "hidden: it stays";
    guildDialog::instance->setVisible(true);
    table(1, {});
    EXPECT_FALSE(guildDialog::instance);
}

TEST_F(Guild, OwnGuildCacheAndOwnPower)
{
    Wire w;
    // After eight skipped bytes come the id 5, level 3, the player's power 2, the 48-byte name and
    // the funds of 700.
    w.zeros(8).u32(5).u32(3).u32(2).text(gb("铁血"), 48).u32(700).u32(900).zeros(8);
    reply(10755, w);
    EXPECT_EQ(myguildTemData::myguildName, "铁血");
    EXPECT_EQ(myguildTemData::myguildid, 5);
    EXPECT_EQ(myguildTemData::myguildlvl, 3);
    EXPECT_EQ(myguildTemData::myguildmoney, 700);
    EXPECT_EQ(myguildTemData::myguildpover, 2);
    EXPECT_EQ(Game::mainPlayer().m_nGuildMaster, 2);
    Wire self;
    // The player's own member record carries power 1, which must replace the 2 from the guild
    // record both in the cache and on the main player.
    memberRecord(self, {"我自己", 1});
    reply(10799, self);
    EXPECT_EQ(myguildTemData::myguildpover, 1);
    EXPECT_EQ(Game::mainPlayer().m_nGuildMaster, 1);
    // Funds are unsigned 32-bit: above 2^31 they stay positive.
    Wire rich;
    // Read as a signed 32-bit number, 3000000000 would turn into -1294967296.
    rich.zeros(8).u32(5).u32(3).u32(2).text(gb("铁血"), 48).u32(3000000000u).u32(900).zeros(8);
    reply(10755, rich);
    EXPECT_EQ(myguildTemData::myguildmoney, 3000000000);
    myguildTemData::dispose();
    EXPECT_EQ(myguildTemData::myguildName, "");
    EXPECT_EQ(myguildTemData::myguildid, 0);
}

TEST_F(Guild, InvitationAnswerNotices)
{
    struct Case {
        int error;
        std::string shown;
    };
    for (const Case& c : {Case{0, ""}, Case{1, bits::text("system", 148)}, Case{2, bits::text("system", 149)},
                          Case{3, bits::text("system", 150)}, Case{4, ""}}) {
        // Without the reset, the notice of code 3 would still be up when code 4 is expected to
        // show none.
        stagenoticelabel::resetForTest();
        Wire w;
        w.i32(c.error).text("x", 48);
        reply(10816, w);
        EXPECT_EQ(centreTip().empty(), c.shown.empty()) << "nError " << c.error;
        EXPECT_TRUE(tipShows(c.shown)) << "nError " << c.error;
    }
}

} // namespace
} // namespace kit
