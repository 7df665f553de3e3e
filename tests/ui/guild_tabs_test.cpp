// The guild window's event pages: the warehouse (its messages, the donation
// and warehouse grids with their filters, the donate and exchange locks, the
// log), the boss, the red packets, the list of all guilds and the bonfire.
#include <gtest/gtest.h>

#include "../component/LogCapture.h"
#include "../engine/BdfTestWriter.h"
#include "GuildFixture.h"
#include "component/ActionGate.h"
#include "component/VzListBox.h"
#include "component/VzTab.h"
#include "component/VzTouchSheet.h"
#include "core/mydb_gamecfg.h"
#include "ui/bag.h"
#include "ui/guild/MsgDef/GuildBagMessages.h"
#include "ui/guild/guildTabCells.h"
#include "ui/item/itembox.h"

using namespace client;
using namespace client::testing;

namespace kit {
namespace {

// Base ids: equipment of the player's job at 40 and 41 points, of job 0,
// of wear levels 59 and 90, the six extra slots, and a drug.
constexpr int OWN40 = 501, OWN41 = 502, JOB0 = 503, LOW59 = 504, HIGH90 = 505, DRUG = 506, SLOT20 = 520;

class GuildTabs : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        BdfTestWriter w;
        // The cells follow the column order given to the table below: id, name, type, subtype,
        // wear level, job and points. The name colour is the same for every row.
        auto row = [](int id, const char* name, int type, int sub, int wear, int job, int devote) {
            return std::vector<BdfTestWriter::Cell>{N(id), T(name), N(type), N(sub), N(wear), N(job), N(devote), T("5")};
        };
        std::vector<BdfTestWriter::Row> rows{row(OWN40, "裁决", 2, 3, 65, 1, 40), row(OWN41, "骨玉", 2, 3, 65, 1, 41),
                                             row(JOB0, "戒指", 2, 6, 70, 0, 10),  row(LOW59, "旧刀", 2, 3, 59, 1, 1),
                                             row(HIGH90, "神刀", 2, 3, 90, 1, 1), row(DRUG, "药", 3, 0, 65, 0, 1)};
        // Subtypes 20 to 25 get the ids 520 to 525. Apart from the subtype these rows would pass
        // as donatable, so the subtype alone keeps them out of the grid.
        for (int s = 20; s <= 25; ++s) rows.push_back(row(SLOT20 + s - 20, "斗笠", 2, s, 65, 1, 1));
        w.table("mydb_item_base_tbl",
                {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("wearlvl"), ICol("job"), ICol("devotevalue"),
                 TCol("namecolor")},
                std::move(rows));
        // The order is reset, load the container, then initialise, so that item lookups in these
        // tests find the twelve rows built above.
        mydb_gamecfg::reset();
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        bag::resetModel();
        // The hook reads the fixture's clock on every call, so a test moves the window's time by
        // changing wallMs.
        guildDialog::wallNowMs = [this] { return wallMs; };
        // A fixed offset of eight hours keeps the expected dates independent of the time zone of
        // the machine.
        guildDialog::localOffsetSeconds = [](int64_t) { return int64_t(8 * 3600); };
        guildDialog::plainSlots = false;
    }
    void TearDown() override {
        // The clock hook captures this fixture, so it must be gone before the fixture is
        // destroyed.
        guildDialog::wallNowMs = nullptr;
        guildDialog::localOffsetSeconds = nullptr;
        bag::resetModel();
        GuildTest::TearDown();
    }
    // Builds one item record: a 64-bit id, the 32-bit base id and three bytes, padded with zeros
    // to the full record size so that whatever follows it in a message stays aligned.
    static Bytes itemBytes(int id, int base) {
        Wire w;
        w.i64(id).i32(base).u8(3).u8(0).u8(0);
        Bytes b = w.bytes();
        b.resize(stItem::SIZE, 0);
        return b;
    }
    // Feeds one warehouse message. Type 0 starts a list, 1 continues it, 2 ends it and 3 is a
    // whole list by itself. The items get consecutive ids from firstId.
    void chunk(int type, const std::vector<int>& bases, int firstId = 1000) {
        Wire w;
        w.i8(type).u32(0).i32(int(bases.size()));
        for (size_t i = 0; i < bases.size(); ++i) w.raw(itemBytes(firstId + int(i), bases[i]));
        reply(11012, w);
    }
    // Feeds the answer to a donation (11010) or an exchange (11015): a signed code byte and a
    // blank item. The donation answer has four more bytes at its end.
    void result(int number, int error) {
        Wire w;
        w.i8(int8_t(error)).zeros(stItem::SIZE);
        if (number == 11010) w.u32(0);
        reply(number, w);
    }
    // Appends one log record and returns the writer, so calls can be chained. The item id is
    // always 7, since the log tests look at the base id's name and not at the item.
    static Wire& logLine(Wire& w, const std::string& name, int action, int base, uint32_t time) {
        return w.text(gb(name), 48).i8(action).raw(itemBytes(7, base)).u32(time);
    }
    void bagItem(int id, int base) {
        stItem it;
        it.read(itemBytes(id, base));
        // The cell counter runs on through the whole test, also across a reset of the bag, and
        // wraps after 90. Items added in a row therefore land in different cells as long as there
        // are no more than 90.
        it.location = stItemLocationNew(3, 0, bagCells++ % 90);
        bag::addItem(it);
    }
    // The window of a member of guild 5, visible, on a page.
    guildDialog& window(int page, int power = 0) {
        // Guild and power are set before the window is fetched and the tab tapped, because the
        // page's opening requests and buttons depend on them.
        Game::mainPlayer().m_nGuildID = 5;
        Game::mainPlayer().m_nGuildMaster = power;
        guildDialog& d = guildDialog::getme();
        showWithPictures(d);
        // The page's tab, tapped as the player taps it.
        auto tabs = d.getTab(guildDialog::TAB);
        EXPECT_TRUE(tabs && tabs->entry(page)) << "tab " << page;
        // The condition is checked again because EXPECT_TRUE does not stop the function, and a
        // missing tab must not be dereferenced.
        if (tabs && tabs->entry(page)) EXPECT_TRUE(stageTap(tabs->entry(page)->button)) << "tab " << page;
        return d;
    }
    // Item slots and empty slots of a grid.
    std::pair<int, int> slots(guildDialog& d, int sheet) {
        // Both kinds of slot are children of the sheet; whatever is not an itembox counts as
        // empty.
        auto s = d.getTouchSheet(sheet);
        int items = 0, empty = 0;
        for (int i = 0; i < s->getContentNumChild(); ++i)
            (std::dynamic_pointer_cast<itembox>(s->getContentChild(i)) ? items : empty)++;
        return {items, empty};
    }
    void payload(guildDialog& d, const std::string& text) { d.OnScriptMsg({text}); }
    // A player's tap on what the window shows, through the stage; a frame passes after it.
    void tap(const std::shared_ptr<platform::DisplayObject>& c) {
        // A failed assertion here leaves this helper but not the test that called it, which goes
        // on with its next line.
        ASSERT_TRUE(c);
        const auto* vc = dynamic_cast<const VzComponent*>(c.get());
        EXPECT_TRUE(tapShown(*c)) << "nothing the player can tap at control " << (vc ? vc->ID() : -1);
        frame();
    }
    // Milliseconds since the epoch. It is a whole number of seconds, so the countdown texts come
    // out without rounding.
    int64_t wallMs = 1'800'000'000'000;
    int bagCells = 0;
};

// ---------------------------------------------------------------- messages

// A donation code is a signed byte: a negative code names its text as every
// code below 6 does.
TEST_F(GuildTabs, ANegativeDonationCodeShowsItsText) {
    BdfTestWriter strings;
    // Both texts are registered, so a code of -1 that was turned into 0 would show the success
    // text and fail the test.
    strings.section("guildbagecode", -1, "仓库已满").section("guildbagecode", 0, "捐献成功");
    ASSERT_TRUE(BdfManager::loadContainer("string", strings.build()));
    ASSERT_TRUE(BdfManager::setGlobalString("string"));
    window(2);
    // On the wire -1 is the byte 0xFF. Read as unsigned it would be 255, which lies beyond the
    // codes that have a text.
    result(11010, -1);
    EXPECT_TRUE(tipShows("仓库已满"));
}

TEST_F(GuildTabs, RequestsCarryTheirFieldsAndTailsAreBoundByTheBytesLeft)
{
    stBeginDonateEquip donate;
    donate.SetValue("i64ItemId", std::array<uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8});
    donate.SetValue("dwStoreId", 0);
    // The first eight bytes of the data are the message header and are skipped. The item id goes
    // out byte for byte in the order given, followed by the 32-bit store id.
    EXPECT_EQ(Bytes(donate.GetData().begin() + 8, donate.GetData().end()), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}));
    EXPECT_EQ(stGuildDonateItemLog().GetData().size(), 8u) << "the log request has no body";

    stViewGuildPackageRet whole(wiretest::received(11012, [&] {
        Wire w;
        w.i8(3).u32(9).i32(2).raw(itemBytes(1, OWN40)).raw(itemBytes(2, JOB0));
        return w.bytes();
    }()));
    ASSERT_EQ(whole.items.size(), 2u);
    EXPECT_EQ(whole.items[1]->dwBaseID, JOB0);

    struct Bad {
        const char* what;
        int number;
        Bytes body;
    };
    Wire huge, cut;
    // The log count is unsigned, so this is the largest possible count and not -1. The message has
    // to be refused, not taken as an empty log.
    huge.i8(0).u32(4294967295u);
    logLine(huge, "a", 0, OWN40, 1);
    logLine(huge, "b", 0, OWN40, 2);
    // The first item is complete and the second has 100 bytes. The message must be refused as a
    // whole, before the first item reaches the grid.
    cut.i8(0).u32(0).i32(2).raw(itemBytes(1, OWN40)).zeros(100);
    for (const Bad& b : {Bad{"log count of 4294967295 with two records", 11019, huge.bytes()},
                         Bad{"chunk cut inside its second item", 11012, cut.bytes()}}) {
        guildDialog& d = window(2);
        // The log list is emptied first, so a row found after the message could come from the
        // refused records alone.
        d.setGuildLog({});
        LogCapture log;
        EXPECT_NO_THROW(MsgProc::ProcessMsg(b.number, wiretest::received(b.number, b.body))) << b.what;
        EXPECT_TRUE(log.has("refused")) << b.what;
        EXPECT_EQ(d.getTouchSheet(95)->getContentNumChild(), 0) << b.what;
        EXPECT_EQ(slots(d, 137).first, 0) << b.what << ": nothing placed from a refused chunk";
    }
}

// ---------------------------------------------------------------- donate and exchange

TEST_F(GuildTabs, DonationAndExchangeLocksHoldUntilTheirReply)
{
    guildDialog& d = window(2);
    const Bytes id{9, 8, 7, 6, 5, 4, 3, 2};
    // Opening the page sends requests of its own; they are dropped here so the counts below start
    // at zero.
    sent.clear();
    d.dispatchEvent(guildDialog::TIPSEVENTGUILD2, {});
    EXPECT_TRUE(sent.empty()) << "an event without data sends nothing";
    // The event's data is the item's eight id bytes. The first event sends the donation and sets
    // the lock, and the second one meets the lock.
    d.dispatchEvent(guildDialog::TIPSEVENTGUILD2, id);
    d.dispatchEvent(guildDialog::TIPSEVENTGUILD2, id);
    ASSERT_EQ(bodies(11009).size(), 1u) << "two quick taps send one donation";
    EXPECT_EQ(bodies(11009)[0], (Bytes{9, 8, 7, 6, 5, 4, 3, 2, 0, 0, 0, 0}));

    result(11010, 3);
    EXPECT_FALSE(d.donateLocked());
    EXPECT_TRUE(bodies(11011).empty()) << "a refusal refreshes nothing";
    d.dispatchEvent(guildDialog::TIPSEVENTGUILD2, id);
    EXPECT_EQ(bodies(11009).size(), 2u) << "after a refusal the next tap sends again";

    // This item enters the bag after the grid was filled, so it can appear in the grid only
    // through the refill that a successful donation causes.
    bagItem(1, OWN40);
    result(11010, 0);
    EXPECT_TRUE(tipShows(bits::text("guildbagecode", 0)));
    ASSERT_EQ(bodies(11011).size(), 1u);
    EXPECT_EQ(bodies(11011)[0], (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(slots(d, 136), (std::pair<int, int>{1, 59})) << "the donation grid is refilled";
    // The success released the lock, so this third donation goes out and locks again. The reply
    // with code 6 below then has a lock to release.
    d.dispatchEvent(guildDialog::TIPSEVENTGUILD2, id);
    EXPECT_EQ(bodies(11009).size(), 3u);

    stagenoticelabel::resetForTest();
    result(11010, 6);
    EXPECT_EQ(centreTip(), "") << "codes from 6 on have no text";
    EXPECT_FALSE(d.donateLocked());

    // The refusal runs before the success. Both must release the exchange lock, but code 0 alone
    // asks for the warehouse list again, hence the one extra request.
    for (int code : {4, 0}) {
        stagenoticelabel::resetForTest();
        const size_t views = bodies(11011).size();
        d.dispatchEvent(guildDialog::TIPSEVENTGUILD1, id);
        d.dispatchEvent(guildDialog::TIPSEVENTGUILD1, id);
        result(11015, code);
        EXPECT_EQ(centreTip(), "") << "an exchange shows no text, code " << code;
        EXPECT_FALSE(d.exchangeLocked());
        EXPECT_EQ(bodies(11011).size(), views + (code == 0 ? 1 : 0));
    }
    // Two rounds of two quick taps make four events and two requests. The body is the bare item
    // id, without the store id that a donation carries.
    EXPECT_EQ(bodies(11013).size(), 2u);
    EXPECT_EQ(bodies(11013)[0], id);
}

// ---------------------------------------------------------------- grids

TEST_F(GuildTabs, DonationGridTakesMidLevelEquipmentAndPadsToSixty)
{
    struct Case {
        int donatable;
        std::pair<int, int> expect;
    };
    // The grid is padded with empty slots up to 60: 7 items leave 53. With 62 items it grows past
    // 60 and gets no padding.
    for (const Case& c : {Case{7, {7, 53}}, Case{62, {62, 0}}}) {
        bag::resetModel();
        // The items alternate between job 0 and the player's job, with wear levels 70 and 65. Both
        // kinds are expected in the grid, so the job does not matter for a donation.
        for (int i = 0; i < c.donatable; ++i) bagItem(100 + i, i % 2 ? OWN40 : JOB0);
        // Each of these must stay out: wear levels 59 and 90 lie outside the accepted range, the
        // drug is no equipment, and the subtypes 20 to 25 are excluded. The base id doubles as the
        // item id and does not collide with the ids from 100 on.
        for (int base : {LOW59, HIGH90, DRUG, SLOT20, SLOT20 + 1, SLOT20 + 2, SLOT20 + 3, SLOT20 + 4, SLOT20 + 5})
            bagItem(base, base);
        guildDialog& d = window(2);
        EXPECT_EQ(slots(d, 136), c.expect) << c.donatable << " donatable items";
        auto first = std::dynamic_pointer_cast<itembox>(d.getTouchSheet(136)->getContentChild(0));
        ASSERT_TRUE(first);
        // Donation slots carry tip mode 1 and show the operation, while warehouse slots have mode
        // 0 and do not. That is how the same item box serves both grids.
        EXPECT_EQ(first->guidlsptips, 1);
        EXPECT_TRUE(first->isShowOpera);
        // The next round changes the bag, so it needs a window that is built anew.
        d.Close();
    }
}

TEST_F(GuildTabs, WarehouseChunksAppendAndEndWithAnEmptyRowAndSixtyFiveSlots)
{
    // With 1000 points the price filter lets the items costing 40 through, so the counts below
    // depend on the padding alone.
    Game::mainPlayer().m_GuildJF = 1000;
    guildDialog& d = window(2);
    d.flipJobFilter();
    EXPECT_EQ(slots(d, 137), (std::pair<int, int>{0, 60})) << "selection shows 60 empty slots";
    struct Case {
        int shown, total;
    };
    // An unfinished row of five is completed, a finished one is followed by a whole empty row, and
    // the grid is then filled up to 65. So 63 items gain 2 slots and reach 65, while 65 items gain
    // 5 and reach 70.
    for (const Case& c : {Case{12, 65}, Case{10, 65}, Case{63, 65}, Case{65, 70}}) {
        chunk(3, std::vector<int>(size_t(c.shown), OWN40));
        EXPECT_EQ(slots(d, 137), (std::pair<int, int>{c.shown, c.total - c.shown})) << c.shown << " shown";
    }
    // With five slots to a row, index 6 is the second slot of the second row, so this position
    // checks both the column and the row step.
    auto slot = std::dynamic_pointer_cast<itembox>(d.getTouchSheet(137)->getContentChild(6));
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->guidlsptips, 0);
    EXPECT_FALSE(slot->isShowOpera);
    EXPECT_EQ(slot->x(), 102);
    EXPECT_EQ(slot->y(), 100);

    // The start brings two items and the middle chunks one each, which makes 4 without any
    // padding. The closing chunk adds the fifth and only then the empty slots.
    chunk(0, {OWN40, OWN40});
    chunk(1, {OWN40});
    chunk(1, {OWN40});
    EXPECT_EQ(slots(d, 137), (std::pair<int, int>{4, 0})) << "middle chunks append, nothing closes yet";
    chunk(2, {OWN40});
    EXPECT_EQ(slots(d, 137), (std::pair<int, int>{5, 60})) << "5 shown: a whole empty row, then up to 65";
    chunk(3, {OWN40});
    EXPECT_EQ(slots(d, 137), (std::pair<int, int>{1, 64})) << "a lone whole chunk starts over";
}

TEST_F(GuildTabs, WarehouseFiltersHideOtherJobsAndWhatThePointsCannotBuy)
{
    // The points equal the price of OWN40 exactly, which must still be affordable. OWN41 is one
    // point too dear, and JOB0 at 10 points is cheap enough but belongs to another job.
    Game::mainPlayer().m_GuildJF = 40;
    guildDialog& d = window(2);
    EXPECT_TRUE(d.jobFilter() && d.priceFilter());
    // Panels 133 and 132 are the two states of the price check box, and exactly one of them is
    // expected to be visible.
    EXPECT_TRUE(ctl<VzPanel>(d, 133)->visible());
    EXPECT_FALSE(ctl<VzPanel>(d, 132)->visible());
    chunk(3, {OWN41, OWN40, JOB0});
    ASSERT_EQ(slots(d, 137).first, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<itembox>(d.getTouchSheet(137)->getContentChild(0))->getStitem().dwBaseID, OWN40);

    sent.clear();
    tap(ctl<VzPanel>(d, 133)->getChildAt(0)); // the check box's picture
    EXPECT_FALSE(d.priceFilter());
    EXPECT_FALSE(ctl<VzPanel>(d, 133)->visible());
    EXPECT_TRUE(ctl<VzPanel>(d, 132)->visible());
    EXPECT_EQ(bodies(11011).size(), 1u) << "a switch asks for the list again";
    EXPECT_EQ(slots(d, 137).first, 1) << "the grid keeps its content until the chunks come";
    // The same three items come again. With the price filter off OWN41 appears too, but the job
    // filter is still on and keeps JOB0 hidden, which leaves two.
    chunk(3, {OWN41, OWN40, JOB0});
    EXPECT_EQ(slots(d, 137).first, 2) << "every item of the player's job";
}

// ---------------------------------------------------------------- log

TEST_F(GuildTabs, LogShowsTheNewestTwentyWithLocalDatesAndEscapedNames)
{
    guildDialog& d = window(2);
    // Cleared so that the count of 11018 covers the tap on the link and not what the page sent
    // while opening.
    sent.clear();
    EXPECT_TRUE(stageTap(ctl<VzLabel>(d, 258))) << "the log link";
    EXPECT_EQ(sentOf(11018).size(), 1u);
    // The log panel 89 and the panel 121 with the grids take turns.
    EXPECT_TRUE(ctl<VzPanel>(d, 89)->visible());
    EXPECT_FALSE(ctl<VzPanel>(d, 121)->visible());

    // 4 May 19:00 UTC: 03:00 on 5 May at eight hours east.
    const uint32_t may5 = 1777921200;
    Wire w;
    w.i8(0).u32(25);
    // The names run from m1 to m24, and the last one holds markup to be escaped. The action cycles
    // through 0, 1 and 2.
    for (int i = 1; i <= 25; ++i) logLine(w, i == 25 ? "<b>黑&客</b>" : "m" + std::to_string(i), i % 3, OWN40, may5);
    reply(11019, w);
    auto sheet = d.getTouchSheet(95);
    ASSERT_EQ(sheet->getContentNumChild(), 20);
    // The rows keep the order of the message: of 25 entries the first five are dropped, so row 0
    // is m6 and row 19 is the entry with the markup.
    auto row = [&](int i) { return std::dynamic_pointer_cast<VzComponent>(sheet->getContentChild(i)); };
    EXPECT_EQ(row(0)->y(), 0);
    EXPECT_EQ(row(19)->y(), 19 * 61);
    EXPECT_NE(bits::find<VzLabel>(*row(0), 117)->text().find("m6"), std::string::npos) << "entries 6 to 25";
    EXPECT_EQ(bits::find<VzLabel>(*row(0), 116)->text(), "2026年5月5日");
    const std::string last = bits::find<VzLabel>(*row(19), 117)->text();
    // The label text is markup, so the angle brackets and the ampersand of a player's name must
    // arrive as entities.
    EXPECT_NE(last.find("&lt;b&gt;黑&amp;客&lt;/b&gt;"), std::string::npos) << last;
    EXPECT_NE(last.find("【裁决】"), std::string::npos);

    reply(11019, Wire().i8(0).u32(0));
    EXPECT_EQ(sheet->getContentNumChild(), 0) << "a log of none empties the list";

    tap(ctl(d, 5));
    EXPECT_TRUE(ctl<VzPanel>(d, 121)->visible()) << "the tab button returns to the grids";
    // With an offset of 0 the same time falls on 4 May, so the 5 May shown above comes from the
    // eight hours and not from the time stamp.
    EXPECT_EQ(guildlogcell::dateOf(may5, 0).day, 4);
}

// ---------------------------------------------------------------- red packets

TEST_F(GuildTabs, RedPacketStateCountsEachGrabbablePacketOnce)
{
    guildDialog& d = window(4);
    struct Case {
        const char* payload;
        int count, grabbed;
        double reference;
    };
    // The second field lists what was grabbed and later fields list packets. In the third case
    // packet 5 stands in both, which leaves nothing to grab and a reference of 0. In the fourth,
    // abc and 1e9 are not taken as numbers, so packet 8 alone counts and becomes the reference.
    for (const Case& c : {Case{"1&k=4+k=5&k=5+x|6+x|7+", 1, 2, 7}, Case{"1&&k=5+x&&k=6+x", 2, 0, 6},
                          Case{"1&k=5&k=5+x", 0, 1, 0}, Case{"1&&k=abc+x|1e9+x|8+x", 1, 0, 8},
                          Case{"1&&", 0, 0, 0}}) {
        // No case expects 99, so a reference left untouched by the payload would be noticed, also
        // where 0 is expected.
        myguildTemData::mycangetHBtime = 99;
        payload(d, c.payload);
        EXPECT_EQ(d.redPacketCount(), c.count) << c.payload;
        EXPECT_EQ(d.redPacketGrabbed(), c.grabbed) << c.payload;
        EXPECT_EQ(myguildTemData::mycangetHBtime, c.reference) << c.payload;
        EXPECT_EQ(ctl<VzLabel>(d, 185)->text(), std::to_string(c.count));
    }
    frame();
    EXPECT_EQ(ctl<VzLabel>(d, 187)->text(), "00:00:00") << "no packet to grab";
}

TEST_F(GuildTabs, RedPacketCountdownRunsFromTheReferenceWhileThePageShows)
{
    guildDialog& d = window(4);
    payload(d, "1&&k=10+x");
    // This has to follow the payload, which sets the reference itself. The value is in seconds and
    // lies one hour back, so 24 hours less one gives 23:00:00.
    myguildTemData::mycangetHBtime = double(wallMs / 1000 - 3600);
    frame();
    EXPECT_EQ(ctl<VzLabel>(d, 187)->text(), "23:00:00");
    // Three hours and 61 seconds on top of the first hour make 4:01:01 elapsed, and 24 hours less
    // that is 19:58:59.
    wallMs += 3 * 3600 * 1000 + 61 * 1000;
    frame();
    EXPECT_EQ(ctl<VzLabel>(d, 187)->text(), "19:58:59");
    d.selectTab(0);
    wallMs += 1000;
    frame();
    EXPECT_EQ(ctl<VzLabel>(d, 187)->text(), "19:58:59") << "only while the page shows";
    // Returning to the page brings the text up to date with the second that passed unseen: 4:01:02
    // elapsed gives 19:58:58. After another day the elapsed time exceeds 24 hours, and the frame
    // then leaves the text alone.
    d.selectTab(4);
    wallMs += 86400000;
    frame();
    EXPECT_EQ(ctl<VzLabel>(d, 187)->text(), "19:58:58") << "an elapsed day keeps the text";
}

TEST_F(GuildTabs, RedPacketPickersSendTheChosenNumbersBehindAOneSecondGate)
{
    guildDialog& d = window(4);
    EXPECT_FALSE(ctl<VzPanel>(d, 405)->visible());
    tap(ctl(d, 103));
    ASSERT_TRUE(ctl<VzPanel>(d, 405)->visible());
    // The two pickers share one drop-down panel, which is moved to the picker that opened it: y 74
    // here and 124 for control 236.
    EXPECT_EQ(ctl<VzPanel>(d, 405)->y(), 74);
    auto rows = ctl<VzPanel>(d, 408);
    ASSERT_EQ(rows->numChildren(), 3);
    // Rows are 42 high, so the third one starts at 84.
    EXPECT_EQ(rows->getChildAt(2)->y(), 84);
    EXPECT_EQ(ctl<VzPanel>(d, 405)->height(), 3 * 42) << "the drop-down is as tall as its three rows";
    tap(rows->getChildAt(2));
    EXPECT_FALSE(ctl<VzPanel>(d, 405)->visible());
    EXPECT_EQ(ctl<VzLabel>(d, 181)->text(), "5000元宝");
    // Each picker toggles the one drop-down: a second tap closes it, and so
    // does the other picker, whose next tap opens its own list.
    for (int other : {103, 236}) {
        // The drop-down is opened from picker 103 both times; the loop varies which picker closes
        // it.
        tap(ctl(d, 103));
        ASSERT_TRUE(ctl<VzPanel>(d, 405)->visible());
        tap(ctl(d, other));
        EXPECT_FALSE(ctl<VzPanel>(d, 405)->visible()) << other;
        EXPECT_EQ(ctl<VzLabel>(d, 181)->text(), "5000元宝") << "closing picks nothing";
    }
    tap(ctl(d, 236));
    ASSERT_TRUE(ctl<VzPanel>(d, 405)->visible());
    EXPECT_EQ(ctl<VzPanel>(d, 405)->y(), 124);
    tap(ctl<VzPanel>(d, 408)->getChildAt(1));
    EXPECT_EQ(ctl<VzLabel>(d, 180)->text(), "10个");

    tap(ctl(d, 182));
    frame(500);
    tap(ctl(d, 182));
    // The request carries the positions of the chosen rows counted from one, not the amounts: the
    // third row (5000) and the second row (10) give 3,2.
    EXPECT_EQ(callCount("HangHuiGuanLi_QiFu(3,2)"), 1u);
    EXPECT_TRUE(tipShows(bits::text("system", 240)));
    // 500 and 600 milliseconds together take the third tap past the one-second gate that the first
    // tap started.
    frame(600);
    tap(ctl(d, 182));
    EXPECT_EQ(callCount("HangHuiGuanLi_QiFu(3,2)"), 2u) << "after the gate the next tap sends";
    tap(ctl(d, 188));
    EXPECT_EQ(calls().back(), "hongbao_lingqu()");
}

TEST_F(GuildTabs, RedPacketLogFollowsTheCacheWithEscapedNames)
{
    guildDialog& d = window(1);
    auto& log = myguildTemData::myguildHBGetinfos;
    // The cache is filled before the red packet page is opened, so the list has to be built from
    // it on opening. All 60 entries are expected, with no cut at twenty as in the warehouse log.
    for (int i = 0; i < 60; ++i) log.push_back({0, 0, i % 2 + 1, "[2区]<i>n" + std::to_string(i), 100});
    tap(ctl(d, 254));
    EXPECT_EQ(d.getTab(guildDialog::TAB)->selectindex(), 4);
    EXPECT_EQ(calls().back(), "hanghuihongbao_dakai(guildDialog`1)");
    auto list = d.getListBox(200);
    ASSERT_EQ(list->comCount(), 60);
    auto row = list->getcom(0);
    // The bracketed zone in front of the name is removed first, and the rest is then escaped.
    EXPECT_EQ(bits::find<VzLabel>(*row, 204)->text(), "&lt;i&gt;n0");
    EXPECT_EQ(bits::find<VzLabel>(*row, 202)->text(), "100" + bits::text("system", 138));
    EXPECT_GT(bits::find<VzLabel>(*row, 203)->x(), 0);

    // Clearing the cache does not touch the list. One row after the HUD message, and not 61, shows
    // that the list is rebuilt from the cache and not appended to.
    log.clear();
    code("17+1+谁+0+88");
    ASSERT_EQ(list->comCount(), 1) << "HUD code 17 refreshes the visible log";
    EXPECT_EQ(bits::find<VzLabel>(*list->getcom(0), 202)->text(), "88" + bits::text("system", 22));

    for (const char* sub : {"3", "4"}) payload(d, sub);
    // One call came from opening the page, and the payloads 3 and 4 each ask for the log again.
    EXPECT_EQ(callCount("hanghuihongbao_dakai(guildDialog`1)"), 3u);
}

// Closing the window ends the red-packet countdown and lets the boss
// pictures' atlas go; the frames after it run on no window.
TEST_F(GuildTabs, ClosingEndsTheCountdownAndLetsTheBossAtlasGo)
{
    // The atlas is loaded here so that its absence after closing proves a release.
    loadAtlas("bossStandTex", {{"boss_stand_1", 8, 8}});
    guildDialog& d = window(4);
    payload(d, "1&&k=10+x");
    myguildTemData::mycangetHBtime = double(wallMs / 1000 - 3600);
    frame();
    // The countdown must be running before the window closes, or the frames at the end would prove
    // nothing about it.
    ASSERT_EQ(ctl<VzLabel>(d, 187)->text(), "23:00:00");
    d.Close();
    EXPECT_FALSE(guildDialog::instance);
    EXPECT_FALSE(assets->getTextureAtlas("bossStandTex"));
    for (int i = 0; i < 3; ++i) frame();
}

// ---------------------------------------------------------------- boss

TEST_F(GuildTabs, BossPageShowsTheLevelsDropsAndGatesItsButtonByPower)
{
    // The guild level is set before the window opens, because the page picks its list of drops
    // when it is shown.
    myguildTemData::myguildlvl = 5;
    guildDialog& d = window(3, 2);
    EXPECT_EQ(calls().back(), "huanghuiboss_mianbandakai()");
    auto drops = ctl<VzPanel>(d, 354);
    // The text holds entries parted by a plus sign, and index 3 is the fourth. Within an entry the
    // parts are separated by an equals sign: the first is no item, so there is one drop fewer than
    // parts, and part 1 is the first drop.
    const auto entry = bits::cut(bits::cut(bits::text("guildbosslst", 1), '+')[3], '=');
    ASSERT_EQ(drops->numChildren(), int(entry.size()) - 1) << "guild level 5 shows the fourth entry";
    EXPECT_EQ(std::dynamic_pointer_cast<itembox>(drops->getChildAt(0))->getStitem().dwBaseID, std::stoi(entry[1]));
    EXPECT_FLOAT_EQ(drops->getChildAt(3)->y(), 95);

    payload(d, "8&0&0&1&0");
    auto button = ctl(d, 282);
    EXPECT_EQ(button->text(), bits::text("system", 133));
    EXPECT_TRUE(button->touchable());
    EXPECT_EQ(button->textColor(), 0xFFFFCCu);
    tap(button);
    // Power 2 and a last field of 0 make this a summon button. The tap starts a hold, which is why
    // the second tap sends nothing.
    EXPECT_EQ(calls().back(), "hanghuiboss_zhaohuan()");
    tap(button);
    EXPECT_EQ(callCount("hanghuiboss_zhaohuan()"), 1u) << "a second quick tap summons nothing more";
    // A last field of 2 turns the same button into the entry to the boss, but the payload does not
    // end the hold left by the summon.
    payload(d, "8&0&0&1&2");
    frame(ActionGate::kNoReplyHoldMs); // the summon holds the button
    tap(button);
    EXPECT_EQ(calls().back(), "hanghuizhudi_enter()") << "a boss up is entered";
    tap(button);
    EXPECT_EQ(callCount("hanghuizhudi_enter()"), 2u) << "the entry is not held: each tap enters";

    // The power is lowered while the window stays open, so the payloads below must read it afresh.
    // The bare 8 has no state fields at all and must still end in the grey, untouchable button.
    Game::mainPlayer().m_nGuildMaster = 0;
    for (const char* p : {"8&0&0&1&0", "8"}) {
        payload(d, p);
        EXPECT_EQ(button->text(), bits::text("system", 222)) << p;
        EXPECT_FALSE(button->touchable()) << p;
        EXPECT_EQ(button->textColor(), 0x999999u) << p;
    }

    // An entry of one element leaves the drops as they were.
    BdfTestWriter strings;
    // Parted at the plus sign, the second entry is just "2", with no drops behind it. Level 3
    // picks that entry, two places before the one that level 5 picked.
    strings.section("guildbosslst", 1, "1=10201=30003+2");
    ASSERT_TRUE(BdfManager::loadContainer("bossstrings", strings.build()));
    ASSERT_TRUE(BdfManager::setGlobalString("bossstrings"));
    myguildTemData::myguildlvl = 3;
    // Leaving the page and coming back makes it read the new level and the new text.
    d.selectTab(0);
    d.selectTab(3);
    EXPECT_EQ(drops->numChildren(), int(entry.size()) - 1);
}

// ---------------------------------------------------------------- guild list and bonfire

TEST_F(GuildTabs, GuildListPagesOnceAtATime)
{
    guildDialog& d = window(5, 0);
    // Opening the page sends the first request, for type 0 and page 1, and the list waits until
    // its reply arrives.
    ASSERT_EQ(bodies(10756).size(), 1u);
    EXPECT_EQ(bodies(10756)[0], (Bytes{0, 1, 0, 0, 0}));
    EXPECT_TRUE(d.guildListWaiting());
    Wire w;
    // Three pages in all, and six records for the five cells of a page, so the sixth must be left
    // out without harm to the others.
    w.i8(0).u32(3).i32(6);
    for (int i = 0; i < 6; ++i) guildRecord(w, i + 1, "会" + std::to_string(i), 4, "[9区]老大,二当家", 12);
    reply(10757, w);
    EXPECT_FALSE(d.guildListWaiting());
    ASSERT_EQ(d.guildCells().size(), 5u);
    auto& first = *d.guildCells()[0];
    EXPECT_TRUE(first.visible());
    EXPECT_EQ(bits::find<VzLabel>(first, guildinfocell::NAME)->text(), "会0");
    // Of the leader text the bracketed zone is dropped, and the part up to the comma is kept.
    EXPECT_EQ(bits::find<VzLabel>(first, guildinfocell::LEADER)->text(), "老大");
    EXPECT_EQ(bits::find<VzLabel>(first, 102)->text(), "12");
    EXPECT_EQ(first.headPicture, "guild_0") << "leader of job 1, sex 0";
    EXPECT_EQ(d.pageInfo(guildDialog::LIST_GUILDS).max, 3);
    // The reply above ended the wait, so the first tap sends the second request. No reply follows
    // it, so the second tap is ignored and the total stays at two.
    EXPECT_TRUE(stageTap(ctl(d, 323))) << "next page";
    EXPECT_TRUE(stageTap(ctl(d, 323))) << "next page";
    EXPECT_EQ(bodies(10756).size(), 2u) << "no second request while one is out";

}

TEST_F(GuildTabs, BonfireAsksItsStateAndConfirmsTheDoubleFire)
{
    guildDialog& d = window(6);
    EXPECT_EQ(calls().back(), "hanghui_drinkwine(guildDialog`5,0)");
    // The third field is the state of the double fire. At 2 the tap ends in a notice, and no
    // question is asked.
    payload(d, "5&1&2");
    EXPECT_EQ(d.doubleFireState(), 2);
    tap(ctl(d, 273));
    EXPECT_TRUE(tipShows(bits::text("guild", 6)));
    EXPECT_FALSE(alertdialogmanager::isOpen());

    payload(d, "5&1");
    EXPECT_EQ(d.doubleFireState(), 0) << "a missing field reads as 0";
    // With state 0 the tap opens a question first; the request with 6,2 goes out after the
    // confirming button.
    tap(ctl(d, 273));
    ASSERT_TRUE(alertdialogmanager::isOpen());
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    EXPECT_EQ(calls().back(), "hanghui_drinkwine(guildDialog`6,2)");
    for (const char* sub : {"6", "7"}) payload(d, sub);
    // Opening the page asked once, and the payloads 6 and 7 ask for the state again. The payloads
    // starting with 5 are the answers and do not add a call.
    EXPECT_EQ(callCount("hanghui_drinkwine(guildDialog`5,0)"), 3u);
    tap(ctl(d, 266));
    EXPECT_EQ(calls().back(), "hanghuizhudi_enter()");
    tap(ctl(d, 266));
    EXPECT_EQ(callCount("hanghuizhudi_enter()"), 2u) << "each tap enters";
}

} // namespace
} // namespace kit
