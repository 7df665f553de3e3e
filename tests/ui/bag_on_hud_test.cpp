// The bag opened by the HUD's bag button: where it stands, and what a tap
// beside it reaches.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "ui/bag.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "component/VzLabel.h"
#include "ui/character/characterDialog.h"
#include "ui/item/itembox.h"
#include "ui/warehouseDialog.h"
#include "ui/DialogBits.h"
#include "component/VzTouchSheet.h"

#include <algorithm>

using namespace client;

namespace kit {
namespace {

class BagOnHud : public SocialTest {
protected:
    // The bag's and the warehouse's pictures, their close buttons' too.
    void loadBagPictures() {
        loadAtlas("ui_bag", {{"bag_bg_scale9", 120, 120}, {"bag_itemBg_1", 83, 83}, {"btn_close_1", 60, 60},
                             {"btn_close_11", 60, 60}, {"btn_close_21", 60, 60}});
    }
    void TearDown() override {
        if (bag::instance) bag::instance->Close();
        if (characterDialog::instance) characterDialog::instance->Close();
        warehouseDialog::resetModel();
        bag::resetModel();
        SocialTest::TearDown();
    }
};

// The bag stands centred together with its shop panel, so the shop no longer
// lies over the HUD's right-hand buttons: a tap on "角色" lands on the modal
// cover, which closes the bag as every cover tap does; the button then opens
// the character window.
TEST_F(BagOnHud, ATapOnTheCharacterButtonBesideTheBagReachesTheCover)
{
    showWithPictures(hud());
    auto character = hud().button(14);
    ASSERT_TRUE(character && character->stage());
    const platform::Point at = character->localToGlobal({character->width() / 2, character->height() / 2});

    hud().onBag();
    runFor(200);
    ASSERT_TRUE(bag::instance);
    bag& b = *bag::instance;
    ASSERT_TRUE(b.shopShown()) << "the HUD's bag opens with its shop";
    EXPECT_FLOAT_EQ(b.x() + b.getAllwidth() / 2, 1366.0f / 2) << "centred on its full width";
    EXPECT_LT(b.x() + b.getAllwidth(), at.x) << "the shop ends left of the button column";

    platform::DisplayObject* hit = rt->stage().hitTest(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "modalCover");
    tap(at.x, at.y);
    EXPECT_FALSE(bag::instance) << "the cover tap closes the bag";
    EXPECT_FALSE(control::showBGPanel);

    ASSERT_TRUE(tapButton(character));
    runFor(200);
    EXPECT_TRUE(characterDialog::instance && (characterDialog::instance->visible() || characterDialog::instance->isloading()));
}

// The bag's own close button: the closing call goes out, the bag closes
// through the HUD (cover off) and the HUD's buy-drugs hint goes.
TEST_F(BagOnHud, TheBagsCloseButtonClosesItAndHidesTheBuyDrugsHint)
{
    loadBagPictures();
    hud().setVisible(true);
    hud().onBag();
    runFor(200);
    ASSERT_TRUE(bag::instance);
    hud().setBuyDrug(true);
    ASSERT_TRUE(hud().buyDrugShown());
    auto close = bag::instance->getCloseBtn();
    ASSERT_TRUE(close);
    ASSERT_TRUE(stageTap(close));
    EXPECT_FALSE(bag::instance);
    EXPECT_FALSE(control::showBGPanel);
    EXPECT_FALSE(hud().buyDrugShown());
    const auto c = calls();
    EXPECT_NE(std::find(c.begin(), c.end(), "shuxingxitong_huoqukeshengji(control`13)"), c.end());
}

// The money labels show each amount as a number: on a setter while the bag is
// shown, and all four again at the HUD's money event.
TEST_F(BagOnHud, TheMoneyLabelsShowEachAmountAsANumber)
{
    loadBagPictures();
    hud().setVisible(true);
    hud().onBag();
    runFor(200);
    ASSERT_TRUE(bag::instance && bag::instance->isVisible());
    MainPlayer& me = Game::mainPlayer();
    me.set_m_dwGold(1200);
    me.set_m_dwBindGold(30);
    me.set_m_dwMoney(45);
    me.set_m_dwBindMoney(6);
    auto text = [](int id) { return bag::instance->getLabel(id)->text(); };
    EXPECT_EQ(text(47), "1200") << "gold";
    EXPECT_EQ(text(49), "30") << "bound gold";
    EXPECT_EQ(text(48), "45") << "yuanbao";
    EXPECT_EQ(text(50), "6") << "bound yuanbao";
    me.m_dwGold = 7;
    me.m_dwBindMoney = 8;
    hud().dispatchGoldEvent();
    EXPECT_EQ(text(47), "7");
    EXPECT_EQ(text(50), "8");
}

// The warehouse docked beside the bag: its cells stand in 83 x 83 panels, a
// purchase of cells scrolls the grid to its end over 150 ms, and its close
// button closes it and the bag beside it, without the bag's closing call.
TEST_F(BagOnHud, TheWarehouseScrollsToItsEndAndClosesWithTheBag)
{
    loadBagPictures();
    hud().setVisible(true);
    bag& b = bag::getme();
    warehouseDialog& w = warehouseDialog::getme();
    b.openWarehouse();
    w.setVisible(true);
    control::getme().setBGpanelVisible(true);
    runFor(200);
    w.OnScriptMsg({"0+8+40+4"});
    ASSERT_EQ(w.cells().size(), 8u);
    auto holder = w.cells()[5]->parent();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->width(), 83);
    EXPECT_EQ(holder->height(), 83);
    EXPECT_EQ(holder->x(), 99) << "the second column";
    EXPECT_EQ(holder->y(), 101) << "the second row";

    w.OnScriptMsg({"2+40+40+0"});
    ASSERT_EQ(w.cells().size(), 40u);
    // The sheet's contents end 12 above the sheet's bottom edge.
    auto sheet = client::bits::find<VzTouchSheet>(w, 11);
    ASSERT_TRUE(sheet);
    const float contentsH = sheet->getContents()->height();
    EXPECT_GE(contentsH, 9 * 101.0f + 83) << "ten rows of cells";
    const float end = std::min(0.0f, sheet->height() - contentsH + 12);
    runFor(16);
    EXPECT_GT(w.contentsY(), end) << "on its way";
    runFor(200);
    EXPECT_FLOAT_EQ(w.contentsY(), end);

    sent.clear();
    auto close = w.getCloseBtn();
    ASSERT_TRUE(close);
    ASSERT_TRUE(stageTap(close));
    EXPECT_FALSE(warehouseDialog::instance);
    EXPECT_FALSE(bag::instance) << "the bag beside it went too";
    EXPECT_FALSE(control::showBGPanel);
    const auto c = calls();
    EXPECT_EQ(std::find(c.begin(), c.end(), "shuxingxitong_huoqukeshengji(control`13)"), c.end())
        << "without the bag's own closing call";
}

} // namespace
} // namespace kit
