// The god furnace and the god wing: how they open, the track pages and their
// fragment rows, the red dots, the upgrade effect, the fragment shop, the
// wing's pages, feathers, automatic run and unlock splash, and bad pages.
#include <gtest/gtest.h>

#include "component/ActionGate.h"

#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "creatures/MainPlayer.h"
#include "platform/RecordingSound.h"
#include "platform/display/Image.h"
#include "ui/ClientDialogs.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/growth/GrowthPages.h"
#include "ui/growth/godfurnaceDialog.h"
#include "ui/growth/shenyiDialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/setting/stUserSettingsEndecoder.h"

using namespace client;

namespace kit {
namespace {

// The tests drive the furnace and wing dialogs the way the game does, with script commands whose
// last part is a page of fields joined by "+", and then read back what the dialogs show and which
// calls they sent. The fixture writes small string and item tables, opens the HUD's buttons and
// puts a sound recorder in the asset services. Most tests open a dialog through openFurnace or
// openWing, which wait for it to show and empty the shared sent list, so a later look at calls()
// sees just what the test caused. Tests that check the opening calls open the dialog themselves
// and clear the list by hand.
class Growth : public SocialTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below use its dir and assets.
        SocialTest::SetUp();
        for (const char* l : {"godfurnace", "godwingnew", "ui_godwinSp"}) useLayout(l);
        std::filesystem::create_directories(dir / "app/assets/res_and/textures");
        std::filesystem::copy_file(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures/ui_growth.vmpk",
                                   dir / "app/assets/res_and/textures/ui_growth.vmpk",
                                   std::filesystem::copy_options::overwrite_existing);
        using namespace client::testing;
        BdfTestWriter s;
        // The expected texts in the tests come from these rows: 229 and 231 are the refusals for a
        // closed wing and furnace, 240 the tip for tapping too fast, and 213 the alert when a
        // dialog cannot be built. List godfun 3 is out of order and has an empty entry on purpose:
        // openFurnace's fragments(1) must give it back sorted with the gap as 0.
        s.section("system", 213, "打开失败")
            .section("system", 229, "翅膀未开启")
            .section("system", 231, "神炉未开启")
            .section("system", 240, "点太快了")
            .section("system", 241, "500")
            .section("system", 118, "升级神盾")
            .section("godfun", 3, "1005,1001,1003,1002,1004,1006,,1008")
            .section("godfun", 1, "1001,1002")
            .section("godfun", 0, "1001")
            .section("godfun", 2, "1002")
            .section("btnText", 16, "自动升级")
            .section("btnText", 17, "停止");
        ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
        ASSERT_TRUE(BdfManager::setGlobalString("string"));
        BdfTestWriter w;
        std::vector<BdfTestWriter::Row> items;
        // Ids 1001 to 1008 without 1007 are the fragments of godfun 3, and 53 to 57 are the items
        // of the five shop rows.
        for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1008, 53, 54, 55, 56, 57, 51})
            items.push_back(std::vector{N(id), T("物品" + std::to_string(id)), N(1), N(0), N(id), N(0)});
        // The first shield has the attributes of effect row 3001.
        for (int id : {2001, 2002, 2003})
            items.push_back(std::vector{N(id), T("神盾"), N(2), N(10), N(id), N(id == 2001 ? 3001 : 0)});
        // The icon is the id plus 97000, so wing 3001 has picture 100001 and wing 3002 has 100002,
        // the numbers the picture checks use. The effect column is 0 here, yet row 3001 still
        // gives that wing its text, while 3002 has no row and gives none.
        for (int id : {3001, 3002}) items.push_back(std::vector{N(id), T("神翼"), N(2), N(15), N(id + 97000), N(0)});
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("icon"), ICol("effectid1")},
                items);
        // One row serves both the first shield and wing 3001: mindc 10 and maxdc 20 come out as
        // "10 - 20" in the wing text, and crit as 150.
        w.table("mydb_effect_base_tbl", {ICol("effectid"), ICol("maxdc"), ICol("mindc"), ICol("maxhp"), ICol("crit")},
                {std::vector{N(3001), N(20), N(10), N(300), N(150)}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        registerClientDialogs();
        auto me = std::make_shared<MainPlayer>();
        me->m_nJob = 1;
        me->m_dwMoney = 120;
        me->m_dwBindMoney = 30;
        Game::setMainPlayer(me);
        // The HUD opens the furnace when the list holds "29" and the wing when it holds "11";
        // tests that empty the list get no dialog.
        hud().openBtnindexLst = {"29", "11"};
        // The effect sound goes to a recorder.
        AssetManager::Services services = assets->services();
        // The services are copied from the current manager, so everything but the sound stays as
        // the base fixture set it. The recorder is a member because the manager keeps using it
        // after SetUp returns.
        services.sound = &sound;
        assets = &AssetManager::create(services);
    }
    void TearDown() override
    {
        // A test may end with some or none of the three dialogs open, so null instances are
        // skipped.
        for (VzDialog* d : std::initializer_list<VzDialog*>{godfurnaceDialog::instance.get(), shenyiDialog::instance.get(),
                                                            godwingSp::instance.get()})
            if (d) d->Close();
        // The catalogue, the bag, the main player and the HUD's calls are static and outlive the
        // fixture, so a value left here would show up in the next test.
        MallAllDatas::reset();
        bag::m_cAllItemMap.clear();
        Game::setMainPlayer(nullptr);
        hud::resetCalls();
        SocialTest::TearDown();
    }
    // Sends a page to the dialog. After the dialog has closed the same command must not open it
    // again.
    static void furnace(const std::string& payload) { LuaScript::script("opendialog`godfurnaceDialog`" + payload); }
    static void wing(const std::string& payload) { LuaScript::script("opendialog`shenyiDialog`" + payload); }
    godfurnaceDialog& openFurnace()
    {
        // Opens it through the HUD button, as a player does, so the button list is checked on the
        // way.
        hud().onGodShield();
        EXPECT_TRUE(godfurnaceDialog::instance);
        settle(*godfurnaceDialog::instance);
        // Drops the two requests made on opening, so tests compare calls() with their own requests
        // alone.
        sent.clear();
        return *godfurnaceDialog::instance;
    }
    shenyiDialog& openWing()
    {
        // The opening command uses another name than the pages: "shenyidialog_t" opens the wing,
        // while wing() addresses "shenyiDialog".
        LuaScript::script("opendialog`shenyidialog_t");
        EXPECT_TRUE(shenyiDialog::instance);
        settle(*shenyiDialog::instance);
        sent.clear();
        return *shenyiDialog::instance;
    }
    // A tap on a 32 x 32 check box itself (its caption widens its bounds
    // and takes no touch).
    ::testing::AssertionResult tapBox(const std::shared_ptr<VzComponent>& c)
    {
        if (!c) return ::testing::AssertionFailure() << "no check box to tap";
        // Point 16, 16 is the middle of the 32 x 32 box. The middle of the widened bounds could
        // land on the caption and miss it.
        return tapThrough(*c, platform::Point{16, 16});
    }
    // Frames until a dialog built from its layout has its pictures and shows.
    void settle(VzDialog& d)
    {
        // The cap of 50 frames keeps a dialog that does not finish loading from hanging the run;
        // the check below then fails instead.
        for (int i = 0; i < 50 && d.isloading(); ++i) frame();
        EXPECT_TRUE(d.visible());
    }
    template <class D> static std::shared_ptr<VzComponent> ctl(D& d, int id) { return bits::find<VzComponent>(d, id); }
    template <class D> static bool seen(D& d, int id)
    {
        // A control that is missing counts as not seen, so a false result does not prove that the
        // control exists.
        auto c = ctl(d, id);
        return c && c->visible();
    }
    template <class D> static std::string text(D& d, int id)
    {
        auto l = bits::find<VzLabel>(d, id);
        return l ? l->text() : "<none>";
    }
    template <class D> static uint32_t colour(D& d, int id)
    {
        auto l = bits::find<VzLabel>(d, id);
        // The mask drops the alpha byte, leaving a plain RGB value such as 0xFF3300 to compare.
        return l ? l->textColor() & 0xFFFFFF : 0;
    }
    void feathers(int n)
    {
        // Empties the bag first, so n is the whole feather count and not an addition to an earlier
        // call's.
        bag::m_cAllItemMap.clear();
        auto it = std::make_shared<stItem>();
        it->i64ItemID[0] = 9;
        it->dwBaseID = shenyiDialog::FEATHER;
        it->count(n);
        bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
    }
    std::vector<int> rowItems(const godfurnaceDialog& d)
    {
        std::vector<int> out;
        for (const auto& r : d.rows()) out.push_back(r->itemID());
        return out;
    }
    std::vector<int> receivedRows(const godfurnaceDialog& d)
    {
        std::vector<int> out;
        // Gives the places of the received rows, not their item ids. Place 0 belongs to the empty
        // entry, so with two received the result is 1 and 2, which are items 1001 and 1002.
        for (const auto& r : d.rows())
            if (r->received()) out.push_back(r->index());
        return out;
    }

    platform::RecordingSound sound;
};

// ---------------------------------------------------------------- the furnace

TEST_F(Growth, TheHudOpensTheFurnaceCentredOnTrackOneAndClosingAsksForTheHudDots)
{
    // With the button list empty, the tap must give the tip and build nothing.
    hud().openBtnindexLst = {};
    hud().onGodShield();
    EXPECT_FALSE(godfurnaceDialog::instance);
    EXPECT_NE(centreTip().find("神炉未开启"), std::string::npos);

    hud().openBtnindexLst = {"29"};
    hud().onGodShield();
    ASSERT_TRUE(godfurnaceDialog::instance) << "the real dialog, not a stand-in";
    auto& d = *godfurnaceDialog::instance;
    EXPECT_EQ(hud::liveDialog("godfurnaceDialog").get(), &d);
    settle(d);
    EXPECT_TRUE(hud().bgPanelVisible());
    // The stage is 1366 x 768, so the dialog's middle has to fall on 683, 384.
    EXPECT_FLOAT_EQ(d.x(), 1366.f / 2 - d.width() / 2);
    EXPECT_FLOAT_EQ(d.y(), 768.f / 2 - d.height() / 2);
    // Opening asks for the page of track 1 and then for the red dots. The vectors are compared
    // whole, so an extra call or another order fails too.
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_minabandakai(godfurnaceDialog`1,1)",
                                                 "shuxingxitong_huoqukeshengji(godfurnaceDialog`5)"}));
    EXPECT_EQ(d.getButton(godfurnaceDialog::UPGRADE)->text(), "升级神盾");
    EXPECT_FALSE(seen(d, godfurnaceDialog::SHOP)) << "tracks 1 and 2 have no shop";

    sent.clear();
    d.selectTrack(3);
    // Changing the track asks for the new page but not for the dots again.
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_minabandakai(godfurnaceDialog`3,3)"}));
    EXPECT_TRUE(seen(d, godfurnaceDialog::SHOP));
    EXPECT_TRUE(seen(d, godfurnaceDialog::SHOP_GROUP1));
    EXPECT_FALSE(seen(d, godfurnaceDialog::SHOP_GROUP2));

    sent.clear();
    ASSERT_TRUE(tapButton(d.getButton(godfurnaceDialog::CLOSE)));
    // The furnace is gone by now, so this request names control and not the dialog.
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_huoqukeshengji(control`13)"}));
    EXPECT_FALSE(godfurnaceDialog::instance);
    EXPECT_FALSE(hud().bgPanelVisible());
    furnace("1+0+2001+2002+1+1+8");
    EXPECT_FALSE(godfurnaceDialog::instance) << "a page for a closed dialog is dropped";
}

TEST_F(Growth, PagesOfSevenEightAndNineFieldsAndTheirFragmentRows)
{
    auto& d = openFurnace();
    ASSERT_EQ(d.fragments(1), (std::vector<int>{0, 1001, 1002, 1003, 1004, 1005, 1006, 1008})) << "sorted, empty as 0";

    // The fields are track 1, 2 received, current 1001, next 1002, 50 needed, 30 held and a list
    // length of 6. Six places are 0 and 1001 to 1005, which makes five rows.
    furnace("1+2+1001+1002+50+30+6");
    EXPECT_EQ(d.shownLength(1), 6u);
    EXPECT_FALSE(seen(d, godfurnaceDialog::EXTRA_COST)) << "seven fields: no extra cost";
    EXPECT_EQ(rowItems(d), (std::vector<int>{1001, 1002, 1003, 1004, 1005})) << "the zero takes a place, makes no row";
    EXPECT_EQ(receivedRows(d), (std::vector<int>{1, 2}));
    EXPECT_EQ(text(d, godfurnaceDialog::COST_NEED), "50");
    EXPECT_EQ(text(d, godfurnaceDialog::COST_HAVE), "30");
    // 30 held against 50 needed turns the number red; 9 against 5 further down gives 0xFFCC00.
    EXPECT_EQ(colour(d, godfurnaceDialog::COST_HAVE), 0xFF3300u);
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_huoqukeshengji(godfurnaceDialog`5)"}))
        << "track 1 asks for no reward check";

    // Eight fields: the extra cost and no list length, so no fragments.
    d.selectTrack(2);
    // Need 5 and have 9 are followed by the extra need 5 and extra have 3, so the plain cost is
    // met while the extra one is short and red.
    furnace("2+1+2001+2002+5+9+5+3");
    EXPECT_TRUE(rowItems(d).empty());
    EXPECT_TRUE(seen(d, godfurnaceDialog::EXTRA_COST));
    EXPECT_EQ(text(d, godfurnaceDialog::EXTRA_NEED), "5");
    EXPECT_EQ(colour(d, godfurnaceDialog::EXTRA_HAVE), 0xFF3300u);
    EXPECT_EQ(colour(d, godfurnaceDialog::COST_HAVE), 0xFFCC00u);

    // A shorter length drops the later entries until the next opening, even
    // when a later page gives a larger length.
    furnace("1+0+2001+2002+1+1+3");
    // Length 3 keeps the places 0, 1001 and 1002, and the first of them makes no row.
    EXPECT_EQ(rowItems(d), (std::vector<int>{1001, 1002}));
    furnace("2+1+2001+2002+5+9+3+5+2");
    // The nine-field page carries the extra cost and a length. It asks for 8 places and marks 4
    // received, but three places are left, so two rows show and both are received.
    furnace("1+4+2001+2002+1+1+0+0+8");
    EXPECT_EQ(d.fragments(1), (std::vector<int>{0, 1001, 1002}));
    EXPECT_EQ(rowItems(d), (std::vector<int>{1001, 1002}));
    EXPECT_EQ(receivedRows(d), (std::vector<int>{1, 2}));
    EXPECT_EQ(d.fragments(2).size(), 0u) << "track 2's eight-field page left it empty";

    // A length past the list adds only empty places, which make no row and
    // take no memory; bad pages change nothing.
    furnace("1+0+2003+0+1+1+99999999999");
    // The huge length is cut to the three places left, so nothing is allocated for it.
    EXPECT_EQ(d.shownLength(1), 3u);
    EXPECT_EQ(d.fragments(1).size(), 3u);
    // The bad pages cover letters for numbers, too few fields, a track of 9, a lone "-" as the
    // length and an empty payload. The last good page set the current id to 2003, which must
    // survive each of them.
    for (const char* bad : {"1+x+y", "1+2", "9+1+2+3+4+5+6", "1+1+1+1+1+1+-", "3+a+b+c+d+e+f+g+h", ""}) {
        furnace(bad);
        EXPECT_EQ(d.currentId(), 2003) << bad;
    }
}

TEST_F(Growth, TopPagesTheUpgradeEffectAndItsSoundOnce)
{
    // The effect sound depends on this setting, so it is switched on before the sounds are
    // counted.
    stUserSettingsEndecoder::settinginfo.boEfMusic(true);
    auto& d = openFurnace();
    furnace("1+0+2001+2002+1+1+8");
    EXPECT_FALSE(d.topLayout());
    ASSERT_TRUE(d.nextSlot());
    EXPECT_EQ(int(d.nextSlot()->getStitem().dwBaseID), 2002);
    EXPECT_EQ(d.effectsPlayed(), 0) << "the first page is no upgrade";
    // The current id goes from 2001 to 2002, which counts as an upgrade. The same page sent again
    // has an unchanged id and must add neither an effect nor a sound.
    furnace("1+1+2002+2003+1+1+8");
    furnace("1+1+2002+2003+1+1+8");
    EXPECT_EQ(d.effectsPlayed(), 1);
    auto upgradeSounds = [this] {
        const auto names = sound.effectNames();
        return std::count(names.begin(), names.end(), "sound_sys_godfurnace");
    };
    EXPECT_EQ(upgradeSounds(), 1);

    // A next id of 0 marks the top. The current id also moved from 2002 to 2003, so this page is
    // both the second upgrade and the switch to the top layout.
    furnace("1+2+2003+0+0+0+8");
    EXPECT_EQ(d.effectsPlayed(), 2);
    EXPECT_TRUE(d.topLayout());
    EXPECT_TRUE(seen(d, godfurnaceDialog::TOP_MARK));
    EXPECT_FALSE(seen(d, godfurnaceDialog::NEXT_PANEL));
    EXPECT_EQ(text(d, godfurnaceDialog::NEXT_TEXT), "");
    EXPECT_EQ(int(d.nextSlot()->getStitem().dwBaseID), 2003) << "the top shows the current item in the next slot";

    // Another track's first page is no upgrade of this one.
    furnace("2+0+2003+2004+1+1+8");
    // The count stays at 2 because an upgrade is judged against the same track's earlier page, and
    // track 2 had none.
    EXPECT_EQ(d.effectsPlayed(), 2);
    EXPECT_EQ(upgradeSounds(), 2);
}

TEST_F(Growth, TheHelpBoxGoesOnAnyOtherTapAndACurrentIdOfNoneEmptiesTheText)
{
    auto& d = openFurnace();
    furnace("1+2+2001+2002+50+30+6");
    ASSERT_FALSE(text(d, godfurnaceDialog::CUR_TEXT).empty()) << "the current item's attributes";
    auto box = ctl(d, godfurnaceDialog::HELP_BOX);
    ASSERT_TRUE(box);
    // The next-item slot and a fragment row are no buttons; a tap on them hides the box too.
    ASSERT_FALSE(d.rows().empty());
    // Both targets are shown objects without a click action of their own that would close the box,
    // so hiding it must come from the tap elsewhere.
    const std::vector<const platform::DisplayObject*> elsewhere = {d.nextSlot(), d.rows().front().get()};
    for (const platform::DisplayObject* other : elsewhere) {
        ASSERT_TRUE(stageTap(d.getButton(godfurnaceDialog::HELP)));
        ASSERT_TRUE(box->visible());
        ASSERT_TRUE(tapShown(*other));
        frame();
        EXPECT_FALSE(box->visible());
    }
    ASSERT_TRUE(stageTap(d.getButton(godfurnaceDialog::HELP)));
    // The first tap shows the box and the second hides it. If a tap on the button also counted as
    // a tap elsewhere, the two effects could cancel out.
    ASSERT_TRUE(stageTap(d.getButton(godfurnaceDialog::HELP)));
    EXPECT_FALSE(box->visible()) << "its own button toggles it";

    // The same track with a current id of 0: no current text, whatever was stored.
    furnace("1+2+0+2002+50+30+6");
    EXPECT_EQ(text(d, godfurnaceDialog::CUR_TEXT), "");
}

TEST_F(Growth, RedDotsByWholeFieldAndTheUpgradeClickGap)
{
    auto& d = openFurnace();
    // A first field of 5 marks the dots reply, and the fields after it are the tracks to light. 13
    // must be read as one number: taken digit by digit it would light track 3 as well.
    furnace("5+1+13");
    EXPECT_TRUE(seen(d, godfurnaceDialog::DOT1));
    // The dot ids follow each other, so track t has DOT1 + t - 1.
    for (int t = 2; t <= 4; ++t) EXPECT_FALSE(seen(d, godfurnaceDialog::DOT1 + t - 1)) << t;

    d.selectTrack(4);
    sent.clear();
    ASSERT_TRUE(tapButton(d.getButton(godfurnaceDialog::UPGRADE)));
    // The second tap comes within the gap, so it gives the tip and sends nothing.
    ASSERT_TRUE(tapButton(d.getButton(godfurnaceDialog::UPGRADE)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_shengji(godfurnaceDialog`4,4)"}));
    EXPECT_NE(centreTip().find("点太快了"), std::string::npos);
    // 520 ms is just past the 500 of string 241, so the next tap goes through without any reply
    // having come.
    runFor(520);
    ASSERT_TRUE(tapButton(d.getButton(godfurnaceDialog::UPGRADE)));
    EXPECT_EQ(calls().size(), 2u);
    sent.clear();
    furnace("4+0+2001+2002+1+1+0+0+1");
    // A page for track 4 asks for the dots and then for the reward check, which the page of track
    // 1 left out.
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_huoqukeshengji(godfurnaceDialog`5)",
                                                 "shifouyoujianglingqu(control`21,1)"}));
}

// Each row applies its catalogue entries in order, the last one shown; only
// a yuanbao entry sets the cost digit (1 until one does), and item 55 counts
// only yuanbao entries. A row without entries still buys with digit 1.
TEST_F(Growth, EachShopRowShowsItsLastEntryAndBuysWithItsCostDigit)
{
    // The third value is the price and the fifth the currency: 1 gold, 2 yuanbao, 3 bound yuanbao,
    // 4 bound gold. The catalogue is filled before the dialog opens, so its rows have entries to
    // read.
    MallAllDatas::data = std::vector<MallAllDatas::Entry>{
        {53, false, 20, 1, 2, 1}, {53, false, 9, 1, 1, 1},  // a gold entry last: shown, the digit stays 1
        {54, false, 30, 1, 3, 1}, {54, false, 5, 1, 4, 1},  // bound gold last, after bound yuanbao: digit 2
        {55, false, 7, 1, 1, 1},                            // item 55 takes no gold entry
        {57, false, 40, 1, 3, 1}, {57, false, 45, 1, 2, 1}, // yuanbao last: digit 1
    };
    auto& d = openFurnace();
    // Each shop row owns a block of ten control ids: +3 is the price, +4 the buy button and +5 the
    // currency picture.
    auto price = [&](int row) { return text(d, godfurnaceDialog::SHOP_ROW + 10 * row + 3); };
    auto currency = [&](int row) { return ctl(d, godfurnaceDialog::SHOP_ROW + 10 * row + 5)->getImageURL(); };
    // Row 2 is item 55, whose one entry is gold and does not count, and row 3 is item 56, which
    // has no entry, so both stay blank.
    const std::pair<const char*, const char*> rows[] = {
        {"9", "godfun_tq"}, {"5", "godfun_tqlock"}, {"", ""}, {"", ""}, {"45", "godfun_rmbicon"}};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(price(row), rows[row].first) << row;
        EXPECT_EQ(currency(row), rows[row].second) << row;
    }
    d.selectTrack(3);
    sent.clear();
    // The clicks are called directly because the shop is still slid out. Five purchases in a row
    // all go out, with no gap between clicks asked for.
    for (int row = 0; row < 5; ++row) d.getButton(godfurnaceDialog::SHOP_ROW + 10 * row + 4)->onClick();
    // The argument is the item id followed by the cost digit: 542 is item 54 with digit 2. Item 57
    // gets 2 from its bound entry and then 1 from the yuanbao entry, hence 571.
    EXPECT_EQ(calls(), (std::vector<std::string>{"goumai_sys,531()", "goumai_sys,542()", "goumai_sys,551()",
                                                 "goumai_sys,561()", "goumai_sys,571()"}));

    EXPECT_FALSE(d.shopIn());
    ASSERT_TRUE(tapButton(d.getButton(godfurnaceDialog::SHOP_TOGGLE)));
    runFor(300);
    EXPECT_TRUE(d.shopIn());
    EXPECT_FLOAT_EQ(d.getPanel(godfurnaceDialog::SHOP)->y(), godfurnaceDialog::kShopIn);
    // Track 4 has the shop as well, so it slides out because of the tab change and not because the
    // shop is hidden.
    d.selectTrack(4);
    runFor(300);
    EXPECT_FALSE(d.shopIn()) << "a tab change slides the shop out";
    EXPECT_FLOAT_EQ(d.getPanel(godfurnaceDialog::SHOP)->y(), godfurnaceDialog::kShopOut);
}

TEST(GrowthPages, FurnacePageFormsAndLengths)
{
    using growth::readFurnacePage;
    auto seven = readFurnacePage(bits::cut("1+2+1001+1002+50+30+6", '+'));
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->listLength, 6);
    EXPECT_EQ(seven->extraNeed, 0);
    // The two values after the plain cost are the extra need 7 and the extra have 8, and the list
    // length falls back to 0.
    auto eight = readFurnacePage(bits::cut("2+1+5+6+1+1+7+8", '+'));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->listLength, 0);
    EXPECT_EQ(eight->extraHave, 8);
    EXPECT_FALSE(readFurnacePage(bits::cut("1+x+y", '+')));
    // This number does not fit 64 bits, so the whole page is refused. 99999999999 does fit, so it
    // is read and then cut to the list by shownLength.
    EXPECT_FALSE(readFurnacePage(bits::cut("1+2+3+4+5+6+9999999999999999999999", '+')));
    EXPECT_EQ(growth::shownLength(8, 99999999999), 8u);
    // A negative length gives 0 rather than wrapping round to a huge unsigned number.
    EXPECT_EQ(growth::shownLength(8, -1), 0u);
    EXPECT_EQ(growth::shownLength(8, 3), 3u);
}

// ---------------------------------------------------------------- the wing

TEST_F(Growth, TheWingOpensByScriptCentredAndATopPageShowsTheCurrentWingBothSides)
{
    hud().openBtnindexLst = {};
    LuaScript::script("opendialog`shenyidialog_t");
    EXPECT_FALSE(shenyiDialog::instance);
    hud().openBtnindexLst = {"11"};
    hud().onGodWing();
    ASSERT_TRUE(shenyiDialog::instance);
    auto& d = *shenyiDialog::instance;
    settle(d);
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_minabandakai(shenyiDialog`1,9)"}));
    EXPECT_TRUE(hud().bgPanelVisible());
    EXPECT_FLOAT_EQ(d.x(), 1366.f / 2 - d.width() / 2);

    // The next id is 0, which marks the top. The page carries 500 experience, but the label must
    // show 0 there, and the 5 after the dash is the number of feathers needed.
    wing("1+0+3001+0+500+1000+2000-5");
    EXPECT_EQ(d.currentPicture(), 100001);
    EXPECT_EQ(d.nextPicture(), 100001) << "the top shows the current wing on both sides";
    EXPECT_TRUE(d.topFlag());
    EXPECT_EQ(text(d, shenyiDialog::EXP_LABEL), "0");
    EXPECT_EQ(d.getButton(shenyiDialog::UPGRADE)->getImageURL(), "gw_btnh");
    EXPECT_EQ(d.getButton(shenyiDialog::AUTO)->getImageURL(), "gw_btnh");
    EXPECT_FALSE(d.getButton(shenyiDialog::UPGRADE)->touchable());
    EXPECT_TRUE(seen(d, shenyiDialog::TOP_MARK));
    EXPECT_FALSE(seen(d, shenyiDialog::AUTO_BUY));
    // The colour is part of the searched text, so the check covers the markup as well as the
    // range.
    EXPECT_NE(text(d, shenyiDialog::CUR_TEXT).find("#74e60e'>10 - 20"), std::string::npos);
    EXPECT_NE(text(d, shenyiDialog::CUR_TEXT).find(">150<"), std::string::npos);
    EXPECT_EQ(shenyiDialog::wingText(3002), "") << "no effect row";
    // With a current id and a next id of 0 there is no wing to look up, so picture 100001 stays
    // from the page before.
    wing("1+0+0+0+7+10+1-1");
    EXPECT_EQ(d.currentPicture(), 100001) << "a current id of 0 leaves the side";
    EXPECT_EQ(shenyiDialog::packPath(100001), "godwing/wingimg_100001.vmpk");
}

TEST_F(Growth, FeatherLineColoursAndTheSingleUpgrade)
{
    auto& d = openWing();
    feathers(3);
    // 3 feathers held against the 5 after the dash are too few, so the line is red. With 5 of 5 it
    // changes colour: an exact match is enough.
    wing("1+0+3001+3002+10+100+200-5");
    EXPECT_NE(text(d, shenyiDialog::FEATHERS).find("#ff3300'>3/5"), std::string::npos);
    EXPECT_EQ(text(d, shenyiDialog::EXP_LABEL), "10");
    feathers(5);
    wing("1+0+3001+3002+10+100+200-5");
    EXPECT_NE(text(d, shenyiDialog::FEATHERS).find("#ffcc00'>5/5"), std::string::npos);

    d.getCheckbox(shenyiDialog::AUTO_BUY)->setSelected(true);
    ASSERT_TRUE(tapButton(d.getButton(shenyiDialog::UPGRADE)));
    ASSERT_TRUE(tapButton(d.getButton(shenyiDialog::UPGRADE)));
    // The third argument is the auto-buy box and the fourth the automatic run, so a single upgrade
    // with the box ticked sends 1,0 and a run without it sends 0,1.
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_shengji(shenyiDialog`2,9,1,0)"}));
    EXPECT_NE(centreTip().find("点太快了"), std::string::npos);
}

// With replies 200 ms after each request the steps at 200, 400 and 800 ms
// each wait as long as has passed, so a request goes 1600 ms after the last.
TEST_F(Growth, AutomaticRunAsksAtOnceThenAfterTheDoubledWaitsUntilTheServerEndsIt)
{
    auto& d = openWing();
    wing("1+0+3001+3002+10+100+200-5");
    std::vector<int64_t> at;
    const int64_t start = clock->nowMs();
    // Notes the time of each new request. It runs after every 10 ms frame, so a time is at most
    // about one frame late.
    auto seenCalls = [&] {
        while (at.size() < calls().size()) at.push_back(clock->nowMs() - start);
    };
    ASSERT_TRUE(tapButton(d.getButton(shenyiDialog::AUTO)));
    seenCalls();
    ASSERT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_shengji(shenyiDialog`2,9,0,1)"}));
    EXPECT_EQ(d.getButton(shenyiDialog::AUTO)->text(), "停止");
    // Each reply comes 200 ms after its request and lets the run go on.
    for (int n = 1; n < 4; ++n) {
        while (clock->nowMs() - start < at.back() + 200) frame(10), seenCalls();
        // The reply's 0 means no new level and the next field is the new experience, so three
        // replies take the label to 30.
        wing("2+0+" + std::to_string(10 * n) + "+100+1");
        // Up to 250 frames of 10 ms give the next request 2500 ms to appear, well past the
        // expected 1600, and the loop ends as soon as it does.
        for (int i = 0; i < 250 && calls().size() == size_t(n); ++i) frame(10), seenCalls();
    }
    ASSERT_EQ(at.size(), 4u);
    for (size_t i = 1; i < at.size(); ++i) {
        // The reply lands at 200 ms; the steps then wait 200 to reach 400, 400 to reach 800 and
        // 800 to reach 1600, where the request goes. The upper bound leaves four frames of slack.
        EXPECT_GE(at[i] - at[i - 1], 1600) << i;
        EXPECT_LE(at[i] - at[i - 1], 1640) << i << ": waits of 200, 400 and 800 ms after the reply at 200";
    }
    EXPECT_EQ(text(d, shenyiDialog::EXP_LABEL), "30");

    // Reply 77 ends the run: nothing more goes out.
    wing("2+0+40+100+1");
    wing("77");
    EXPECT_FALSE(d.autoOn());
    // 2500 ms is longer than the 1600 between two requests, so a run still going would have sent a
    // fifth.
    runFor(2500);
    EXPECT_EQ(calls().size(), 4u);
    EXPECT_TRUE(d.getButton(shenyiDialog::UPGRADE)->touchable());
    EXPECT_EQ(d.getButton(shenyiDialog::AUTO)->text(), "自动升级");

    // A level-up ends a run and shows the new page.
    ASSERT_TRUE(tapButton(d.getButton(shenyiDialog::AUTO)));
    // A 1 in the second field means a new level, and a page follows it: current wing 3002 and no
    // next one.
    wing("2+1+3002+0+0+0+0-0");
    EXPECT_FALSE(d.autoOn());
    EXPECT_EQ(d.effectsPlayed(), 1);
    EXPECT_EQ(calls().back(), "shifouyoujianglingqu(control`21,1)");
    // Bad replies change nothing.
    for (const char* bad : {"2+x+y", "2", "1+x+y", "2+0+a+b+1", "1+0+3001+0+1+1+x-y"}) wing(bad);
    // Wing 3002 has icon 100002, so the level-up page is still the one shown after the bad
    // replies.
    EXPECT_EQ(d.currentPicture(), 100002);
}

TEST_F(Growth, TickingAutoBuyDuringARunWaitsForTheOwedAnswer)
{
    auto& d = openWing();
    wing("1+0+3001+3002+10+100+200-5");
    ASSERT_TRUE(tapButton(d.getButton(shenyiDialog::AUTO)));
    ASSERT_EQ(calls().size(), 1u);
    runFor(1100);
    // Auto-buy ticked and unticked with the first step unanswered.
    ASSERT_TRUE(tapBox(d.getCheckbox(shenyiDialog::AUTO_BUY)));
    ASSERT_TRUE(d.getCheckbox(shenyiDialog::AUTO_BUY)->selected());
    runFor(1100);
    ASSERT_TRUE(tapBox(d.getCheckbox(shenyiDialog::AUTO_BUY)));
    // The box is ticked, unticked and ticked again, so it ends ticked and the next request must
    // carry a 1 for auto-buy.
    ASSERT_TRUE(tapBox(d.getCheckbox(shenyiDialog::AUTO_BUY)));
    runFor(1100);
    EXPECT_EQ(calls().size(), 1u) << "no step while one is owed";
    wing("2+0+10+100+1");
    runFor(1100);
    EXPECT_EQ(calls().size(), 2u) << "the answer lets the run go on";
    EXPECT_EQ(calls().back(), "shuxingxitong_shengji(shenyiDialog`2,9,1,1)");
    // Never answered: the run asks again once the gate gives up.
    runFor(ActionGate::kReplyTimeoutMs + 1100);
    EXPECT_EQ(calls().size(), 3u);
}

TEST_F(Growth, WingPicturesStepEvery200msFromEachWingsOwnPack)
{
    // The current wing's pack; the next wing's is missing and stays so.
    assetfixture::PackWriter w;
    // The page is 66 pixels wide for six pictures of 10 x 10, each starting 11 pixels after the
    // last, which leaves a one-pixel gap.
    w.page("wingimg_100001", 6 * 11, 10);
    for (int f = 1; f <= 6; ++f)
        w.region("wingimg_100001_" + std::to_string(f) + "_1", 0, int16_t((f - 1) * 11), 0, 10, 10);
    // The pack has to be on disk before the wing page asks for it; its name is the one packPath
    // gives for picture 100001.
    assetfixture::writeAll(dir / "app/assets/res_and/godwing/wingimg_100001.vmpk", w.bytes());
    auto& d = openWing();
    wing("1+0+3001+3002+10+100+200-5");
    EXPECT_EQ(d.nextPicture(), 100002);
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        // The value read here is one ahead of the picture: it climbs to 7 once frame 6 is up, and
        // the next step shows frame 1 and leaves 2. That is why the check below expects 2, and not
        // 1, after a value above kFrames.
        frames.push_back(d.frame());
        runFor(200, 10);
    }
    // One frame per 200 ms, six a cycle: after frame 6 comes frame 1 again.
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], frames[i - 1] > shenyiDialog::kFrames ? 2 : frames[i - 1] + 1) << i;
    auto holder = d.getPanel(shenyiDialog::CUR_PICTURE);
    ASSERT_TRUE(holder);
    // A single child after many steps shows that each frame replaces the one before and does not
    // pile up.
    ASSERT_EQ(holder->numChildren(), 1) << "the current side shows its frame";
    auto pic = std::dynamic_pointer_cast<platform::Image>(holder->getChildAt(0));
    ASSERT_TRUE(pic && pic->texture());
    EXPECT_FLOAT_EQ(pic->x(), (holder->width() - 10) / 2) << "centred in its panel";
    EXPECT_EQ(d.getPanel(shenyiDialog::NEXT_PICTURE)->numChildren(), 0) << "a missing pack leaves the side as it was";
}

// The wing and its splash say so when they cannot be built: the alert
// "system" 213 and no cover. Another named dialog that cannot be built ends
// its command with the error and no alert.
TEST_F(Growth, AWingThatCannotBeBuiltAlertsAndOtherNamedDialogsDoNot)
{
    struct Case {
        const char* command;
        const char* dialog;
        bool alerts;
    };
    for (const Case& c : {Case{"opendialog`shenyidialog_t", shenyiDialog::NAME, true},
                          Case{"opendialog`specialshenyidialog", godwingSp::NAME, true},
                          Case{"opendialog`herosummondialog", "herosummondialog", false}}) {
        SCOPED_TRACE(c.command);
        // Puts a factory that throws in place of the real one, which stands for a layout that
        // cannot be loaded.
        LuaScript::registerDialog(c.dialog, []() -> std::shared_ptr<VzDialog> { throw std::runtime_error("no layout"); });
        // The cover is raised by hand first, so that its removal along with the alert can be seen.
        hud().setBGpanelVisible(true);
        EXPECT_NO_THROW(LuaScript::script(c.command));
        ASSERT_EQ(alertdialogmanager::isOpen(), c.alerts);
        if (c.alerts) {
            EXPECT_EQ(alertdialogmanager::message()->text(), "打开失败");
            EXPECT_FALSE(hud().bgPanelVisible()) << "the cover goes with the alert";
        }
        // Takes the alert away, so the next case does not find the one from this case open.
        alertdialogmanager::reset();
    }
    // Puts the real factories back over the throwing ones.
    registerClientDialogs();
}

TEST_F(Growth, TheSplashFillsOverFiftyFramesAndOpensTheWingOnTheNext)
{
    LuaScript::script("opendialog`specialshenyidialog");
    ASSERT_TRUE(godwingSp::instance);
    // Drops what the splash sent on opening, so the list at the end holds the wing's own request
    // and nothing else.
    sent.clear();
    // The splash shows when its atlas has arrived; from then on each frame
    // grows its bar by 2, the frame it shows in first: 50 frames to 100,
    // and the wing on the next.
    for (int i = 0; i < 10 && !godwingSp::instance->visible(); ++i) frame();
    ASSERT_TRUE(godwingSp::instance->visible());
    EXPECT_EQ(godwingSp::instance->progress(), 2);
    // The frame in which the splash first shows has already grown the bar to 2, so it counts as
    // the first.
    int frames = 1;
    // The cap of 100 ends the loop if the splash stays open, and the count below then fails.
    while (godwingSp::instance && frames < 100) {
        frame();
        ++frames;
        // Frame 50 brings the bar to 100, and the wing must still be closed then; it opens on
        // frame 51 as the splash goes.
        if (godwingSp::instance && godwingSp::instance->progress() == 100) {
            EXPECT_FALSE(shenyiDialog::instance);
        }
    }
    EXPECT_EQ(frames, 51);
    ASSERT_TRUE(shenyiDialog::instance);
    // The wing must be visible in the very frame the splash ends, without the wait that settle
    // gives it elsewhere.
    EXPECT_TRUE(shenyiDialog::instance->visible());
    EXPECT_TRUE(hud().bgPanelVisible()) << "the cover stays for the wing";
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_minabandakai(shenyiDialog`1,9)"}));
}

} // namespace
} // namespace kit
