// The character window: the attribute page's texts, the tabs with their locks
// and calls, and the replies of the growth pages (inner power, rebirth,
// reincarnation, soul) with the red dots and the rebirth buy rows.
#include <gtest/gtest.h>

#include "../engine/BdfTestWriter.h"
#include "PromptFixture.h"
#include "core/Game.h"
#include "engine/BdfManager.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "network/Struct.h"
#include "ui/character/characterDialog.h"
#include "ui/character/characterPages.h"
#include "ui/control.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "component/VzLabel.h"

using namespace client;
using namespace client::testing;

namespace {

// Runs the character window against a small table and records the script calls it sends, so tests
// can feed a reply and compare page fields and calls.
class CharacterTabs : public kit::PromptTest {
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        BdfTestWriter w;
        // Two stages for job 1 on road 2: layer 3 names road 2, layer 4 as its next, and layer 4
        // ends the chain with "mmmax". The reincarnation test takes its attack ranges and its need
        // from these rows.
        w.table("clientdb_reincarnation",
                {ICol("Job"), ICol("Roadid"), ICol("Proid"), TCol("next"), ICol("MinATK"), ICol("MaxATK"), TCol("Neigong"),
                 ICol("xiuweizhi")},
                {std::vector{N(1), N(2), N(3), T("2#4"), N(10), N(20), T("100"), N(100)},
                 std::vector{N(1), N(2), N(4), T("mmmax"), N(15), N(30), T("160"), N(400)}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        Struct::sendObserver = [this](const Struct& m) {
            if (m.cmd() == 2330) {
                // The call's text starts at byte 16 and the message's last byte is left out. The
                // local copy keeps both iterators on the same buffer.
                const Bytes b = m.GetData();
                calls.emplace_back(b.begin() + 16, b.end() - 1);
            }
        };
        Game::mainPlayer().m_nJob = 1;
        // The drawer shows the level after an exchange, so 90 here is what makes the rebirth test
        // expect "89".
        Game::mainPlayer().m_nLevel = 90;
    }
    void TearDown() override
    {
        // The observer captures this fixture, so it is removed first; a message sent during the
        // later resets would otherwise write into a test that is ending.
        Struct::sendObserver = nullptr;
        MallAllDatas::reset();
        characterDialog::resetModel();
        control::instance.reset();
        Game::reset();
        mydb_gamecfg::reset();
        PromptTest::TearDown();
    }
    // Adds feature ids to the list the tabs check: "8" opens rebirth, "32" reincarnation and "42"
    // soul.
    void unlock(std::initializer_list<const char*> ids)
    {
        for (auto id : ids) control::getme().openBtnindexLst.push_back(id);
    }
    // Hands the payload straight to the window as one string, past the network; its first field
    // selects the answer's handler.
    void reply(const std::string& payload) { characterDialog::getme().OnScriptMsg({payload}); }
    // Compares whole call texts, so a call with other arguments is not counted.
    size_t count(const std::string& call) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), call)); }
    // Calls in sending order. Reading removes nothing, so a test clears the list or remembers an
    // earlier count when only new calls matter.
    std::vector<std::string> calls;
};

TEST_F(CharacterTabs, OpeningSendsItsCallsAndTabsAskForTheirPagesOnce)
{
    characterDialog& w = characterDialog::getme(); // building sends the calls
    // Ten attribute queries and one for the red dots. The size is asserted because the loop below
    // indexes into the list.
    ASSERT_EQ(calls.size(), 11u);
    for (int p = 0; p <= 9; ++p)
        EXPECT_EQ(calls[static_cast<size_t>(p)], "buweiqianghua_dangqianshuxing(" + std::to_string(p) + ",characterDialog`2)");
    EXPECT_EQ(calls[10], "shuxingxitong_huoqukeshengji(characterDialog`99)");

    w.setTabSelect(2);
    w.setTabSelect(2);
    EXPECT_EQ(count("shuxingxitong_minabandakai(characterDialog`3,5)"), 1u);

    // Rebirth is locked without feature "8": its text shows and no page is made.
    w.setTabSelect(3);
    EXPECT_FALSE(w.m_cRevive);
    EXPECT_NE(stagenoticelabel::getMe().label()->text().find("转生功能尚未开启"), std::string::npos);
    unlock({"8"});
    w.setTabSelect(3);
    EXPECT_TRUE(w.m_cRevive);
    // A total of one after two tries also shows that the locked try sent nothing.
    EXPECT_EQ(count("shuxingxitong_minabandakai(characterDialog`5,6)"), 1u);
}

TEST_F(CharacterTabs, InnerPowerPage)
{
    characterDialog& w = characterDialog::getme();
    w.setTabSelect(2);
    // Fields after the code: level 12, the pair with the rate 1500 (15%), need 2000, held 500,
    // value 1200 and top level 80.
    reply("3+12+5=1500+2000+500+1200+80");
    const neigongPanel& p = *w.m_cNeigong;
    EXPECT_EQ(p.rateText, "15%");
    EXPECT_EQ(p.bar.maxValue, 2000);
    EXPECT_EQ(p.bar.value, 500);
    EXPECT_EQ(p.expText, "500/2000");
    EXPECT_EQ(p.valueText, "1200");
    EXPECT_EQ(p.levelText, "内功等级：12");
    EXPECT_FALSE(p.topShown);
    EXPECT_EQ(calls.back(), "shuxingxitong_huoqukeshengji(characterDialog`99)");

    // 2900 / 10000 is 0.29, and times 100 that is 28.999... in floating point, so cutting gives
    // 28. The bar stops at full while the text keeps the real 2500.
    reply("3+12+5=2900+2000+2500+1200");
    EXPECT_EQ(p.rateText, "28%") << "divided first, then scaled and cut toward zero";
    EXPECT_EQ(p.bar.ratio(), 1.0);
    EXPECT_EQ(p.expText, "2500/2000");
    EXPECT_TRUE(p.topShown) << "without a sixth field the top level reads 0";
    reply("3+1+5+0+40+0+9");
    EXPECT_EQ(p.rateText, "0%") << "a pair without \"=\" is 0";
    EXPECT_EQ(p.expText, "40/40") << "a need of 0 takes the held experience";
    // Code 33 has the layout of code 3 and also starts the level-up animation. Need and held are
    // both 0 here, so the bar's maximum is 0 as well.
    reply("33+2+5=100+0+0+0+9");
    EXPECT_TRUE(p.levelUpAnim);
    EXPECT_EQ(p.bar.ratio(), 1.0) << "a bar of maximum 0 draws full";
}

TEST_F(CharacterTabs, RebirthPageAndItsBuyRows)
{
    unlock({"8"});
    // Item 29 first for bound yuanbao, then for gold; no entry of item 30.
    MallAllDatas::data = std::vector<MallAllDatas::Entry>{{29, false, 88, 1, 3, 1}, {29, false, 99, 1, 1, 1}};
    characterDialog& w = characterDialog::getme();
    w.setTabSelect(3);
    // Level 0 leaves the level, caption and current attributes empty. In the next level's list id
    // 3 is the maximum and id 4 the minimum, hence "20 - 50".
    reply("5+0+0+3=50*4=20+100+30");
    const revivepanel& r = *w.m_cRevive;
    EXPECT_EQ(r.levelText, "");
    EXPECT_FALSE(r.captionShown);
    EXPECT_EQ(r.nowText, "");
    EXPECT_NE(r.nextText.find("攻击 "), std::string::npos) << r.nextText;
    EXPECT_NE(r.nextText.find("20 - 50"), std::string::npos) << r.nextText;
    EXPECT_EQ(r.heldColour, 0xFF3300u) << "30 held of 100: red";
    EXPECT_EQ(r.drawerAfter, "89");

    // Drops the calls made so far, so the comparison below sees just the two purchases.
    calls.clear();
    w.buyRow(29);
    w.buyRow(30);
    // The item id and a digit are joined without a separator: 29 and 2 give 292, 30 and 1 give
    // 301.
    EXPECT_EQ(calls, (std::vector<std::string>{"goumai_sys,292()", "goumai_sys,301()"}))
        << "a gold entry leaves the digit of the entry before it; a row without an entry buys with 1";

    // A finished rebirth writes the new level into the main player, starts the animation and asks
    // for the page again.
    reply("6+2+0+0+100+100");
    EXPECT_EQ(Game::mainPlayer().ZSlevel, 2);
    EXPECT_TRUE(r.reviveAnim);
    EXPECT_EQ(count("zhuansheng_mianban(characterDialog`7)"), 1u);
}

TEST_F(CharacterTabs, RebirthAttributeLinesAndTheDrawersLevelAfterAnExchange)
{
    unlock({"8"});
    characterDialog& w = characterDialog::getme();
    w.setTabSelect(3);
    // A missing string becomes empty text, so the test fails on a comparison instead of reading
    // through null.
    auto gs = [](const char* section, int i) {
        const std::string* t = BdfManager::getGlobalString(section, i);
        return t ? *t : std::string();
    };
    // Builds the exact markup of one attribute line, so colours, size and line break are compared
    // along with the words.
    auto line = [](const std::string& label, const std::string& value) {
        return "<font size=\"22\" color=\"#ffffcc\">" + label + "</font><font size=\"22\" color=\"#74e60e\">" + value +
               "</font><br/>";
    };
    // The current level: ids 1 and 2 with their labels spread out (the sample
    // strings: 生命 and 魔法值), then id 13, no minimum-maximum line. The next
    // level: the repeated maximum of DC counts with its last value, the range
    // line comes before the id above 12, and id 0 gives nothing.
    reply("5+1+1=500*2=30*13=7+13=7*3=10*4=5*3=40*0=9+10+20");
    const revivepanel& r = *w.m_cRevive;
    EXPECT_EQ(r.nowText, line("生         命: ", "500") + line("魔  法  值: ", "30") + line("命中: ", "7"));
    // Id 3 comes twice, 10 and then 40, and id 4 is 5, which gives "5 - 40". The label is read
    // from the loaded strings, not written out here.
    EXPECT_EQ(r.nextText, line(gs("itemshowpanel", 11) + " ", "5 - 40") + line("命中: ", "7"));
    EXPECT_EQ(r.heldColour, 0xFFCC00u) << "20 held of 10: yellow";
    reply("5+1+0+0+ten+20");
    EXPECT_EQ(r.heldColour, 0xFF3300u) << "a need that is no number compares as not enough";

    const struct {
        int level;
        const char* after;
        uint32_t colour;
    } levels[] = {{80, "79", 0xFF3300}, {95, "94", 0x74E60E}, {60, "79", 0xFF3300}};
    // The level after is one less but never under 79: 95 gives 94, while 80 and 60 both give 79.
    // The colour is still red at exactly 80.
    for (const auto& c : levels) {
        SCOPED_TRACE(c.level);
        Game::mainPlayer().m_nLevel = c.level;
        reply("7+100+3+5000");
        EXPECT_EQ(r.drawerLevel, std::to_string(c.level));
        EXPECT_EQ(r.drawerAfter, c.after);
        EXPECT_EQ(r.drawerAfterColour, c.colour);
    }
}

TEST_F(CharacterTabs, ReincarnationPage)
{
    unlock({"32"});
    characterDialog& w = characterDialog::getme();
    w.setTabSelect(4);
    // Road 2, layer 3, 150 collected, level 85, gain 40. The need of 400 comes from the next
    // stage's row, not from the current row's 100, and the drawer uses the sent level, not the
    // player's 90.
    reply("8+2+3+150+85+40");
    const lunhuiPanel& p = *w.m_cLunhuipanel;
    EXPECT_EQ(p.beadsLit, 3);
    EXPECT_EQ(p.roadPicture, "hero_lhtitle2");
    EXPECT_EQ(p.layerPicture, "hero_lhceng3");
    EXPECT_EQ(p.drawerLevel, "85");
    EXPECT_EQ(p.drawerAfter, "84");
    EXPECT_EQ(p.drawerGain, "40");
    EXPECT_EQ(p.nowAtk, "10-20");
    EXPECT_EQ(p.nextAtk, "15-30");
    EXPECT_EQ(p.barText, "150/400");
    // Layer 4 has no next stage, so there is no row to take a need from and it becomes 0.
    reply("8+2+4+420+85+40");
    EXPECT_TRUE(p.lastStage);
    EXPECT_EQ(p.barText, "420/0");
    EXPECT_EQ(p.bar.ratio(), 1.0) << "the last stage's need of 0 draws a full bar";
    // No table row matches road 9 and layer -1; the page must cope, and the layer is shown as 0.
    reply("8+9+-1+0+1+0");
    EXPECT_EQ(p.beadsLit, 0);
    EXPECT_EQ(p.layerPicture, "hero_lhceng0");
}

TEST_F(CharacterTabs, SoulPageDotsAndPurchases)
{
    characterDialog& w = characterDialog::getme();
    // A list that comes before the soul tab was ever opened is held whole.
    reply("99+5+13");
    EXPECT_EQ(w.tabDots, (std::array<bool, 4>{})) << "no dot changes yet";
    reply("26+1=20000=3");
    // Buffer 5 belongs to the soul tab. It holds the dot list and the purchase answer in the order
    // they came.
    EXPECT_EQ(w.MsgBuff[5].size(), 2u) << "held back until the soul page exists";

    unlock({"42"});
    calls.clear();
    // Selecting the tab makes the page, then replays the held answers and empties the buffer; the
    // checks below read what that replay left.
    w.setTabSelect(5);
    ASSERT_TRUE(w.m_cWuhunpanel);
    wuhunpanel& s = *w.m_cWuhunpanel;
    EXPECT_TRUE(w.MsgBuff[5].empty());
    // The dots start at tab 2, so index 0 is inner power (tab 2) and index 3 is soul (tab 5).
    EXPECT_EQ(w.tabDots, (std::array<bool, 4>{true, false, false, true})) << "inner power and soul";
    EXPECT_TRUE(s.up_gongji);
    EXPECT_FALSE(s.up_fangyu);
    EXPECT_EQ(s.goldCount, "剩余次数：3") << "through the sample set's formats";
    EXPECT_EQ(s.goldCost, "花费金币：20000");
    EXPECT_EQ(s.rmbCount, "") << "an absent kind leaves its labels";
    EXPECT_EQ(count("WuHunSys_goumai,characterDialog`26,0()"), 1u);
    EXPECT_EQ(count("shuxingxitong_minabandakai(characterDialog`21,13)"), 2u) << "tab selection and the held purchase";

    // Earlier steps already asked for the dots, so the count is taken now and only the increase is
    // checked.
    const size_t dotCalls = count("shuxingxitong_huoqukeshengji(characterDialog`99)");
    reply("21+5+0+0+1000+1200+2000");
    EXPECT_EQ(count("shuxingxitong_huoqukeshengji(characterDialog`99)"), dotCalls + 1) << "each part answer asks for the dots";
    EXPECT_TRUE(s.mgongji.yuan_type);
    EXPECT_EQ(s.mgongji.yuan_exp, 1200) << "f5 is the experience held, f4 the need";
    EXPECT_EQ(s.mgongji.yuan_needexp, 1000);
    EXPECT_EQ(s.mgongji.yuan_totalexp, 2000);
    EXPECT_EQ(s.levelTexts[0], "Lv.5");
    EXPECT_EQ(s.heldText, "1200");
    EXPECT_EQ(s.needText, "1000");
    EXPECT_EQ(s.heldColour, 0xFFCC00u);
    // The upgrade call carries the id selected last, so the selection has to come first.
    s.select(15);
    s.upgrade();
    EXPECT_EQ(calls.back(), "shuxingxitong_shengji(characterDialog`25,15)");
}

TEST_F(CharacterTabs, AttributePageTexts)
{
    Game::mainPlayer().m_nJob = 3;
    // Rows 6 and 7 get 10 and 25, which become the third range text, and 25 is also the fight
    // number. The map is filled before the texts are built from it.
    for (int i = 0; i <= 18; ++i) {
        const std::string name = i == 13 ? "命中值" : "row" + std::to_string(i);
        auto row = std::make_shared<AbilityStruct>(name, i == 6 ? 10 : i == 7 ? 25 : i, 0, i);
        if (i == 13) row->setPropValue(5000, 10000);
        characterDialog::m_cProperHashmap.put(HashKey(name), row);
    }
    characterDialog& w = characterDialog::getme();
    w.initProterties();
    EXPECT_EQ(w.rangeTexts[2], "10 - 25");
    EXPECT_EQ(w.fightNumber, 25);
    ASSERT_EQ(w.listRows.size(), 6u) << "rows 12, 13, 15 to 18; never 14";
    for (size_t i = 0; i < w.listRows.size(); ++i) EXPECT_EQ(w.listRows[i].y, 33.0f * static_cast<float>(i));
    // Row 13 is stored as 命中值 but shown as 准确, and its 5000 of 10000 reads as 0.5. With 14 left
    // out the list is 12, 13, 15, 16, 17, 18, so index 3 is row 16.
    EXPECT_EQ(w.listRows[1].name, "准确:");
    EXPECT_EQ(w.listRows[1].value, "0.5");
    EXPECT_EQ(w.listRows[3].value, "16%");
    // Slots 7 and 5 use the picture numbered one lower, while slot 3 uses its own number.
    EXPECT_EQ(characterDialog::emptyHolder(7), "hero_item6");
    EXPECT_EQ(characterDialog::emptyHolder(5), "hero_item4");
    EXPECT_EQ(characterDialog::emptyHolder(3), "hero_item3");
}

} // namespace
