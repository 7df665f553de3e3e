// The equipment-recycling panel: the bands of the bag's equipment, the band
// buttons' captions, colours and taps, the requests (refused while the orb
// runs), and the answers: the experience number, the orb or the bar's
// release, and the recount a second after a recycling.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "StructDefines/stItem.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "engine/HashMap.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "questMsg/npcdialog.h"
#include "ui/EquipRecoveryDialog.h"
#include "ui/bag.h"
#include "ui/expaddedialog.h"
#include "ui/warehouseDialog.h"

using namespace client;

namespace kit {
namespace {

// Checks the equipment-recycling panel from the sorting of single items up to its place beside the
// bag. Items made here are put into the bag's static map, the panel counts them into six bands,
// and a band button's tap becomes a script call that calls() reads back. Answers are fed in
// through OnScriptMsg, and runFor() moves the time on for the recount that follows. The map, the
// pause flag and the running flag are static and outlive the panels, so the fixture resets them
// around each of its cases.
std::shared_ptr<stItem> equip(int wear, int revive, int subtype = 1, int type = stItem::ITEMTYPE_EQUIP)
{
    auto it = std::make_shared<stItem>();
    it->ItemBase = std::make_shared<stItemBase>();
    it->ItemBase->type = type;
    it->ItemBase->subtype = subtype;
    it->ItemBase->wearlvl = wear;
    it->ItemBase->m_nReviveLv = revive;
    return it;
}

class Recycling : public SocialTest {
protected:
    // The bands count the bag: each case starts from an empty one, whatever
    // an earlier case of the same process left in it.
    void SetUp() override {
        SocialTest::SetUp();
        bag::m_cAllItemMap.clear();
    }
    // Panels are reached through instance, since getme() would build one only for it to be closed.
    // The flags and the main player are put back because a set m_boRunning, for one, would make
    // the next case's recycle tap send nothing.
    void TearDown() override {
        if (EquipRecoveryDialog::instance) EquipRecoveryDialog::instance->Close();
        if (expaddedialog::instance) expaddedialog::instance->Close();
        bag::m_cAllItemMap.clear();
        if (bag::instance) bag::instance->Close();
        if (warehouseDialog::instance) warehouseDialog::instance->Close();
        control::m_boExpbloodpause = false;
        expaddedialog::m_boRunning = false;
        npcdialog::clearForNewRole();
        Game::setMainPlayer(nullptr);
        SocialTest::TearDown();
    }
    // The map key is only the number as text; the items carry no id of their own, so each item in
    // a case needs its own key.
    void put(int key, std::shared_ptr<stItem> it) { bag::m_cAllItemMap.put(HashKey(std::to_string(key)), std::move(it)); }
    EquipRecoveryDialog& dlg() { return EquipRecoveryDialog::getme(); }
    // Bands count from 1, as bandOf() returns them, with 0 meaning no band. Band 1 is thus
    // kFirstBandButton itself.
    std::shared_ptr<VzButton> band(int b) { return dlg().getButton(EquipRecoveryDialog::kFirstBandButton + b - 1); }
};

// Below wear level 80 the rebirth level does not matter: 59 with rebirth 3 is band 1, and 75 with
// rebirth 2 is band 3. From 80 it decides: 89 with rebirth -1 is band 4, 95 with rebirth 1 or 2 is
// band 5 or 6, and 95 with 0 or 85 with 3 has none. Subtypes 16 and 19 are left out at any of the
// levels tried, while 15 still counts.
TEST(RecyclingBands, ByWearAndRebirthLevel)
{
    struct Case {
        int wear, revive, subtype, type, band;
    } cases[] = {
        {59, 0, 1, 2, 1},   {59, 3, 1, 2, 1},  {60, 0, 1, 2, 2},  {69, 0, 1, 2, 2}, {75, 2, 1, 2, 3},
        {80, 0, 1, 2, 4},   {89, -1, 1, 2, 4}, {95, 1, 1, 2, 5},  {95, 2, 1, 2, 6}, {95, 0, 1, 2, 0},
        {85, 3, 1, 2, 0},   {50, 0, 16, 2, 0}, {50, 0, 19, 2, 0}, {50, 0, 15, 2, 1}, {50, 0, 1, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EquipRecoveryDialog::bandOf(*equip(c.wear, c.revive, c.subtype, c.type)), c.band)
            << "wear " << c.wear << " rebirth " << c.revive << " subtype " << c.subtype << " type " << c.type;
    EXPECT_EQ(EquipRecoveryDialog::bandOf(stItem()), 0) << "no base row";
}

TEST_F(Recycling, BandButtonsShowTheirCountsAndTheRebirthBandsFollowTheHud)
{
    put(1, equip(40, 0));
    put(2, equip(45, 0));
    put(3, equip(95, 1));
    hud().IsOpen_zhuan_recEq = false;
    // The array counts from 0 while bands count from 1, so the item of wear level 95 and rebirth
    // 1, band 5, is found at index 4. It is counted even while the button for its band is hidden.
    EXPECT_EQ(dlg().bands(), (std::array<int, 6>{2, 0, 0, 0, 1, 0}));
    EXPECT_EQ(band(1)->text(), "60级以下装备(2)");
    EXPECT_EQ(band(1)->fontColor(), uint32_t(EquipRecoveryDialog::kGreen));
    EXPECT_TRUE(band(1)->touchable());
    EXPECT_EQ(band(2)->text(), "60-69级装备") << "an empty band keeps its bare caption";
    EXPECT_EQ(band(2)->fontColor(), uint32_t(EquipRecoveryDialog::kGrey));
    EXPECT_FALSE(band(2)->touchable());
    EXPECT_FALSE(band(5)->visible()) << "rebirth recycling is closed";
    EXPECT_TRUE(dlg().getLabel(55)->visible());
    dlg().Close();

    hud().IsOpen_zhuan_recEq = true;
    // The panel was closed above, so this call builds a new one, which takes up the changed flag.
    EXPECT_TRUE(band(5)->visible());
    EXPECT_FALSE(dlg().getLabel(55)->visible());
    EXPECT_EQ(band(5)->text(), "一转装备(1)");
    dlg().changepanel(12);
    EXPECT_FALSE(dlg().getPanel(27)->visible()) << "the experience line belongs to NPC 86";
}

TEST_F(Recycling, RequestsPauseTheBarAndTheAnswersFlyOrReleaseIt)
{
    put(1, equip(40, 0));
    dlg();
    // Drops whatever building the panel has sent, so the list checked below holds the tap's call
    // alone.
    sent.clear();
    if (!dlg().visible() || dlg().isloading()) showWithPictures(dlg());
    ASSERT_TRUE(tapButton(band(1)));
    // The first argument is the band. The 2 behind the dialog's name comes back as the first field
    // of the answers below, and the second field is the experience gained.
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeihuishousys(1,EquipRecoveryDialog`2,0)"}));
    EXPECT_TRUE(control::m_boExpbloodpause);

    sent.clear();
    // With a gain of 0 there is no orb to fly, so the answer itself has to release the bar;
    // otherwise it would stay paused.
    dlg().OnScriptMsg({"2+0"});
    EXPECT_EQ(dlg().getLabel(31)->text(), "0");
    EXPECT_FALSE(control::m_boExpbloodpause) << "an answer without gain releases the bar";
    EXPECT_FALSE(expaddedialog::instance);
    // Added after the answer but before the recount, so the new caption of band 2 can only come
    // from the recount reading the bag again.
    put(2, equip(62, 0));
    runFor(600);
    EXPECT_TRUE(calls().empty()) << "the recount waits for the timer's second call";
    // 600 and 500 ms make 1100, just past the second after which the count is asked for again.
    // That call has 0 in place of a band.
    runFor(500);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeihuishousys(0,EquipRecoveryDialog`1,0)"}));
    EXPECT_EQ(band(2)->text(), "60-69级装备(1)");
    EXPECT_FALSE(dlg().refreshing());

    dlg().recycle(29);
    dlg().OnScriptMsg({"2+1500"});
    ASSERT_TRUE(expaddedialog::instance) << "a gain flies as the orb";
    EXPECT_TRUE(expaddedialog::m_boRunning);
    // Clears the call made by recycle() above, so an empty list proves that the tap sent nothing.
    sent.clear();
    if (!dlg().visible() || dlg().isloading()) showWithPictures(dlg());
    ASSERT_TRUE(tapButton(band(1)));
    EXPECT_TRUE(calls().empty()) << "no request while the orb runs";
    // The refusal is not silent: the player gets a notice, and only part of its text is compared.
    EXPECT_NE(centreTip().find("装备回收中...."), std::string::npos) << centreTip();
}

// The recycling NPCs' route opens the panel docked at the bag's right; the
// bag's shop takes the panel's place while it shows; closing the bag closes
// the panel.
TEST_F(Recycling, TheEquipRouteDocksThePanelBesideTheBag)
{
    using namespace client::testing;
    BdfTestWriter w;
    // The player made below has level 20, which passes the rows of NPC 86 (10) and NPC 91 (1) but
    // not that of NPC 90 (50).
    w.table("clientdb_taskNpc_talk", {ICol("npcid"), ICol("limitelvl"), ICol("limiteZSlvl"), ICol("limitetaskid"), TCol("Uiname")},
            {std::vector{N(86), N(10), N(0), N(0), T("Equip_1")}, std::vector{N(90), N(50), N(0), N(0), T("Equip_1")},
             std::vector{N(91), N(1), N(0), N(0), T("fishing_1")}});
    ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
    mydb_gamecfg::reset();
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    auto me = std::make_shared<MainPlayer>();
    me->m_nLevel = 20;
    Game::setMainPlayer(me);
    put(1, equip(40, 0));
    // Opened only so that the route has another NPC panel to close.
    warehouseDialog::getme().setVisible(true);
    sent.clear();

    // The return value tells whether the route took the talk: false leaves it to the talk panel,
    // while an unknown route kind still returns true and opens nothing.
    EXPECT_FALSE(npcdialog::getme().checknpcFun(90, 0)) << "below the row's level the talk panel takes the talk";
    EXPECT_TRUE(npcdialog::instance && npcdialog::instance->shownOrLoading());
    EXPECT_FALSE(EquipRecoveryDialog::instance);
    EXPECT_TRUE(npcdialog::getme().checknpcFun(91, 0)) << "a route kind this client does not know opens nothing";
    EXPECT_FALSE(EquipRecoveryDialog::instance);

    npcdialog::m_nNpcId = 86;
    ASSERT_TRUE(npcdialog::getme().checknpcFun(86, 0));
    EXPECT_FALSE(npcdialog::instance) << "the talk panel closes for the recycling panel";
    runFor(200); // the pictures come in
    ASSERT_TRUE(EquipRecoveryDialog::instance && bag::instance);
    EquipRecoveryDialog& panel = *EquipRecoveryDialog::instance;
    bag& b = *bag::instance;
    EXPECT_TRUE(shown(EquipRecoveryDialog::instance));
    EXPECT_TRUE(shown(bag::instance));
    EXPECT_FALSE(b.shopShown());
    EXPECT_FLOAT_EQ(panel.x(), b.x() + b.width() + 2) << "2 apart at the bag's right";
    // Bag, gap and panel count as one block whose middle lies at 683, half of the 1366 wide stage.
    // Changing either width therefore moves both windows.
    EXPECT_FLOAT_EQ(b.x() + (b.width() + 2 + panel.width()) / 2, 1366.0f / 2) << "centred together";
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeihuishousys(0,EquipRecoveryDialog`1,0)"}));
    EXPECT_EQ(dlg().bands()[0], 1);
    EXPECT_EQ(npcdialog::m_curNpcDlgName, "equipRecovery");
    EXPECT_FALSE(warehouseDialog::instance) << "the other NPC panels close";
    EXPECT_TRUE(control::showBGPanel) << "the panel stands over the modal cover";

    b.onShopButton();
    EXPECT_TRUE(b.shopShown());
    EXPECT_FALSE(shown(EquipRecoveryDialog::instance)) << "the shop takes the panel's place";
    b.onShopClose();
    // The panel is looked up again through instance and the earlier reference is left alone, since
    // the panel that returns after the shop need not be the same object.
    ASSERT_TRUE(EquipRecoveryDialog::instance);
    EXPECT_TRUE(shown(EquipRecoveryDialog::instance));
    EXPECT_FLOAT_EQ(EquipRecoveryDialog::instance->x(), b.x() + b.width() + 2);

    // The reference to the bag is not used after this call, which gives up the bag's instance.
    b.onClose();
    EXPECT_FALSE(bag::instance);
    EXPECT_FALSE(EquipRecoveryDialog::instance) << "closing the bag closes the panel";
}

} // namespace
} // namespace kit
