// The open-server hub through the script channel: the tab list and its red
// dots, the countdown, the gift bags and castle siege with their store, the
// competition lists and ranks, the fund, the turntable with its stake and
// results, finance, closing, and bad payloads dropped or capped.
#include <gtest/gtest.h>

#include "engine/VzFilter.h"

#include <cmath>
#include <numbers>

#include "HubFixture.h"
#include "../engine/AssetFixture.h"
#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzTouchSheet.h"
#include "platform/TextEntry.h"
#include "platform/display/Image.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/item/itembox.h"
#include "ui/yunhub/YunOpenSerDialog.h"

using namespace client;

namespace kit {
namespace {

using Calls = std::vector<std::string>;
using Hub = yunOpenserDialog;
// The request for the red dots, answered with code 21. The hub sends it along with other requests,
// so several tests expect it in their call lists.
const std::string kDots = "shifouyoujianglingqu(yunOpenserDialog`21,1)";

// Fixture for the hub: string and item tables made in memory, the real layout and texture pack
// copied into the test's asset folder, empty stores and a player with little money. Tests send
// payloads through msg, then read the widgets by their layout id and compare the calls made since
// the last look.
class OpenServer : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        using namespace client::testing;
        BdfTestWriter s;
        s.section("system", 8, "确定").section("system", 9, "取消").section("system", 213, "打开失败");
        s.section("system", 25, "秒").section("system", 26, "分").section("system", 27, "时");
        // Gives each text a marker made of its number, so that o3 in a check means openSer 3. The
        // entries set again below replace their markers with texts that have places to fill.
        for (int i = 0; i <= 36; ++i) s.section("openSer", i, "o" + std::to_string(i));
        s.section("openSer", 8, "%s元宝").section("openSer", 11, "%s|%s|%s").section("openSer", 13, "zero")
            .section("openSer", 14, "won %s %s").section("openSer", 15, "stake %s?").section("openSer", 16, "short %s")
            .section("openSer", 35, "turns %s").section("openSer", 36, "value %s");
        for (int i = 0; i <= 20; ++i) s.section("btnText", i, "b" + std::to_string(i));
        for (int i = 0; i <= 13; ++i) s.section("yunactivedes", i, "d" + std::to_string(i));
        ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        BdfTestWriter w;
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("icon"), TCol("namecolor")},
                {std::vector{N(10001), T("金币"), N(0), N(1), T("1")}, std::vector{N(10002), T("宝石"), N(0), N(2), T("2")},
                 std::vector{N(10003), T("神羽"), N(0), N(3), T("3")}, std::vector{N(150004), T("魂珠"), N(0), N(3), T("3")}});
        std::vector<BdfTestWriter::Row> rows;
        // The page of each kind, with an unused 0 in front so that kinds count from 1. Kinds 3 to
        // 6 share page 103, the competition lists.
        const int panels[] = {0, 101, 102, 103, 103, 103, 103, 107, 108, 109, 110, 111, 112};
        for (int k = 1; k <= 12; ++k)
            rows.push_back(std::vector{N(k), T("开服" + std::to_string(k)), N(panels[k]), T(k <= 7 ? "1" : "0"), T("0"),
                                       T("1"), T(k == 1 ? "yunOpen_title" : "")});
        w.table("clientdb_yunOpenSer_tbl",
                {ICol("id"), TCol("name"), ICol("showPanel"), TCol("hasDes"), TCol("des"), TCol("time"), TCol("titleBg")},
                std::move(rows));
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        // The shipped layout gives the tests their ids, positions and sizes, so the numbers
        // checked below depend on it. Without overwrite_existing, copy_file would throw if the
        // file were already there.
        std::filesystem::copy_file(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/ui/yunOpenSerdialog.Xml",
                                   dir / "app/assets/ui/yunOpenSerdialog.Xml", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures/ui_yunopen.vmpk",
                                   dir / "app/assets/res_and/textures/ui_yunopen.vmpk",
                                   std::filesystem::copy_options::overwrite_existing);
        // The stores are static and outlive a hub, as the siege test shows; what an earlier test
        // left there would be drawn here.
        Hub::resetStores();
        me = std::make_shared<MainPlayer>();
        // The zone prefix in brackets is there to be cut: the player's own turntable row must read
        // Me.
        me->m_szName = "[2区]Me";
        // With 100 a stake of 50 goes through and one of 101 is refused as short.
        me->m_dwMoney = 100;
        Game::setMainPlayer(me);
    }
    void TearDown() override {
        if (alertdialogmanager::isOpen()) alertdialogmanager::cancel();
        if (Hub::instance) Hub::instance->Close();
        Hub::resetStores();
        HubTest::TearDown();
    }
    // Opens the hub and waits up to 50 frames for its texture atlas, which loads over several
    // frames. A given list is sent as the tab list, whose first known kind becomes the selected
    // one.
    Hub& hub(const std::string& list = "") {
        LuaScript::script("opendialog`ui_yunopenser");
        for (int i = 0; i < 50 && !assets->getTextureAtlas("ui_yunopen"); ++i) frame();
        frame();
        EXPECT_TRUE(Hub::instance);
        if (!list.empty()) msg("1+" + list);
        return *Hub::instance;
    }
    // Payloads go to the dialog's own name, yunOpenserDialog, while the hub is opened by
    // ui_yunopenser.
    void msg(const std::string& payload) { LuaScript::script("opendialog`yunOpenserDialog`" + payload); }
    template <class T = VzComponent> std::shared_ptr<T> part(int id) { return bits::find<T>(*Hub::instance, id); }
    // A missing label reads as an empty text, so comparing with an empty string does not prove the
    // label is there.
    std::string text(int id) {
        auto l = part<VzLabel>(id);
        return l ? l->text() : std::string();
    }
    // The centre notice shows the text (inside its markup).
    bool noticed(const std::string& t) { return centreTip().find(t) != std::string::npos; }
    // The player drags a list from its middle, down when dy is positive, a
    // frame between the finger's moves, three times over; then lets it settle.
    void dragList(VzListBox& l, float dy) {
        const platform::Point mid = l.localToGlobal({l.width() / 2, l.height() / 2});
        // One drag may not reach the end of a long list, so it is done three times from the same
        // middle point. The move is cut into eighths with frames between, and the second after
        // each release lets the list come to rest.
        for (int n = 0; n < 3; ++n) {
            touch(TouchPhase::Began, mid.x, mid.y);
            for (int i = 1; i <= 8; ++i) {
                frame();
                touch(TouchPhase::Moved, mid.x, mid.y + dy * float(i) / 8);
            }
            frame();
            touch(TouchPhase::Ended, mid.x, mid.y + dy);
            runFor(1000);
        }
    }
    std::shared_ptr<MainPlayer> me;
};

// ---------------------------------------------------------------- frame

TEST_F(OpenServer, TabListSelectsTheFirstKindLeavesGapsAndTakesRedDots)
{
    auto& h = hub();
    EXPECT_EQ(newCalls(), Calls{"huodong_KaiQu(yunOpenserDialog`1)"});
    msg("1+3+2+7");
    // Tabs stand in the payload's order, 78 apart: kinds 3, 2 and 7 at 0, 78 and 156.
    std::vector<int> ys;
    for (auto& t : h.tabs()) ys.push_back(int(t->y()));
    EXPECT_EQ(ys, (std::vector<int>{0, 78, 156}));
    // Tab-like captions carry the button filter: the kinds' tabs, the
    // competition tabs and the snatch periods.
    EXPECT_EQ(bits::find<VzButton>(*h.tabOf(3), YunOpenSerCell::BUTTON)->fontnativeFilters().size(),
              VzFilter::showBtnFilterArr.size());
    for (int id : {122, 123, 194, 196, 197})
        EXPECT_FALSE(part<VzButton>(id)->fontnativeFilters().empty()) << id;
    // The first kind listed is selected, not the lowest: 3 stands before 2.
    EXPECT_EQ(h.selectedKind(), 3);
    EXPECT_EQ(newCalls(), (Calls{"jingjihuodong_sys(yunOpenserDialog`5,1,0)", kDots}));

    // Kind 40 has no table row and gets no tab, but its place still counts: 7 is the third entry
    // and stays at 2 * 78.
    msg("1+3+40+7");
    ASSERT_EQ(h.tabs().size(), 2u);
    EXPECT_EQ(int(h.tabOf(7)->y()), 156) << "the unknown id leaves its slot empty";

    msg("1+4+12");
    // Pairs of dot id and state. The dot id is not the kind: 15 belongs to kind 12, as the two
    // payloads here show.
    msg("21+1=1+2=0+5=1+15=0");
    EXPECT_TRUE(h.tabOf(4)->redTipShown());
    EXPECT_FALSE(h.tabOf(12)->redTipShown());
    code("21+0+0+15=1");
    EXPECT_TRUE(h.tabOf(12)->redTipShown()) << "the HUD hands its code 21 to the shown hub";

    skipCalls();
    // A list with no readable kind empties the tabs and the selection, so the 99 that follows has
    // no kind to ask for.
    msg("1+abc");
    EXPECT_TRUE(h.tabs().empty());
    EXPECT_EQ(h.selectedKind(), 0);
    msg("99");
    msg("21+5");
    EXPECT_EQ(newCalls(), Calls{kDots}) << "nothing selected: 99 asks nothing";

    h.onClose();
    EXPECT_FALSE(Hub::instance);
    // On closing, the dots are asked for once more with control as the target, because the hub is
    // no longer there to take the answer.
    EXPECT_EQ(newCalls(), Calls{"shifouyoujianglingqu(control`21,1)"});
}

// A later tab list that starts with another kind shows that kind's page
// alone: the page shown until then goes, and its buttons take no taps.
TEST_F(OpenServer, ALaterTabListTakesTheShownKindsPageAway)
{
    // visible() tells a component's own flag alone. A button on a hidden page still says true, so
    // the parents are checked up to the root.
    const auto shown = [](const platform::DisplayObject* o) {
        for (; o; o = o->parent())
            if (!o->visible()) return false;
        return true;
    };
    auto& h = hub("1+2");
    showWithPictures(h);
    ASSERT_TRUE(shown(part(101).get())) << "the gift bags' page";
    // Kind 12 now stands first, so the selection moves to it although kind 1 is still in the list.
    msg("1+12+1");
    EXPECT_EQ(h.selectedKind(), 12);
    EXPECT_TRUE(shown(part(112).get())) << "the finance page";
    EXPECT_FALSE(part(101)->visible()) << "the gift bags' page goes";
    EXPECT_FALSE(tapButton(part<VzButton>(24))) << "the gift bag's buy takes no tap";
    msg("1+1");
    EXPECT_TRUE(shown(part(101).get()));
    EXPECT_FALSE(part(112)->visible());
}

TEST_F(OpenServer, CountdownFormatsAndScrollingKeepsRowsInView)
{
    // 3661 s are 3600 + 60 + 1. Once there are hours the zero minutes and seconds are written too,
    // while 59 s get no larger units and 0 gives an empty text.
    EXPECT_EQ(Hub::formatTime(3661), "1时1分1秒");
    EXPECT_EQ(Hub::formatTime(3600), "1时0分0秒");
    EXPECT_EQ(Hub::formatTime(59), "59秒");
    EXPECT_EQ(Hub::formatTime(0), "");
    // The arguments are the view's height, the row's height, the number of rows, the row wanted
    // and the present y. Three rows of 109 make 327, less than 400, so nothing has to move.
    EXPECT_FLOAT_EQ(Hub::scrollTarget(400, 109, 3, 3, 0), 0) << "every row fits";
    EXPECT_FLOAT_EQ(Hub::scrollTarget(300, 109, 12, 12, 0), 300 - 12 * 109) << "the last row at the bottom";
    // Row 2 starts at 109. With the list at -500 it lies above the view, so the list goes to -109;
    // from 0 it spans 109 to 218 inside the 300 and the list stays.
    EXPECT_FLOAT_EQ(Hub::scrollTarget(300, 109, 12, 2, -500), -109) << "a row above the view goes to the top";
    EXPECT_FLOAT_EQ(Hub::scrollTarget(300, 109, 12, 2, 0), 0) << "already in view";

    auto& h = hub("12");
    // The second field is the seconds left. The fund's payload runs the shared countdown even
    // though kind 12 is selected.
    msg("11+3+1+0=1000");
    EXPECT_TRUE(h.countdownRunning());
    EXPECT_EQ(text(17), "3秒");
    frame(1000);
    EXPECT_EQ(text(17), "2秒");
    frame(3000);
    EXPECT_FALSE(h.countdownRunning());

    // The end asks for the kind selected when it comes, whoever started it:
    // the fund's countdown runs on under kind 9, and its end asks for kind 9.
    msg("1+10+9");
    msg("11+3+1+0=1000");
    press(bits::find<VzButton>(*h.tabOf(9), YunOpenSerCell::BUTTON));
    EXPECT_EQ(newCalls().back(), "xiaofeipaihang_sys(yunOpenserDialog`10,0)");
    // The 3 s of the fund run out while kind 9 is shown. The call list holds one new request, for
    // kind 9, and none for the fund.
    frame(3000);
    EXPECT_EQ(newCalls(), Calls{"xiaofeipaihang_sys(yunOpenserDialog`10,0)"});
    // Every field of a tab list is read: twelve unknown ids leave twelve
    // slots, and the kind after them takes the thirteenth.
    msg("1+40+41+42+43+44+45+46+47+48+49+50+51+3");
    ASSERT_TRUE(h.tabOf(3));
    EXPECT_EQ(int(h.tabOf(3)->y()), 12 * 78);
}

// ---------------------------------------------------------------- gift bags and siege

TEST_F(OpenServer, GiftBagsDrawTheirSlotsOncePerHubAndSiegeKeepsItsAwards)
{
    auto& h = hub("1");
    // After the code come four states, one for each bag, then four definitions of a bag number and
    // its items. Bag 1 has state 0 and can be bought, bag 2 has state 1 and is bought.
    msg("2+0+1+0+2+1-10001=1=1+2-10002=5=0+3-10001=1=1-10002=2=1+4-10003=1=1");
    EXPECT_EQ(part<VzButton>(24)->text(), "b0");
    EXPECT_EQ(part<VzButton>(24)->getRecordID(), 192);
    h.tapBag(21);
    EXPECT_EQ(part<VzButton>(24)->text(), "b1") << "bag 2 bought";
    EXPECT_FALSE(part<VzButton>(24)->touchable());
    const auto bag3 = h.bagSlots(3);
    ASSERT_EQ(bag3.size(), 2u);
    // Two items in bag 3's definition make two slots, 105 apart.
    EXPECT_FLOAT_EQ(bag3[1]->x() - bag3[0]->x(), 105);
    // Bag 3 now comes with one item, but its two slots were already drawn in this hub and are
    // kept; the states are what a later payload is for.
    msg("2+0+0+0+0+1-10003=1=1+2-10003=1=1+3-10003=1=1+4-10003=1=1");
    EXPECT_EQ(h.bagSlots(3).size(), 2u) << "the slots stay as first drawn";

    msg("1+7");
    // State 2 with two awards. The awards go to the store, which the next hub reads after this one
    // has closed.
    msg("4+2+10001=1=1-10002=3=0");
    h.onClose();
    auto& again = hub("7");
    skipCalls();
    // A payload with a state and no awards. The two children checked below can come from the store
    // alone.
    msg("4+0");
    EXPECT_TRUE(part<VzButton>(311)->touchable()) << "state 0 in the new hub, the stored awards drawn";
    EXPECT_EQ(bits::find<VzPanel>(again, 310)->numChildren(), 2);
}

// ---------------------------------------------------------------- competition lists

TEST_F(OpenServer, ListRowsShowTheirStatesClaimAndRedrawOnlyTheChangedRow)
{
    auto& h = hub("4");
    msg("15+1");
    skipCalls();
    // Three states, then three definitions of a row number and its item. State 0 shows the claim
    // button, 1 the first mark and 2 the open button.
    msg("6+0+1+2+1-10001=1=1+2-10002=2=1+3-10003=3=1");
    const auto& rows = h.listRows();
    ASSERT_EQ(rows.size(), 3u);
    // The index joins the list's code and the row number: 6_1 is row 1 of list 6.
    EXPECT_EQ(rows[0]->getIndex(), "6_1");
    EXPECT_TRUE(rows[0]->getButton(YunOpenListCell::CLAIM)->visible());
    EXPECT_TRUE(rows[1]->getPanel(YunOpenListCell::MARK1)->visible());
    EXPECT_TRUE(rows[2]->getButton(YunOpenListCell::OPEN)->visible());
    EXPECT_EQ(newCalls(), Calls{kDots});

    // Kept to compare the slot objects themselves afterwards: a redraw would make new ones, even
    // if they looked the same.
    const auto row2Slots = rows[1]->slots();
    showWithPictures(h);
    press(rows[0]->getButton(YunOpenListCell::CLAIM));
    EXPECT_EQ(newCalls(), Calls{"jingjihuodong_sys(yunOpenserDialog`96,2,1)"});
    // Code 96 updates list 6 with states alone. Row 1 goes from 0 to 1, while rows 2 and 3 keep
    // their 1 and 2 and need no redraw.
    msg("96+1+1+2");
    EXPECT_EQ(rows[0]->rowState(), 1);
    EXPECT_TRUE(rows[0]->getPanel(YunOpenListCell::MARK1)->visible());
    EXPECT_EQ(rows[1]->slots(), row2Slots) << "an unchanged row is not redrawn";

    msg("6+1+1+1");
    EXPECT_EQ(h.listRows().size(), 3u) << "the same list type again only stores";
    // The store keeps the code at index 0, so index 1 is the first state, here changed from 0 to 1
    // without new rows.
    EXPECT_EQ(yunData::yunOpenSerActive6[1], "1");
    // With three rows the states fill indexes 1 to 3 and the definitions start at 4. The fourth
    // state would land on row 1's definition, so it has to be dropped.
    msg("96+1+1+1+0");
    EXPECT_EQ(yunData::yunOpenSerActive6[4], "1-10001=1=1") << "a state past the rows leaves the definitions alone";

    // A long list gets one row per row number, the first of them included.
    std::string states, defs;
    // The states and the definitions are gathered apart because the payload wants the whole block
    // of states before the first definition.
    for (int r = 1; r <= 70; ++r) {
        states += "+1";
        defs += "+" + std::to_string(r) + "-10001=1=1";
    }
    msg("7" + states + defs);
    ASSERT_EQ(h.listRows().size(), 70u);
    EXPECT_EQ(h.listRows().front()->getIndex(), "7_1");
    EXPECT_EQ(h.listRows().back()->getIndex(), "7_70");
}

TEST_F(OpenServer, RankRowsNameTheirHoldersAndKeepTheirCache)
{
    auto& h = hub("4");
    // A rank entry is place, state and name. The payload goes on with the three places' awards and
    // ends with the description.
    msg("16+35+0+1=0=[12区]Stone+2=2=null+3=1=Ash+1-10001=1=1+2-10002=1=1+3-10003=1=1+Text");
    EXPECT_EQ(text(127), "35");
    EXPECT_EQ(text(128), "o1");
    // The zone in brackets is cut from the name. For place 2 the name null means nobody holds it,
    // and openSer 2 is shown instead.
    EXPECT_EQ(text(401), "Stone");
    EXPECT_TRUE(part<VzButton>(404)->touchable());
    EXPECT_EQ(text(402), "o2");
    EXPECT_TRUE(part(408)->visible());
    EXPECT_FALSE(part<VzButton>(405)->visible());
    EXPECT_EQ(text(403), "Ash");
    EXPECT_FALSE(part<VzButton>(406)->touchable());
    // One entry and nothing after it: awards and description have to come from the payload before.
    // The name holds tags, which must appear as typed and not be read as markup.
    msg("16+35+2+1=2=<b>x</b>");
    EXPECT_EQ(text(129), "Text") << "the cached description";
    EXPECT_EQ(text(401), "<b>x</b>") << "a name is shown as plain text";
    (void)h;
}

// ---------------------------------------------------------------- fund, turntable, finance

TEST_F(OpenServer, FundSelectsTheHighestReachedLevel)
{
    auto& h = hub("10");
    // Six pairs of state and amount follow the time and one more field. With this payload the
    // levels cannot be picked: a tap on level 2 leaves the level at 0.
    msg("11+0+0+0=1000+1=100+1=200+1=300+1=400+1=500");
    EXPECT_EQ(h.fundLevel(), 0);
    EXPECT_TRUE(part(252)->visible());
    h.tapFundLevel(2);
    EXPECT_EQ(h.fundLevel(), 0) << "levels are not selectable";
    msg("11+86400+1+1=1000+2=100+0=200+1=300+1=400+1=500");
    // Levels count from 0. The states are 1, 2, 0, 1, 1, 1, and index 2 is the last one that is
    // not 1, so it is selected with its 200.
    EXPECT_EQ(h.fundLevel(), 2);
    EXPECT_EQ(text(261), "200元宝");
    skipCalls();
    ASSERT_TRUE(tapButton(part<VzButton>(259)));
    // The request counts levels from 1, so level 2 is sent as 3.
    EXPECT_EQ(newCalls(), Calls{"chaobajijin_sys(yunOpenserDialog`11,3)"});
    // Level 1 has state 2: it can be looked at, but its button has another caption and takes no
    // tap.
    h.tapFundLevel(1);
    EXPECT_EQ(part<VzButton>(259)->text(), "b11");
    EXPECT_FALSE(part<VzButton>(259)->touchable());
}

// The fund's picture is made on the fund's first selection, at the back of
// its page; one the hub loaded leaves the client with the hub, even when it
// arrives after the hub closed; one the client held already stays.
TEST_F(OpenServer, TheFundPictureLoadsOnceAndLeavesWithTheHub)
{
    const std::string name = "yun_active_op18";
    assetfixture::writeAll(dir / ("app/assets/icon/picture/" + name + ".jpg"), assetfixture::solidPng(8, 4, 0x336699ff));
    // Asks the asset manager itself, so it tells whether the texture is still held by the client,
    // whatever the picture on the page shows.
    auto loaded = [&] { return bool(assets->getTexture(name)); };
    {
        SCOPED_TRACE("loaded by the hub, closed by its button");
        auto& h = hub();
        showWithPictures(h);
        msg("1+10+12");
        const auto pic = h.fundPicture();
        ASSERT_TRUE(pic);
        ASSERT_TRUE(part<VzPanel>(110));
        EXPECT_EQ(part<VzPanel>(110)->getChildAt(0), pic) << "at the back of the fund's page";
        // The texture arrives some frames after the picture object is made, so the wait is by
        // frames, with a limit that turns a failed load into a failed check instead of an endless
        // loop.
        for (int i = 0; i < 50 && !pic->texture(); ++i) frame();
        ASSERT_TRUE(loaded());
        EXPECT_EQ(pic->texture(), assets->getTexture(name));
        // Away to kind 12 and back to 10: the second selection must find the same picture object,
        // not add another to the page.
        press(bits::find<VzButton>(*h.tabOf(12), YunOpenSerCell::BUTTON));
        press(bits::find<VzButton>(*h.tabOf(10), YunOpenSerCell::BUTTON));
        ASSERT_EQ(h.selectedKind(), 10);
        EXPECT_EQ(h.fundPicture(), pic) << "made once per hub";
        press(part<VzButton>(yunOpenserDialog::CLOSE));
        EXPECT_FALSE(Hub::instance);
        EXPECT_FALSE(loaded()) << "the hub's picture leaves with it";
    }
    {
        SCOPED_TRACE("closed while the picture loads");
        hub("10");
        // No frame has passed since the fund was selected, so the load is still under way. The 50
        // frames after it give the texture time to arrive, and it must not stay behind.
        Hub::instance->onClose();
        for (int i = 0; i < 50; ++i) frame();
        EXPECT_FALSE(loaded());
    }
    {
        SCOPED_TRACE("held by the client before");
        // Here the client loads the picture before a hub exists. The hub then uses it without
        // waiting, and since it did not load it, closing must leave it in place.
        assets->enqueue(AssetManager::Item("assets/icon/picture/" + name + ".jpg"));
        assets->loadQueue();
        for (int i = 0; i < 50 && !loaded(); ++i) frame();
        ASSERT_TRUE(loaded());
        auto& h = hub("10");
        ASSERT_TRUE(h.fundPicture());
        EXPECT_EQ(h.fundPicture()->texture(), assets->getTexture(name)) << "used at once";
        h.onClose();
        EXPECT_TRUE(loaded()) << "not the hub's to remove";
    }
}

TEST_F(OpenServer, TheFundsSecondTextStandsOverTheTopUpButton)
{
    hub("10");
    auto l = part<VzLabel>(266);
    auto b = part<VzButton>(252);
    ASSERT_TRUE(l && b);
    EXPECT_EQ(l->text(), "o5");
    // Both centres are turned into global coordinates, as label and button need not share a
    // parent. The label stands 3 to the left of the button's centre, within half a unit.
    const float labelCentre = l->localToGlobal({l->width() / 2, 0}).x;
    EXPECT_NEAR(labelCentre, b->localToGlobal({b->width() / 2, 0}).x - 3, 0.5f);
    EXPECT_LT(l->width(), 200) << "as wide as its text";
}

TEST_F(OpenServer, TurntableRefusesBadStakesConfirmsAndAnnouncesItsOwnSpin)
{
    auto& h = hub("11");
    // After the code and four fields come the records: name, stake and winnings. The 88 is shown
    // as the value, and Ann loses the zone prefix.
    msg("12+300+2+0+88+[3区]Ann=500=1000+Bo=200=0");
    ASSERT_EQ(h.records().size(), 2u);
    EXPECT_EQ(h.records()[0]->label()->text(), "Ann|500|1000");
    EXPECT_EQ(text(286), "value 88");
    expectDrawnOnTop(part(293)); // the pointer
    auto stake = part<VzEdit>(284);
    EXPECT_EQ(stake->nativeEntry().align(), platform::TextEntry::Align::Center) << "the stake stands centred";
    EXPECT_EQ(stake->text(), "0");
    skipCalls();
    struct Case {
        std::string stake, notice;
    };
    // 5a is no number, the next has eleven digits, and 4294967296 is one past the largest unsigned
    // 32-bit value and would wrap to 0. 101 is a proper number but more than the player's 100.
    for (const Case& c : {Case{"0", "zero"}, Case{"", "zero"}, Case{"5a", "zero"}, Case{"12345678901", "zero"},
                          Case{"4294967296", "zero"}, Case{"101", "short 101"}}) {
        stake->setText(c.stake);
        h.bet();
        EXPECT_TRUE(noticed(c.notice)) << c.stake;
        EXPECT_FALSE(alertdialogmanager::isOpen()) << c.stake;
    }
    stake->setText("50");
    h.bet();
    ASSERT_TRUE(alertdialogmanager::isOpen());
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::secondButton()));
    // The list is also empty of requests from the refused stakes above, since nothing has cleared
    // it in between.
    EXPECT_EQ(newCalls(), Calls{}) << "cancelled";
    h.bet();
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    // The first button confirms; the stake goes out as a number behind the answer code 13.
    EXPECT_EQ(newCalls(), Calls{"chaobazhuanpan_sys(yunOpenserDialog`13,50)"});

    msg("13+1+88+5+500+1000");
    ASSERT_TRUE(h.turntable()->isRuning());
    // The second result arrives in mid-spin. The wheel goes on to sector 5, but the notice and the
    // player's row take the later 7 and 8, and no spin is queued for sector 2.
    msg("13+0+88+2+7+8"); // a second result while the first turns
    const size_t before = h.records().size();
    for (int i = 0; i < 2000 && h.turntable()->isRuning(); ++i) frame();
    EXPECT_TRUE(noticed("won 7 8")) << "the later result is shown";
    // fmod keeps the sign of its first argument, so one turn is added and the remainder taken
    // again; the angle then lies between 0 and one full turn.
    const double turn = 2 * std::numbers::pi, angle = std::fmod(std::fmod(part(293)->rotation(), turn) + turn, turn);
    // The wheel has eight sectors of 45 degrees. Sector 5 runs from 180 to 225, so its middle is
    // 202.5 with 22.5 allowed to each side.
    EXPECT_NEAR(angle, 5 * turn / 8 - std::numbers::pi / 8, std::numbers::pi / 8) << "within its own sector 5";
    ASSERT_EQ(h.records().size(), before + 1) << "one spin, one own row";
    EXPECT_EQ(h.records().back()->label()->text(), "Me|7|8") << "own row last";
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_FALSE(h.turntable()->isRuning()) << "no second spin follows";
    EXPECT_EQ(h.records().size(), before + 1);

    // Any sector number stops within the usual spin; a result without one is dropped.
    msg("13+0+88+2147483647+9+9");
    int frames = 0;
    for (; frames < 1000 && h.turntable()->isRuning(); ++frames) frame();
    EXPECT_LE(frames, 125);
    EXPECT_TRUE(noticed("won 9 9"));
    msg("13+0+88");
    EXPECT_FALSE(h.turntable()->isRuning());

    std::string many = "12+300+1+0+88";
    for (int i = 0; i < 40; ++i) many += "+P" + std::to_string(i) + "=1=2";
    msg(many);
    ASSERT_EQ(h.records().size(), 40u) << "every record of the payload has its row";
    EXPECT_EQ(h.records().front()->label()->text(), "P0|1|2");
    EXPECT_EQ(h.records().back()->label()->text(), "P39|1|2");
    // The name has tags and also an equals sign, the same character that separates a record's
    // fields. The row may show what it likes of it, but no tag.
    msg("12+300+1+0+88+<font color='red'>X</font>=1=2");
    EXPECT_EQ(h.records().back()->label()->text().find("<font"), std::string::npos) << "a name adds no markup";
}

// The description lies over the stake and the bet: a tap anywhere else in
// the hub puts it away, and the bet beneath it takes the next tap.
TEST_F(OpenServer, TheDescriptionGoesAwayOnATapElsewhereAndTheBetTakesATap)
{
    auto& h = hub("11");
    showWithPictures(h);
    msg("12+300+2+0+88");
    auto des = part(299);
    ASSERT_TRUE(des);
    EXPECT_FALSE(des->visible());
    // A tap on the turns label beside it, then one on the description itself.
    for (const auto& elsewhere : {part(285), des}) {
        press(part<VzButton>(289));
        ASSERT_TRUE(des->visible()) << "说明 shows the description";
        tapOver(elsewhere);
        frame();
        EXPECT_FALSE(des->visible()) << "a tap elsewhere hides it";
    }
    // 50 is within the player's 100, so the bet gets as far as its question; a refused stake would
    // open none.
    part<VzEdit>(284)->setText("50");
    press(part<VzButton>(287));
    EXPECT_TRUE(alertdialogmanager::isOpen()) << "the bet asks for its confirmation";
}

// A list the server changes glides to the row the player looks for next
// (in 250 ms); a list drawn anew is placed there at once.
TEST_F(OpenServer, ListsGlideToTheNextClaimableRow)
{
    struct Case {
        const char* what;
        std::string kind, first, change;
        float before, after; // where the rows stand after the first payload, and after the glide
    };
    // Definitions for six rows. They follow the states in the first payload, while an update with
    // code 95 sends the states alone.
    const std::string defs = "+1-10001=1=1+2-10001=2=1+3-10001=3=1+4-10001=4=1+5-10001=5=1+6-10001=6=1";
    const Case cases[] = {
        // Six rows of 109 in 310: the last claimable row at the bottom.
        {"milestone rows", "3", "5+1=a+1=a+1=a+1=a+1=a+0=a" + defs, "95+1=a+1=a+1=a+1=a+1=a+0=a", 310 - 6 * 109, 310 - 6 * 109},
        {"a row update", "3", "5+0=a+1=a+1=a+1=a+1=a+1=a" + defs, "95+1=a+1=a+1=a+1=a+1=a+0=a", 0, 310 - 6 * 109},
        // Four rows of 109 in 340: the fourth claimable.
        {"finance rows", "12", "14+100+0+1=1=1+2=2=1+3=3=1+4=4=1", "14+100+0+1=1=1+2=2=1+3=3=1+4=4=0", 0, 340 - 4 * 109},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& h = hub(c.kind);
        msg(c.first);
        auto contents = c.kind == "12" ? h.financeList()->getContents() : h.competitionList()->getContents();
        ASSERT_TRUE(contents);
        EXPECT_FLOAT_EQ(contents->y(), c.before) << "a new list is placed at once";
        msg(c.change);
        if (c.after != c.before) {
            EXPECT_FLOAT_EQ(contents->y(), c.before) << "it glides, it does not jump";
            // Half of the 250 ms: the list must be under way, strictly between its start and its
            // goal.
            frame(125);
            EXPECT_GT(contents->y(), c.after);
            EXPECT_LT(contents->y(), c.before);
            frame(125);
            frame();
        }
        EXPECT_FLOAT_EQ(contents->y(), c.after);
        // The list clips: a first row wholly above the band is not drawn.
        if (c.after <= -109) {
            // The two row types differ, and the conditional needs one common type, so both are
            // turned into pointers to VzComponent.
            const auto first = c.kind == "12" ? std::shared_ptr<VzComponent>(h.financeRows().front())
                                              : std::shared_ptr<VzComponent>(h.listRows().front());
            EXPECT_FALSE(first->stage());
        }
        // The next case needs a new hub and empty stores; otherwise its first payload would count
        // as a change and the list would glide instead of being placed.
        h.Close();
        Hub::resetStores();
    }
}

TEST_F(OpenServer, ClosingMidSpinAnnouncesThePendingResult)
{
    auto& h = hub("11");
    msg("12+300+2+0+88");
    msg("13+1+88+5+500+1000");
    ASSERT_TRUE(h.turntable()->isRuning());
    // The spin has not reached its end, where the result is normally announced, so closing has to
    // give the notice itself. The frames after it would run into a callback left on the closed
    // hub.
    h.onClose();
    EXPECT_TRUE(noticed("won 500 1000"));
    for (int i = 0; i < 10; ++i) frame(); // no callback outlives the hub
}

// The first finance payload makes one row per entry; a later one shows only
// as many entries as there are rows.
TEST_F(OpenServer, FinanceRowsComeFromTheFirstPayload)
{
    auto& h = hub("12");
    msg("14+5000+0+100=120=0+200=260=1+300=420=2");
    auto rows = h.financeRows();
    ASSERT_EQ(rows.size(), 3u);
    // Whether the first and the second mark are shown, by row. The rows have states 0, 1 and 2:
    // claim button, first mark, second mark.
    const std::pair<bool, bool> marks[] = {{false, false}, {true, false}, {false, true}};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(rows[k]->row(), int(k) + 1);
        EXPECT_EQ(rows[k]->getButton(YunOpenFinanceCell::CLAIM)->visible(), k == 0);
        EXPECT_EQ(rows[k]->getPanel(YunOpenFinanceCell::MARK1)->visible(), marks[k].first);
        EXPECT_EQ(rows[k]->getPanel(YunOpenFinanceCell::MARK2)->visible(), marks[k].second);
    }
    EXPECT_EQ(rows[1]->getLabel(YunOpenFinanceCell::VALUE1)->text(), "200");
    EXPECT_EQ(rows[1]->getLabel(YunOpenFinanceCell::VALUE2)->text(), "260");
    EXPECT_TRUE(part<VzButton>(301)->touchable());
    EXPECT_EQ(part<VzButton>(301)->text(), "b20");
    showWithPictures(h);
    skipCalls();
    press(rows[0]->getButton(YunOpenFinanceCell::CLAIM));
    // The request carries the row number, counted from 1, behind the answer code.
    EXPECT_EQ(newCalls(), Calls{"chaozhilicai_sys(yunOpenserDialog`14,1)"});

    // The third field belongs to the button: 0 leaves it open to a tap with caption b20, 2 locks
    // it with caption b3. The fourth entry is ignored, as the rows were fixed by the first
    // payload.
    msg("14+5000+2+100=120=2+200=260=2+300=420=2+400=560=0");
    rows = h.financeRows();
    ASSERT_EQ(rows.size(), 3u) << "no row for the fourth entry";
    EXPECT_EQ(rows[0]->getState(), 2);
    EXPECT_EQ(rows[1]->getState(), 2);
    EXPECT_EQ(part<VzButton>(301)->text(), "b3");
    EXPECT_FALSE(part<VzButton>(301)->touchable());
    // One entry for three rows: row 1 takes state 0, and row 2 must keep the 2 from the payload
    // before.
    msg("14+5000+1+100=120=0");
    EXPECT_EQ(h.financeRows()[0]->getState(), 0) << "a shorter payload fills its rows";
    EXPECT_EQ(h.financeRows()[1]->getState(), 2) << "and leaves the others";
}

// The finance rows (109 high) and the records (26 high) scroll in their own
// lists: a row past the list's end is not drawn below it, and the player
// drags it into view and taps it.
TEST_F(OpenServer, FinanceAndRecordListsClipAndScroll)
{
    auto& h = hub("12");
    showWithPictures(h);
    msg("14+5000+0+1=1=1+2=2=1+3=3=1+4=4=1+5=5=1+6=6=0");
    frame(125);
    auto list = h.financeList();
    ASSERT_TRUE(list);
    EXPECT_FLOAT_EQ(list->rowHeight(), 109);
    auto rows = h.financeRows();
    ASSERT_EQ(rows.size(), 6u);
    frame(300);
    // Row 6 is claimable: the list glided until it stands at the bottom.
    EXPECT_FLOAT_EQ(list->getContents()->y(), 340 - 6 * 109);
    const auto band = list->getBounds(nullptr);
    for (const auto& r : rows)
        if (r->stage()) {
            const auto box = r->getBounds(nullptr);
            EXPECT_LT(box.y, band.y + band.height) << "a shown row starts inside the list";
        }
    EXPECT_FALSE(rows[0]->stage()) << "row 1 lies above the band";
    dragList(*list, 500);
    ASSERT_TRUE(rows[0]->stage());
    EXPECT_FLOAT_EQ(list->getContents()->y(), 0) << "no farther than the first row";
    // With the list back at 0, row 6 starts at 545, below the 340 of the list.
    EXPECT_FALSE(rows[5]->stage()) << "row 6 lies below the band";
    dragList(*list, -500);
    EXPECT_FLOAT_EQ(list->getContents()->y(), 340 - 6 * 109) << "no farther than the last row";
    skipCalls();
    press(rows[5]->getButton(YunOpenFinanceCell::CLAIM));
    EXPECT_EQ(newCalls(), Calls{"chaozhilicai_sys(yunOpenserDialog`14,6)"});

    h.Close();
    // Clears the stored payloads before the turntable's half of the test begins in a new hub.
    Hub::resetStores();
    auto& t = hub("11");
    showWithPictures(t);
    std::string ten = "12+300+2+0+88";
    for (int i = 1; i <= 10; ++i) ten += "+P" + std::to_string(i) + "=" + std::to_string(i) + "=0";
    msg(ten);
    frame(125);
    auto records = t.recordList();
    ASSERT_TRUE(records);
    EXPECT_FLOAT_EQ(records->rowHeight(), 26);
    auto lines = t.records();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_FLOAT_EQ(records->getContents()->y(), 0) << "a drawn list starts at its first row";
    // The list is 128 high and a record 26. The fifth starts at 104 and is partly seen; the sixth
    // starts at 130 and lies outside.
    EXPECT_TRUE(lines[4]->stage());
    for (size_t i = 5; i < 10; ++i) EXPECT_FALSE(lines[i]->stage()) << "record " << i + 1 << " lies below the band";
    // The bet button below the list takes its tap: no record lies over it.
    part<VzEdit>(284)->setText("50");
    press(part<VzButton>(287));
    ASSERT_TRUE(alertdialogmanager::isOpen());
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    msg("13+1+88+3+7+8");
    for (int i = 0; i < 2000 && t.turntable()->isRuning(); ++i) frame();
    // The records are fetched again because lines is a copy made before the spin added the
    // player's own row.
    lines = t.records();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.back()->label()->text(), "Me|7|8");
    frame(125);
    frame(150);
    frame();
    // Eleven records are 286 high, so the list ends at -158. The first then lies wholly above the
    // band, and a drag brings it back.
    EXPECT_FLOAT_EQ(records->getContents()->y(), 128 - 11 * 26) << "the last row at the bottom";
    EXPECT_TRUE(lines.back()->stage());
    EXPECT_FALSE(lines.front()->stage());
    dragList(*records, 300);
    EXPECT_FLOAT_EQ(records->getContents()->y(), 0);
    EXPECT_TRUE(lines.front()->stage());
}


// ---------------------------------------------------------------- boss kill, snatch and consume rank

TEST_F(OpenServer, BossPagesSortTheWholeListByIndexAndTakeAnyStateAsNotClaimable)
{
    auto& h = hub("2");
    std::string bosses;
    // Indexes 40 down to 1: the board's sixteen come last in the list.
    for (int i = 40; i >= 1; --i) bosses += (bosses.empty() ? "" : "-") + std::to_string(9000 + i) + "=" + (i == 5 ? "2" : "1") + "=" + std::to_string(i);
    msg("3+0+1+1+1+" + bosses + "+1-10001=1=1+2-10002=1=1+3-10003=1=1+4-10001=2=1+more");
    EXPECT_EQ(bits::cut(yunData::yunOpenSerActive2[5], '-').size(), 40u) << "every record is kept";
    EXPECT_EQ(yunData::yunOpenSerActive2.back(), "more") << "and every field";
    EXPECT_EQ(h.bossPage(), 1);
    EXPECT_TRUE(part<VzButton>(321)->touchable());
    EXPECT_EQ(part<VzButton>(321)->getRecordID(), 197);
    EXPECT_FALSE(part<VzButton>(325)->touchable()) << "page 1: no previous page";
    ASSERT_TRUE(tapButton(part<VzButton>(326))) << "the next-page arrow, as the player sees it";
    EXPECT_TRUE(part<VzButton>(325)->touchable());
    EXPECT_EQ(h.bossPage(), 2);
    // Four bosses to a page: indexes 1 to 4 fill page 1, so 5 opens page 2. This place is reached
    // by sorting alone, as 5 stands near the end of the payload.
    EXPECT_FALSE(part(344)->visible()) << "the boss of index 5 (killed) fills slot 0 of page 2";
    // A state that is no number is stored as it came, but it must not be read as 0, which would
    // make the button claimable.
    msg("3+x");
    EXPECT_EQ(yunData::yunOpenSerActive2[1], "x") << "stored";
    EXPECT_EQ(h.bossPage(), 1);
    EXPECT_FALSE(part<VzButton>(321)->touchable()) << "a state other than 0 is not claimable";
}

TEST_F(OpenServer, SnatchPeriodsRefuseClosedPeriodsHideSpareCellsAndKeepTheirReferenceTime)
{
    auto& h = hub("8+1");
    EXPECT_EQ(h.getSnatchPeriod(), 1);
    skipCalls();
    // The second field is the seconds left and the third the current period, 2. It differs from
    // the selected 1, so the hub moves there and asks for that period's view.
    msg("9+3600+2+0+500+1=0+2=2=Ann+3=1+1-10001=1=1+2-10002=1=1+3-10003=1=1");
    EXPECT_EQ(newCalls(), Calls{"xiaofeidubao_sys(yunOpenserDialog`9,2,0)"}) << "the current period is selected";
    ASSERT_EQ(h.snatchCells().size(), 3u);
    // Three cells of 109 are taller than the sheet's 300: they scroll in it.
    auto sheet = part<VzTouchSheet>(361);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(h.snatchCells()[2]->parent(), sheet->getContents().get());
    // Period 3 lies beyond the current one: the notice openSer 3 appears and the selection stays
    // at 2.
    h.setSnatchPeriod(3, true);
    EXPECT_TRUE(noticed("o3"));
    EXPECT_EQ(h.getSnatchPeriod(), 2);
    // One place instead of three. The cells are kept and the spare ones hidden, so a later payload
    // with more places can use them again.
    msg("9+3600+2+0+500+1=0+1-10001=1=1");
    EXPECT_TRUE(h.snatchCells()[0]->visible());
    EXPECT_FALSE(h.snatchCells()[1]->visible()) << "a period with fewer places hides the other cells";
    EXPECT_EQ(text(366), "1时0分0秒");
    // Ten minutes pass before the tabs are switched. 3600 - 600 leaves 3000 s, or 50 minutes;
    // starting again from the stored 3600 would show a full hour.
    frame(600000);
    ASSERT_TRUE(tapButton(h.tabOf(1)->getButton(YunOpenSerCell::BUTTON)));
    ASSERT_TRUE(tapButton(h.tabOf(8)->getButton(YunOpenSerCell::BUTTON)));
    frame();
    EXPECT_EQ(text(366), "50分0秒") << "re-selecting counts on from the payload's time";
    msg("9+0+2+0+500");
    EXPECT_TRUE(part(364)->visible()) << "no time left: the ended label";
}

TEST_F(OpenServer, ConsumeRankDrawsItsCacheAndAsksAgainAtZero)
{
    auto& h = hub("9");
    skipCalls();
    // The second field is the seconds left, 120. Places 2 and 3 have null for a name, and the
    // label of place 2 shows openSer 2 in its stead.
    msg("10+120+3+900+1=0=Bo+2=1=null+3=1=null+1-10001=1=1+2-10002=1=1+3-10003=1=1+Rules");
    EXPECT_EQ(text(373), "3");
    EXPECT_EQ(text(225), "Bo");
    EXPECT_EQ(text(226), "o2");
    EXPECT_TRUE(part<VzButton>(228)->touchable());
    // One second past the 120, in a single frame. The end of the countdown sends exactly one
    // request for the selected kind.
    frame(121000);
    EXPECT_EQ(newCalls(), Calls{"xiaofeipaihang_sys(yunOpenserDialog`10,0)"});
    (void)h;
}

} // namespace
} // namespace kit
