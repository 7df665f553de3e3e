// The character window built from the sample layout "hero" and its pictures:
// the equipment slots in their holders and the empty pictures a taken-off
// ring leaves, the paper doll's pictures, the tab buttons with their locks and
// dots, and the inner-power page's fill that asks for level-ups one by one.
#include "MsgDefines/AvaterIconDecoder.h"
#include "MsgDefines/AvatorAbilityDecoder.h"
#include "StructDefines/stSimpleFeature.h"
#include "core/CreatureManager.h"
#include "core/MsgProc.h"
#include "core/MsgProc_Cret.h"
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../engine/AssetFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "core/Game.h"
#include "core/CreatureManager.h"
#include "core/MsgProc_Cret.h"
#include "MsgDefines/AvaterIconDecoder.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "network/Struct.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"
#include "StructDefines/stItem.h"
#include "ui/bag.h"
#include "ui/mall/MallAllDatas.h"
#include "component/VzAnimation.h"
#include "ui/character/characterDialog.h"
#include "ui/character/characterPages.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/skill/skillPanel.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "ui/character/exploitDialog.h"
#include "ui/strengthensystem/strengthenItemStruct.h"
#include "StructDefines/stSkillLvl.h"

using namespace client;

namespace {

class CharacterWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Runtime::reset();
        rt = &platform::Runtime::get();
        rt->manualClock()->set(100000);
        engine = &StageEngine::create(rt->clock());
        engine->start();
        const auto dir = assetfixture::scratchDir("character_window");
        AssetManager::Services s;
        s.clock = &rt->clock();
        s.applicationDir = CLIENT_TEST_SOURCE_DIR; // the sample layout, atlas, tables and doll pictures
        s.userStorageDir = dir / "user";
        s.storageDir = dir / "storage";
        s.platformFolder = "assets/res_and";
        AssetManager::create(s);
        for (const char* name : {"tables", "string"}) {
            std::ifstream in(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/config" / (std::string(name) + ".bdf"),
                             std::ios::binary);
            Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ASSERT_TRUE(BdfManager::loadContainer(name, std::move(bytes)));
        }
        BdfManager::setGlobalString("string");
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        uiRoot = platform::Sprite::create();
        topRoot = platform::Sprite::create();
        overRoot = platform::Sprite::create();
        rt->stage().addChild(uiRoot);
        rt->stage().addChild(overRoot);
        rt->stage().addChild(topRoot);
        VzUIManager::InitUI(uiRoot, 1366, 768, topRoot, overRoot);
        Struct::sendObserver = [this](const Struct& m) {
            if (m.cmd() == 2330) {
                const Bytes b = m.GetData();
                calls.emplace_back(b.begin() + 16, b.end() - 1);
            }
        };
        me = std::make_shared<MainPlayer>();
        me->m_nJob = 1;
        me->m_nLevel = 40;
        me->m_nSex = enumCreature::SEX_FEMALE;
        me->m_nWeaponID = 20001;
        Game::setMainPlayer(me);
        control::instance = std::make_shared<control>();
    }
    void TearDown() override
    {
        if (characterDialog::instance) characterDialog::instance->Close();
        characterDialog::resetModel();
        bag::resetModel();
        control::instance.reset();
        Game::setMainPlayer(nullptr);
        mydb_gamecfg::reset();
        Struct::sendObserver = nullptr;
        VzUIManager::reset();
        platform::Runtime::reset();
        AssetManager::reset();
        StageEngine::reset();
    }
    void frame()
    {
        rt->runFrames(1, 16);
        engine->beginFrame();
        engine->runStageTimers();
    }
    // Opens the window and runs frames until its atlas and the doll's body are in.
    characterDialog& open()
    {
        characterDialog& w = characterDialog::getme();
        w.setVisible(true);
        for (int i = 0; i < 400 && !(w.visible() && AssetManager::getme().getTextureAtlas("equip_human_100")); ++i) frame();
        return w;
    }
    static stItem item(int id, int base, int loc, int index)
    {
        stItem it;
        it.i64ItemID = {static_cast<uint8_t>(id), 0, 0, 0, 0, 0, 0, 0};
        it.dwBaseID = base;
        it.dwCount = 1;
        it.location = stItemLocationNew(loc, 0, index);
        it.getbase();
        return it;
    }
    size_t count(const std::string& call) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), call)); }

    platform::Runtime* rt = nullptr;
    StageEngine* engine = nullptr;
    std::shared_ptr<platform::Sprite> uiRoot, topRoot, overRoot;
    std::shared_ptr<MainPlayer> me;
    std::vector<std::string> calls;
};

TEST_F(CharacterWindow, SlotsHoldTheWornItemsAndATakenOffRingLeavesTheLeftPicture)
{
    characterDialog::addItem(item(1, 10001, 1, 3));
    characterDialog::addItem(item(2, 10501, 1, 7));
    characterDialog& w = open();
    ASSERT_TRUE(w.visible());
    ASSERT_TRUE(w.getPanel(28)) << "built from the layout";
    EXPECT_EQ(w.getPartitembox(15), nullptr) << "the wing has no box";
    for (int slot : {0, 7, 14, 16, 19, 20, 25}) EXPECT_NE(w.getPartitembox(slot), nullptr) << slot;
    EXPECT_EQ(w.getPartitembox(3)->LianTiBool, 3);
    EXPECT_EQ(w.getPartitembox(12)->LianTiBool, -1);
    EXPECT_TRUE(w.getPartitembox(7)->hasItem());
    EXPECT_EQ(w.getPanel(28)->getImageURL(), "hero_item");
    EXPECT_EQ(w.getPanel(27)->getImageURL(), "hero_item6") << "an empty holder keeps its slot picture";

    // The server confirms the ring's move into the bag.
    bag::setMouseItemToContainer("2", stItemLocationNew(3, 0, 0), stItemLocationNew(1, 0, 7));
    EXPECT_FALSE(w.getPartitembox(7)->hasItem());
    EXPECT_EQ(w.getPanel(28)->getImageURL(), "hero_item6") << "the right ring shows the left one's picture";
    EXPECT_TRUE(w.getPartitembox(3)->hasItem());
}

// A look message about the player refreshes the open window's values.
TEST_F(CharacterWindow, ALookMessageAboutThePlayerRefreshesTheOpenWindow)
{
    characterDialog& w = open();
    control::instance.reset(); // this window needs no HUD; a bare one has no target frame
    me->m_szTmpID = "5001";
    CreatureManager::Add(me);
    me->m_nNowNG = 15;
    me->m_nMaxNG = 90;
    AvaterIconDecoder m;
    m.cmd(AvaterIconDecoder::value);
    m.SetValue("dwTmpId", int64_t(5001));
    MsgProc_Cret::ProcessMsg(AvaterIconDecoder::value, m.GetData());
    EXPECT_EQ(w.getLabel(169)->text(), "15/90");
    CreatureManager::clear();
}

TEST_F(CharacterWindow, AnAbilityMessageFillsTheAttributeRowsOfTheShownWindow)
{
    open();
    AvatorAbilityDecoder m;
    m.cmd(AvatorAbilityDecoder::value);
    m.ability.SetValue("nMaxDC", 55);
    m.ability.SetValue("nHit", 5000);
    m.ability.SetValue("nCrit", 150);
    m.ability.SetValue("nLucky", 3);
    MsgProc_Cret::ProcessMsg(AvatorAbilityDecoder::value, m.GetData());
    auto shown = [](int systemText) {
        const std::string* name = BdfManager::getGlobalString("system", systemText);
        auto* row = name ? characterDialog::m_cProperHashmap.find(HashKey(*name)) : nullptr;
        return row ? (*row)->getPropValue() : std::string("no row");
    };
    EXPECT_EQ(characterDialog::m_cProperHashmap.size(), 19u);
    EXPECT_EQ(shown(66), "55");
    EXPECT_EQ(shown(51), "0.5") << "hit over 10000";
    EXPECT_EQ(shown(55), "1.5") << "critical over 100";
    EXPECT_EQ(shown(49), "3") << "luck in hundredths";
    EXPECT_EQ(control::getme().fightImage, 55) << "a job-1 player's maximum DC";

    // A luck past what hundredths hold in 32 bits stops at their bound.
    m.ability.SetValue("nLucky", 30000000);
    MsgProc_Cret::ProcessMsg(AvatorAbilityDecoder::value, m.GetData());
    EXPECT_EQ(shown(49), "21474836.47");
}

TEST_F(CharacterWindow, PaperDollTakesItsPicturesOnce)
{
    characterDialog& w = open();
    EXPECT_EQ(w.dollPicture(1), "equip_human_100") << "a woman's dress 0 is body 100";
    EXPECT_EQ(w.dollPicture(2), "weapon_insight_20001");
    EXPECT_EQ(w.dollPicture(0), "") << "no wing";
    ASSERT_TRUE(AssetManager::getme().getTextureAtlas("equip_human_100"));
    auto body = AssetManager::getme().getTextureAtlas("equip_human_100");
    w.RefInsightImage();
    EXPECT_EQ(AssetManager::getme().getTextureAtlas("equip_human_100"), body) << "nothing released or loaded again";
    me->m_nDress = 0;
    me->m_nSex = enumCreature::SEX_MALE;
    w.RefInsightImage();
    EXPECT_EQ(AssetManager::getme().getTextureAtlas("equip_human_100"), nullptr) << "the old body is released";
    EXPECT_EQ(w.dollPicture(1), "equip_human_0");
}

// The server's new looks of the main player (the full record, 552) reach an
// open window's paper doll at once.
TEST_F(CharacterWindow, TheOpenPaperDollFollowsTheMainPlayersNewLooks)
{
    characterDialog& w = open();
    ASSERT_EQ(w.dollPicture(2), "weapon_insight_20001");
    me->m_szTmpID = "5001";
    CreatureManager::Add(me);
    MsgProc_Cret::Init();
    AvaterIconDecoder m;
    m.SetValue("dwTmpId", int64_t(5001));
    m.feature.SetValue("btCretType", int64_t(1));
    stSimpleFeature look;
    look.SetValue("job", int64_t(1));
    look.SetValue("sex", int64_t(enumCreature::SEX_FEMALE));
    look.SetValue("weapon", int64_t(20002));
    m.feature.SetValue("Feature", look.GetData());
    Bytes b = m.GetData();
    b[6] = uint8_t(AvaterIconDecoder::value >> 8);
    b[7] = uint8_t(AvaterIconDecoder::value & 0xFF);
    MsgProc::ProcessMsg(AvaterIconDecoder::value, b);
    MsgProc_Cret::reset();
    CreatureManager::clear();
    EXPECT_EQ(me->m_nWeaponID, 20002);
    EXPECT_EQ(w.dollPicture(2), "weapon_insight_20002");
}

TEST_F(CharacterWindow, LevelTextAndAttributeRowsStandWhereTheLayoutSays)
{
    characterDialog& w = open();
    auto level = w.getLabel(176);
    EXPECT_EQ(level->hAlign(), platform::HAlign::Left);
    EXPECT_EQ(level->vAlign(), platform::VAlign::Top);
    ASSERT_EQ(w.listRows.size(), 6u);
    for (const auto& row : w.listRows) {
        ASSERT_TRUE(row.valueLabel);
        EXPECT_FLOAT_EQ(row.valueLabel->x(), 128) << "the value stands on its background";
    }
    auto pages = w.getButton(365);
    ASSERT_TRUE(pages && pages->getTextField());
    EXPECT_FLOAT_EQ(pages->getTextField()->x(), 0);
    EXPECT_FLOAT_EQ(pages->getTextField()->y(), 2) << "the page switch's caption stands 2 lower";
}

// The inner-power bar of the attribute page follows the kit's rule for a
// maximum of 0: empty with nothing held, full with something held.
TEST_F(CharacterWindow, InnerPowerBarOfTheAttributePage)
{
    characterDialog& w = open();
    auto bar = w.getProgressbar(19);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->position(), 0) << "a player with no inner power yet: 0 of 0 is empty";
    EXPECT_EQ(w.getLabel(169)->text(), "0/0");
    const struct {
        int now, max;
        double position;
        const char* text;
    } cases[] = {{45, 90, 0.5, "45/90"}, {0, 0, 0, "0/0"}, {7, 0, 1, "7/0"}, {90, 90, 1, "90/90"}};
    for (const auto& c : cases) {
        me->m_nNowNG = c.now;
        me->m_nMaxNG = c.max;
        // Back to the attribute tab from the inner-power tab redraws the bar.
        w.getTabButton(5)->callclick();
        w.getTabButton(3)->callclick();
        ASSERT_EQ(w.selectedTab(), 0);
        EXPECT_DOUBLE_EQ(bar->position(), c.position) << c.text;
        EXPECT_EQ(w.getLabel(169)->text(), c.text);
    }
}

TEST_F(CharacterWindow, TabButtonsLocksAndDots)
{
    characterDialog& w = open();
    ASSERT_EQ(count("shuxingxitong_huoqukeshengji(characterDialog`99)"), 1u);
    EXPECT_TRUE(w.getButton(276)->visible()) << "rebirth is locked";
    w.getTabButton(5)->callclick();
    EXPECT_EQ(w.selectedTab(), 2);
    ASSERT_TRUE(w.m_cNeigong);
    EXPECT_EQ(count("shuxingxitong_minabandakai(characterDialog`3,5)"), 1u);
    w.getTabButton(5)->callclick();
    EXPECT_EQ(count("shuxingxitong_minabandakai(characterDialog`3,5)"), 1u) << "the same tab again asks nothing";

    // The tab and lock captions stand 6 in from the left, on buttons as large as their pictures.
    for (int id : {3, 4, 5, 6, 276, 424, 338, 281, 373}) {
        auto b = w.getButton(id);
        ASSERT_TRUE(b && b->getTextField()) << id;
        EXPECT_FLOAT_EQ(b->getTextField()->x(), 6) << id;
        EXPECT_FLOAT_EQ(b->getTextField()->y(), 0) << id;
        ASSERT_TRUE(b->upState()) << id;
        EXPECT_FLOAT_EQ(b->width(), b->upState()->width()) << id;
    }

    // A red-dot list before the soul tab was ever opened is held whole.
    w.OnScriptMsg({"99+5+6+13"});
    for (int dot : {177, 178, 337, 425}) EXPECT_FALSE(w.getPanel(dot)->visible()) << dot;
    control::getme().openBtnindexLst.push_back("42");
    w.setVisible(false);
    w.setVisible(true);
    w.getTabButton(373)->callclick();
    ASSERT_TRUE(w.m_cWuhunpanel);
    EXPECT_TRUE(w.getPanel(177)->visible());
    EXPECT_FALSE(w.getPanel(178)->visible()) << "the locked rebirth tab shows no dot";
    EXPECT_FALSE(w.getPanel(337)->visible());
    EXPECT_TRUE(w.getPanel(425)->visible());
    EXPECT_TRUE(w.m_cWuhunpanel->up_gongji);

    // The rebirth feature comes while the window shows: its lock still stands
    // over the tab and a tap on it still tells why.
    control::getme().openBtnindexLst.push_back("8");
    stagenoticelabel::resetForTest();
    w.getButton(276)->Selected(true);
    w.getButton(276)->callclick();
    EXPECT_FALSE(w.getButton(276)->isSelected()) << "the tap sets the lock back to not selected";
    const std::string* lockText = BdfManager::getGlobalString("system", 75);
    ASSERT_TRUE(lockText && !lockText->empty());
    ASSERT_TRUE(stagenoticelabel::getMe().label());
    EXPECT_NE(stagenoticelabel::getMe().label()->text().find(*lockText), std::string::npos);
    EXPECT_FALSE(w.m_cRevive);
    w.setVisible(false);
    w.setVisible(true);
    EXPECT_FALSE(w.getButton(276)->visible()) << "the next showing lifts the lock";

    // Asked for by code, a tab is selected as its tab button would select it:
    // the lock only stands in the way of a touch.
    ASSERT_TRUE(w.getButton(338)->visible());
    w.setTabSelect(4);
    EXPECT_EQ(w.selectedTab(), 4);
    EXPECT_TRUE(w.m_cLunhuipanel);
    EXPECT_EQ(count("shuxingxitong_minabandakai(characterDialog`8,11)"), 1u);
}

TEST_F(CharacterWindow, InnerPowerFillsAndAsksForEachLevel)
{
    characterDialog& w = open();
    w.setTabSelect(2);
    neigongPanel& p = *w.m_cNeigong;
    // The page's animation pack arrives: the background turns, the burst waits hidden.
    for (int i = 0; i < 400 && !p.animationsReady(); ++i) frame();
    ASSERT_TRUE(p.animationsReady());
    EXPECT_TRUE(w.getAnimation(196)->running());
    EXPECT_EQ(w.getAnimation(196)->currentFrame().rfind("neigong_bgmgc_", 0), 0u);
    EXPECT_FALSE(w.getAnimation(207)->visible());
    w.OnScriptMsg({"3+12+5=1500+1000+1000+1200+80"});
    EXPECT_EQ(w.getLabel(172)->text(), "1000/1000");
    EXPECT_EQ(w.getLabel(63)->text(), "15%");
    calls.clear();

    // A tap with full experience fills and asks on the next frame.
    w.getButton(75)->callclick();
    EXPECT_TRUE(p.filling());
    w.getButton(75)->callclick(); // ignored while filling
    frame();
    EXPECT_EQ(calls, std::vector<std::string>{"shuxingxitong_shengji(characterDialog`33,5)"});
    EXPECT_EQ(w.getLabel(172)->text(), "0/1000");

    // The answer: 1500 held of 1200 needed fills from 1000 in steps of 12 and asks again at 1200.
    calls.clear();
    w.OnScriptMsg({"33+13+5=1500+1200+1500+1300+80"});
    ASSERT_TRUE(p.filling());
    frame();
    EXPECT_EQ(w.getLabel(172)->text(), "1012/1200");
    for (int i = 0; i < 40 && p.filling(); ++i) frame();
    EXPECT_EQ(count("shuxingxitong_shengji(characterDialog`33,5)"), 1u);

    // 800 held of 500 stops at once with a full bar and asks nothing more.
    calls.clear();
    w.OnScriptMsg({"33+14+5=1500+500+800+1400+80"});
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(p.filling());
    EXPECT_EQ(w.getLabel(172)->text(), "800/500");
    EXPECT_FLOAT_EQ(float(w.getProgressbar(66)->position()), 1.0f);
    EXPECT_EQ(count("shuxingxitong_shengji(characterDialog`33,5)"), 0u);

    // Destroying the window after the tap tells the server once.
    calls.clear();
    w.Close();
    EXPECT_EQ(calls, (std::vector<std::string>{"neigong_onekey(characterDialog`33,5)", "shuxingxitong_huoqukeshengji(control`13)"}));
    EXPECT_FALSE(AssetManager::getme().getTextureAtlas("neigongmgc")) << "the pack goes with the page";
}

// The growth pages drawn into the sample layout, with the sample tables.
TEST_F(CharacterWindow, RebirthPageColumnsAndItsDrawer)
{
    control::getme().openBtnindexLst = {"8"};
    characterDialog& w = open();
    w.setTabSelect(3);
    ASSERT_TRUE(w.m_cRevive);
    w.OnScriptMsg({"5+0+0+3=50*4=20+100+30"});
    for (int id : {162, 163}) EXPECT_FLOAT_EQ(w.getLabel(id)->m_TextField().leading(), 4) << id;
    EXPECT_EQ(w.getLabel(92)->text(), "30");
    EXPECT_EQ(w.getLabel(92)->textColor(), 0xFF3300u);
    EXPECT_FALSE(w.getLabel(160)->visible()) << "no rebirth yet";
    EXPECT_NE(w.getLabel(163)->text().find("20 - 50"), std::string::npos);
    EXPECT_EQ(w.getLabel(129)->text(), "79") << "level 40 can give no levels below 79";

    // The top level: the current column moves to the middle, 30 lower, once.
    const float y0 = w.getPanel(82)->y();
    w.OnScriptMsg({"5+3+3=90*4=45+0+0+0"});
    w.OnScriptMsg({"5+3+3=90*4=45+0+0+0"});
    EXPECT_TRUE(w.getPanel(205)->visible());
    EXPECT_FALSE(w.getPanel(83)->visible());
    EXPECT_FALSE(w.getPanel(244)->visible());
    EXPECT_FLOAT_EQ(w.getPanel(82)->y(), y0 + 30);
    EXPECT_FLOAT_EQ(w.getPanel(82)->x() + w.getPanel(82)->width() / 2, std::trunc(w.getPanel(7)->width() / 2));
    EXPECT_TRUE(w.getLabel(160)->visible());
    EXPECT_EQ(w.getLabel(243)->text(), "转生3");

    // The drawer slides in from below the page and asks for its figures; again, it slides out.
    calls.clear();
    auto drawer = w.getPanel(95);
    const float out = drawer->y();
    EXPECT_GT(out, w.getPanel(7)->height()) << "waits below the page";
    w.getButton(127)->callclick();
    for (int i = 0; i < 200 && drawer->y() != revivepanel::DRAWER_IN_Y; ++i) frame();
    EXPECT_FLOAT_EQ(drawer->y(), revivepanel::DRAWER_IN_Y);
    EXPECT_FLOAT_EQ(w.getButton(127)->y(), -58);
    EXPECT_EQ(calls, std::vector<std::string>{"zhuansheng_mianban(characterDialog`7)"});
    w.getButton(127)->callclick();
    for (int i = 0; i < 200 && drawer->y() != out; ++i) frame();
    EXPECT_FLOAT_EQ(drawer->y(), out);
    EXPECT_EQ(calls.size(), 1u) << "sliding out asks nothing";
}

TEST_F(CharacterWindow, BuyRowsShowTheirCatalogueEntries)
{
    control::getme().openBtnindexLst = {"8"};
    MallAllDatas::data = std::vector<MallAllDatas::Entry>{{29, false, 20, 1, 2, 1}, {30, false, 88, 1, 5, 1}};
    const auto pill = mydb_gamecfg::mydb_item_base_map_get(29), second = mydb_gamecfg::mydb_item_base_map_get(30);
    ASSERT_TRUE(pill && second);
    second->namecolor = 0; // a black name
    characterDialog& w = open();
    w.setTabSelect(3);
    EXPECT_EQ(w.getLabel(121)->text(), "修为丹");
    EXPECT_EQ(w.getLabel(121)->textColor(), pill->namecolor) << "the name in its row's colour";
    EXPECT_EQ(w.getLabel(120)->text(), second->name);
    EXPECT_EQ(w.getLabel(120)->textColor(), 0u) << "black too, not the layout's white";
    EXPECT_EQ(w.getLabel(165)->text(), "20");
    EXPECT_EQ(w.getPanel(118)->getImageURL(), "hero_rmbicon");
    EXPECT_EQ(w.getPanel(119)->getImageURL(), "") << "a cost type without a picture";
    calls.clear();
    w.getButton(125)->callclick();
    w.getButton(126)->callclick();
    EXPECT_EQ(calls, (std::vector<std::string>{"goumai_sys,291()", "goumai_sys,301()"}))
        << "yuanbao buys with 1, and so does the row of an unknown cost type";
    MallAllDatas::reset();
}

TEST_F(CharacterWindow, ReincarnationPageStageColumnsBeadsAndButtons)
{
    control::getme().openBtnindexLst = {"32"};
    characterDialog& w = open();
    w.setTabSelect(4);
    ASSERT_TRUE(w.m_cLunhuipanel);
    // The beads the layout builds playing stand still once the page is made, before any answer.
    for (int id = 287; id <= 292; ++id) {
        ASSERT_TRUE(w.getAnimation(id)) << id;
        EXPECT_FALSE(w.getAnimation(id)->running()) << id;
    }
    EXPECT_EQ(w.getLabel(333)->text(), "轮回石") << "the materials' names";
    w.OnScriptMsg({"8+1+2+260+42+1500"});
    EXPECT_EQ(w.getPanel(285)->getImageURL(), "hero_lhtitle1");
    EXPECT_EQ(w.getPanel(299)->getImageURL(), "hero_lhceng2");
    const int beads[] = {287, 288, 291, 292, 290, 289};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w.getAnimation(beads[i])->visible(), i < 2) << i;
        EXPECT_EQ(w.getPanel(293 + i)->visible(), i >= 2) << i;
    }
    EXPECT_EQ(w.getLabel(308)->text(), "260/900") << "the next stage's need";
    EXPECT_EQ(w.getLabel(313)->text(), "240");
    EXPECT_EQ(w.getLabel(347)->text(), "24-44\n");
    EXPECT_EQ(w.getLabel(323)->text(), "42");
    EXPECT_EQ(w.getLabel(324)->text(), "41");

    // The last stage: no next column, captions and values move left, the bar is full.
    const float captionX = w.getLabel(310)->x();
    w.OnScriptMsg({"8+2+1+2000+42+1500"});
    EXPECT_TRUE(w.getPanel(350)->visible());
    EXPECT_FALSE(w.getPanel(314)->visible());
    EXPECT_EQ(w.getLabel(308)->text(), "2000/0");
    EXPECT_EQ(w.getLabel(313)->text(), "");
    EXPECT_FLOAT_EQ(float(w.getProgressbar(307)->position()), 1.0f);
    EXPECT_FLOAT_EQ(w.getLabel(310)->x(), 100);
    EXPECT_NE(captionX, 100);
    // A stage without a row keeps the columns.
    w.OnScriptMsg({"8+9+9+10+42+1500"});
    EXPECT_EQ(w.getLabel(308)->text(), "2000/0");
    EXPECT_EQ(w.getPanel(299)->getImageURL(), "hero_lhceng9");

    // Cultivating asks at most once in 2000 ms.
    calls.clear();
    w.getButton(309)->callclick();
    w.getButton(309)->callclick();
    rt->manualClock()->advance(2000);
    w.getButton(309)->callclick();
    EXPECT_EQ(count("shuxingxitong_shengji(characterDialog`9,11)"), 2u);
}

TEST_F(CharacterWindow, SoulPagePartsAttributesDotsAndHelp)
{
    control::getme().openBtnindexLst = {"42"};
    characterDialog& w = open();
    w.setTabSelect(5);
    ASSERT_TRUE(w.m_cWuhunpanel);
    w.OnScriptMsg({"21+1+0+0+1000+1200+2000"});
    EXPECT_EQ(w.getLabel(414)->text(), "12-20") << "the attack part's row at level 1, job 1";
    EXPECT_EQ(w.getLabel(431)->text(), "Lv.1");
    EXPECT_EQ(w.getLabel(388)->text(), "1200");
    EXPECT_EQ(w.getLabel(388)->textColor(), 0xFFCC00u);
    w.OnScriptMsg({"23+1+0+0+500+100+0"});
    EXPECT_EQ(w.getLabel(419)->text(), "300");
    w.OnScriptMsg({"23+0+0+0+500+100+0"});
    EXPECT_EQ(w.getLabel(419)->text(), "300") << "level 0 has no row: the text stays";
    EXPECT_EQ(w.getLabel(432)->text(), "Lv.0");

    // Selecting the life part moves the frame and shows its experience.
    w.getPanel(391)->callclick();
    EXPECT_FLOAT_EQ(w.getPanel(394)->x(), w.getPanel(391)->x());
    EXPECT_EQ(w.getLabel(388)->text(), "100");
    EXPECT_EQ(w.getLabel(388)->textColor(), 0xCC2222u);

    w.OnScriptMsg({"99+14"});
    for (int dot : {403, 404, 406}) EXPECT_FALSE(w.getPanel(dot)->visible()) << dot;
    EXPECT_TRUE(w.getPanel(405)->visible());

    w.OnScriptMsg({"26+2=50=5"});
    EXPECT_EQ(w.getLabel(427)->text(), "剩余次数：5");
    EXPECT_EQ(w.getLabel(426)->text(), "") << "an absent kind leaves its labels";

    // Buttons: at most one request in 1500 ms each; the help shows and goes with any other tap.
    calls.clear();
    w.getButton(385)->callclick();
    w.getButton(385)->callclick();
    w.getButton(381)->callclick();
    EXPECT_EQ(calls, (std::vector<std::string>{"shuxingxitong_shengji(characterDialog`25,15)",
                                               "WuHunSys_goumai,characterDialog`26,1()"}));
    w.getButton(421)->callclick();
    EXPECT_TRUE(w.getPanel(422)->visible());
    w.getPanel(390)->callclick();
    EXPECT_FALSE(w.getPanel(422)->visible());
    w.getButton(421)->callclick();
    ASSERT_TRUE(w.getPanel(422)->visible());
    w.getLabel(420)->callclick(); // a tap on a plain label of the page
    EXPECT_FALSE(w.getPanel(422)->visible());
}

} // namespace

namespace {

TEST_F(CharacterWindow, SkillPageListsTheJobsSkillsAndDetailsTheChosenOne)
{
    me->m_nLevel = 4; // below the level-5 skills
    stSkillLvl top;
    top.SetValue("skillid", 1003);
    top.SetValue("level", 3);
    top.SetValue("dwexp", 300);
    characterDialog::addMagic(top);
    stSkillLvl unknown; // a learnt level the table has no row for
    unknown.SetValue("skillid", 1002);
    unknown.SetValue("level", 7);
    characterDialog::addMagic(unknown);
    characterDialog& w = open();
    w.setTabSelect(1);
    skillPanel* page = w.getSkillPanel();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows().size(), 3u) << "job 1's skills that have a level-1 row";
    EXPECT_FALSE(page->rows()[0].open);
    // A row shows its learnt level's row: that row's required level, and the
    // next level's points as the bar's maximum (level 3 its own).
    const auto& learnt = page->rows()[2];
    EXPECT_EQ(learnt.skillid, 1003);
    EXPECT_EQ(learnt.skillLV, 3);
    EXPECT_EQ(learnt.Trainlvl, 15);
    EXPECT_EQ(learnt.barMax, 300);
    // Without a row for the learnt level the row keeps its level-1 texts and bar.
    const auto& kept = page->rows()[1];
    EXPECT_EQ(kept.skillid, 1002);
    EXPECT_EQ(kept.skillLV, 1);
    EXPECT_EQ(kept.Trainlvl, 5);
    EXPECT_EQ(kept.name, "攻杀剑术");
    EXPECT_EQ(kept.barMax, 200);
    EXPECT_EQ(page->selectedRow(), 0) << "the first row is chosen";
    EXPECT_EQ(page->detail().curName, "基本剑术");
    EXPECT_EQ(page->detail().nextLevel, BdfManager::getGlobalString("system", 77)->c_str() + std::string("2"));
    EXPECT_NE(page->detail().curDesc.find("MP"), std::string::npos);

    page->tapRow(2); // the learnt level-3 skill
    EXPECT_TRUE(page->detail().top);
    EXPECT_EQ(page->detail().nextLevel, *BdfManager::getGlobalString("system", 81));
    EXPECT_EQ(page->detail().nextDesc, "");

    // The editor from the wheel's empty button: a cell, then a slot.
    w.quickSetOpen();
    ASSERT_TRUE(page->editorShown());
    page->tapSkillCell(1003);
    page->tapSlot(5);
    EXPECT_EQ(page->m_skillSlots[4].getSkillId(), "skill_1003");
    EXPECT_FALSE(page->m_skillSlots[0].highlight) << "placing clears the highlights";
}

// Every display object under a container, depth first.
std::vector<platform::DisplayObject*> under(const platform::DisplayObjectContainer& c)
{
    std::vector<platform::DisplayObject*> out;
    for (int i = 0; i < c.numChildren(); ++i) {
        auto child = c.getChildAt(i);
        out.push_back(child.get());
        if (auto* inner = dynamic_cast<platform::DisplayObjectContainer*>(child.get())) {
            auto more = under(*inner);
            out.insert(out.end(), more.begin(), more.end());
        }
    }
    return out;
}

template <class T>
std::vector<T*> underOf(const platform::DisplayObjectContainer& c)
{
    std::vector<T*> out;
    for (auto* o : under(c))
        if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
}

bool shown(const platform::DisplayObject* o)
{
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

TEST_F(CharacterWindow, SkillListScrollsItsRowsAndTheClearAllStandsOverBothViews)
{
    stSkillLvl learnt;
    learnt.SetValue("skillid", 1003);
    learnt.SetValue("level", 3);
    learnt.SetValue("dwexp", 300);
    characterDialog::addMagic(learnt);
    characterDialog& w = open();
    w.setTabSelect(1);
    skillPanel* page = w.getSkillPanel();
    ASSERT_TRUE(page);
    auto sheets = underOf<VzTouchSheet>(*w.getPanel(10));
    ASSERT_EQ(sheets.size(), 1u) << "the list rows stand on a scrolling sheet";
    VzTouchSheet& list = *sheets[0];
    ASSERT_EQ(list.getContentNumChild(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto row = list.getContentChild(i);
        EXPECT_FLOAT_EQ(row->x(), 0);
        EXPECT_FLOAT_EQ(row->y(), float(i) * 112);
        auto* box = dynamic_cast<platform::DisplayObjectContainer*>(row.get());
        ASSERT_TRUE(box);
        std::vector<std::string> texts;
        for (auto* l : underOf<VzLabel>(*box)) {
            texts.push_back(l->text());
            if (l->text() == page->rows()[size_t(i)].name) EXPECT_TRUE(l->m_TextField().bold()) << "the name in bold";
        }
        // Only the learnt skill (1003, the third row) shows training points.
        const bool points = std::find(texts.begin(), texts.end(), "300/300") != texts.end();
        EXPECT_EQ(points, i == 2);
        for (const auto& t : texts)
            if (i != 2) EXPECT_EQ(t.find('/'), std::string::npos) << t;
    }
    // A player's tap on the second row chooses it.
    auto second = list.getContentChild(1);
    const auto b = second->getBounds(nullptr);
    const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
    const platform::DisplayObject* hit = rt->stage().hitTest(at);
    ASSERT_TRUE(hit && hit->isInside(second.get()));
    rt->stage().injectTouch(1, platform::TouchPhase::Began, at.x, at.y);
    rt->stage().injectTouch(1, platform::TouchPhase::Ended, at.x, at.y);
    EXPECT_EQ(page->selectedRow(), 1);

    // Clear-all belongs to the tab: shown in the detail view and in the editor.
    int deletes = 0;
    auto keep = Struct::sendObserver;
    Struct::sendObserver = [&deletes, keep](const Struct& m) {
        if (m.cmd() == 667) ++deletes;
        keep(m);
    };
    VzButton* clear = nullptr;
    for (auto* bt : underOf<VzButton>(*w.getPanel(10)))
        if (bt->text() == "清空") clear = bt;
    ASSERT_TRUE(clear);
    EXPECT_TRUE(shown(clear));
    clear->callclick();
    EXPECT_EQ(deletes, 8) << "one delete per slot, empty or not";
    page->setQuickP();
    EXPECT_TRUE(shown(clear));

    // The wheel: the turntable centred in the editor; slots offered for a
    // chosen cell show their highlight as their background, none otherwise.
    VzPanel* turn = nullptr;
    for (auto* p : underOf<VzPanel>(*w.getPanel(10)))
        if (p->getImageURL() == "jn_turntable") turn = p;
    ASSERT_TRUE(turn);
    auto* editor = dynamic_cast<const VzComponent*>(turn->parent());
    ASSERT_TRUE(editor);
    EXPECT_FLOAT_EQ(turn->x(), std::trunc((editor->width() - turn->width()) / 2));
    EXPECT_FLOAT_EQ(turn->y(), std::trunc((editor->height() - turn->height()) / 2));
    auto lit = [&] {
        int n = 0;
        for (auto* p : underOf<VzPanel>(*w.getPanel(10))) n += p->getImageURL() == "hero_skillannui";
        return n;
    };
    auto tapAt = [this](const platform::DisplayObject& o) {
        const auto r = o.getBounds(nullptr);
        const platform::Point at{r.x + r.width / 2, r.y + r.height / 2};
        const platform::DisplayObject* hit = rt->stage().hitTest(at);
        if (!hit || !hit->isInside(&o)) return false;
        rt->stage().injectTouch(1, platform::TouchPhase::Began, at.x, at.y);
        rt->stage().injectTouch(1, platform::TouchPhase::Ended, at.x, at.y);
        return true;
    };
    EXPECT_EQ(lit(), 0);
    // The player taps the third skill cell (1003), then the first offered slot.
    std::vector<VzPanel*> frames;
    for (auto* p : underOf<VzPanel>(*w.getPanel(10)))
        if (p->getImageURL() == "hero_skillsel") frames.push_back(p);
    ASSERT_GE(frames.size(), 3u);
    auto* cell = frames[2]->parent();
    ASSERT_TRUE(cell && tapAt(*cell));
    EXPECT_EQ(page->selectedSkill(), "skill_1003");
    EXPECT_EQ(lit(), 8);
    VzPanel* slot = nullptr;
    for (auto* p : underOf<VzPanel>(*w.getPanel(10)))
        if (!slot && p->getImageURL() == "hero_skillannui") slot = p;
    ASSERT_TRUE(slot && tapAt(*slot));
    EXPECT_EQ(page->m_skillSlots[0].getSkillId(), "skill_1003");
    EXPECT_EQ(lit(), 0) << "placing takes every highlight away";
    page->tapSkillCell(1003);
    EXPECT_EQ(lit(), 7) << "the slot that already shows 1003 is not offered";
    Struct::sendObserver = keep;
}

TEST_F(CharacterWindow, SkillPageItemSheetFillsItsPlacesWithEmptyFrames)
{
    // Quick items (in list order) 30001, 30002, 30003, 30101, 30201: the bag holds the third and the first.
    bag::addItem(item(1, 30003, 3, 0));
    bag::addItem(item(2, 30001, 3, 1));
    characterDialog& w = open();
    w.setTabSelect(1);
    skillPanel* page = w.getSkillPanel();
    ASSERT_TRUE(page);
    page->setQuickP();
    page->showItemSheet();
    std::vector<int> want(24, 0);
    want[0] = 30001;
    want[1] = 30003;
    EXPECT_EQ(page->itemGrid(), want) << "bag items first, in the list's order, then empty frames";
    EXPECT_EQ(page->emptyFramePool(), 22u);

    bag::resetModel();
    page->freshItem();
    EXPECT_EQ(page->itemGrid(), std::vector<int>(24, 0));
    EXPECT_EQ(page->emptyFramePool(), 24u) << "the pool grows to what the refresh needs";
    bag::addItem(item(3, 30201, 3, 0));
    page->freshItem();
    page->freshItem();
    EXPECT_EQ(page->itemGrid()[0], 30201);
    EXPECT_EQ(page->emptyFramePool(), 24u) << "and no further";
}

} // namespace

namespace {

// The merit-rank dialog built from the sample layout "exploit".
TEST_F(CharacterWindow, MeritRankColumnsNamesAndTheUpgradeGuard)
{
    exploitDialog* d = exploitDialog::getme();
    ASSERT_TRUE(d);
    d->setVisible(true);
    for (int i = 0; i < 400 && !AssetManager::getme().getTextureAtlas("ui_hero"); ++i) frame();
    // A warrior's rank 3: names from "exploitname1" at 3 and 4, colours from "exploitnameColor".
    d->OnScriptMsg({"1+3+3=96*4=38*16=350+3=120*4=50*13=1200+5000+1800"});
    EXPECT_EQ(d->getLabel(15)->text(), *BdfManager::getGlobalString("exploitname1", 3));
    EXPECT_EQ(d->getLabel(16)->text(), *BdfManager::getGlobalString("exploitname1", 4));
    EXPECT_EQ(d->getLabel(25)->text(), "1800/5000");
    EXPECT_NEAR(d->getProgressbar(11)->position(), 0.36, 1e-9);
    EXPECT_TRUE(d->getPanel(3)->visible());
    EXPECT_FLOAT_EQ(d->getPanel(4)->x(), 323);

    d->OnScriptMsg({"1+0+0+3=20*4=10+100+0"}); // below the first rank: no current column
    EXPECT_FALSE(d->getPanel(3)->visible());
    EXPECT_FLOAT_EQ(d->getPanel(4)->x(), 165);
    d->OnScriptMsg({"1+6+3=500*4=300+0+0+0"}); // the highest rank: no next one
    EXPECT_TRUE(d->getPanel(3)->visible());
    EXPECT_FLOAT_EQ(d->getPanel(3)->x(), 165);
    EXPECT_FALSE(d->getPanel(4)->visible());
    EXPECT_FLOAT_EQ(float(d->getProgressbar(11)->position()), 0.0f) << "maximum 0 and value 0: an empty bar";
    d->OnScriptMsg({"1+6+3=500*4=300+0+0+40"});
    EXPECT_FLOAT_EQ(float(d->getProgressbar(11)->position()), 1.0f) << "40 held against a maximum of 0";

    calls.clear();
    d->getButton(13)->callclick();
    EXPECT_EQ(calls, std::vector<std::string>{"shuxingxitong_shengji(exploitDialog`2,10)"});
    d->OnScriptMsg({"2"});
    EXPECT_EQ(calls.back(), "shuxingxitong_minabandakai(exploitDialog`1,10)");
    ASSERT_TRUE(d->upgradeAnimating());
    calls.clear();
    d->getButton(13)->callclick();
    EXPECT_TRUE(calls.empty()) << "a tap during the animation asks nothing";
    for (int i = 0; i < 40 && d->upgradeAnimating(); ++i) rt->manualClock()->advance(100), frame();
    EXPECT_FALSE(d->upgradeAnimating()) << "the burst plays once";
    d->getButton(13)->callclick();
    EXPECT_EQ(calls.size(), 1u);
    d->Close();
}

TEST(PropertyLines, RangesPercentagesAndWhatGivesNoLine)
{
    // A range needs its minimum or maximum above 0; 16 to 28 are hundredths,
    // 13 and 14 ten-thousandths; 1, 2 and a lone minimum id give no line.
    using S = strengthenItemStruct;
    EXPECT_EQ(S::getLuaProp("0", "#74e60e"), "");
    EXPECT_EQ(S::getLuaProp("", "#74e60e"), "");
    const std::string t = S::getLuaProp("3=96*4=38*3=1*16=350*13=1200*1=5*9=0*10=0", "#74e60e");
    EXPECT_NE(t.find(" 38 - 96 "), std::string::npos) << "the first occurrence of an id counts";
    EXPECT_NE(t.find(" 3.5% "), std::string::npos);
    EXPECT_NE(t.find(" 12.0% "), std::string::npos);
    EXPECT_EQ(t.find(" 5 "), std::string::npos);
    EXPECT_EQ(t.find(" 0 - 0 "), std::string::npos) << "a defence range of 0 - 0 is left out";
    EXPECT_EQ(t.rfind("<font size=\"22\" color=\"#ffffcc\">", 0), 0u);
}

} // namespace
