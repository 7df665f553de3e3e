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
#include "ui/EquipRecoveryDialog.h"
#include "ui/bag.h"
#include "ui/expaddedialog.h"

using namespace client;

namespace kit {
namespace {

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
    void TearDown() override {
        if (EquipRecoveryDialog::instance) EquipRecoveryDialog::instance->Close();
        if (expaddedialog::instance) expaddedialog::instance->Close();
        bag::m_cAllItemMap.clear();
        control::m_boExpbloodpause = false;
        expaddedialog::m_boRunning = false;
        SocialTest::TearDown();
    }
    void put(int key, std::shared_ptr<stItem> it) { bag::m_cAllItemMap.put(HashKey(std::to_string(key)), std::move(it)); }
    EquipRecoveryDialog& dlg() { return EquipRecoveryDialog::getme(); }
    std::shared_ptr<VzButton> band(int b) { return dlg().getButton(EquipRecoveryDialog::kFirstBandButton + b - 1); }
};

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
    sent.clear();
    band(1)->onClick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeihuishousys(1,EquipRecoveryDialog`2,0)"}));
    EXPECT_TRUE(control::m_boExpbloodpause);

    sent.clear();
    dlg().OnScriptMsg({"2+0"});
    EXPECT_EQ(dlg().getLabel(31)->text(), "0");
    EXPECT_FALSE(control::m_boExpbloodpause) << "an answer without gain releases the bar";
    EXPECT_FALSE(expaddedialog::instance);
    put(2, equip(62, 0));
    runFor(600);
    EXPECT_TRUE(calls().empty()) << "the recount waits for the timer's second call";
    runFor(500);
    EXPECT_EQ(calls(), (std::vector<std::string>{"zhuangbeihuishousys(0,EquipRecoveryDialog`1,0)"}));
    EXPECT_EQ(band(2)->text(), "60-69级装备(1)");
    EXPECT_FALSE(dlg().refreshing());

    dlg().recycle(29);
    dlg().OnScriptMsg({"2+1500"});
    ASSERT_TRUE(expaddedialog::instance) << "a gain flies as the orb";
    EXPECT_TRUE(expaddedialog::m_boRunning);
    sent.clear();
    band(1)->onClick();
    EXPECT_TRUE(calls().empty()) << "no request while the orb runs";
    EXPECT_NE(centreTip().find("装备回收中...."), std::string::npos) << centreTip();
}

} // namespace
} // namespace kit
