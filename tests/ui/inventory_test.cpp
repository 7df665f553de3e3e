// The inventory: item slots, the bag and warehouse maps and windows, the item
// handler applying the messages of group 3, and the tooltip's buttons.
#include <gtest/gtest.h>

#include "ui/tipmsg/stagenoticelabel.h"
#include "component/VzLabel.h"

#include <cstdio>
#include <functional>
#include <stdexcept>

#include "../MsgDefines/WireBuilder.h"
#include "../engine/BdfTestWriter.h"
#include "PromptFixture.h"
#include "component/VzButton.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "ui/DialogBits.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "network/Struct.h"
#include "ui/bag.h"
#include "ui/bagsystem/BagItemListDecoder.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/item/MsgProc_Item.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/warehouseDialog.h"

using namespace client;
using namespace client::testing;
using wiretest::Wire;

namespace {

// Ids of the rows SetUp writes to the item table. What sets them apart matters to the tests: HIGH
// has wear level 90 where the others have 1, NOEFFECT has no effect id, JEWEL is equipment of
// subtype 12, and POTION alone is marked for batch use.
constexpr int SWORD = 101, RING = 102, JEWEL = 103, POTION = 201, STONE = 202, HIGH = 104, NOEFFECT = 105;
constexpr int TELEPORT = 85;

// One message the client tried to send: its number and a copy of its bytes, so tests can look at
// it after the call that sent it has returned.
struct Sent {
    int number;
    Bytes bytes;
};

// Base of the inventory tests. Server messages are built as bytes and handed straight to the item
// handler, and what the client sends back is caught in sent instead of going to a network. The
// models behind the bag, the warehouse and the worn set are static, so SetUp and TearDown have to
// leave them empty for the next test.
class Inventory : public kit::PromptTest {
protected:
    // A dialog drawn as the player sees it: its sample atlas and the common
    // one loaded, frames until it shows, so a tap through the stage reaches it.
    void drawn(VzDialog& d) {
        for (const std::string& atlas : {std::string("ui_base"), d.m_AtlasName}) loadSampleAtlas(atlas);
        d.setVisible(true);
        // Ends as soon as the dialog is loaded, visible and at rest. The limit of 200 frames lets
        // a dialog that never shows fail at the tap that follows instead of hanging the run.
        for (int i = 0; i < 200 && (d.isloading() || !d.visible() || d.moving()); ++i) frame();
    }
    void SetUp() override
    {
        PromptTest::SetUp();
        BdfTestWriter w;
        // Each row gives its cells in the order of the columns above it, so a new column needs a
        // cell in every row. The effect id 12 used by most rows is the one row of the effect table
        // below.
        w.table("mydb_item_base_tbl",
                {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("sontype"), ICol("effectid1"),
                 TCol("namecolor"), ICol("job"), ICol("wearlvl"), ICol("batchuse"), ICol("icon")},
                {
                    std::vector{N(SWORD), T("木剑"), N(2), N(3), N(2), N(12), T("2"), N(1), N(1), E, N(10001)},
                    std::vector{N(RING), T("铁戒指"), N(2), N(6), N(2), N(12), T("2"), N(0), N(1), E, N(10501)},
                    std::vector{N(JEWEL), T("宝珠"), N(2), N(12), N(2), N(12), T("3"), N(0), N(1), E, E},
                    std::vector{N(HIGH), T("龙鳞甲"), N(2), N(2), N(2), N(12), T("5"), N(0), N(90), E, E},
                    std::vector{N(NOEFFECT), T("残片"), N(2), N(2), N(2), E, T("1"), N(0), N(1), E, E},
                    std::vector{N(POTION), T("金创药"), N(3), E, N(3), E, T("1"), N(0), N(1), N(1), N(30001)},
                    std::vector{N(STONE), T("金刚石"), N(11), E, N(11), E, T("4"), N(0), N(1), E, N(10301)},
                    std::vector{N(TELEPORT), T("传送石"), N(3), E, N(3), E, T("1"), N(0), N(1), E, E},
                });
        w.table("mydb_effect_base_tbl", {ICol("effectid"), ICol("maxdc"), ICol("mindc")},
                {std::vector{N(12), N(10), N(5)}});
        // The tables must be loaded before the configuration is initialised, which reads them; a
        // test that loads other tables has to reset and initialise it again.
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        std::filesystem::create_directories(dir / "app/assets/ui");
        // The windows are built from the layouts of the source tree, copied to where the client
        // looks for its assets in the test's directory. Changing ids or places in those files can
        // therefore fail the tests below.
        for (const char* layout : {"itemshowpanel.Xml", "bag.Xml", "warehouse.Xml"})
            std::filesystem::copy_file(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/ui" / layout,
                                       dir / "app/assets/ui" / layout, std::filesystem::copy_options::overwrite_existing);
        // The observer holds this fixture's this pointer, so it must be taken away before the
        // fixture is destroyed; TearDown does that first.
        Struct::sendObserver = [this](const Struct& m) { sent.push_back({m.cmd(), m.GetData()}); };
        MsgProc_Item::reset();
    }
    // Order matters: the observer goes first, so that nothing sent while the windows are torn down
    // reaches sent; then the windows and models, then the game and the tables they use, and the
    // base class last, as it was set up first.
    void TearDown() override
    {
        Struct::sendObserver = nullptr;
        itemshowpanel::instance.reset();
        bag::resetModel();
        warehouseDialog::resetModel();
        characterDialog::resetModel();
        control::instance.reset();
        MsgProc_Item::reset();
        Game::reset();
        mydb_gamecfg::reset();
        PromptTest::TearDown();
    }

    // The 8 bytes in front of every message: six zero bytes, then the number with its high byte
    // first. 771 is 3 * 256 + 3 and goes out as 3, 3; 775 goes out as 3, 7. The high byte 3 is the
    // message group.
    static Wire head(int number)
    {
        Wire w;
        w.i32(0).i8(0).i8(0).u8(number >> 8).u8(number & 0xFF);
        return w;
    }
    // One item record of 636 bytes: the id at 0, the base id at 8, the container and the index in
    // it at 12 and 14, the count at 36. The rest stays zero but has to be there, because list()
    // puts records directly behind each other and a wrong length would shift each one that
    // follows. Containers here are 1 worn, 2 warehouse and 3 bag.
    static wiretest::Bytes block(uint64_t id, int base, int count, int loc = 3, int index = 0, int qh = 0)
    {
        Wire w;
        w.i64(id).i32(base).u8(loc).u8(0).u8(index).zeros(4 * 3 + 1 + 4 * 2);
        w.i32(count).u32(0).i8(0).i32(0).zeros(48).u32(0).i8(0).i8(qh).i32(0).zeros(28).u32(0).i32(0).i8(0);
        w.zeros(251).i8(0).zeros(240);
        return w.bytes();
    }
    // Message 771, a list of items for container pos. Type 0 replaces what the container held, so
    // an empty list clears it; type 1 adds or updates the records given and keeps the others.
    // sortCd is the arrange cooldown in seconds.
    static Wire list(int type, int pos, std::vector<wiretest::Bytes> items, int sortCd = 0)
    {
        Wire w = head(771);
        w.i8(type).u8(pos).i8(0).i32(sortCd).i32(static_cast<int>(items.size()));
        for (auto& b : items) w.raw(b);
        return w;
    }
    // Runs the handler at once on the same bytes the number is read from, so the models are up to
    // date when this returns.
    void deliver(const Wire& w) { MsgProc_Item::porcessMsg(Struct::ReadPackCmd(w.bytes()), w.bytes()); }
    // Message 775, the answer to a move: the result code, the item, then the container and index
    // it left and those it goes to. Code 0 is success.
    Wire move(int code, uint64_t id, int srcLoc, int srcIdx, int dstLoc, int dstIdx)
    {
        Wire w = head(775);
        w.i32(code).u32(0).i64(id).u8(srcLoc).u8(0).u8(srcIdx).u8(dstLoc).u8(0).u8(dstIdx);
        return w;
    }
    // Messages with this number caught since the start of the test or the last sent.clear().
    size_t count(int number) const
    {
        size_t n = 0;
        for (auto& s : sent) n += s.number == number;
        return n;
    }
    std::vector<Sent> sent;
};

TEST_F(Inventory, SlotCountsIdxTextsAndIcons)
{
    // Up to 9999999 the count is written out; from 10000000 on it is in units of 10000, rounded
    // up: 10000001 / 10000 = 1000.0001 shows as 1001. Counts of 1 and 0 show nothing.
    const struct {
        int n;
        const char* text;
    } counts[] = {{9999999, "9999999"}, {10000000, "1000万"}, {10000001, "1001万"}, {1, ""}, {0, ""}};
    for (const auto& c : counts) EXPECT_EQ(itembox::countText(c.n), c.text) << c.n;
    // The pair is the item id and the count. The tag and its attributes are matched in either
    // case, and text that does not match gives zeros instead of an error.
    EXPECT_EQ(itembox::parseIdx("<i idx=1001 co=5>"), (std::pair<int, int>{1001, 5}));
    EXPECT_EQ(itembox::parseIdx("<I IDX=7 co=1>"), (std::pair<int, int>{7, 1}));
    EXPECT_EQ(itembox::parseIdx("garbage"), (std::pair<int, int>{0, 0}));

    auto box = std::make_shared<itembox>();
    box->init();
    box->setItemIdandCount(0, 1);
    EXPECT_EQ(box->iconName(), "itemicon_0");
    box->setNonpareilByIdx("<i idx=201 co=5>");
    EXPECT_EQ(box->getCount(), 5);
    EXPECT_TRUE(box->countLabelVisible());
    EXPECT_EQ(box->countLabelText(), "5");
    // The slot has one place for a number, so setting this count hides the ordinary one, though
    // getCount() was 5 a moment ago.
    box->changeZLCount(3);
    EXPECT_FALSE(box->countLabelVisible()) << "the soul count takes its place";
    box->ClearImage();
    EXPECT_FALSE(box->hasItem());
    EXPECT_EQ(box->getStitem().dwBaseID, 0);

    // A slot of type -99 opens no tooltip, and closes an open one (two
    // slots side by side on the stage, tapped where they are drawn).
    loadSampleAtlas("itemicons");
    auto shown = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BAG);
    shown->init();
    stItem potion(block(1, POTION, 2));
    shown->setitem(&potion);
    auto none = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
    none->init();
    none->setitem(&potion);
    uiRoot->addChild(shown);
    uiRoot->addChild(none);
    shown->setPosition(100, 600);
    none->setPosition(1250, 20); // clear of the tooltip, which stands below 180
    frame();
    ASSERT_TRUE(tapShown(*shown));
    frame();
    ASSERT_TRUE(itemshowpanel::instance && itemshowpanel::instance->visible());
    ASSERT_TRUE(tapShown(*none));
    frame();
    EXPECT_FALSE(itemshowpanel::instance->visible());
}

// The slot's marks: the grey icon, the pick mark (which a clear leaves
// attached but empty, so that clearing it then changes nothing), and the
// background moved to an offset (the default background keeps the place).
TEST_F(Inventory, SlotGreyIconPickMarkAndBackgroundOffset)
{
    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BAG);
    box->init();
    stItem potion(block(1, POTION, 2));
    box->setitem(&potion);
    // The grey filter sits on the icon's own picture. Were it on the slot, the count and the marks
    // would turn grey with it.
    box->setIconGay(true);
    EXPECT_TRUE(box->iconGrey());
    EXPECT_FALSE(box->colorFilter().has_value()) << "only the icon, not the counts and marks";
    box->setIconGay(false);
    EXPECT_FALSE(box->iconGrey());

    // An atlas with just this one picture is enough: the mark needs it to be there before
    // selectImageShown() can be true.
    loadAtlas(itembox::ATLAS, {{"itemicon_select_1", 20, 20}});
    box->setSelectImage();
    EXPECT_TRUE(box->selectImageShown());
    box->clearSelectImage();
    EXPECT_FALSE(box->selectImageShown());
    box->setSelectImage();
    box->ClearImage();
    EXPECT_FALSE(box->selectImageShown()) << "cleared slots show no pick mark";
    box->setIconGay(true);
    box->ClearImage();
    EXPECT_TRUE(box->iconGrey()) << "a clear leaves the grey filter";

    box->bagSetIconBg("bag_item_di2_1", {-4, -5});
    EXPECT_EQ(box->bgName(), "bag_item_di2_1");
    EXPECT_EQ(box->backgroundImage()->x(), -4);
    EXPECT_EQ(box->backgroundImage()->y(), -5);
    box->bagSetIconBg("");
    EXPECT_EQ(box->bgName(), "itemicon_default_1");
    EXPECT_EQ(box->backgroundImage()->x(), -4) << "the default background keeps the offset";
}

// God items wear an animated frame chosen by the row's god colour and tier;
// the slot steps one frame per shared icon tick while it shows one, and
// leaves the tick when it shows none, is cleared or hides its effect.
TEST_F(Inventory, GodItemFramesStepOnTheSharedIconTick)
{
    // Tier 5 gives each of the colours 1 to 3 its own set, tier 4 gives one to colour 1 alone, and
    // any other pair here gives an empty name, meaning no frame.
    const struct {
        int god;
        const char* tier;
        const char* set;
    } sets[] = {{1, "4", "itemiconMc2"}, {1, "5", "itemiconMc1"}, {2, "5", "itemiconMc3"}, {3, "5", "itemiconMc4"},
                {1, "3", ""},           {2, "4", ""},           {0, "5", ""},           {4, "5", ""}};
    for (const auto& c : sets) EXPECT_EQ(itembox::frameSetOf(c.god, c.tier), c.set) << c.god << "/" << c.tier;

    // Frame 4 is left out on purpose, to see what a slot shows when its set has a gap.
    std::vector<kit::Pic> frames;
    for (int f = 1; f <= 10; ++f)
        if (f != 4) frames.push_back({"itemiconMc2_" + std::to_string(f), 150, 150});
    loadAtlas("itemicons", frames);
    BdfTestWriter w;
    // This replaces the table of SetUp with two rows. Both have god colour 1, but 901 is of tier 4
    // and gets the set itemiconMc2, while 902 is of tier 3 and gets none.
    w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), TCol("namecolor"), ICol("itemcolor")},
            {std::vector{N(901), T("神剑"), N(2), T("4"), N(1)}, std::vector{N(902), T("铁剑"), N(2), T("3"), N(1)}});
    ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
    // The configuration still holds the rows of the former table; without the reset and a new
    // start 901 and 902 would not be found.
    mydb_gamecfg::reset();
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    stItem god(block(1, 901, 1)), plain(block(2, 902, 1));
    ASSERT_TRUE(god.ItemBase && plain.ItemBase);
    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BAG);
    box->init();
    // Raises the shared event by hand, so the number of steps does not depend on the clock.
    auto tick = [] { Game::IconAmiModel().dispatchEventWith(Game::ICON_ANI_EVENT); };

    box->setitem(&plain);
    EXPECT_FALSE(box->frameShown());
    EXPECT_FALSE(box->onIconTick()) << "a still slot does not listen";

    box->setitem(&god);
    EXPECT_TRUE(box->frameShown());
    EXPECT_TRUE(box->onIconTick());
    std::vector<std::string> seen;
    // Eleven ticks: ten for the set, where the fourth repeats frame 3, and one more to see it
    // start over at frame 1.
    for (int i = 0; i < 11; ++i) {
        tick();
        seen.push_back(box->frameName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"itemiconMc2_1", "itemiconMc2_2", "itemiconMc2_3", "itemiconMc2_3",
                                              "itemiconMc2_5", "itemiconMc2_6", "itemiconMc2_7", "itemiconMc2_8",
                                              "itemiconMc2_9", "itemiconMc2_10", "itemiconMc2_1"}))
        << "one frame a tick; a missing frame keeps the one before; after 10 comes 1";

    box->HideEffect(true);
    EXPECT_FALSE(box->frameShown());
    EXPECT_FALSE(box->onIconTick());
    // A hidden effect must not go on counting: the frame keeps the name it had after the eleventh
    // tick.
    tick();
    EXPECT_EQ(box->frameName(), "itemiconMc2_1");
    box->HideEffect(false);
    EXPECT_TRUE(box->frameShown());
    EXPECT_TRUE(box->onIconTick());
    box->setStronger(true);
    box->setableDress(true);
    EXPECT_TRUE(box->strongerShown() && box->dressMaskShown());
    ASSERT_TRUE(box->frameImage());
    // The last child is drawn on top. The two marks were added after the frame, so the slot must
    // have put them below it, not at the end.
    EXPECT_EQ(box->getChildAt(box->numChildren() - 1).get(), box->frameImage()) << "the marks go under the frame";
    // The frame pictures are 150 wide and high and reach 34 beyond the slot at its left and top.
    EXPECT_FLOAT_EQ(box->frameImage()->x(), -34);
    EXPECT_FLOAT_EQ(box->frameImage()->y(), -34);
    box->ClearImage();
    EXPECT_FALSE(box->frameShown());
    EXPECT_FALSE(box->onIconTick()) << "a cleared slot leaves the tick";
    box->setitem(&god);
    box->dispose();
    EXPECT_FALSE(box->onIconTick());
}

// After a use the tooltip follows the bag: the new count shows (the
// selector kept within it) and the tooltip hides once the item is gone.
TEST_F(Inventory, TheTooltipFollowsTheCountOfTheItemItShows)
{
    // The potion has 20 pieces in cell 0; the stone next to it is there to receive a count that
    // the tooltip must ignore.
    deliver(list(0, 3, {block(2, POTION, 20, 3, 0), block(5, STONE, 4, 3, 1)}));
    useSampleAtlas("ui_bag");
    useSampleAtlas("itemicons");
    bag& b = bag::getme();
    b.setVisible(true);
    for (int i = 0; i < 50 && (b.isloading() || !b.visible()); ++i) frame();
    ASSERT_GE(b.cells().size(), 2u);
    ASSERT_TRUE(tapShown(*b.cells()[0])) << "the bag's first cell, as the player sees it";
    ASSERT_TRUE(itemshowpanel::instance && itemshowpanel::instance->visible());
    itemshowpanel& tip = *itemshowpanel::instance;
    tip.setSelectCount(5);
    // Message 778 sets the count of one held item: container, id, new count.
    auto countOf = [this](uint64_t id, int pos, uint32_t n) {
        Wire w = head(778);
        w.i8(pos).i64(id).u32(n);
        deliver(w);
    };

    countOf(5, 3, 3);
    EXPECT_EQ(tip.getItem()->dwCount, 20) << "another item's count changes nothing here";
    // 19 is still above the chosen 5, so the selector stays. With 3 left it has to come down to 3,
    // or a use would ask for more than is held.
    countOf(2, 3, 19);
    ASSERT_TRUE(tip.visible());
    EXPECT_EQ(tip.getItem()->dwCount, 19);
    EXPECT_EQ(tip.ownerBox(), b.cells()[0].get());
    EXPECT_EQ(tip.selectCount(), 5);
    countOf(2, 3, 3);
    EXPECT_EQ(tip.selectCount(), 3) << "the selector stays within the new count";
    // Cleared so that the next message caught is the one from the use button.
    sent.clear();
    // The tooltip was opened by a tap but its own atlas may not be loaded; drawn() loads it, so
    // the button has a place on the stage to be tapped.
    drawn(tip);
    ASSERT_TRUE(tapOn(bits::find<VzButton>(tip, itemshowpanel::BTN_USE))) << "the tooltip's use button";
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].number, 2330) << "a batch use of the 3 held";

    // Message 789 answers a use; code 1 means the item is used up and leaves the bag.
    Wire use = head(789);
    use.i8(1).i64(2);
    deliver(use);
    EXPECT_FALSE(tip.visible()) << "the item is gone: no buttons act on its copy";
}

TEST_F(Inventory, BagListsReplaceOrUpdateInPlace)
{
    deliver(list(0, 3, {block(1, POTION, 2, 3, 0), block(2, SWORD, 1, 3, 1)}));
    EXPECT_EQ(bag::m_cAllItemMap.size(), 2u);
    // A copy of the shared record, not of its contents. Comparing it after the update shows that
    // the same object is still in the map, so windows that hold it see the new count.
    const auto held = bag::getstItem("1");
    deliver(list(1, 3, {block(1, POTION, 7, 3, 0)}));
    EXPECT_EQ(bag::getstItem("1"), held) << "updated in place";
    EXPECT_EQ(held->dwCount, 7);
    EXPECT_EQ(bag::getItemCount(POTION), 7);
    // An empty list of type 0 is not a message without effect: it empties the bag.
    deliver(list(0, 3, {}));
    EXPECT_TRUE(bag::m_cAllItemMap.isEmpty());

    // A list of sold items is read whole and changes nothing.
    deliver(list(0, 5, {block(3, POTION, 1)}));
    EXPECT_TRUE(bag::m_cAllItemMap.isEmpty());
}

TEST_F(Inventory, TheBagTakesOneRecordPastItsCapacityThenRefusesNewOnes)
{
    // The two notices tell the outcomes apart: the first says that the bag has become full, the
    // second that an item was not taken.
    const std::string full = *BdfManager::getGlobalString("bossTreasure", 0);
    const std::string refused = *BdfManager::getGlobalString("system", 31);
    // The notice shown since the last add (the notice wraps its text in markup).
    auto shows = [](const std::string& text) {
        auto l = stagenoticelabel::getMe().label();
        return l && l->text().find(text) != std::string::npos;
    };
    auto add = [&](int id) {
        // Clears the notice before each add, otherwise a text left from the add before would
        // satisfy shows().
        if (auto l = stagenoticelabel::getMe().label()) l->setText("");
        bag::addItem(stItem(block(id, POTION, 1, 3, 0)));
    };
    std::vector<wiretest::Bytes> items;
    // Ids 100 to 188, so 900 and above are new records and 100 is one already held. 89 is one
    // short of the capacity of 90.
    for (int i = 0; i < 89; ++i) items.push_back(block(100 + i, POTION, 1, 3, i));
    deliver(list(0, 3, items));
    ASSERT_EQ(bag::m_cAllItemMap.size(), 89u);
    EXPECT_FALSE(bag::isBagFull());

    add(900); // the 90th
    EXPECT_EQ(bag::m_cAllItemMap.size(), 90u);
    EXPECT_TRUE(bag::isBagFull());
    EXPECT_TRUE(shows(full));
    EXPECT_TRUE(Game::mainPlayer().m_boAutoPickError);
    // The refusal tests whether the number held is above the capacity before the add: 90 is not
    // above 90, so the 91st is taken; 91 is, so the next one is refused.
    add(901); // at exactly the capacity a new record is still taken
    EXPECT_EQ(bag::m_cAllItemMap.size(), 91u);
    EXPECT_TRUE(shows(full)) << "and the notice shows again";
    add(902); // above it every new record is refused, without the full notice
    EXPECT_EQ(bag::m_cAllItemMap.size(), 91u);
    EXPECT_FALSE(bag::getstItem("902"));
    EXPECT_TRUE(shows(refused));
    EXPECT_FALSE(shows(full));

    if (auto l = stagenoticelabel::getMe().label()) l->setText("");
    // The same test comes before the look-up of the id, so it also stops a new count for record
    // 100, which would not need a cell.
    bag::addItem(stItem(block(100, POTION, 5, 3, 0)));
    EXPECT_EQ(bag::getstItem("100")->dwCount, 1) << "above the capacity an update of a held record is refused too";
    EXPECT_TRUE(shows(refused));
    EXPECT_FALSE(shows(full));

    // Message 769 removes one record: container, then id.
    Wire del = head(769);
    del.u8(3).i64(900); // one record leaves: 90 held, an update is taken again
    deliver(del);
    ASSERT_EQ(bag::m_cAllItemMap.size(), 90u);
    bag::addItem(stItem(block(100, POTION, 5, 3, 0)));
    EXPECT_EQ(bag::getstItem("100")->dwCount, 5);
}

TEST_F(Inventory, WornListsReplaceTheWornSet)
{
    // The last argument of each block is the place on the body: 3 for the sword and 6 for the
    // ring.
    deliver(list(0, 1, {block(1, SWORD, 1, 1, 3), block(2, RING, 1, 1, 6)}));
    EXPECT_EQ(characterDialog::getEquipArr().size(), 2u);
    deliver(list(0, 1, {block(3, SWORD, 1, 1, 3)}));
    EXPECT_EQ(characterDialog::getEquipArr().size(), 1u) << "nothing stale stays worn";
    // Type 1 keeps the sword of the list before and adds the ring, which gives two again.
    deliver(list(1, 1, {block(2, RING, 1, 1, 6)}));
    EXPECT_EQ(characterDialog::getEquipArr().size(), 2u);
    Wire del = head(769);
    del.u8(1).i64(2);
    // The worn set can be read by id and by place; a removal has to clear both.
    deliver(del);
    EXPECT_FALSE(characterDialog::getstItem("2"));
    EXPECT_FALSE(characterDialog::getIndexstItem(6)) << "the slot no longer shows it";
}

TEST_F(Inventory, MoveAnswers)
{
    // One item in the worn set, two in the bag and one in the warehouse. The steps below build on
    // each other: the first empties place 3 of the body, which the third fills again.
    deliver(list(0, 1, {block(1, SWORD, 1, 1, 3)}));
    deliver(list(0, 3, {block(2, POTION, 3, 3, 0), block(4, SWORD, 1, 3, 1)}));
    deliver(list(0, 2, {block(3, STONE, 1, 2, 0)}));

    deliver(move(0, 1, 1, 3, 3, 5)); // worn to bag
    EXPECT_FALSE(characterDialog::getstItem("1"));
    ASSERT_TRUE(bag::getstItem("1"));
    EXPECT_EQ(bag::getstItem("1")->location.btIndex, 5);

    // A successful move within the bag changes nothing here, so the record keeps index 0, not the
    // 9 named in the answer.
    deliver(move(0, 2, 3, 0, 3, 9)); // bag to bag: nothing
    EXPECT_EQ(bag::getstItem("2")->location.btIndex, 0);

    deliver(move(0, 4, 3, 1, 1, 3)); // bag to worn
    EXPECT_FALSE(bag::getstItem("4"));
    EXPECT_EQ(characterDialog::getIndexstItem(3)->getItemId(), "4");

    // With code -1 the source decides: an item refused from the warehouse is dropped from the
    // warehouse's map, while one refused from the bag stays where it is.
    deliver(move(-1, 3, 2, 0, 3, 0)); // refused from the warehouse
    EXPECT_FALSE(warehouseDialog::getstItem("3"));
    deliver(move(-1, 2, 3, 0, 2, 0)); // refused from the bag: nothing
    EXPECT_TRUE(bag::getstItem("2"));

    // An unknown code leaves the models as they are.
    deliver(move(7, 2, 3, 0, 2, 0));
    EXPECT_TRUE(bag::getstItem("2"));
}

TEST_F(Inventory, UseDropAndDestroy)
{
    deliver(list(0, 3, {block(2, POTION, 3, 3, 0), block(5, STONE, 1, 3, 1)}));
    Wire use = head(789);
    use.i8(1).i64(2);
    deliver(use);
    EXPECT_FALSE(bag::getstItem("2")) << "code 1 removes the item";

    // A drop refusal asks about the id it names.
    Wire refusal = head(829);
    // A refusal has code 33 and the id. What follows is a question, and nothing is sent until the
    // player agrees.
    refusal.i8(33).i64(5).i32(0);
    deliver(refusal);
    ASSERT_TRUE(alertdialogmanager::dialog);
    // Cancelling sends no destroy message 781, and the same refusal can open the question again
    // afterwards.
    alertdialogmanager::cancel(); // cancelled
    EXPECT_EQ(count(781), 0u);
    deliver(refusal);
    drawn(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapOn(alertdialogmanager::firstButton()));
    ASSERT_EQ(count(781), 1u);
    // Byte 12 of the message holds the lowest byte of the id, which is the whole id for small ones
    // such as 5 and 9.
    EXPECT_EQ(sent.back().bytes[12], 5) << "the refused id";

    // Each refusal offers to destroy the item it names.
    Wire other = head(829);
    // Item 9 was never in the bag, so the id sent must come from the refusal itself and not from a
    // look-up or from the question before.
    other.i8(33).i64(9).i32(0);
    deliver(other);
    drawn(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapOn(alertdialogmanager::firstButton()));
    ASSERT_EQ(count(781), 2u);
    EXPECT_EQ(sent.back().bytes[12], 9);
}

// The teleport stone: when its dialog cannot be shown, an alert says so and
// the cover goes; the use is sent either way.
TEST_F(Inventory, ATeleportStoneWhoseDialogFailsAlertsAndDropsTheCover)
{
    deliver(list(0, 3, {block(7, TELEPORT, 2, 3, 0)}));
    auto stone = bag::getstItem("7");
    ASSERT_TRUE(stone);
    // The function that shows the dialog can be exchanged. It is static, so the real one is put
    // back right after the call, before any check, and later tests do not get the one that throws.
    auto real = stItem::teleportDialogShower;
    stItem::teleportDialogShower = [] { throw std::runtime_error("no layout"); };
    control::getme();
    // The exception must not leave useItem(): it returns true as for a normal use.
    EXPECT_TRUE(stone->useItem());
    stItem::teleportDialogShower = real;
    EXPECT_TRUE(alertdialogmanager::dialog) << "the alert";
    EXPECT_FALSE(control::showBGPanel) << "the cover is gone";
    EXPECT_EQ(count(620), 1u) << "the use still goes out";
}

TEST_F(Inventory, WarehouseCellsAndArrangeCooldown)
{
    warehouseDialog& w = warehouseDialog::getme();
    // 36 open cells and 4 locked ones, 40 in all. The second message, with another first field,
    // opens the last four, so none stays locked.
    w.OnScriptMsg({"0+36+40+4"});
    EXPECT_EQ(w.cells().size(), 36u);
    EXPECT_EQ(w.lockedCells(), 4u);
    w.OnScriptMsg({"2+40+40+0"});
    EXPECT_EQ(w.cells().size(), 40u);
    EXPECT_EQ(w.lockedCells(), 0u);
    // Words, negative numbers, numbers far too large and missing fields: whatever arrives, the
    // number of cells made must stay within MAX_CELLS.
    for (const char* bad : {"0+x+y+z", "0+-5+100000+9999999", "", "2", "+++"}) {
        w.OnScriptMsg({bad});
        EXPECT_LE(w.cells().size(), size_t(warehouseDialog::MAX_CELLS)) << bad;
    }

    deliver(list(0, 2, {block(3, STONE, 1, 2, 0)}));
    loadAtlas("ui_bag", {{"bag_bg_scale9", 120, 120}});
    w.setVisible(true);
    ASSERT_TRUE(w.isVisible());
    // An empty list with a cooldown of 5 seconds does two things at once: it clears the warehouse
    // and blocks the arrange button.
    deliver(list(0, 2, {}, 5));
    EXPECT_TRUE(warehouseDialog::m_cWareItemMap.isEmpty());
    EXPECT_TRUE(w.arrangeBlocked());
    // 305 frames of 17 ms are 5185 ms, just past the 5 seconds. The clock is the test's own, so
    // nothing really waits.
    for (int i = 0; i < 5 * 60 + 5; ++i) {
        clock->advance(17);
        frame();
    }
    EXPECT_FALSE(w.arrangeBlocked()) << "5 s later";
}

// The window's label, grid and arrange button are the layout's; locked cells
// are copies of its panel 15 after the open cells. Taking a record out clears
// the cell of the record's own place, whether the map held its id or not.
TEST_F(Inventory, TheWarehouseWindowComesFromItsLayout)
{
    warehouseDialog& w = warehouseDialog::getme();
    w.OnScriptMsg({"0+36+40+4"});
    auto sheet = bits::find<VzTouchSheet>(w, 11);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(w.cells().size(), 36u);
    // A cell's parent is the grid's slot layer, and the parent of that is the contents the sheet
    // scrolls.
    ASSERT_TRUE(w.cells()[0]->parent());
    EXPECT_EQ(w.cells()[0]->parent()->parent(), sheet->getContents().get()) << "cells stand in sheet 11";
    EXPECT_TRUE(w.getButton(10));
    EXPECT_TRUE(w.getLabel(5));
    std::vector<VzComponent*> locked;
    for (const auto& c : sheet->getContents()->children())
        if (auto* k = dynamic_cast<VzComponent*>(c.get()); k && k->ID() == 15) locked.push_back(k);
    ASSERT_EQ(locked.size(), 4u);
    for (size_t i = 0; i < locked.size(); ++i) {
        // The locked cells go on where the 36 open ones end, four to a row, 99 apart across and
        // 101 down. The first is at column 36 % 4 = 0 and row 36 / 4 = 9, so at 0 and 909. The
        // division is done in whole numbers before the cast; as floats it would give rows between
        // the rows.
        EXPECT_FLOAT_EQ(locked[i]->x(), float((36 + i) % 4) * 99) << i;
        EXPECT_FLOAT_EQ(locked[i]->y(), float((36 + i) / 4) * 101) << i;
        EXPECT_FLOAT_EQ(locked[i]->width(), 83);
    }

    deliver(list(0, 2, {block(3, STONE, 1, 2, 2)}));
    w.Refresh();
    ASSERT_TRUE(w.cells()[2]->hasItem());
    // Record 4 names cell 2, where record 3 is drawn. delItem() clears the cell by place but the
    // map by id, so the two part company until the next redraw.
    stItem other(block(4, STONE, 1, 2, 2)); // another id at the same place
    warehouseDialog::delItem(&other);
    EXPECT_FALSE(w.cells()[2]->hasItem()) << "the place's cell is cleared";
    EXPECT_TRUE(warehouseDialog::getstItem("3")) << "the held record stays in the map";
}

TEST_F(Inventory, AOneCellRedrawNeverTakesTheCannotWearMaskAway)
{
    // Level 10 is below the armour's wear level of 90, so the mask shows at the first whole
    // redraw; at 95 it is no longer called for.
    Game::mainPlayer().m_nLevel = 10;
    bag& b = bag::getme();
    b.setVisible(true);
    bag::addItem(stItem(block(1, HIGH, 1, 3, 0))); // wear level 90
    b.Refresh();
    ASSERT_TRUE(b.cells()[0]->dressMaskShown());
    Game::mainPlayer().m_nLevel = 95;
    bag::addItem(stItem(block(1, HIGH, 1, 3, 0))); // the same piece again: its cell alone is redrawn
    EXPECT_TRUE(b.cells()[0]->dressMaskShown()) << "until the next whole redraw";
    b.Refresh();
    EXPECT_FALSE(b.cells()[0]->dressMaskShown());
}

TEST_F(Inventory, BagCapacityFromTheServerIsBounded)
{
    // The grid has whole rows only: 100 cells in rows of six need 17 rows, and 17 * 6 makes 102
    // cells, while COUNT_MAX stays 100.
    bag::setCapacity(100);
    EXPECT_EQ(bag::COUNT_MAX, 100);
    EXPECT_EQ(bag::COUNT_H, 17);
    EXPECT_EQ(bag::getme().cells().size(), 102u);
    bag::resetModel();
    // A negative number, zero and one far too large must all end between 1 and MAX_CELLS, since
    // the number decides how many cells are built.
    for (int bad : {-5, 0, 1 << 30}) {
        bag::setCapacity(bad);
        EXPECT_GE(bag::COUNT_MAX, 1);
        EXPECT_LE(bag::COUNT_MAX, bag::MAX_CELLS);
    }
}

// The bag's cells lie in a scrolling sheet: a real touch on a cell must reach
// the cell (its pictures take no touches), open the tooltip there, and the
// tooltip's own button must answer a touch too. In the sheet only a step of
// more than 10 to the right or downwards cancels the press; a drag up
// scrolls the sheet and the release still opens the cell it began on.
TEST_F(Inventory, TouchesOnBagCellsInTheirSheet)
{
    deliver(list(0, 3, {block(1, SWORD, 1, 3, 0), block(2, POTION, 5, 3, 1)}));
    // The window's background and the button's picture are given sizes here, so that both can be
    // hit by a touch.
    loadAtlas("ui_bag", {{"bag_bg_scale9", 120, 120}, {"itempanel_btn_1", 150, 56}});
    bag& b = bag::getme();
    b.setVisible(true);
    frame();
    ASSERT_TRUE(b.stage());
    ASSERT_GE(b.cells().size(), 2u);
    // The cells stand in the grid's slot layer, on the sheet's contents.
    ASSERT_NE(b.cells()[1]->parent(), nullptr);
    // The contents' own position is what scrolling changes; the cases below reset and read it.
    platform::DisplayObject* contents = b.cells()[1]->parent()->parent();
    ASSERT_NE(contents, nullptr);

    const struct {
        const char* name;
        // Each pair is the offset from the press, not from the pair before it. {10, -10}, {4, -4},
        // {-6, 6} are thus steps of (10, -10), (-6, 6) and (-10, 10), none above 10; and {-11, 0},
        // {0, 0} ends where it began, but with a step of 11 to the right.
        std::vector<std::pair<float, float>> moves; // from the press, in stage units
        bool opens;
        bool scrolls;
    } cases[] = {
        {"a plain tap", {}, true, false},
        {"steps of 10 at most", {{10, -10}, {4, -4}, {-6, 6}}, true, false},
        {"a step of 11 down", {{0, 11}}, false, false},
        {"a step of 11 right", {{11, 0}}, false, false},
        {"a step of 11 up", {{0, -11}}, true, true},
        {"a drag up scrolls", {{0, -11}, {0, -60}}, true, true},
        {"a step of 11 left", {{-11, 0}}, true, false},
        {"11 left, then back in one step of 11 right", {{-11, 0}, {0, 0}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (itemshowpanel::instance) itemshowpanel::instance->setVisible(false);
        // The case before may have scrolled the sheet or left the tooltip open. The contents must
        // be back at 0 before localToGlobal() is called, or the press would be aimed at where the
        // cell used to be.
        contents->setPosition(0, 0);
        const platform::Point at = b.cells()[1]->localToGlobal({30, 20}); // off the icon's centre
        std::vector<std::pair<float, float>> steps;
        for (auto [dx, dy] : c.moves) steps.emplace_back(at.x + dx, at.y + dy);
        drag(at.x, at.y, steps);
        const bool shown = itemshowpanel::instance && itemshowpanel::instance->visible();
        EXPECT_EQ(shown, c.opens);
        if (c.opens) {
            ASSERT_TRUE(shown);
            EXPECT_EQ(itemshowpanel::instance->ownerBox(), b.cells()[1].get());
            EXPECT_EQ(itemshowpanel::instance->getItem()->dwBaseID, POTION);
        }
        // Scrolling up moves the contents to a negative y; every other case must leave it at 0 or
        // above.
        EXPECT_EQ(contents->y() < 0, c.scrolls) << contents->y();
    }

    // The sword, then its wear button, by touch alone.
    if (itemshowpanel::instance) itemshowpanel::instance->setVisible(false);
    contents->setPosition(0, 0);
    const platform::Point sword = b.cells()[0]->localToGlobal({41, 41});
    tap(sword.x, sword.y);
    ASSERT_TRUE(itemshowpanel::instance && itemshowpanel::instance->visible());
    ASSERT_EQ(itemshowpanel::instance->ownerBox(), b.cells()[0].get());
    // Looks at the object itself and then through its children in depth, since the button may lie
    // in a nested panel. It is a std::function because a lambda cannot name itself to recurse.
    std::function<platform::DisplayObject*(platform::DisplayObject&)> find = [&](platform::DisplayObject& o) -> platform::DisplayObject* {
        if (auto* k = dynamic_cast<VzButton*>(&o); k && k->ID() == itemshowpanel::BTN_WEAR) return k;
        if (auto* box = dynamic_cast<platform::DisplayObjectContainer*>(&o))
            for (int i = 0; i < box->numChildren(); ++i)
                if (auto* hit = find(*box->getChildAt(i))) return hit;
        return nullptr;
    };
    platform::DisplayObject* wear = find(*itemshowpanel::instance);
    ASSERT_NE(wear, nullptr);
    ASSERT_TRUE(wear->visible());
    const platform::Point w = wear->localToGlobal({wear->width() / 2, wear->height() / 2});
    // Counted before and compared after, so move messages sent earlier in the test do not matter.
    const size_t before = count(775);
    tap(w.x, w.y);
    EXPECT_EQ(count(775), before + 1) << "wearing asks the server to move the sword";
}

// Outside a sheet a press holds while the finger stays within the slot's
// bounds widened by 10.
TEST_F(Inventory, ASlotOutsideASheetKeepsItsPressWithinItsBoundsAndTen)
{
    deliver(list(0, 3, {block(2, POTION, 5, 3, 1)}));
    loadAtlas("ui_bag", {{"bag_bg_scale9", 120, 120}, {"itempanel_btn_1", 150, 56}});
    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BAG);
    box->init();
    // The slot covers 300 to 391 both ways, and with the margin of 10 a press holds up to 401: 401
    // still opens the tooltip, 402 does not.
    box->setSize(91, 91);
    box->DisplayObject::setPosition(300, 300);
    box->setitem(bag::getstItem("2").get());
    rt->stage().addChild(box);
    const struct {
        const char* name;
        // Unlike the offsets of the test above, these are positions on the stage. The last case
        // leaves at y 420 and returns, which shows that a lost press is not regained.
        std::vector<std::pair<float, float>> path; // stage points after the press at (345, 345)
        bool opens;
    } cases[] = {
        {"40 right and 40 down in steps of 20", {{365, 365}, {385, 385}}, true},
        {"to 10 past the right edge", {{401, 345}}, true},
        {"to 11 past the right edge", {{402, 345}}, false},
        {"out and back", {{345, 420}, {345, 345}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (itemshowpanel::instance) itemshowpanel::instance->setVisible(false);
        drag(345, 345, c.path);
        EXPECT_EQ(itemshowpanel::instance && itemshowpanel::instance->visible(), c.opens);
    }
    box->removeFromParent();
}

TEST_F(Inventory, TooltipButtonsByKindAndContainer)
{
    using P = itemshowpanel;
    using V = std::vector<int>;
    // The arguments are the type, the container, the subtype, the base id, the count and whether
    // items are being put into store. A count above 1 adds the split button, worn items can be
    // taken off, items in the warehouse taken out, and the last argument leaves storing as the one
    // choice.
    EXPECT_EQ(P::chooseButtons(3, 3, 0, POTION, 1, false), (V{P::BTN_USE, P::BTN_DISCARD}));
    EXPECT_EQ(P::chooseButtons(3, 3, 0, POTION, 5, false), (V{P::BTN_USE, P::BTN_DISCARD, P::BTN_SPLIT}));
    EXPECT_EQ(P::chooseButtons(2, 3, 3, SWORD, 1, false), (V{P::BTN_WEAR, P::BTN_DISCARD}));
    EXPECT_EQ(P::chooseButtons(2, 3, 12, JEWEL, 1, false), (V{P::BTN_WEAR})) << "a jewel is not discarded";
    EXPECT_EQ(P::chooseButtons(2, 1, 3, SWORD, 1, false), (V{P::BTN_TAKEOFF}));
    EXPECT_EQ(P::chooseButtons(11, 2, 0, STONE, 1, false), (V{P::BTN_TAKEOUT}));
    EXPECT_EQ(P::chooseButtons(3, 3, 0, POTION, 1, true), (V{P::BTN_STORE}));
    EXPECT_EQ(P::chooseButtons(2, -999, 3, SWORD, 1, false), V{});
    EXPECT_EQ(P::chooseButtons(11, 3, 0, STONE, 1, false), V{}) << "no row for a stone: nothing";
    EXPECT_EQ(P::chooseButtons(1, 3, 0, 90, 1, false), (V{P::BTN_USE, P::BTN_DISCARD}));

    // The 64-bit id is sent as two halves, the low one first: 0x00000002_00000001 becomes 1_2,
    // after the base id 201 and the count 5.
    stItem potion(block(0x0000000200000001ull, POTION, 5));
    EXPECT_EQ(P::loopUseArgs(potion, 5), "201,5,1_2");

    // The buttons of a show that stops do not stay for the next item.
    P& tip = P::getme();
    // First an item that does get buttons, so that the empty lists below mean they were removed.
    // The two others stop the show in different ways: NOEFFECT has a row without an effect, and
    // 999 has no row.
    stItem sword(block(1, SWORD, 1));
    tip.showitempanel(sword, 3, nullptr, 0, 0, 0);
    EXPECT_FALSE(tip.shownButtons().empty());
    stItem broken(block(9, NOEFFECT, 1));
    tip.showitempanel(broken, 3, nullptr, 0, 0, 0);
    EXPECT_TRUE(tip.shownButtons().empty());
    EXPECT_FALSE(tip.buttonsVisible());
    stItem unknown(block(10, 999, 1));
    tip.showitempanel(unknown, 3, nullptr, 0, 0, 0);
    EXPECT_TRUE(tip.shownButtons().empty());
}

TEST_F(Inventory, RingSidesAndDiscardConfirmation)
{
    // Rings have two places, 6 on the left and 7 on the right. An empty one is taken first, the
    // left before the right; with both worn the scores decide.
    stItem ring(block(7, RING, 1));
    EXPECT_EQ(itemshowpanel::isLRPosition(ring), 6) << "left free";
    characterDialog::addItem(stItem(block(8, RING, 1, 1, 6)));
    EXPECT_EQ(itemshowpanel::isLRPosition(ring), 7) << "right free";
    characterDialog::addItem(stItem(block(9, RING, 1, 1, 7)));
    EXPECT_EQ(itemshowpanel::isLRPosition(ring), 6) << "equal scores replace the left";
    // The call does more than return the place: it also writes it into the item.
    EXPECT_EQ(ring.nLocationID, 6);

    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BAG);
    box->init();
    itemshowpanel& tip = itemshowpanel::getme();
    // The sword's wear level of 1 is discarded without a question. The armour of level 90 must
    // ask, so the number of messages 829 stays at 1 until the first button is tapped.
    stItem low(block(11, SWORD, 1));
    box->setitem(&low);
    tip.showitempanel(low, 3, box.get(), 0, 0, 0);
    drawn(tip);
    ASSERT_TRUE(tapOn(bits::find<VzButton>(tip, itemshowpanel::BTN_DISCARD))) << "discard";
    EXPECT_EQ(count(829), 1u) << "level 1: at once";
    stItem high(block(12, HIGH, 1));
    box->setitem(&high);
    tip.showitempanel(high, 3, box.get(), 0, 0, 0);
    drawn(tip);
    ASSERT_TRUE(tapOn(bits::find<VzButton>(tip, itemshowpanel::BTN_DISCARD))) << "discard";
    EXPECT_EQ(count(829), 1u) << "level 90 asks first";
    ASSERT_TRUE(alertdialogmanager::dialog);
    drawn(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapOn(alertdialogmanager::firstButton()));
    EXPECT_EQ(count(829), 2u);
}

// The confirmation's text is the string table's text 260 formatted with the
// name colour (lower-case hex) and the name; a table text with conversions
// beyond those two shows them as they stand instead of reading past the
// arguments.
TEST_F(Inventory, TheDiscardConfirmationFormatsTheTablesTextSafely)
{
    BdfTestWriter strings;
    // The text has two conversions that are given arguments, then %s, %d and %n that are not.
    // Passed to a plain printf the last three would read arguments that do not exist, and %n would
    // write through one. Texts 8 and 9 label the two buttons.
    strings.section("system", 260, "丢弃<font color=\"#%s\">%s</font>？%s%d%n")
        .section("system", 8, "确定")
        .section("system", 9, "取消");
    ASSERT_TRUE(BdfManager::loadContainer("string", strings.build()));
    // Loading the container is not enough; it has to be made the global string table before the
    // dialog looks up text 260.
    ASSERT_TRUE(BdfManager::setGlobalString("string"));
    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BAG);
    box->init();
    itemshowpanel& tip = itemshowpanel::getme();
    stItem high(block(12, HIGH, 1));
    box->setitem(&high);
    tip.showitempanel(high, 3, box.get(), 0, 0, 0);
    drawn(tip);
    ASSERT_TRUE(tapOn(bits::find<VzButton>(tip, itemshowpanel::BTN_DISCARD))) << "discard";
    EXPECT_EQ(count(829), 0u) << "wear level 90 asks first";
    ASSERT_TRUE(alertdialogmanager::dialog);
    ASSERT_TRUE(alertdialogmanager::message());
    ASSERT_TRUE(high.ItemBase);
    // Eight hex digits and the closing zero fit well within 16 characters.
    char colour[16];
    std::snprintf(colour, sizeof colour, "%x", static_cast<unsigned>(high.ItemBase->namecolor));
    // The colour and the name are filled in, and the three extra conversions stand in the message
    // as plain text.
    EXPECT_EQ(alertdialogmanager::message()->text(),
              std::string("丢弃<font color=\"#") + colour + "\">龙鳞甲</font>？%s%d%n");
    drawn(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapOn(alertdialogmanager::secondButton()));
    EXPECT_EQ(count(829), 0u) << "the second button only closes";
}

} // namespace
