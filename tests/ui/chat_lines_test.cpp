// The chat's rules without widgets: the histories and their limits, the line
// markup with its escaped names, colours without leading zeros, the chat
// item record and both link forms, the voice message text with its address
// rule, the bubble's size, the auto-play order and the ticker row heights;
// and the team and relation messages on the wire.
#include <gtest/gtest.h>

#include "../MsgDefines/WireBuilder.h"
#include "../engine/BdfTestWriter.h"
#include "core/mydb_gamecfg.h"
#include "engine/Base64.h"
#include "engine/BdfManager.h"
#include "network/StructError.h"
#include "ui/chatsystem/ChatLines.h"
#include "ui/chatsystem/StructDef/stChatItemMsgStr.h"
#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/hud/HudText.h"
#include "ui/team/MsgDef/TeamMessages.h"

using namespace client;
using wiretest::Wire;

namespace {

// A chat item record of a base id with `props` extra properties announced
// and `whole` of them present.
Bytes itemRecord(int base, int announced, int whole)
{
    // The fixed part is 82 bytes: 42 of ids, counts and flags, 32 zeros, a four-byte zero and the
    // announced property count. The read lengths expected further down rest on this sum, so a
    // field added here shifts them all.
    Wire w;
    w.i64(0x0100000000000009ULL).i32(base).u32(1).i32(0).i32(0).i32(10).i32(10).i32(3).u32(7).i8(2).i8(1);
    w.zeros(32).u32(0).i32(announced);
    // One property takes six bytes, two single bytes and a four-byte value. With `whole` below
    // `announced` the record ends early, which is how a truncated record is made.
    for (int i = 0; i < whole; ++i) w.i8(0).i8(i + 1).i32(100 + i);
    return w.bytes();
}

// Gives the item tests a one-row item table, held in global state. TearDown resets that state so
// that a later test does not find this row.
class ChatItems : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace client::testing;
        // The single row is base id 10004, whose name colour is class 3. Links to 10004 therefore
        // come out coloured, while 10005 stands for an id without a row.
        BdfTestWriter w;
        // Quality class 3 is 0x00bdff: fewer than six digits.
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), TCol("namecolor")},
                {std::vector{N(10004), T("铁剑"), T("3")}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    }
    void TearDown() override { mydb_gamecfg::reset(); }
};

TEST(ChatHistories, KeepTheNewestOfEachSlot)
{
    chat::Histories h;
    for (int i = 0; i < 101; ++i) h.add({chat::NEAR, "a", std::to_string(i), "", {}});
    ASSERT_EQ(h.slot(0).size(), 100u);
    EXPECT_EQ(h.slot(0).front().msg, "1") << "the 101st line drops the oldest";
    EXPECT_EQ(h.slot(1).size(), 50u);

    // The limits work per slot. Fifty-one world lines overflow slot 2 by one and push out w0, but
    // with the system line slot 0 holds just 52 of its 100 entries and still starts with w0.
    chat::Histories w;
    for (int i = 0; i < 50; ++i) w.add({chat::WORLD, "a", "w" + std::to_string(i), "", {}});
    w.add({chat::SYSTEM, "", "s", "", {}});
    w.add({chat::WORLD, "a", "w50", "", {}});
    EXPECT_EQ(w.slot(2).size(), 50u);
    EXPECT_EQ(w.slot(2).front().msg, "w1") << "the 51st world line drops only the oldest world line";
    EXPECT_EQ(w.slot(0).size(), 52u);
    EXPECT_EQ(w.slot(0).front().msg, "w0");
    // A slot comes into being with its first line, so an unused channel does not exist yet.
    EXPECT_FALSE(w.exists(3));
    w.add({chat::GM, "gm", "x", "", {}});
    EXPECT_EQ(w.slot(0).back().type, chat::GM) << "other types reach the all history only";
    // clear() empties the slots but leaves them existing, whereas drop() removes them. Callers
    // that test exists() see the difference.
    w.clear();
    EXPECT_TRUE(w.exists(2));
    EXPECT_TRUE(w.slot(0).empty());
    w.drop();
    EXPECT_FALSE(w.exists(0));
}

TEST(ChatLineMarkup, FormsAndEscapedNames)
{
    // One LineParts is changed step by step through this test, so each check also depends on the
    // fields left over from the checks before it.
    chat::LineParts p;
    p.type = chat::WORLD;
    p.prefix = "[世界]";
    p.sender = "<b>Bob</b>";
    p.shown = "hi";
    const std::string world = chat::lineMarkup(p);
    // The sender stands in the markup twice, in the link's event and as the visible name, and both
    // have to be escaped. The bytes EF BC 9A are the full-width colon in UTF-8.
    EXPECT_EQ(world, "<font color='#ffcc00'>[世界]</font><a href='event:username+&lt;b&gt;Bob&lt;/b&gt;'>"
                     "<font color='#00ccff'>&lt;b&gt;Bob&lt;/b&gt;\xEF\xBC\x9A</font></a><font color='#e0d4aa'>hi</font>");
    p.type = chat::PRIVATE;
    p.sender = "Ann";
    p.target = "Me";
    p.receivedPrivateWord = "对你说";
    // In a received private line the sender comes first and the phrase follows. In an own line the
    // phrase comes first and the target's name takes the sender's place, with the colon after it.
    EXPECT_NE(chat::lineMarkup(p).find("<font color='#00ccff'>Ann</font><font color='#e0d4aa'>对你说</font>"),
              std::string::npos);
    p.own = true;
    p.ownPrivateWord = "你对";
    EXPECT_NE(chat::lineMarkup(p).find("<font color='#cc33ff'>你对</font><font color='#00ccff'>Me\xEF\xBC\x9A</font>"),
              std::string::npos);
    // The own flag, the target and both private phrases are still set here. A system line has to
    // ignore them all and show its text alone.
    p.sender.clear();
    p.type = chat::SYSTEM;
    p.prefix = "";
    EXPECT_EQ(chat::lineMarkup(p), "<font color='#e0d4aa'>hi</font>") << "a system line without a prefix shows its text alone";
    // The digits in a zone tag are optional, so a tag with no number is removed as well.
    EXPECT_EQ(hud::stripZoneTags("[12区]Bob"), "Bob");
    EXPECT_EQ(hud::stripZoneTags("[区]x"), "x");
}

TEST(ChatLineMarkup, ColoursHaveNoLeadingZeros)
{
    // The value is written as plain hexadecimal without padding: 0x00ff00 loses its two leading
    // zeros and becomes ff00. Code that compares markup must expect this short form and not six
    // digits.
    EXPECT_EQ(chat::markupColour(0x00ff00), "#ff00");
    EXPECT_EQ(chat::markupColour(0xffcc00), "#ffcc00");
    EXPECT_EQ(chat::markupColour(0x0000ff), "#ff");
    EXPECT_EQ(chat::markupColour(0), "#0");
}

TEST_F(ChatItems, RecordReadsWholePropertiesOnly)
{
    // The record announces five properties and carries two, 82 + 2 x 6 = 94 bytes. The announced 5
    // stays readable in btNpPropertyCount, so loops over the properties must go by the size of the
    // list and not by that field.
    const Bytes five = itemRecord(10004, 5, 2);
    stChatItemMsgStr r{ByteSpan(five)};
    EXPECT_EQ(r.nps.size(), 2u) << "nCount 5 with bytes for 2 yields 2";
    EXPECT_EQ(r.item.Nonpareils.size(), 2u);
    EXPECT_EQ(r.item.btNpPropertyCount, 5);
    EXPECT_EQ(r.item.dwBaseID, 10004);
    EXPECT_EQ(r.item.dwCount, 3);
    EXPECT_EQ(r.item.dwEffId, 7u);
    EXPECT_EQ(r.item.btQuality, 2);
    // read() returns the number of bytes it consumed, here 94. Reading again into a filled record
    // gives the same length.
    EXPECT_EQ(r.read(ByteSpan(five)), 82 + 12);
    Bytes none = itemRecord(10004, 0, 0);
    EXPECT_EQ(stChatItemMsgStr{ByteSpan(none)}.read(ByteSpan(none)), 82);
    // One byte less leaves 81, too short for the fixed part. The constructor throws on that, while
    // fromBase64 reports the same failure, and text that is not base64, as a null pointer.
    none.pop_back();
    EXPECT_THROW(stChatItemMsgStr{ByteSpan(none)}, StructError);
    EXPECT_EQ(stChatItemMsgStr::fromBase64(Base64::encodeBytes(none)), nullptr) << "fewer than 82 bytes";
    EXPECT_EQ(stChatItemMsgStr::fromBase64("not base64!"), nullptr);
    ASSERT_NE(stChatItemMsgStr::fromBase64(Base64::encodeBytes(five)), nullptr);
}

TEST_F(ChatItems, RecordLinksInAPlayersLine)
{
    hud::LinkReplacer links = hud::LinkReplacer::forChat();
    // This link form carries a whole record in base64 after the comma. The shown name is the text
    // before the comma, and the colour comes from the table row of the record's base id.
    const std::string good = "<i>铁剑(精),"+ Base64::encodeBytes(itemRecord(10004, 1, 1)) + "</i>";
    // Text around a valid link is escaped, so the stray <b> turns visible. In the two bad links
    // below, the second has 81 bytes, one short of a record, and even their <i> tags are escaped.
    EXPECT_EQ(links.replace("卖 " + good + " <b>", true),
              "卖 <font color='#bdff'>铁剑(精)</font> &lt;b&gt;");
    // Data that is no record, or too short: the link is plain text.
    for (const std::string& bad : {std::string("<i>x,@@@</i>"), "<i>x," + Base64::encodeBytes(Bytes(81, 1)) + "</i>"})
        EXPECT_EQ(links.replace(bad, true), hud::escapeHtml(bad)) << bad;
}

TEST_F(ChatItems, BaseIdLinksOfServerLines)
{
    // The second argument receives the base id of the first link. It starts at -1, so the 10004
    // expected below can only have been written by the call; the later link to 10005 does not
    // replace it.
    int first = -1;
    EXPECT_EQ(chat::renderBaseIdLinks("得到<i>铁剑,10004</i>和<i>木棍,10005</i>", &first),
              "得到<font color='#bdff'>铁剑</font>和<i>木棍</i>") << "a base id without a row is in italics";
    EXPECT_EQ(first, 10004);
    // Parentheses belong to the name and stay. The output value still holds 10004 from the call
    // before, so the 0 expected next shows that each of these calls writes it anew.
    EXPECT_EQ(chat::renderBaseIdLinks("<i>名(字),0</i>", &first), "<i>名(字)</i>");
    EXPECT_EQ(first, 0) << "base id 0 gives no item";
    // An id that is not a number is treated like base id 0: the name stays in italics and no item
    // is offered.
    EXPECT_EQ(chat::renderBaseIdLinks("<i>a,x12</i>", &first), "<i>a</i>");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(chat::renderBaseIdLinks("no links", &first), "no links");
}

TEST(ChatVoice, TextAddressAndBubble)
{
    // Builds the JSON text of a voice message with the address in base64 and the time as a quoted
    // string. The words go in as they are, so a caller has to escape quotes itself.
    auto voice = [](const std::string& addr, const std::string& time, const std::string& words = "hi") {
        return "{\"text\":\"" + words + "\",\"soundaddr\":\"" + Base64::encode(addr) + "\",\"time\":\"" + time + "\"}";
    };
    auto v = chat::parseVoice(voice("http://v.example/1.amr", "1500", "say \\\"x\\\""));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text, "say \"x\"") << "a quote in the words still reads";
    EXPECT_EQ(v->address, "http://v.example/1.amr");
    EXPECT_EQ(v->timeMs, 1500);
    EXPECT_TRUE(v->playable);
    // The scheme must be http or https in either case, and the address plain ASCII. The length
    // limit is 512 characters: 7 for the scheme part plus 505 still plays, plus 506 does not. A
    // refused address still parses; just its playable flag is false.
    const struct {
        std::string address;
        bool playable;
    } addresses[] = {{"https://v.example/a", true},   {"HTTP://v.example/a", true},
                     {"file:///etc/passwd", false},   {"ftp://v.example/a", false},
                     {"http://v.example/\xE4\xB8\xAD", false}, {"http://" + std::string(505, 'a'), true},
                     {"http://" + std::string(506, 'a'), false}};
    for (const auto& c : addresses) {
        auto p = chat::parseVoice(voice(c.address, "10"));
        ASSERT_TRUE(p) << c.address;
        EXPECT_EQ(p->playable, c.playable) << c.address;
    }
    // No voice message results from an array, a missing address, empty words, plain text or broken
    // JSON. The caller gets an empty result and can show the line as ordinary text.
    for (const std::string& plain : {std::string("[1,2]"), std::string("{\"text\":\"a\",\"time\":\"1\"}"),
                                     std::string("{\"text\":\"\",\"soundaddr\":\"eA==\",\"time\":\"1\"}"),
                                     std::string("hello"), std::string("{bad json")})
        EXPECT_FALSE(chat::parseVoice(plain)) << plain;
    EXPECT_TRUE(chat::parseVoice(voice("http://a", "0"))) << "\"0\" is a non-empty time";

    // The label rounds to whole seconds, so 1499 ms gives 1 and 1500 gives 2. The widths fit a
    // line from 80 at zero to 410 at 60 seconds, 5.5 units a second: 1500 ms adds 8.25 and gives
    // 88. Beyond 60 seconds the width stays at 410 while the label goes on counting.
    const struct {
        int64_t ms;
        int width;
        const char* label;
    } bubbles[] = {{1500, 88, "2\""}, {1499, 88, "1\""}, {0, 80, "0\""}, {60000, 410, "60\""}, {90000, 410, "90\""}};
    for (const auto& b : bubbles) {
        EXPECT_EQ(chat::bubbleWidth(b.ms), b.width) << b.ms;
        EXPECT_EQ(chat::bubbleLabel(b.ms), b.label) << b.ms;
    }
}

TEST(ChatVoice, AutoPlayOrderAndFlags)
{
    chat::AutoPlay q;
    chat::AutoPlay::Flags on{true, true, true, true};
    EXPECT_TRUE(q.add("w", chat::WORLD, on));
    EXPECT_TRUE(q.add("n", chat::NEAR, on));
    EXPECT_FALSE(q.add("p", chat::PRIVATE, on)) << "private lines are never queued";
    EXPECT_FALSE(q.add("s", chat::SYSTEM, on));
    // A call made while something plays takes nothing from the queues, as the next call still
    // returns the near line.
    EXPECT_EQ(q.next(true, on), std::nullopt) << "nothing starts while one plays";
    EXPECT_EQ(q.next(false, on), "n") << "near plays before world";
    chat::AutoPlay::Flags worldOff = on;
    worldOff.worldOn = false;
    EXPECT_EQ(q.next(false, worldOff), std::nullopt);
    EXPECT_EQ(q.size(chat::WORLD), 1u) << "a queue whose flag is off keeps its lines";
    // The flags are checked on adding as well as on taking. This line is refused for good, so once
    // the flag is on again the older world line is the one returned.
    EXPECT_FALSE(q.add("w2", chat::WORLD, worldOff));
    EXPECT_EQ(q.next(false, on), "w");
}

TEST(ChatTickerRows, HeightsByTextHeight)
{
    // Each pair is a text height and its row height, chosen on both sides of the steps: up to 28
    // gives 28, 29 to 75 gives 52, and from 76 on it stays at 76.
    const std::pair<float, float> rows[] = {{0, 28}, {28, 28}, {29, 52}, {75, 52}, {76, 76}, {200, 76}};
    for (auto [h, row] : rows) EXPECT_EQ(chat::tickerRowHeight(h), row) << h;
}

// ---------------------------------------------------------------- the wire

Bytes body(const Struct& m) { return Bytes(m.GetData().begin() + 8, m.GetData().end()); }

TEST(TeamWire, MembersCountsAndSignedErrors)
{
    // The head of the member list is 16 bytes: a four-byte id, the captain's eight-byte id and the
    // member count at offset 12.
    Wire w;
    w.u32(42).i64(0x1111111100000005ULL).i32(3);
    for (int i = 0; i < 3; ++i) {
        Wire m;
        m.i64(100 + i).text("m" + std::to_string(i), 48).i8(i + 1).u32(30 + i).zeros(20).text("map", 48);
        // The first byte here varies with i and is read back by sex(), while the closing 2 is what
        // btSex() returns. The two accessors read different bytes of a record.
        m.i8(i % 2).i8(1).i8(0).u32(0).u32(0).u32(0).zeros(28).i8(2);
        ASSERT_EQ(m.bytes().size(), 173u);
        w.raw(m.bytes());
    }
    ASSERT_EQ(w.bytes().size(), 535u) << "16 + 3 x 173";
    TeamInfomationDecoder info(wiretest::received(10249, w.bytes()));
    ASSERT_EQ(info.Members.size(), 3u);
    EXPECT_EQ(info.ncount, 3);
    EXPECT_EQ(info.MasterId, 5u) << "the captain by its low 32 bits";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(info.Members[size_t(i)]->szName(), "m" + std::to_string(i)) << "wire order";
        EXPECT_EQ(info.Members[size_t(i)]->job(), i + 1);
        EXPECT_EQ(info.Members[size_t(i)]->lvl(), uint32_t(30 + i));
        EXPECT_EQ(info.Members[size_t(i)]->onlyid(), uint32_t(100 + i));
        EXPECT_EQ(info.Members[size_t(i)]->sex(), i % 2);
        EXPECT_EQ(info.Members[size_t(i)]->btSex(), 2);
    }
    // A count beyond the bytes: the whole records only.
    Wire over = w;
    Bytes b = over.bytes();
    // Offset 12 is the low byte of the count, which becomes 9. The body is cut 100 bytes into the
    // third record, so two whole members remain, while ncount keeps the announced value.
    b[12] = 9;
    b.resize(16 + 2 * 173 + 100);
    TeamInfomationDecoder cut(wiretest::received(10249, b));
    EXPECT_EQ(cut.Members.size(), 2u);
    EXPECT_EQ(cut.ncount, 9);
    Bytes neg = w.bytes();
    // Four FF bytes make the count -1, and the decoder must then yield an empty list.
    neg[12] = neg[13] = neg[14] = neg[15] = 0xFF;
    EXPECT_TRUE(TeamInfomationDecoder(wiretest::received(10249, neg)).Members.empty());

    Wire built;
    // The error code is a signed byte: 236 - 256 = -20. The 0xEC of the next message is the same
    // byte value.
    built.zeros(8).u32(7).u8(236);
    EXPECT_EQ(TeamBuildDecoder(wiretest::received(10242, built.bytes())).GetInt("btErrorCode"), -20);
    TeamBaseInfoDecoder mode(wiretest::received(10273, Bytes{0xEC, 2}));
    EXPECT_EQ(mode.GetInt("btErrorCode"), -20);
    // Read as four bytes, the id would take in the captain flag behind it and give 65536 in place
    // of 0.
    stGlobalPlayerGroupChange change(wiretest::received(10260, Bytes{0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(change.GetInt("dwGroupId"), 0) << "the team id is two bytes";
    EXPECT_EQ(change.GetInt("boMaster"), 1);

    EXPECT_EQ(TeamBuildEncoder().cmd(), 10241);
    EXPECT_EQ(body(TeamBuildEncoder()).size(), 0u);
    TeamAgreeJoinDecoder answer;
    EXPECT_EQ(body(answer).size(), 102u);
    EXPECT_EQ(body(TeamReplyCaptainEnDecoder()).size(), 98u);
    EXPECT_EQ(body(TeamAgreeJoinEncoder()).size(), 53u);
    EXPECT_EQ(body(TeamInfomationDecoder()).size(), 16u);
    EXPECT_EQ(Msg_team_Cfg::MSG_TEAM_MASTERDISSOLVEGROUP, 10252);
}

TEST(RelationWire, ListsTakeWholeEntriesOnly)
{
    // One list entry is 188 bytes, with four-byte numbers and 48-byte text fields. The sizes of
    // the other relation bodies are checked without such a builder.
    auto entry = [](const std::string& name) {
        Wire e;
        e.i64(1).text(name, 48).zeros(16).u32(40).i8(1).i8(2).zeros(6).text("", 48).zeros(8).text("G", 48);
        return e.bytes();
    };
    ASSERT_EQ(entry("a").size(), 188u);
    Wire w;
    w.i32(0).u32(3).raw(entry("a")).raw(entry("b"));
    const Bytes half = entry("c");
    w.raw(Bytes(half.begin(), half.begin() + 94));
    stRelationGetListRet list(wiretest::received(2562, w.bytes()));
    ASSERT_EQ(list.friendlist().size(), 2u) << "nCount 3 with bytes for 2.5 entries gives 2 rows";
    EXPECT_EQ(list.friendlist()[1]->GetString("szName"), "b");
    EXPECT_EQ(list.friendlist()[0]->GetInt("dwLevel"), 40);
    EXPECT_EQ(list.friendlist()[0]->GetString("guildname"), "G");
    // Holds a second reference to the first entry. Clear() empties the message's list but must not
    // destroy or blank an entry that someone else still holds.
    auto kept = list.friendlist()[0];
    list.Clear();
    EXPECT_EQ(kept->GetString("szName"), "a") << "the list's entries outlive the message";

    Wire none;
    none.i32(0).u32(0);
    EXPECT_TRUE(stRelationGetListRet(wiretest::received(2562, none.bytes())).friendlist().empty());

    Wire ads;
    // Two results are announced and one whole entry of 62 bytes follows, so one is read.
    ads.u32(2).i64(1).text("x", 48).u32(3).i8(1).i8(1);
    stAdvertiseFriendRet ad(wiretest::received(2602, ads.bytes()));
    EXPECT_EQ(ad.results().size(), 1u);
    ad.Clear();

    Wire text;
    // The leading number is 100, yet three characters follow. The text read is just those three,
    // with no failure.
    text.i32(100).raw(std::string("abc"));
    EXPECT_EQ(stRelationRecordQuestRet(wiretest::received(2583, text.bytes(), false)).killedlist, "abc");

    // The type is in byte 0 and the name starts at byte 4, so the body is 4 + 48 = 52 bytes.
    stRelationAdd add;
    add.SetValue("btType", 1);
    add.SetValue("szName", "x");
    ASSERT_EQ(body(add).size(), 52u);
    EXPECT_EQ(body(add)[0], 1);
    EXPECT_EQ(body(add)[4], 'x');
    EXPECT_EQ(body(stRelationAdvertiseFriend()).size(), 0u) << "10/39 is the head only";
    EXPECT_EQ(body(stRelationDelete()).size(), 60u);
    EXPECT_EQ(body(stRelationAddAnswerQuery()).size(), 49u);
    // size() counts the 8-byte message head, which body() leaves out.
    EXPECT_EQ(stRelationLocationRet().size(), 8 + 121);
}

} // namespace
