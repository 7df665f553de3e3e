// The HUD controller: construction from its layout, the selection and skill
// properties, the modal cover, the unlock list, the launchers, the ping
// display, the mail tip, the HUD's timers and the teardown.
#include "HudFixture.h"
#include <cstdio>
#include <fstream>
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/StageEngine.h"
#include "component/VzAnimation.h"
#include "component/VzListBox.h"
#include "creatures/Monster.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/exploitDialog.h"

namespace kit {
namespace {

TEST_F(HudTest, BuildsFromItsLayoutWithEveryWiredControlAndTakesItsScriptMessages) {
    control& h = hud();
    std::string missing;
    for (int id : h.missingIds()) missing += std::to_string(id) + " ";
    EXPECT_TRUE(h.missingIds().empty()) << "the sample layout lacks " << missing;
    EXPECT_EQ(VzUIManager::creategetmeDialog("control").get(), &h);
    EXPECT_EQ(h.width(), 1366);
    EXPECT_EQ(h.height(), 768);
    EXPECT_FALSE(h.m_cTargetPanel->visible());
    EXPECT_EQ(h.m_cTargetPanel.get(), h.getPanel(148).get());
    EXPECT_TRUE(h.pingVisible());
    EXPECT_EQ(h.label(362)->text(), "0");
    // The chat area sits on the bottom edge (3 below it).
    EXPECT_EQ(h.panel(274)->y(), 768 - h.panel(274)->height() + 3);
    // The task panel 30 below the player frame; the marquee's clip window;
    // the buff rows' pitch.
    EXPECT_EQ(h.panel(21)->x(), 0);
    EXPECT_EQ(h.panel(21)->y(), h.panel(5)->x() + h.panel(5)->height() + 30);
    ASSERT_TRUE(h.panel(243)->clipRect());
    EXPECT_EQ(*h.panel(243)->clipRect(), (platform::Rectangle{0, 0, 620, 44}));
    auto buffs = std::dynamic_pointer_cast<VzListBox>(h.getComponent(392));
    ASSERT_TRUE(buffs);
    EXPECT_EQ(buffs->rowHeight(), 73);
    // Script messages reach it by its dialog name, also when it is not built yet.
    control::instance->Close();
    code("41+120");
    ASSERT_TRUE(control::instance);
    EXPECT_EQ(bag::COUNT_MAX, 120);
    bag::setCapacity(90);
}

TEST_F(HudTest, WithoutItsLayoutTheHudStillWorksOnDetachedControls) {
    std::filesystem::remove(dir / "app/assets/ui/control.Xml");
    control& h = hud();
    EXPECT_FALSE(h.missingIds().empty());
    EXPECT_EQ(VzUIManager::creategetmeDialog("control").get(), &h);
    h.pingCount(300);
    h.setNewMailCount(2);
    h.onStrengthen();
    code("13+2");
    EXPECT_TRUE(h.panel(221)->visible());
}

TEST_F(HudTest, TargetRedrawsOnlyOnChangeAndNoneHidesTheFrame) {
    control& h = hud();
    auto m = std::make_shared<Monster>();
    m->m_szName = "鹿";
    m->m_nHp = 500;
    m->m_nMaxHp = 800;
    control::setTarget(m);
    EXPECT_EQ(h.label(153)->text(), "鹿");
    EXPECT_EQ(h.label(154)->text(), "500/800");
    m->m_szName = "狍";
    m->m_nHp = 400;
    control::setTarget(m); // the same: its HP only
    EXPECT_EQ(h.label(153)->text(), "鹿");
    EXPECT_EQ(h.label(154)->text(), "400/800");
    h.m_cTargetPanel->setVisible(true);
    h.panel(180)->setVisible(true);
    control::setTarget(nullptr);
    EXPECT_TRUE(control::Target.expired());
    EXPECT_FALSE(h.m_cTargetPanel->visible());
    EXPECT_FALSE(h.panel(180)->visible());
    // Without a HUD only the stored target changes.
    h.Close();
    control::setTarget(m);
    EXPECT_FALSE(control::instance);
    EXPECT_EQ(control::Target.lock(), m);
}

// A monster's name stands in the middle of its frame's 230-wide plate,
// whatever its length: the name's width is its text's.
TEST_F(HudTest, TheTargetsNameIsCentredOnTheMonsterPlateByItsOwnWidth) {
    control& h = hud();
    for (const char* name : {"鹿", "灰狼王", "千年树妖之王"}) {
        auto m = std::make_shared<Monster>();
        m->m_szName = name;
        m->m_nHp = m->m_nMaxHp = 100;
        control::setTarget(m);
        auto l = h.label(153);
        ASSERT_EQ(l->text(), name);
        const auto glyphs = l->m_TextField().textBounds();
        EXPECT_NEAR(l->width(), glyphs.width, 2) << name;
        EXPECT_NEAR(l->x() + glyphs.x + glyphs.width / 2, 115, 2) << name;
        control::setTarget(nullptr);
    }
}

TEST_F(HudTest, NowSkillFallsBackToTheJobsDefaultAndToTheNormalHit) {
    MainPlayer& me = Game::mainPlayer();
    struct Case {
        int job;
        bool learnt;
        int expected;
    } cases[] = {{2, false, 1000}, {2, true, 2002}, {3, true, 3002}, {1, false, 1000}, {0, true, 1000}};
    for (const Case& c : cases) {
        characterDialog::m_cMagicArr.clear();
        if (c.learnt) {
            for (int id : {2002, 3002, 1000}) characterDialog::m_cMagicArr.put(id, std::make_shared<stSkillLvl>());
            characterDialog::m_cMagicArr.remove(1000);
        }
        me.m_nJob = c.job;
        control::setNowSkillID(0);
        EXPECT_EQ(control::nowSkillID(), c.expected) << "job " << c.job;
    }
    characterDialog::m_cMagicArr.clear();
    control::setEffectiveID(2004);
    EXPECT_EQ(control::EffectiveID, 1000);
    control::setEffectiveID(2002);
    EXPECT_EQ(control::EffectiveID, 2002);
}

TEST_F(HudTest, PingShowsItsNumberAndSignalColourByBand) {
    control& h = hud();
    struct Case {
        int in;
        std::string text, picture;
        uint32_t colour;
    } cases[] = {{100, "100", "control_wifi_1", 0x00FF00}, {101, "101", "control_wifi_2", 0xFFFF00},
                 {200, "200", "control_wifi_2", 0xFFFF00}, {201, "201", "control_wifi_3", 0xFF0000},
                 {5000, "999", "control_wifi_3", 0xFF0000}};
    for (const Case& c : cases) {
        h.pingCount(c.in);
        EXPECT_EQ(h.label(362)->text(), c.text) << c.in;
        EXPECT_EQ(h.label(362)->textColor(), c.colour) << c.in;
        EXPECT_EQ(h.panel(361)->getImageURL(), c.picture) << c.in;
    }
    Brov_Main::GamesignalStr = "control_wwan";
    h.pingCount(50);
    EXPECT_EQ(h.panel(361)->getImageURL(), "control_wwan_1");
    Brov_Main::GamesignalStr = "control_wifi";
}

TEST_F(HudTest, UnlockListComesWithCode19AfterTheIconBarAndComparesIdsAsTexts) {
    control& h = hud();
    EXPECT_FALSE(h.isCanOpen("10", "锁"));
    code("19+4+10+12");
    EXPECT_FALSE(h.isFunctionOpen("4")); // held until the icon bar's layout arrives
    code("192+1&2&3&4&5&6&7+5+4+4=0=icon4=x");
    for (const char* id : {"4", "10", "12"}) EXPECT_TRUE(h.isCanOpen(id, "锁")) << id;
    EXPECT_EQ(h.Icon_Config, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(h.isCanOpen("14", "成就未开启"));
    EXPECT_NE(centreTip().find("成就未开启"), std::string::npos);
    // A list entry "010" does not unlock "10".
    code("19+010");
    EXPECT_FALSE(h.isFunctionOpen("10"));
    EXPECT_TRUE(h.isFunctionOpen("010"));
    // A layout field of three parts keeps the seven numbers; the row sizes still change.
    code("192+9&9&9+6+2");
    EXPECT_EQ(h.Icon_Config, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(h.Icon_row1, 6);
    EXPECT_EQ(h.Icon_row2, 2);
}

TEST_F(HudTest, GatedLauncherRefusesWithItsTextAndOpensOnceUnlocked) {
    control& h = hud();
    const std::string* refusal = BdfManager::getGlobalString("system", 230);
    h.button(119)->onClick();
    EXPECT_FALSE(VzUIManager::creategetmeDialog("achievementdialog"));
    EXPECT_FALSE(control::showBGPanel);
    if (refusal) {
        EXPECT_NE(centreTip().find(*refusal), std::string::npos);
    }
    h.openBtnindexLst = {"14"};
    h.button(119)->onClick();
    auto d = VzUIManager::creategetmeDialog("achievementdialog");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->visible() || d->isloading());
    EXPECT_TRUE(control::showBGPanel);
    EXPECT_EQ(h.cover()->parent(), &h);
}

// A guarded launcher whose dialog cannot be built (no merit-rank layout here)
// shows the alert and takes the cover away; the menu it would close stays.
TEST_F(HudTest, AFailedOpenLeavesTheMenusAsTheyWere) {
    control& h = hud();
    showWithPictures(h);
    h.openBtnindexLst = {"25"};
    ASSERT_TRUE(tapButton(h.button(15)));
    ASSERT_TRUE(h.panel(186)->visible());
    h.button(223)->onClick();
    EXPECT_FALSE(exploitDialog::instance);
    EXPECT_TRUE(alertdialogmanager::dialog) << "the alert";
    EXPECT_FALSE(control::showBGPanel);
    EXPECT_TRUE(h.panel(186)->visible()) << "the strengthen menu stays";
    EXPECT_EQ(callCount("shuxingxitong_minabandakai(exploitDialog`1,10)"), 0u);
    if (alertdialogmanager::dialog) alertdialogmanager::dialog->Close();
}

// The wine tip's time is written on every 60th frame of its refresh, from
// the buff's own start and length.
TEST_F(HudTest, TheWineTipWritesItsTimeOnEverySixtiethFrame) {
    control& h = hud();
    const int64_t now = StageEngine::getme().clock().nowMs();
    stBuffInfo wine;
    wine.nBuffTime = 90;
    wine.nBuffStartTime = int(now);
    Game::mainPlayer().m_BuffMap[7] = wine;
    h.label(352)->setText("");
    h.showWineBuff(7, 0);
    EXPECT_TRUE(h.panel(376)->visible());
    for (int i = 0; i < 59; ++i) frame(16);
    EXPECT_EQ(h.label(352)->text(), "") << "nothing before the 60th frame";
    frame(16);
    const int64_t left = (90 * 1000 - (StageEngine::getme().clock().nowMs() - now)) / 1000;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d:%02d", int(left / 60), int(left % 60));
    EXPECT_EQ(h.label(352)->text(), expected);
    h.showWineBuff(7, 2);
    EXPECT_FALSE(h.panel(376)->visible());
    Game::mainPlayer().m_BuffMap.erase(7);
}

TEST_F(HudTest, CoverClosesWithOneDialogAndATapClosesTheTapClosableOnes) {
    control& h = hud();
    h.setVisible(true);
    h.button(131)->onClick(); // team
    h.button(192)->onClick(); // friends: the cover again, still one
    int covers = 0;
    for (int i = 0; i < h.numChildren(); ++i) covers += h.getChildAt(i) == h.cover();
    EXPECT_EQ(covers, 1);
    auto team = VzUIManager::creategetmeDialog("TeammDialog");
    auto friends = VzUIManager::creategetmeDialog("newfriendsDialog");
    ASSERT_TRUE(team && friends);
    // Closing one takes the cover away although the other stays.
    h.ClosethisDialog(team.get());
    EXPECT_FALSE(control::showBGPanel);
    EXPECT_FALSE(VzUIManager::creategetmeDialog("TeammDialog"));
    EXPECT_TRUE(friends->visible() || friends->isloading());
    // A tap on the cover closes the tap-closable dialogs.
    h.setBGpanelVisible(true);
    friends->needSpaceClose = true;
    tap(683, 384);
    EXPECT_FALSE(VzUIManager::creategetmeDialog("newfriendsDialog"));
    EXPECT_FALSE(control::showBGPanel);
    // With none open the tap changes nothing.
    h.setBGpanelVisible(true);
    tap(683, 384);
    EXPECT_TRUE(control::showBGPanel);
}

TEST_F(HudTest, GuildButtonOpensTheListWithoutAGuildAndTheGuildsDialogWithOne) {
    control& h = hud();
    h.openBtnindexLst = {"10"};
    Game::mainPlayer().m_nGuildID = 0;
    h.button(120)->onClick();
    EXPECT_TRUE(VzUIManager::creategetmeDialog("guild2Dialog"));
    h.ClosethisDialog(VzUIManager::creategetmeDialog("guild2Dialog").get());
    Game::mainPlayer().m_nGuildID = 7;
    h.button(120)->onClick();
    EXPECT_TRUE(VzUIManager::creategetmeDialog("guildDialog"));
    EXPECT_FALSE(VzUIManager::creategetmeDialog("guild2Dialog"));
}

TEST_F(HudTest, MenusToggleAndHideEachOtherAndTheMailTipFollowsTheCount) {
    control& h = hud();
    showWithPictures(h);
    ASSERT_TRUE(tapButton(h.button(15)));
    EXPECT_TRUE(h.panel(186)->visible());
    ASSERT_TRUE(tapButton(h.button(16)));
    EXPECT_FALSE(h.panel(186)->visible());
    EXPECT_TRUE(h.panel(190)->visible());
    ASSERT_TRUE(tapButton(h.button(16)));
    EXPECT_FALSE(h.panel(190)->visible());
    h.setNewMailCount(3);
    EXPECT_TRUE(h.panel(375)->visible());
    h.setNewMailCount(0);
    EXPECT_FALSE(h.panel(375)->visible());
    // The mail launcher asks for the mail list.
    h.button(245)->onClick();
    EXPECT_EQ(sentOf(8 * 256 + 1).size(), 1u);
    // The mail is open over the HUD's cover: a tap on the bag lands on the
    // cover and only closes the mail; the next reaches the bag.
    EXPECT_FALSE(tapButton(h.button(17))) << "covered while the mail is open";
    tap(2, 2);
    EXPECT_FALSE(control::showBGPanel) << "a tap outside the mail closed it";
    // The bag clears the buy-potions tip.
    h.setBuyDrug(true);
    EXPECT_TRUE(h.panel(374)->visible());
    ASSERT_TRUE(tapButton(h.button(17)));
    EXPECT_FALSE(h.buyDrugShown());
    EXPECT_EQ(callCount("SuiShengShangDian()"), 1u);
    // The buy-potions tip's button and the mail tip's are the same launchers:
    // one tap, one opening and one request.
    if (bag::instance) bag::instance->Close();
    h.setBGpanelVisible(false);
    h.setBuyDrug(true);
    ASSERT_TRUE(tapButton(h.button(337)));
    EXPECT_EQ(callCount("SuiShengShangDian()"), 2u) << "one call for the tip's tap";
    if (bag::instance) bag::instance->Close();
    h.setBGpanelVisible(false);
    h.setNewMailCount(3);
    const size_t mails = sentOf(8 * 256 + 1).size();
    ASSERT_TRUE(tapButton(h.button(304)));
    EXPECT_EQ(sentOf(8 * 256 + 1).size(), mails + 1) << "one mail list request for the tip's tap";
}

TEST_F(HudTest, ReturnToLoginRebuildsAFreshHudAndKeepsTheClassWideState) {
    control& h = hud();
    h.openBtnindexLst = {"4"};
    h.friendsinfos.push_back({"甲", ""});
    h.luaAutoRoadfly = true;
    h.EQtmpMagicis = 1020;
    control::isluaReady = true;
    control::bfristQuest = false;
    control::DailyCopyID = 9;
    h.setBGpanelVisible(true);
    control::Target = std::make_shared<Monster>();
    h.Close();
    EXPECT_FALSE(control::instance);
    EXPECT_FALSE(control::isluaReady);
    EXPECT_TRUE(control::bfristQuest);
    EXPECT_TRUE(control::Target.expired());
    control& again = hud();
    EXPECT_TRUE(again.openBtnindexLst.empty());
    EXPECT_TRUE(again.friendsinfos.empty());
    // The hunting-ground flag and the waiting equipment skill belong to the HUD.
    EXPECT_FALSE(again.luaAutoRoadfly);
    EXPECT_EQ(again.EQtmpMagicis, 0);
    EXPECT_TRUE(control::showBGPanel);
    EXPECT_EQ(control::DailyCopyID, 9);
    control::DailyCopyID = 0;
}

TEST_F(HudTest, HudTimersReplaceByTheirSlotEndAfterTheirCountAndStopWithTheHud) {
    control& h = hud();
    int counted = 0, first = 0, second = 0, frames = 0;
    // Three ticks 100 ms apart, then the timer is gone.
    ASSERT_TRUE(h.every(1, 100, [&](control&) { ++counted; }, 3));
    runFor(250, 10);
    EXPECT_EQ(counted, 2);
    runFor(1000, 10);
    EXPECT_EQ(counted, 3);
    EXPECT_FALSE(h.timerRunning(1));

    // Starting a slot again cancels the earlier timer and times the new one from then.
    h.every(2, 100, [&](control&) { ++first; });
    runFor(60, 10);
    h.every(2, 100, [&](control&) { ++second; });
    runFor(60, 10); // the earlier one would have ticked by now
    EXPECT_EQ(first + second, 0);
    runFor(50, 10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Another slot runs beside it; 0 ms is every frame; stopping one slot leaves the other.
    h.every(3, 0, [&](control&) { ++frames; });
    runFor(50, 10);
    EXPECT_EQ(frames, 5);
    h.stopTimer(3);
    runFor(100, 10);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(second, 2);

    // Closing the HUD stops every timer it runs.
    h.every(3, 0, [&](control&) { ++frames; });
    h.Close();
    runFor(500, 10);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(second, 2);
}

// The HUD's extra pack dresses the auto-walk banner's picture and the hang-up
// animation once it is in; a pack that does not load switches nothing.
TEST_F(HudTest, TheExtraPackDressesTheBannerAndTheHangUpAnimationOnceItIsIn) {
    useSampleAtlas("ui_control_addtex");
    control& h = hud();
    for (int i = 0; i < 100 && !assets->getTextureAtlas("ui_control_addtex"); ++i) frame();
    frame();
    EXPECT_EQ(h.panel(134)->m_AtlasName, "ui_control_addtex");
    auto ani = h.animation(343);
    EXPECT_EQ(ani->m_AtlasName, "ui_control_addtex");
    EXPECT_EQ(ani->getImageURL(), "main_autoattack_mc1");
    EXPECT_FALSE(ani->visible());
}

TEST_F(HudTest, WithoutItsExtraPackTheBannerAndTheHangUpAnimationStayAsBuilt) {
    std::filesystem::remove(dir / "app/assets/res_and/textures/ui_control_addtex.vmpk");
    control& h = hud();
    for (int i = 0; i < 100 && assets->isLoading(); ++i) frame();
    ASSERT_FALSE(assets->isLoading());
    EXPECT_NE(h.panel(134)->m_AtlasName, "ui_control_addtex");
    EXPECT_NE(h.animation(343)->m_AtlasName, "ui_control_addtex");
    EXPECT_NE(h.animation(343)->getImageURL(), "main_autoattack_mc1");
}

// Button 423 (the target menu's blacklist entry) is the one control the
// layout may lack: the HUD builds without it and reports nothing missing.
TEST_F(HudTest, ALayoutWithoutTheBlacklistEntryBuildsWithoutError) {
    const auto file = dir / "app/assets/ui/control.Xml";
    std::string xml;
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (line.find("id=\"423\"") == std::string::npos) xml += line + "\n";
    }
    std::ofstream(file, std::ios::trunc) << xml;
    control& h = hud();
    EXPECT_FALSE(h.getButton(423));
    EXPECT_TRUE(h.missingIds().empty());
    EXPECT_TRUE(h.getPanel(180));
    EXPECT_FALSE(h.panel(180)->visible());
}

// The chat area is placed on the stage's bottom edge (3 below it), keeping
// the x its layout gives it; the short ticker then slides it to (0, 768 - 110).
TEST_F(HudTest, TheChatAreaStandsOnTheBottomEdgeAtItsLayoutsX) {
    const auto file = dir / "app/assets/ui/control.Xml";
    std::string xml;
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            const std::string from = "id=\"274\" rect=\"0,";
            if (auto at = line.find(from); at != std::string::npos) line.replace(at, from.size(), "id=\"274\" rect=\"40,");
            xml += line + "\n";
        }
    }
    std::ofstream(file, std::ios::trunc) << xml;
    control& h = hud();
    EXPECT_EQ(h.panel(274)->x(), 40);
    EXPECT_EQ(h.panel(274)->y(), 768 - h.panel(274)->height() + 3);
    showWithPictures(h);
    for (int i = 0; i < 100 && h.panel(274)->y() != 768 - 110; ++i) frame();
    EXPECT_EQ(h.panel(274)->x(), 0);
    EXPECT_EQ(h.panel(274)->y(), 768 - 110);
}

} // namespace
} // namespace kit
