// The face-to-face trade: the messages as they go out, the window's answers
// to the server's, its local refusals and the shop handler beside it.
#include "SocialFixture.h"
#include "../component/LogCapture.h"
#include "StructDefines/stItem.h"
#include "component/VzEdit.h"
#include "engine/Sprintf.h"
#include "creatures/Player.h"
#include "engine/AssetManager.h"
#include "engine/SystemUtil.h"
#include "com/ostrel/deviceInfo.h"
#include "platform/Files.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/business/MsgDef/TradeMessages.h"
#include "ui/business/businessDialog.h"
#include "ui/business/tradeMsg.h"
#include "ui/item/itembox.h"
#include "platform/Browser.h"
#include "platform/Gb2312.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/tipmsg/tipmsgStaticClass.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgProc_Mall.h"
#include "ui/mall/MsgDef/MallMessages.h"

namespace kit {
namespace {

// Plays the server's side of the trade, shop and top-up dialogs and checks what the client sends,
// shows and refuses. Server messages are built with Wire and run through the real dispatcher by
// reply(), while script commands and stage taps drive the windows as a player would. The results
// are read from the sent messages, the dialogs' fields and the centre tip. Dialog instances, the
// bag, the catalogue and the settings are static, so TearDown has to put them back or one test
// would leak into the next. Within a trade the order counts: the window is started first, and an
// own offer needs its echo before the lock goes out.
constexpr uint32_t ME = 1, OTHER = 7, STRANGER = 9;

class TradeTest : public SocialTest {
protected:
    // The base fixture comes first. The two message handlers are then registered before a test
    // replies to them, and the creatures are added under their ids as decimal strings, the form in
    // which messages' numeric ids are looked up.
    void SetUp() override {
        SocialTest::SetUp();
        useLayout("business");
        useLayout("ui_chong");
        ChongZhiDialog::registerMaker();
        tradeMsg::Init();
        MsgProc_Mall::Init();
        auto me = std::make_shared<MainPlayer>();
        me->m_szName = "我自己";
        me->m_szTmpID = std::to_string(ME);
        // The tests lean on this figure: an offer of 500 is the largest that can be covered, and
        // 9999999 is refused.
        me->m_dwGold = 500;
        Game::setMainPlayer(me);
        CreatureManager::Add(me);
        for (uint32_t id : {OTHER, STRANGER, NAMED}) {
            auto p = std::make_shared<Player>();
            p->m_szTmpID = std::to_string(id);
            // NAMED carries font markup in its name to show that names are escaped before they are
            // drawn; the others are simply "p7" and "p9", which the expected texts repeat.
            p->m_szName = id == NAMED ? "<font size='40'>GM</font>" : "p" + std::to_string(id);
            CreatureManager::Add(p);
        }
        hud();
    }
    // The dialogs are closed while their handlers and the base fixture still stand, and the static
    // state is cleared after that. SocialTest::TearDown comes last because the steps before it may
    // still use what it set up.
    void TearDown() override {
        if (businessDialog::instance) businessDialog::instance->Close();
        if (ChongZhiDialog::instance) ChongZhiDialog::instance->Close();
        ChongZhiDialog::reset();
        ChongZhiDialog::config = {};
        Brov_Main::PAYURLSTATIC = "0";
        Brov_Main::szISPCheckParams.clear();
        platform::setBrowserOpener(nullptr);
        alertdialogmanager::reset();
        bag::m_cAllItemMap.clear();
        MallAllDatas::reset();
        stUserSettingsEndecoder::settinginfo.boNoTrade(false);
        tradeMsg::reset();
        MsgProc_Mall::reset();
        SocialTest::TearDown();
    }
    // Wraps the fields as a received message of this number and dispatches it at once, so its
    // effects can be checked on the next line.
    void reply(int number, const Wire& fields) { MsgProc::ProcessMsg(number, wiretest::received(number, fields.bytes())); }
    // Gives the messages of one number in the order sent, without their first 8 bytes, so that
    // they compare directly with what a Wire builds. A message shorter than 8 bytes would make the
    // range invalid.
    std::vector<Bytes> bodies(int number) const {
        std::vector<Bytes> out;
        for (const Sent& s : sentOf(number)) out.emplace_back(s.bytes.begin() + 8, s.bytes.end());
        return out;
    }
    // An empty text is refused first, because find("") succeeds at position 0 in whatever string
    // it searches. A text key that yields nothing therefore fails the test instead of passing it.
    bool tipShows(const std::string& text) { return !text.empty() && centreTip().find(text) != std::string::npos; }
    // The id fills only the first of the eight id bytes, so item 3 is the same item that a message
    // names as i64(3). The bag is keyed by that number in decimal. The returned pointer is shared
    // with the bag, so a test offers the very item the bag holds.
    static std::shared_ptr<stItem> bagItem(uint8_t id, int base, int count = 1, uint32_t binding = 0) {
        auto it = std::make_shared<stItem>();
        it->i64ItemID = {id, 0, 0, 0, 0, 0, 0, 0};
        it->dwBaseID = base;
        it->dwCount = count;
        it->btBinding = binding;
        it->getbase();
        bag::m_cAllItemMap.put(HashKey(std::to_string(id)), it);
        return it;
    }
    // The trade started with OTHER: the window open.
    businessDialog& started() {
        // ME stands first and OTHER second. The handler opens the window, so getme() afterwards
        // returns the one already in use.
        reply(1027, Wire().u32(ME).u32(80).u32(OTHER).u32(80).i8(0));
        return businessDialog::getme();
    }
    // The defaults, 636 zero bytes and a count of 0, make an offer that carries amounts but no
    // item. A gold of 0xFFFFFFFF leaves the shown gold as it was, while the money is replaced by
    // each offer.
    static Wire offer(uint32_t who, uint32_t gold, int32_t money, const Bytes& item = Bytes(636, 0), int32_t count = 0) {
        Wire w;
        w.u32(who).u32(gold).i32(money).raw(item).i32(count);
        return w;
    }
    // Bytes of an item that is not put into the bag, as the other side's items are not in ours.
    static Bytes itemBytes(uint8_t id, int base) {
        stItem it;
        it.i64ItemID = {id, 0, 0, 0, 0, 0, 0, 0};
        it.dwBaseID = base;
        it.dwCount = 1;
        return it.data();
    }
    // The lock state shown by the window comes from this message, not from the tap on the lock
    // button; tests rely on that to tap again before the lock is shown.
    void lock(uint32_t who, bool on) { reply(1032, Wire().u32(who).u8(on ? 1 : 0)); }
    // The windows' atlas: with it they are drawn on the stage, where a tap reaches them.
    void drawable() {
        loadAtlas("ui_trade", {{"business_item_1", 8, 8}, {"trade_btn_1", 150, 56}, {"trade_btn_2", 150, 56}, {"trade_field_scale9", 30, 30}});
    }
    // Taken as a plain point so that a test can keep it and tap there again after the object has
    // been hidden.
    static platform::Point centreOf(const platform::DisplayObject& o) {
        const auto b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // The top-up dialog opened by the server with its packs, drawn where a tap reaches them.
    void topUp(const std::string& packs) {
        // The atlas must be loaded before the dialog is made. The first command opens the dialog,
        // the second carries the list as its third part and fills the dialog already open. The
        // wait lets the opening finish before a tap is aimed at a cell.
        drawable();
        LuaScript::script("opendialog`ChongZhiDialog");
        LuaScript::script("opendialog`ChongZhiDialog`" + packs);
        runFor(500);
    }
    static constexpr uint32_t NAMED = 11; // a player whose name is markup
};

// Follows one offer through its three messages: the item, then the gold, then the item's
// withdrawal, each compared byte for byte with the layout expected.
TEST_F(TradeTest, OffersGoOutAsTheServerReadsThem) {
    auto sword = bagItem(3, SWORD, 2);
    bagItem(4, ROBE, 1, 1); // bound: never offered
    drawable();
    businessDialog& d = started();
    runFor(500); // the window has opened
    EXPECT_EQ(d.bagItemsShown(), 1) << "the bag at the start, without its bound item";
    d.AddbusinessItem(*sword);
    ASSERT_EQ(bodies(1028).size(), 1u);
    Wire want;
    // An item goes out with the gold marked as unchanged, a money of 0, the item's own bytes and
    // the whole stack of 2.
    want.u32(ME).u32(0xFFFFFFFF).u32(0).raw(sword->data()).i32(2);
    EXPECT_EQ(bodies(1028)[0], want.bytes());
    EXPECT_TRUE(d.ownSlot(0)->hasItem());
    // Sending an own offer clears this until the server echoes it.
    EXPECT_FALSE(d.received());

    reply(1028, offer(ME, 0xFFFFFFFF, 0, sword->data(), 2)); // the echo keeps the gold
    EXPECT_TRUE(stageTap(d.getLabel(businessDialog::LABEL_GOLD)));
    // Exactly the gold held, so the upper limit itself is accepted.
    d.getTyped<VzEdit>(businessDialog::EDIT_AMOUNT)->setText("500");
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_INPUT_OK)));
    ASSERT_EQ(bodies(1028).size(), 2u);
    // The amounts go out with an empty item and a count of 0; the sword offered before is not
    // repeated.
    EXPECT_EQ(bodies(1028)[1], offer(ME, 500, 0).bytes());
    EXPECT_EQ(d.ownGold(), "500");

    d.AddbusinessItem(*sword); // offered already: taken back
    ASSERT_EQ(bodies(1033).size(), 1u);
    // The withdrawal names the item by its id alone: the bytes 3,0,0,0,0,0,0,0 are the i64 value
    // 3.
    EXPECT_EQ(bodies(1033)[0], Wire().u32(ME).i64(3).bytes());
    // The slot is empty at once, without waiting for the server to answer.
    EXPECT_FALSE(d.ownSlot(0)->hasItem());
}

// With trading switched off, a request is answered by itself and the player sees nothing. With it
// on, the request only raises an icon, and the question is asked when that is tapped.
TEST_F(TradeTest, RequestsAreAskedAboutOrRefusedSilently) {
    stUserSettingsEndecoder::settinginfo.boNoTrade(true);
    reply(1025, Wire().u32(OTHER).u32(ME).i8(0));
    ASSERT_EQ(bodies(1026).size(), 1u);
    // The answer is a single byte: 0 refuses, and 1, further down, accepts.
    EXPECT_EQ(bodies(1026)[0], Bytes{0});
    EXPECT_FALSE(alertdialogmanager::isOpen());
    EXPECT_FALSE(hud().panel(387)->visible());

    stUserSettingsEndecoder::settinginfo.boNoTrade(false);
    reply(1025, Wire().u32(OTHER).u32(ME).i8(0));
    EXPECT_TRUE(hud().panel(387)->visible());
    ASSERT_TRUE(hud().getButton(389));
    showWithPictures(hud());
    ASSERT_TRUE(stageTap(hud().getButton(389))) << "the request icon, through the registry";
    ASSERT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(alertdialogmanager::message()->text(), client::sprintf(bits::text("trade", 101), "p7"));
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(stageTap(alertdialogmanager::firstButton()));
    // The silent refusal above is still in the record, so the acceptance is the second answer, at
    // index 1.
    ASSERT_EQ(bodies(1026).size(), 2u);
    EXPECT_EQ(bodies(1026)[1], Bytes{1});

    reply(1025, Wire().u32(STRANGER).u32(ME).i8(0));
    // The asking player is looked up when the icon is tapped, not when the request arrives. One
    // who has left by then gives a tip.
    CreatureManager::Remove(std::to_string(STRANGER)); // gone before the tap
    ASSERT_TRUE(stageTap(hud().getButton(389))) << "the request icon";
    EXPECT_TRUE(tipShows(bits::text("system", 248)));
}

// Confirming takes the locks of both sides. The first tap is made with only the own lock on and
// must send nothing; the same tap goes out once the other side has locked too.
TEST_F(TradeTest, ConfirmWaitsForBothLocksAndCompletionClosesOnce) {
    drawable();
    businessDialog& d = started();
    runFor(500); // the window has opened
    lock(ME, true);
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_CONFIRM)));
    EXPECT_TRUE(tipShows(bits::text("trade", 198)));
    EXPECT_TRUE(sentOf(1029).empty());
    lock(OTHER, true);
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_CONFIRM)));
    EXPECT_EQ(sentOf(1029).size(), 1u);
    // The other side's confirmation only shows a tip; the window stays open until the completion
    // message arrives.
    reply(1029, Wire().u32(OTHER).text("p7", 48));
    EXPECT_TRUE(tipShows(bits::text("trade", 105)));
    // The second number is the count of items listed, here 0, so no records follow it.
    reply(1031, Wire().i32(100).i32(0));
    EXPECT_FALSE(businessDialog::instance) << "closed and discarded";
    // Closing the window sends one 1030 itself, even when the trade has completed. The repeated
    // completion below finds no window and must not send another.
    EXPECT_EQ(sentOf(1030).size(), 1u);
    EXPECT_TRUE(tipShows(bits::text("trade", 199)));
    reply(1031, Wire().i32(100).i32(0)); // hidden now: nothing
    EXPECT_EQ(sentOf(1030).size(), 1u);
}

// First the own input is given amounts that must not go out, then the other side's offers are
// shown in their fields and slots.
TEST_F(TradeTest, BadAmountsChangeNothingAndTheOtherSidesOffersShow) {
    drawable();
    businessDialog& d = started();
    runFor(500); // the window has opened
    EXPECT_TRUE(stageTap(d.getLabel(businessDialog::LABEL_GOLD)));
    // Far above the 500 gold held, so it is refused with a tip and no offer is sent.
    d.getTyped<VzEdit>(businessDialog::EDIT_AMOUNT)->setText("9999999");
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_INPUT_OK)));
    EXPECT_TRUE(tipShows(bits::text("system", 258)));
    // After a refusal the input panel may be open or closed, and the test accepts both. If it has
    // closed, it is opened again through the other amount's label so that the OK button can be
    // tapped.
    if (!d.getPanel(businessDialog::INPUT)->visible()) EXPECT_TRUE(stageTap(d.getLabel(businessDialog::LABEL_MONEY)));
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_INPUT_OK))); // both amounts empty: 0 and 0
    // Covers both attempts: neither the amount that was too large nor the pair of zeros produced
    // an offer.
    EXPECT_TRUE(sentOf(1028).empty());
    EXPECT_EQ(d.ownGold(), "0");

    // Everything in one message: 300 gold, 5 yuanbao and item 8, which lands in the other side's
    // first slot.
    reply(1028, offer(OTHER, 300, 5, itemBytes(8, SWORD), 1));
    EXPECT_EQ(d.otherGold(), "300");
    EXPECT_EQ(d.otherMoney(), "5");
    EXPECT_TRUE(d.otherSlot(0)->hasItem());
    reply(1028, offer(OTHER, 0xFFFFFFFF, 0));
    EXPECT_EQ(d.otherGold(), "300") << "the gold stays";
    EXPECT_EQ(d.otherMoney(), "0") << "the yuanbao is replaced";
    // The id matches the 8 given to itemBytes above, and that is how the slot to empty is found.
    reply(1033, Wire().u32(OTHER).i64(8));
    EXPECT_FALSE(d.otherSlot(0)->hasItem());
}

// The own lock stops items from being added or withdrawn but leaves the amounts free. An item
// offered before the lock is needed, since tapping it again would otherwise take it back.
TEST_F(TradeTest, ALockedOfferTakesNoBagItemButTakesAmounts) {
    auto sword = bagItem(3, SWORD);
    drawable();
    businessDialog& d = started();
    runFor(500); // the window has opened
    d.AddbusinessItem(*sword);
    lock(ME, true);
    d.AddbusinessItem(*sword); // offered already, but locked: no withdrawal
    EXPECT_TRUE(tipShows(bits::text("system", 40)));
    EXPECT_TRUE(sentOf(1033).empty());
    EXPECT_TRUE(d.ownSlot(0)->hasItem());
    auto robe = bagItem(4, ROBE);
    d.AddbusinessItem(*robe);
    // The one offer counted is the sword sent before the lock; the robe added none.
    EXPECT_EQ(sentOf(1028).size(), 1u) << "no offer either";

    EXPECT_TRUE(stageTap(d.getLabel(businessDialog::LABEL_GOLD)));
    d.getTyped<VzEdit>(businessDialog::EDIT_AMOUNT)->setText("100");
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_INPUT_OK)));
    ASSERT_EQ(bodies(1028).size(), 2u) << "an amount goes out whatever the lock";
    EXPECT_EQ(bodies(1028)[1], offer(ME, 100, 0).bytes());
    EXPECT_EQ(d.ownGold(), "100");
}

// Contrasts the input, which closes on OK and so sends once, with lock and confirm, which send
// again on each tap that the present state allows.
TEST_F(TradeTest, TheInputSendsOnceAndLockAndConfirmAskOnEveryAllowedTap) {
    drawable();
    businessDialog& d = started();
    runFor(500); // the window has opened
    EXPECT_TRUE(stageTap(d.getLabel(businessDialog::LABEL_GOLD)));
    ASSERT_TRUE(d.getPanel(businessDialog::INPUT)->visible());
    d.getTyped<VzEdit>(businessDialog::EDIT_AMOUNT)->setText("200");
    // Kept before the tap because OK hides with its panel. The second tap at this point stands for
    // a double tap, which must not send the amount twice.
    const platform::Point ok = centreOf(*d.getButton(businessDialog::BTN_INPUT_OK));
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_INPUT_OK)));
    tap(ok.x, ok.y); // where OK was: the input has closed
    frame();
    // The echo is needed before the lock button is used, since an unanswered own offer holds the
    // lock back.
    reply(1028, offer(ME, 200, 0));
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_LOCK)));
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_LOCK))); // no lock shown yet
    // Only now does the window show the own lock. The two taps before it each sent a request, and
    // the one after it sends nothing, which gives the 2 counted below.
    lock(ME, true);
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_LOCK))); // locked: nothing
    lock(OTHER, true);
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_CONFIRM)));
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_CONFIRM)));
    EXPECT_EQ(sentOf(1028).size(), 1u);
    ASSERT_EQ(sentOf(1032).size(), 2u);
    // The request is five zero bytes, as long as the server's own u32 and u8, with the id left at
    // 0 where the confirm message fills it in.
    EXPECT_EQ(bodies(1032)[0], Bytes(5, 0));
    ASSERT_EQ(bodies(1029).size(), 2u);
    Wire confirm;
    // The name is sent in GB2312 in a field of 48 bytes, not in the UTF-8 used inside the client.
    // If the conversion failed, an empty name would be expected and the comparison would fail
    // against a real one.
    confirm.u32(ME).text(platform::utf8ToGb2312("我自己").value_or(""), 48);
    EXPECT_EQ(bodies(1029)[0], confirm.bytes());
}

// The lock is held only between an own offer and its echo. The count of lock requests shows it: 1
// at the start, still 1 while the offer is unanswered, and 2 after the echo. No lock message is
// replied here, so the own lock never gets in the way.
TEST_F(TradeTest, TheLockWorksFromTheStartAndWaitsForTheEchoOfAnOwnOffer) {
    drawable();
    businessDialog& d = started();
    runFor(500);
    EXPECT_TRUE(d.received()) << "nothing of this trade was sent yet";
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_LOCK)));
    EXPECT_EQ(sentOf(1032).size(), 1u) << "the lock goes out before any offer arrives";

    EXPECT_TRUE(stageTap(d.getLabel(businessDialog::LABEL_GOLD)));
    d.getTyped<VzEdit>(businessDialog::EDIT_AMOUNT)->setText("100");
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_INPUT_OK)));
    ASSERT_EQ(sentOf(1028).size(), 1u);
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_LOCK)));
    EXPECT_EQ(sentOf(1032).size(), 1u) << "an own offer not yet echoed holds the lock";
    reply(1028, offer(ME, 100, 0));
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_LOCK)));
    EXPECT_EQ(sentOf(1032).size(), 2u);
}

// The window takes its copy of the bag when it is made, and the request already makes it. The
// sword added between the request and the start is therefore not shown, so 1 item is seen and it
// is the robe.
TEST_F(TradeTest, TheBagSheetIsTheBagWhenTheWindowWasMade) {
    bagItem(4, ROBE);
    reply(1025, Wire().u32(OTHER).u32(ME).i8(0)); // the window object is made here
    bagItem(5, SWORD);
    businessDialog& d = started();
    EXPECT_EQ(d.bagItemsShown(), 1) << "the bag as it was at the request";
    EXPECT_EQ(d.bagCell(0)->getStitem().dwBaseID, ROBE);
    // Discarding the window also drops its copy of the bag; without this message the next start
    // would reuse the old sheet with its single item.
    reply(1030, Wire().i8(1).text("", 48)); // cancelled: the window is discarded
    EXPECT_EQ(started().bagItemsShown(), 2) << "the next window is made from the bag as it is";
}

// A player's name goes into texts that understand markup, so it has to be escaped both in the
// question and in the tip. Otherwise a player could style text in another's window or pass for
// someone else.
TEST_F(TradeTest, AMarkupNameIsDrawnAsWritten) {
    reply(1025, Wire().u32(NAMED).u32(ME).i8(0));
    showWithPictures(hud());
    ASSERT_TRUE(stageTap(hud().getButton(389))) << "the request icon";
    ASSERT_TRUE(alertdialogmanager::isOpen());
    const std::string asked = alertdialogmanager::message()->text();
    EXPECT_EQ(asked.find("<font size='40'>"), std::string::npos) << asked;
    EXPECT_NE(asked.find("&lt;font size=&#39;40&#39;&gt;GM"), std::string::npos) << asked;
    alertdialogmanager::reset();
    // With ME first, the message reports a request of our own. It gives a tip at once and names
    // the second id, where the other direction raises the icon.
    reply(1025, Wire().u32(ME).u32(NAMED).i8(0)); // the own request's notice names the other
    EXPECT_EQ(centreTip().find("<font size='40'>"), std::string::npos) << centreTip();
    EXPECT_NE(centreTip().find("&lt;font"), std::string::npos) << centreTip();
}

// 4294967295 is 2^32 - 1, which read as a signed 32-bit number would be -1. The balance would then
// show as -1, and even an offer of 1 would seem more than the player has.
TEST_F(TradeTest, TheLargestYuanbaoBalanceShowsAndOffersOne) {
    drawable();
    Game::mainPlayer().m_dwMoney = 4294967295u;
    LuaScript::script("opendialog`ChongZhiDialog");
    ASSERT_TRUE(ChongZhiDialog::instance);
    EXPECT_EQ(ChongZhiDialog::instance->getLabel(ChongZhiDialog::LABEL_BALANCE)->text(), "4294967295");
    ChongZhiDialog::instance->Close();
    businessDialog& d = started();
    runFor(500);
    EXPECT_TRUE(stageTap(d.getLabel(businessDialog::LABEL_MONEY)));
    ASSERT_TRUE(d.getPanel(businessDialog::INPUT)->visible());
    d.getTyped<VzEdit>(businessDialog::EDIT_AMOUNT)->setText("1");
    EXPECT_TRUE(stageTap(d.getButton(businessDialog::BTN_INPUT_OK)));
    ASSERT_EQ(bodies(1028).size(), 1u) << "a balance above 2^31 holds 1 yuanbao";
    // Entering the yuanbao sends both amounts: the gold goes out as 0, not as the value that means
    // unchanged.
    EXPECT_EQ(bodies(1028)[0], offer(ME, 0, 1).bytes());
    EXPECT_EQ(d.ownMoney(), "1");
}

// The count in the message is not relied on. The reading stops where the bytes end, and a negative
// count gives an empty list.
TEST_F(TradeTest, CompletionListsReadWhatTheBytesHold) {
    Wire two;
    // Announces 5 items while only two follow, each a 24-byte name and a number, 28 bytes in all.
    // Two items must be read, not five.
    two.i32(0).i32(5);
    for (const char* n : {"a", "b"}) two.text(n, 24).i32(3);
    TradeCompleteDecoder m(wiretest::received(1031, two.bytes()));
    ASSERT_EQ(m.items.size(), 2u);
    EXPECT_EQ(m.items[1].szItemName, "b");
    TradeCompleteDecoder none(wiretest::received(1031, Wire().i32(0).i32(-1).bytes()));
    EXPECT_TRUE(none.items.empty());
}

// The first byte chooses the text in both messages. Only 1030 ends the trade; after 1035 the
// window stays.
TEST_F(TradeTest, ServerEndsShowTheirTexts) {
    started();
    reply(1035, Wire().i8(2).text("", 48));
    EXPECT_TRUE(tipShows(bits::text("trade", 2)));
    EXPECT_TRUE(businessDialog::instance);
    reply(1030, Wire().i8(1).text("", 48));
    EXPECT_TRUE(tipShows(bits::text("businesssystem", 1)));
    EXPECT_FALSE(businessDialog::instance);
}

// ---------------------------------------------------------------- shop

Wire mallRecord(Wire& w, int item, int tab, int cost = 2, int price = 10) {
    // Appends one record of 283 bytes to w itself, so callers may ignore the copy returned. The
    // fixed length matters: it is how the next record is found. Item and tab are the values the
    // catalogue tests look at.
    w.u32(item).u8(0).u32(price).u32(0).i8(0).u32(0).u32(0).i8(tab).i8(cost).i32(1).zeros(253).i8(0).i8(0);
    return w;
}

// Each answer replaces the whole catalogue, and a tab's items keep the order in which they were
// sent.
TEST_F(TradeTest, CatalogueAnswersReplaceTheCacheAndCountsAreBounded) {
    EXPECT_TRUE(MallAllDatas::getitemsBytype(1).empty()) << "before any answer";
    Wire w;
    w.i32(3);
    mallRecord(w, 100, 1);
    mallRecord(w, 200, 2);
    mallRecord(w, 300, 1);
    reply(1084, w);
    auto tab1 = MallAllDatas::getitemsBytype(1);
    ASSERT_EQ(tab1.size(), 2u);
    EXPECT_EQ(tab1[0].dwItemid, 100);
    EXPECT_EQ(tab1[1].dwItemid, 300);
    // Asked for 300 before 100, the lookup still returns 100 first, because it walks the catalogue
    // and not the list of ids.
    EXPECT_EQ(MallAllDatas::getItemLst({300, 100}).front().dwItemid, 100) << "catalogue order";
    Wire short1;
    // Says 3 records but holds one. Exactly that one is kept, and the three from the first answer
    // are gone.
    short1.i32(3);
    mallRecord(short1, 400, 1);
    reply(1084, short1);
    ASSERT_EQ(MallAllDatas::data->size(), 1u);
    EXPECT_EQ(MallAllDatas::data->front().dwItemid, 400);
}

// The first byte tells whose result it is, and only 16 belongs to the shop; the second picks the
// reason's text. A result with another first byte must leave the tip alone.
TEST_F(TradeTest, PurchaseResultsShowTheirReason) {
    reply(1065, Wire().i8(16).i8(3));
    EXPECT_TRUE(tipShows(bits::text("npctrade", 3)));
    reply(1065, Wire().i8(2).i8(1)); // not the shop's
    EXPECT_FALSE(tipShows(bits::text("npctrade", 1)));
}

// ---------------------------------------------------------------- top-up

TEST_F(TradeTest, PacksShowInTheirOrderWithTheirTags) {
    ChongZhiDialog& d = ChongZhiDialog::getme();
    // After the leading "1" each "+" starts a pack whose values are parted by "#". The second
    // value is the price, the third the yuanbao, the fourth the sort index and the sixth the
    // bonus. The list is sent as 98, 6, 198 with the indexes 2, 1, 3, so it shows as 6, 98, 198.
    d.OnScriptMsg({"1+0#98#9800#2#0#10+0#6#600#1#0#0+0#198#19800#3#0#"});
    ASSERT_EQ(d.packs().size(), 3u);
    EXPECT_EQ(d.packs()[0].rmb, 6);
    EXPECT_EQ(d.packs()[1].rmb, 98);
    EXPECT_EQ(d.packs()[2].rmb, 198);
    auto tag = [&](int i) { return bits::find<VzPanel>(*d.cell(i), ChongZhiDialog::TAG)->visible(); };
    EXPECT_FALSE(tag(0));
    EXPECT_TRUE(tag(1));
    EXPECT_FALSE(tag(2));
    EXPECT_EQ(bits::find<VzButton>(*d.cell(1), ChongZhiDialog::BTN_PRICE)->text(), "¥98");
    // The cap includes its own value: 98 stays and 198 goes, leaving two. Setting it to -1
    // afterwards lifts the cap for the rest of the test.
    d.amountLimit = 98;
    d.OnScriptMsg({"1+0#98#9800#2#0#10+0#6#600#1#0#0+0#198#19800#3#0#"});
    EXPECT_EQ(d.packs().size(), 2u) << "above the cap: hidden";
    d.amountLimit = -1;
    std::string nine = "1";
    for (int i = 0; i < 9; ++i) nine += "+0#6#600#" + std::to_string(i) + "#0#0";
    d.OnScriptMsg({nine});
    // The ninth cell starts a row again, at the left edge and below the eight before it.
    EXPECT_EQ(d.cell(8)->x(), 0);
    EXPECT_EQ(d.cell(8)->y(), 460);
    // A price that is not a number reads as 0, and the values left out do not cost the pack its
    // place in the list.
    d.OnScriptMsg({"1+0#abc#-5"});
    ASSERT_EQ(d.packs().size(), 1u);
    EXPECT_EQ(d.packs()[0].rmb, 0);
}

// The tag shows only for a figure that is wholly a number and above zero: "0.5" counts, while
// "10%" and "abc" do not. The label repeats the figure as it was sent, so "2.5" is not rounded.
TEST_F(TradeTest, TheBonusTagReadsItsFigureAsANumberAndTheAmountIsCentred) {
    // The bonus figure as the server sends it, and whether the tag shows.
    const struct {
        const char* per;
        bool shown;
    } cases[] = {{"10", true}, {"2.5", true}, {"0.5", true}, {"0", false}, {"0.0", false},
                 {"-3", false}, {"", false},  {"abc", false}, {"10%", false}};
    std::string list = "1";
    for (size_t i = 0; i < std::size(cases); ++i)
        list += "+0#6#600#" + std::to_string(i) + "#0#" + cases[i].per;
    // Index 99 puts this pack after the nine cases, and it ends after five values, one short of
    // the bonus.
    list += "+0#6#600#99#0"; // no figure at all
    topUp(list);
    ASSERT_TRUE(ChongZhiDialog::instance);
    ChongZhiDialog& d = *ChongZhiDialog::instance;
    ASSERT_EQ(d.cellCount(), int(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].per);
        auto cell = d.cell(int(i));
        EXPECT_EQ(bits::find<VzPanel>(*cell, ChongZhiDialog::TAG)->visible(), cases[i].shown);
        if (cases[i].shown)
            EXPECT_EQ(bits::find<VzLabel>(*cell, ChongZhiDialog::LABEL_TAG)->text(),
                      client::sprintf(bits::text("system", 261), cases[i].per));
    }
    EXPECT_FALSE(bits::find<VzPanel>(*d.cell(int(std::size(cases))), ChongZhiDialog::TAG)->visible());
    // The amount's label takes its text's width; its holder is as wide and centred in the cell.
    auto cell = d.cell(0);
    auto amount = bits::find<VzLabel>(*cell, ChongZhiDialog::LABEL_YB);
    auto holder = bits::find<VzPanel>(*cell, ChongZhiDialog::YB_HOLDER);
    EXPECT_EQ(amount->text(), "600");
    const float w = amount->gettextBounds().width;
    ASSERT_GT(w, 0.f);
    EXPECT_LT(w, 150.f) << "narrower than the template's label";
    EXPECT_FLOAT_EQ(amount->width(), w);
    EXPECT_FLOAT_EQ(holder->width(), amount->x() + w);
    // 225 is the cell's width: a holder 100 wide would stand at (225 - 100) / 2 = 62.5. The
    // position must be worked out after the label has taken its text's width.
    EXPECT_FLOAT_EQ(holder->x(), (225.f - holder->width()) / 2);
}

// The cap is read from a settings file by application id. The same four packs, priced 6, 98, 198
// and 0, are shown against several versions of that file, so the prices left over reveal which cap
// was applied.
TEST_F(TradeTest, TheAndroidPaymentCapComesFromTheLastChannelOfTheApplication) {
    SystemUtil::Config android = SystemUtil::Config::forEdition("android");
    android.applicationId = "com.test.game";
    SystemUtil::create(android);
    deviceInfo::reset(); // the application id is read anew
    // A failed ASSERT leaves the test early, so the cached application id is cleared by a
    // destructor and not by a last line that might not be reached.
    struct Forget {
        ~Forget() { deviceInfo::reset(); }
    } forget;
    ASSERT_TRUE(deviceInfo::isAndroid());
    const auto file = dir / "app/assets/config/amountLimit.hbd";
    std::filesystem::create_directories(file.parent_path());
    // Puts the file in place in GB2312, or removes it when given no text, and returns the cap with
    // the prices still shown. An open dialog is closed first, so that a new one is made and reads
    // the file again.
    auto capped = [&](std::optional<std::string> xml) {
        if (xml) platform::writeFile(file, *platform::utf8ToGb2312(*xml));
        else std::filesystem::remove(file);
        if (ChongZhiDialog::instance) ChongZhiDialog::instance->Close();
        topUp("1+0#6#600#1#0#0+0#98#9800#2#0#0+0#198#19800#3#0#0+0#0#10#4#0#0");
        std::vector<int> prices;
        for (const auto& p : ChongZhiDialog::instance->packs()) prices.push_back(p.rmb);
        return std::pair{ChongZhiDialog::instance->amountLimit, prices};
    };
    // At any depth; another application's element is passed over; the last match wins.
    EXPECT_EQ(capped("<?xml version=\"1.0\" encoding=\"gb2312\"?><config><!-- 渠道 --><group>"
                     "<channel packageid=\"com.test.game\" maxpayment=\"30\"/>"
                     "<channel packageid=\"com.other\" maxpayment=\"6\"/></group>"
                     "<channel packageid=\"com.test.game\" maxpayment=\"98\"/></config>"),
              (std::pair{98, std::vector<int>{6, 98, 0}}))
        << "a pack at the cap stays, one above goes";
    // A cap of 0 differs from no cap, which is -1: here only the pack priced 0 remains.
    EXPECT_EQ(capped("<config><channel packageid=\"com.test.game\"/></config>"),
              (std::pair{0, std::vector<int>{0}}))
        << "a match without a figure caps at 0";
    EXPECT_EQ(capped("<config><channel packageid=\"com.other\" maxpayment=\"6\"/></config>"),
              (std::pair{-1, std::vector<int>{6, 98, 198, 0}}));
    EXPECT_EQ(capped(""), (std::pair{-1, std::vector<int>{6, 98, 198, 0}})) << "an empty file: no cap";
    EXPECT_EQ(capped(std::nullopt).first, -1) << "no file: no cap";
}

// A price is payable when it is above zero and its amount in fen fits a signed 32-bit number. The
// packs try -5, 0 and 21474837, then the largest price that still fits.
TEST_F(TradeTest, APackWithoutAPayableAmountStartsNoOrder) {
    // 21474837 yuan would be 2147483700 fen, past the limit of 2147483647.
    topUp("1+0#-5#500#1#0#0+0#0#600#2#0#0+0#21474837#3000#3#0#0+0#21474836#9#4#0#0");
    ASSERT_TRUE(ChongZhiDialog::instance);
    ChongZhiDialog& d = *ChongZhiDialog::instance;
    ASSERT_EQ(d.cellCount(), 4) << "the list shows every pack as sent";
    EXPECT_EQ(d.packs()[0].rmb, -5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(stageTap(bits::find<VzButton>(*d.cell(i), ChongZhiDialog::BTN_PRICE)));
        ASSERT_TRUE(alertdialogmanager::isOpen()) << d.packs()[size_t(i)].rmb;
        EXPECT_EQ(alertdialogmanager::message()->text(), "该礼包没有可支付的价格") << "the pack's own fault, no order's";
        EXPECT_FALSE(ChongZhiDialog::lock) << "no order under way";
        EXPECT_FALSE(ChongZhiDialog::busy());
        EXPECT_EQ(ChongZhiDialog::_count, 0);
        // Closes the alert, so that the next round sees only an alert raised by its own tap.
        alertdialogmanager::reset();
    }
    // 21474836 yuan is 2147483600 fen: the SDK's amount holds it.
    EXPECT_TRUE(stageTap(bits::find<VzButton>(*d.cell(3), ChongZhiDialog::BTN_PRICE)));
    EXPECT_FALSE(alertdialogmanager::isOpen());
    EXPECT_TRUE(ChongZhiDialog::busy());
}

// The busy state is set directly, without an order, to show that it refuses taps by itself and
// then runs out by time.
TEST_F(TradeTest, TheBusyStateRefusesTapsUntilItEnds) {
    topUp("1+0#6#600#1#0#0");
    ASSERT_TRUE(ChongZhiDialog::instance);
    ChongZhiDialog& d = *ChongZhiDialog::instance;
    ChongZhiDialog::lockCell(true);
    EXPECT_TRUE(stageTap(bits::find<VzButton>(*d.cell(0), ChongZhiDialog::BTN_PRICE)));
    EXPECT_TRUE(tipShows("点击过快,请稍后再试!"));
    EXPECT_FALSE(ChongZhiDialog::lock) << "no order started";
    // Stops just short of the 8000 ms and then steps past them, so the test pins the length from
    // both sides.
    runFor(7900, 66);
    EXPECT_TRUE(ChongZhiDialog::busy());
    runFor(300, 66);
    EXPECT_FALSE(ChongZhiDialog::busy()) << "free again after 8000 ms";
}

// Opening the dialog asks the server for the packs through one script call. The list comes back as
// the same command with a third part and has to fill the open dialog.
TEST_F(TradeTest, TheServersPackListReachesTheOpenDialog) {
    LuaScript::script("opendialog`ChongZhiDialog");
    ASSERT_TRUE(ChongZhiDialog::instance);
    EXPECT_EQ(calls(), std::vector<std::string>{"chongzhitubiao_jilu(ChongZhiDialog`1)"});
    LuaScript::script("opendialog`ChongZhiDialog`1+0#6#600#1#0#0+0#30#3000#2#0#0");
    EXPECT_EQ(ChongZhiDialog::instance->cellCount(), 2);
    // Every field is a pack: one of fewer values (or none) reads zeros.
    LuaScript::script("opendialog`ChongZhiDialog`1+0#6#600#1+");
    ASSERT_EQ(ChongZhiDialog::instance->cellCount(), 2);
    const auto& packs = ChongZhiDialog::instance->packs();
    EXPECT_EQ(packs[0].rmb, 0) << "the empty field, index 0, sorts first";
    EXPECT_EQ(packs[1].rmb, 6);
    EXPECT_EQ(packs[1].per, "");
}

// Checks the address built for web payment: its values are percent-encoded, and it is opened only
// over https.
TEST_F(TradeTest, WebPayOpensTheChannelsPageWithEncodedValuesOverHttpsOnly) {
    std::vector<std::string> opened;
    platform::setBrowserOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ChongZhiDialog::config.storeFamily = {"pc", "pc-store"}; // the desktop's channel label, as a user-query channel
    Brov_Main::PAYURLSTATIC = "https://pay.example/charge";
    Brov_Main::nSvrZoneid = "3";
    ChongZhiDialog& d = ChongZhiDialog::getme();
    ChongZhiDialog::Pack p;
    // 7 has no charge code in this channel, so charge_info stays empty; 98 has one and gives
    // "98,9004", with the comma encoded as %2C.
    p.rmb = 7;
    d.oncharge(p);
    p.rmb = 98;
    // The user id is taken from this JSON, and until it is set the address says null. Its "&" must
    // become %26, or it would split the query into one more parameter.
    Brov_Main::szISPCheckParams = R"({"userId": "u&1"})";
    d.oncharge(p);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://pay.example/charge?user_id=null&player_name=%E6%88%91%E8%87%AA%E5%B7%B1&server_id=3&charge_info=");
    EXPECT_NE(opened[1].find("user_id=u%261&"), std::string::npos);
    EXPECT_NE(opened[1].find("&charge_info=98%2C9004"), std::string::npos);
    EXPECT_FALSE(ChongZhiDialog::busy()) << "web pay leaves the dialog free";
    EXPECT_FALSE(ChongZhiDialog::lock) << "and makes no order";
    Brov_Main::PAYURLSTATIC = "http://pay.example/charge"; // a notice's address carries the token: https only
    d.oncharge(p);
    // Still the two from before: the http address opened nothing.
    EXPECT_EQ(opened.size(), 2u);
}

// The cross-server map answers with its notice and the command goes on to
// the dialog of its name, which is not there; a shielded map stops the command
// before that; elsewhere the top-up dialog opens. No refusal is an error, so a
// button's open shows no alert over the notice.
TEST_F(TradeTest, TheTopUpCommandOpensOnlyOffTheCrossServerAndShieldedMaps) {
    useShieldedMaps("1004");
    struct Case {
        int map;
        bool result;
        const char* notice;
        bool lookedUp;
    };
    // The last column tells the two refusals apart. On 3101 the command goes on to search for the
    // dialog and logs that it is not found; on 1004 it ends before the search.
    const Case cases[] = {{3101, false, "跨服地图无法充值！", true}, {1004, false, "本地图禁止使用", false}, {1003, true, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        gamemap::getme().setMapIdForTest(c.map);
        LogCapture log;
        EXPECT_EQ(LuaScript::script("opendialog`ChongZhiDialog"), c.result);
        EXPECT_EQ(bool(ChongZhiDialog::instance), c.result);
        EXPECT_EQ(hud().bgPanelVisible(), c.result);
        if (*c.notice) EXPECT_TRUE(tipShows(c.notice));
        EXPECT_EQ(log.has("找不到:[ChongZhiDialog]面板"), c.lookedUp);
        // The dialog has to be gone before the second opening, or the check after it would pass on
        // the first one.
        if (ChongZhiDialog::instance) hud().ClosethisDialog(ChongZhiDialog::instance.get());

        // The same command behind a button.
        LuaScript::openOrAlert("opendialog`ChongZhiDialog");
        EXPECT_EQ(bool(ChongZhiDialog::instance), c.result);
        EXPECT_FALSE(alertdialogmanager::isOpen());
        if (ChongZhiDialog::instance) hud().ClosethisDialog(ChongZhiDialog::instance.get());
        // Clears the tip left by this case, so that the next one cannot pass on an old notice.
        tipmsgStaticClass::m_nLastStr.clear();
    }
}

// The label does not watch the money itself. It changes when the gold event is sent, and the
// dialog must stop listening when it closes.
TEST_F(TradeTest, TheBalanceFollowsTheMoneyEventUntilTheDialogCloses) {
    drawable();
    // The close button needs its pictures too, since this test closes the dialog by tapping it.
    loadAtlas("ui_base", {{"btn_close_1", 60, 60}, {"btn_close_21", 60, 60}});
    Game::mainPlayer().m_dwMoney = 10;
    LuaScript::script("opendialog`ChongZhiDialog");
    runFor(500);
    ASSERT_TRUE(ChongZhiDialog::instance);
    auto balance = ChongZhiDialog::instance->getLabel(ChongZhiDialog::LABEL_BALANCE);
    EXPECT_EQ(balance->text(), "10");
    EXPECT_TRUE(hud().bgPanelVisible()) << "opened with the modal cover";
    Game::mainPlayer().m_dwMoney = 610;
    hud().dispatchGoldEvent();
    EXPECT_EQ(balance->text(), "610") << "shown again at once";
    EXPECT_TRUE(stageTap(ChongZhiDialog::instance->getButton(ChongZhiDialog::BTN_CLOSE)));
    EXPECT_FALSE(ChongZhiDialog::instance);
    EXPECT_FALSE(hud().bgPanelVisible()) << "the cover goes with it";
    EXPECT_FALSE(hud().hasEventListener(control::GOLD_EVENT)) << "closing stops listening";
}

// The HUD's top-up button runs the command: the cross-server map and a
// shielded map refuse with their notice (no open-failure alert, no cover);
// elsewhere the dialog opens once under the cover.
TEST_F(TradeTest, TheHudsTopUpButtonRefusesOnTheCrossServerAndShieldedMapsAndOpensOnce) {
    useShieldedMaps("1002");
    drawable();
    control& h = hud();
    showWithPictures(h);
    runFor(600);
    // The button sits in the bottom bar, which has to be opened and given time to finish before a
    // tap can reach it.
    ASSERT_TRUE(stageTap(h.panel(88))) << "the bottom bar that holds the button";
    runFor(600);
    ASSERT_TRUE(h.bottomBarOpen());
    const struct {
        int map;
        const char* notice;
        bool opens;
    } cases[] = {{3101, "跨服地图无法充值！", false}, {1002, "本地图禁止使用", false}, {1003, "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        // The notice is compared exactly, and the last case expects none, so the earlier text must
        // be cleared.
        tipmsgStaticClass::m_nLastStr.clear();
        gamemap::getme().setMapIdForTest(c.map);
        ASSERT_TRUE(stageTap(h.getButton(158)));
        EXPECT_EQ(bool(ChongZhiDialog::instance), c.opens);
        EXPECT_EQ(tipmsgStaticClass::m_nLastStr, c.notice);
        EXPECT_FALSE(alertdialogmanager::isOpen()) << "a refusal is no failure to open";
        EXPECT_EQ(h.bgPanelVisible(), c.opens);
    }
    ASSERT_TRUE(ChongZhiDialog::instance);
    // Kept only to compare addresses: a second command must leave the same object in place and not
    // make a new dialog.
    ChongZhiDialog* first = ChongZhiDialog::instance.get();
    LuaScript::script("opendialog`ChongZhiDialog");
    EXPECT_EQ(ChongZhiDialog::instance.get(), first) << "open already: nothing happens";
    // The two refusals and the repeated command asked for no packs; the one call comes from the
    // single opening.
    EXPECT_EQ(calls(), std::vector<std::string>{"chongzhitubiao_jilu(ChongZhiDialog`1)"}) << "one pack request";
    BdfManager::reset();
}

} // namespace
} // namespace kit
