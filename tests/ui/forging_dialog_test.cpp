// The forging window: the strengthen page and its calls, the star states and
// their costs, the replies, the transfer and soul tabs, and bad replies.
#include <algorithm>

#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "creatures/MainPlayer.h"
#include "ui/ClientDialogs.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/strengthensystem/forgingDialog.h"
#include "ui/strengthensystem/strengthenItemStruct.h"

using namespace client;

namespace kit {
namespace {

class Forging : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        useLayout("forging");
        using namespace client::testing;
        BdfTestWriter w;
        std::vector<std::optional<std::vector<BdfTestWriter::Cell>>> rows;
        for (auto [stars, soul] : kBases)
            rows.push_back(std::vector{N(base(stars, soul)), T("铁剑"), N(2), N(3), N(1), N(stars), N(soul), N(12)});
        w.table("mydb_item_base_tbl",
                {ICol("id"), TCol("name"), ICol("type"), ICol("subtype"), ICol("job"), ICol("strengmaxcount"),
                 ICol("injectsoul"), ICol("icon")},
                rows);
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        me = std::make_shared<MainPlayer>();
        me->m_dwGold = 3000;
        me->m_dwBindGold = 2000;
        me->m_dwMoney = 40;
        Game::setMainPlayer(me);
        auto& t = strengthenItemStruct::m_cForStruct;
        for (int lv = 1; lv <= 12; ++lv) {
            lvstrengstruct& r = t.put(1, 3, lv).set(1, lv, 2 * lv);
            r.success = lv <= 3 ? 100 : 50;
            r.needgold = 5000;
            r.perfacemoney = 40;
            r.increasegold = 97;
            r.increasemoney = 96;
        }
        strengthenItemStruct::m_cSoulStruct.put(1, 3, 4).usesoul = 300;
        strengthenItemStruct::m_cSoulStruct.put(1, 3, 3).recoverysoul = 120;
    }
    void TearDown() override
    {
        if (forgingDialog::instance) forgingDialog::instance->Close();
        strengthenItemStruct::reset();
        bag::m_cAllItemMap.clear();
        characterDialog::resetModel();
        Game::setMainPlayer(nullptr);
        // The calls registered for the dialogs go with them.
        hud::resetCalls();
        SocialTest::TearDown();
    }
    static constexpr std::pair<int, int> kBases[] = {{12, 12}, {10, 12}, {9, 12}, {12, 0}};
    static int base(int stars, int soulMax) { return 600 + stars + (soulMax == 0 ? 50 : 0); }
    // A sword of job 1 in the bag under the id.
    std::shared_ptr<stItem> sword(uint32_t id, int level, int stars = 12, int blocked = 0, int soul = 0, int soulMax = 12)
    {
        auto it = std::make_shared<stItem>();
        it->i64ItemID[0] = uint8_t(id);
        it->dwBaseID = base(stars, soulMax);
        it->getbase();
        EXPECT_TRUE(it->ItemBase) << stars << " stars, soul " << soulMax;
        it->btStrengCount = level;
        it->btStrengKongCount0 = blocked;
        it->btSoulCount = soul;
        bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
        return it;
    }
    forgingDialog& dlg() { return forgingDialog::getme(); }
    bool tipShows(const std::string& text) { return !text.empty() && centreTip().find(text) != std::string::npos; }
    std::shared_ptr<VzLabel> label(int id) { return dlg().getLabel(id); }
    void tapStrengthen()
    {
        if (!dlg().visible() || dlg().isloading()) showWithPictures(dlg());
        ASSERT_TRUE(tapButton(dlg().getButton(40)));
    }

    std::shared_ptr<MainPlayer> me;
};

TEST_F(Forging, StrengthenCallsByModeWithTheClickGapAndAnEmptySlot)
{
    registerClientDialogs();
    ASSERT_TRUE(hud::openDialog("forgingDialog"));
    ASSERT_TRUE(forgingDialog::instance) << "the registry builds the real window";
    EXPECT_EQ(hud::liveDialog("forgingDialog").get(), forgingDialog::instance.get());
    sent.clear();
    tapStrengthen();
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(tipShows(bits::text("system", 101)));

    auto a = sword(7, 4);
    dlg().setItembaseMsg(*a);
    tapStrengthen();
    tapStrengthen();
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeiqianghua(2," + a->getItemId2() + ",forgingDialog`1)"}));
    EXPECT_TRUE(tipShows(bits::text("system", 240))) << "a second tap in the gap";

    // A ticked box counts while hidden: a sure level hides it.
    runFor(1100);
    dlg().getCheckbox(38)->setSelected(true);
    auto easy = sword(8, 1);
    dlg().setItembaseMsg(*easy);
    EXPECT_FALSE(dlg().getCheckbox(38)->visible());
    sent.clear();
    tapStrengthen();
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeiqianghua(3," + easy->getItemId2() + ",forgingDialog`1)"}));

    runFor(1100);
    auto full = sword(9, 10, 12, 2);
    dlg().setItembaseMsg(*full);
    sent.clear();
    tapStrengthen();
    EXPECT_EQ(calls(), (std::vector<std::string>{"qianghua_qingchushibai(," + full->getItemId2() + ",forgingDialog`6)"}));
}

TEST_F(Forging, AStrengthenAnswerFreesTheItemAskedLongestAgoOnly)
{
    // The answer names no item: strengthening two items and one answer
    // leave the second item's strengthen owed.
    auto a = sword(7, 4), b = sword(8, 4);
    const auto sends = [&](const std::shared_ptr<stItem>& it) {
        const auto c = calls();
        return std::count_if(c.begin(), c.end(),
                             [&](const std::string& x) { return x.find("," + it->getItemId2() + ",") != std::string::npos; });
    };
    dlg().setItembaseMsg(*a);
    tapStrengthen();
    dlg().setItembaseMsg(*b);
    tapStrengthen();
    ASSERT_EQ(sends(a), 1);
    ASSERT_EQ(sends(b), 1);

    dlg().OnScriptMsg({"1+2"});
    runFor(1100);
    tapStrengthen();
    EXPECT_EQ(sends(b), 1) << "the second item's strengthen is still owed";
    dlg().setItembaseMsg(*a);
    tapStrengthen();
    EXPECT_EQ(sends(a), 2) << "the answer was the first item's";
}

TEST_F(Forging, StarStatesAndCostsWithAtLeastTheCostEnough)
{
    dlg();
    // 12 stars, 2 blocked, at 10: add-star mode with 10 stars shown.
    dlg().setItembaseMsg(*sword(1, 10, 12, 2));
    EXPECT_TRUE(dlg().m_nIsNeedAdd);
    EXPECT_EQ(dlg().starsShown(), 10);
    EXPECT_EQ(dlg().starsLit(), 10);
    EXPECT_EQ(dlg().getButton(40)->text(), bits::text("btnText", 19));
    EXPECT_EQ(label(35)->text(), "96");
    EXPECT_EQ(label(36)->text(), bits::text("system", 96)) << "from level 8 the add-star is paid in yuanbao";
    EXPECT_FALSE(dlg().getPanel(41)->visible());

    // Effective star count 7: gold.
    dlg().setItembaseMsg(*sword(2, 7, 9, 2));
    EXPECT_EQ(label(35)->text(), "97");
    EXPECT_EQ(label(36)->text(), bits::text("system", 97));
    me->m_dwGold = 97, me->m_dwBindGold = 0;
    dlg().setItembaseMsg(*sword(3, 7, 9, 2));
    EXPECT_EQ(label(35)->textColor(), forgingDialog::kEnough) << "exactly the cost is enough";
    me->m_dwGold = 96;
    dlg().setItembaseMsg(*sword(3, 7, 9, 2));
    EXPECT_EQ(label(35)->textColor(), forgingDialog::kShort);

    // Normal mode: the next level's cost against gold plus bound gold.
    me->m_dwGold = 3000, me->m_dwBindGold = 2000;
    dlg().setItembaseMsg(*sword(4, 5));
    EXPECT_FALSE(dlg().m_nIsNeedAdd);
    EXPECT_EQ(label(35)->text(), "5000");
    EXPECT_EQ(label(35)->textColor(), forgingDialog::kEnough);
    EXPECT_EQ(dlg().starsShown(), 12);
    EXPECT_EQ(dlg().starsLit(), 5);
    EXPECT_NE(label(37)->text().find("50"), std::string::npos);
    EXPECT_NE(label(39)->text().find("#ffcc00"), std::string::npos) << "40 yuanbao held for 40";

    // Full without blocked slots: the maximum, cost 0.
    dlg().setItembaseMsg(*sword(5, 10, 10));
    EXPECT_TRUE(label(43)->visible());
    EXPECT_EQ(label(35)->text(), "0");
    // A level above the effective count stays normal, all stars lit.
    dlg().setItembaseMsg(*sword(6, 11, 12, 2));
    EXPECT_FALSE(dlg().m_nIsNeedAdd);
    EXPECT_EQ(dlg().starsShown(), 10);
    EXPECT_EQ(dlg().starsLit(), 10);
}

TEST_F(Forging, RepliesAnimateRefreshAndSurviveBadPayloads)
{
    auto a = sword(7, 4);
    dlg().setItembaseMsg(*a);
    tapStrengthen();
    a->btStrengCount = 5; // the item message came first
    dlg().OnScriptMsg({"1+1"});
    EXPECT_EQ(dlg().lastAnimation(), "forging_suc");
    EXPECT_EQ(dlg().lastAnimationFrames(), 10);
    EXPECT_EQ(dlg().starsLit(), 5) << "the page follows the item";
    dlg().OnScriptMsg({"1+2"});
    EXPECT_EQ(dlg().lastAnimation(), "forging_sb");
    EXPECT_EQ(dlg().lastAnimationFrames(), 8);
    for (const char* bad : {"1+abc", "3+1=x", "3+1+x=y", "", "+", "7", "9+9+9", "4+99999999999999", "3+1+5000"})
        EXPECT_NO_FATAL_FAILURE(dlg().OnScriptMsg({bad})) << bad;
    EXPECT_EQ(dlg().lastAnimation(), "forging_sb");
    bag::m_cAllItemMap.clear();
    EXPECT_NO_FATAL_FAILURE(dlg().OnScriptMsg({"1+1"})) << "the requested item is gone";
}

TEST_F(Forging, TransferFitsByStarsAndPricesTheSourceLevel)
{
    dlg().selectTab(1);
    auto src = sword(1, 9, 12, 2), small = sword(2, 0, 10), big = sword(3, 0, 12);
    dlg().setItembaseMsg(*small);
    sent.clear();
    dlg().setItembaseMsg(*src);
    EXPECT_TRUE(tipShows(bits::text("system", 100)));
    EXPECT_FALSE(dlg().slot(forgingDialog::kSourceSlot)->hasItem()) << "9 does not fit 10 - 2";
    dlg().setItembaseMsg(*big);
    ASSERT_TRUE(dlg().slot(forgingDialog::kTargetSlot)->hasItem());
    EXPECT_EQ(dlg().slot(forgingDialog::kTargetSlot)->getStitem().getItemId2(), big->getItemId2());
    dlg().setItembaseMsg(*src);
    ASSERT_TRUE(dlg().slot(forgingDialog::kSourceSlot)->hasItem());
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeiqianghuazhuanyi(forgingDialog`3," + src->getItemId2() + "," +
                                                 big->getItemId2() + ",1)"}));
    const stItem& preview = dlg().slot(forgingDialog::kPreviewSlot)->getStitem();
    EXPECT_EQ(preview.btStrengCount, 9);
    EXPECT_EQ(preview.btStrengKongCount0, 2);
    me->m_dwMoney = 5000;
    dlg().OnScriptMsg({"3+1+x=5000"});
    EXPECT_EQ(label(55)->text(), bits::text("system", 96));
    EXPECT_EQ(label(54)->text(), "5000");
    EXPECT_EQ(label(54)->textColor(), forgingDialog::kEnough) << "at least the cost is enough";

    sent.clear();
    dlg().onTransfer();
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_FALSE(dlg().slot(forgingDialog::kTargetSlot)->hasItem());
    auto eight = sword(4, 8);
    dlg().setItembaseMsg(*eight);
    dlg().setItembaseMsg(*big);
    dlg().OnScriptMsg({"3+1+0=70"});
    EXPECT_EQ(label(55)->text(), bits::text("system", 97));
    sent.clear();
    dlg().selectTab(1);
    dlg().onTransfer();
    EXPECT_TRUE(calls().empty());
}

TEST_F(Forging, SoulPointsWaitForTheTabsAndEqualPointsAreEnough)
{
    dlg().OnScriptMsg({"7+300"});
    EXPECT_EQ(dlg().m_nSoleNum, 300);
    EXPECT_FALSE(dlg().tabBuilt(2));
    sent.clear();
    dlg().selectTab(2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeizhuling(3,0,forgingDialog`7)"}));
    EXPECT_EQ(label(66)->text(), "300") << "stored points shown when the tab is built";
    dlg().setItembaseMsg(*sword(1, 0, 12, 0, 3));
    EXPECT_EQ(label(67)->text(), "300");
    EXPECT_EQ(label(66)->textColor(), forgingDialog::kEnough) << "as many points as needed are enough";
    dlg().setItembaseMsg(*sword(2, 0, 12, 0, 12));
    EXPECT_TRUE(label(68)->visible());
    EXPECT_EQ(label(67)->text(), "0");
    dlg().setItembaseMsg(*sword(3, 0, 12, 0, 0, 0));
    EXPECT_TRUE(tipShows(bits::text("system", 98)));

    dlg().selectTab(3);
    dlg().setItembaseMsg(*sword(4, 0, 12, 0, 3));
    EXPECT_EQ(label(95)->text(), "120");
    dlg().setItembaseMsg(*sword(5, 0, 12, 0, 0));
    EXPECT_EQ(label(95)->text(), "0");
}

} // namespace
} // namespace kit
