// The HUD's own frames and wheel: what the world handler, the shortcut
// replies and the HUD script codes send reaches the target frame, the orbs,
// the target menu, the skill wheel and the equipment skill button.
#include <variant>

#include "HudFixture.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "MsgDefines/LifeOrMagicChangeDecoder.h"
#include "StructDefines/stSkillLvl.h"
#include "component/VzAnimation.h"
#include "component/VzProgressBar.h"
#include "core/MsgProc_Cret.h"
#include "creatures/Monster.h"
#include "creatures/Player.h"
#include "ui/HudFrames.h"
#include "ui/SkillWheel.h"
#include "ui/character/characterDialog.h"
#include "ui/magiccontainer.h"
#include "ui/skill/skillPanel.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"

namespace kit {
namespace {

// Adds to the HUD fixture a level 80 main player who can be found by id, and starts each test with
// no learnt skills and no shortcuts. Both skill maps are static, so they are emptied before and
// after each test.
class HudWiring : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        auto me = std::make_shared<MainPlayer>();
        me->m_szTmpID = "5001";
        me->m_nJob = 2;
        me->m_nLevel = 80;
        Game::setMainPlayer(me);
        // Life changes name their creature by id alone, so the player is registered here as well
        // as set as the main player.
        CreatureManager::Add(me);
        characterDialog::m_cMagicArr.clear();
        characterDialog::m_cShortMagicArr.clear();
    }
    void TearDown() override {
        characterDialog::m_cMagicArr.clear();
        characterDialog::m_cShortMagicArr.clear();
        HudTest::TearDown();
    }
    // A life change as the server sends it (number 564).
    static void lifeChange(int64_t tmpId, int hp, int maxHp, int mp = 0, int maxMp = 0) {
        // Fills the decoder field by field and hands its data straight to the world handler, so
        // the handler and what follows it run without a connection.
        LifeOrMagicChangeDecoder m;
        m.SetValue("dwtempid", tmpId);
        m.SetValue("nNowHP", int64_t(hp));
        m.SetValue("nMaxHP", int64_t(maxHp));
        m.SetValue("nNowMP", int64_t(mp));
        m.SetValue("nMaxMP", int64_t(maxMp));
        MsgProc_Cret::ProcessMsg(LifeOrMagicChangeDecoder::value, m.GetData());
    }
    // Enters a skill in the learnt list under its id and returns the same object, so a test can
    // also place it in a shortcut.
    static std::shared_ptr<stSkillLvl> learn(int id) {
        auto s = std::make_shared<stSkillLvl>();
        s->skillid = id;
        characterDialog::m_cMagicArr.put(HashKey(id), s);
        return s;
    }
};

TEST_F(HudWiring, TheTargetFrameAndTheOrbsFollowTheWorldHandler) {
    control& h = hud();
    auto wolf = std::make_shared<Monster>();
    wolf->m_szName = "灰狼";
    wolf->m_szTmpID = "7001";
    wolf->m_nHp = 95000;
    wolf->m_nMaxHp = 120000;
    // Registered so that the life change for 7001 below can find it; being the HUD's target is a
    // separate step.
    CreatureManager::Add(wolf);
    control::setTarget(wolf);
    EXPECT_TRUE(h.m_cTargetPanel->visible());
    EXPECT_EQ(h.label(153)->text(), "灰狼");
    EXPECT_EQ(h.label(154)->text(), "95000/12W");
    // A life change of the target reaches its frame through the HUD.
    lifeChange(7001, 150000, 1200000);
    // Only the message brought these numbers: the test never touches the label or selects the wolf
    // again. 150000 / 10000 gives 15W.
    EXPECT_EQ(h.label(154)->text(), "15W/120W");
    EXPECT_EQ(h.progressBar(152)->value(), 150000);

    // The main player's life change cuts the orbs and fills the hidden bars.
    lifeChange(5001, 250, 1000, 0, 0);
    EXPECT_EQ(h.progressBar(39)->value(), 250);
    EXPECT_EQ(characterDialog::showhpValue, 250);
    auto orb = h.animation(380);
    ASSERT_TRUE(orb->clipRect());
    // 250 of 1000 leaves a quarter, so the visible part starts three quarters of the way down.
    EXPECT_FLOAT_EQ(orb->clipRect()->y, orb->height() * 0.75f);
    ASSERT_TRUE(h.animation(381)->clipRect());
    EXPECT_FLOAT_EQ(h.animation(381)->clipRect()->height, 0) << "a maximum of 0 shows the orb empty";
}

TEST_F(HudWiring, APlayerTargetsPortraitOpensTheMenuWhoseEntriesSendRequests) {
    control& h = hud();
    h.setVisible(true); // a player's look shows only on the stage
    auto other = std::make_shared<Player>();
    other->m_szName = "路人甲";
    other->m_szTmpID = "6001";
    other->m_nJob = 1;
    other->m_nSex = 1;
    other->m_nMaxHp = 100;
    other->m_nHp = 100;
    CreatureManager::Add(other);
    control::setTarget(other);
    ASSERT_TRUE(h.m_cTargetPanel->visible());
    // (Without the sample pictures the panels have nothing to hit: their taps are sent.)
    EXPECT_EQ(h.panel(149)->x(), 171) << "a player's portrait sits on the right";
    h.panel(149)->callclick();
    auto menu = h.panel(180);
    ASSERT_TRUE(menu->visible()) << "a tap on a player's portrait opens the target menu";
    EXPECT_EQ(h.frames()->m_strTargetName, "路人甲");
    // "Add friend": one relation request with the name; the menu closes.
    h.button(185)->callclick();
    EXPECT_EQ(sentOf(2563).size(), 1u);
    EXPECT_FALSE(menu->visible());
    // A monster target's portrait opens nothing.
    auto wolf = std::make_shared<Monster>();
    wolf->m_szName = "灰狼";
    wolf->m_nMaxHp = 10;
    control::setTarget(wolf);
    h.frames()->onClickIcon();
    // The friend entry has already closed the menu, so it would be visible here only if the
    // monster's portrait had opened it.
    EXPECT_FALSE(menu->visible());
}

TEST_F(HudWiring, ShortcutRepliesFillTheWheelAndCodes56And57DriveTheEquipmentButton) {
    control& h = hud();
    SkillWheel* wheel = h.wheel();
    ASSERT_TRUE(wheel);
    ASSERT_EQ(wheel->size(), 4u);
    // Slot 0 takes over button 12 from the layout, while slot 1's button sits in panel 7.
    EXPECT_EQ(wheel->slots()[0]->button(), h.getButton(12)) << "slot 0 is the layout's own button";
    EXPECT_EQ(wheel->slots()[1]->button()->parent(), h.panel(7).get());
    EXPECT_EQ(wheel->slots()[0]->x(), -3) << "slot 0 at its home place left of the hub";

    // The server's shortcut answer for row 6 makes slots 4 to 6 and puts the skill in 6.
    learn(2001);
    AvatarSetSkillShortCutsEnDeCoder reply;
    reply.SetValue("ErrorCode", 0);
    std::array<uint8_t, 8> id{};
    // The id travels as eight bytes, lowest first: 2001 is 7 * 256 + 209, so byte 0 is 209, byte 1
    // is 7 and the rest stay 0.
    id[0] = 2001 & 0xFF;
    id[1] = 2001 >> 8;
    reply.shortcuts.i64Id(id);
    reply.shortcuts.emShortCuts(stShortCuts::SHORTCUTS_MAGIC);
    reply.shortcuts.btRow(6);
    characterDialog::onShortcutSet(reply);
    // The wheel had slots 0 to 3; row 6 needs index 6, so it grows to seven, including slots 4 and
    // 5 which get no skill from this reply.
    ASSERT_EQ(wheel->size(), 7u);
    EXPECT_EQ(wheel->slots()[6]->skillid(), 2001);
    EXPECT_EQ(wheel->rotation(), 360);
    // Going back to the login screen empties slots 0 to 3 only.
    characterDialog::m_cShortMagicArr[0] = learn(2002);
    h.initMagicBtn();
    EXPECT_EQ(wheel->slots()[0]->skillid(), 2002);
    h.clearMagicBtn();
    EXPECT_EQ(wheel->slots()[0]->skillid(), 0);
    EXPECT_EQ(wheel->slots()[6]->skillid(), 2001);

    // Code 56: the equipment skill button with 30 s of its cycle left, and
    // the new-skill picture for 3 s.
    auto eqSkill = learn(2020);
    code("56+2020+150");
    ASSERT_TRUE(wheel->eqButton());
    EXPECT_TRUE(wheel->eqButton()->button()->visible());
    EXPECT_EQ(wheel->eqButton()->button()->parent(), h.panel(7).get());
    EXPECT_TRUE(wheel->eqButton()->colding());
    auto alert = h.panel(341);
    EXPECT_TRUE(alert->visible());
    EXPECT_EQ(alert->numChildren(), 1);
    // The two runs stand on either side of the 3 s limit: still shown at 2990 ms, gone by 3030 ms.
    runFor(2990);
    EXPECT_TRUE(alert->visible());
    runFor(40);
    EXPECT_FALSE(alert->visible());
    // A skill not learnt yet waits for the skill list.
    code("56+1020+0");
    EXPECT_EQ(h.EQtmpMagicis, 1020);
    // Code 57 with 0 removes the button; another skill id changes nothing.
    code("57+1000");
    // The button is still the one for 2020: the waiting 1020 did not replace it, and 1000 is not
    // its id.
    EXPECT_TRUE(wheel->eqButton());
    code("57+0");
    EXPECT_FALSE(wheel->eqButton());
}

TEST_F(HudWiring, AWheelSkillWithoutATargetCastsOnTheSelectedLivingTargetElseTheNearestMonster) {
    control& h = hud();
    showWithPictures(h);
    // A class-wide flag, set back at the end of the test so it does not carry over into others.
    AvaterStageReadyEncoder::boisready = true;
    MainPlayer& me = Game::mainPlayer();
    // The current and the new map position are set alike, so nobody is between two cells when
    // distances are measured.
    me.m_nMapX = me.m_nNewMapX = 10;
    me.m_nMapY = me.m_nNewMapY = 10;
    characterDialog::m_cShortMagicArr[0] = learn(2001);
    h.initMagicBtn();
    SkillWheel* wheel = h.wheel();
    ASSERT_TRUE(wheel && wheel->slots()[0]->skillid() == 2001);
    // All monsters stand on the player's row y = 10, so only x decides the distance: at x = 12 it
    // is 2 * 2 = 4.
    auto monster = [](const char* id, int x) {
        auto m = std::make_shared<Monster>();
        m->m_szName = std::string("monster") + id;
        m->m_szTmpID = id;
        m->m_nHp = m->m_nMaxHp = 100;
        m->m_nMapX = m->m_nNewMapX = x;
        m->m_nMapY = m->m_nNewMapY = 10;
        CreatureManager::Add(m);
        return m;
    };
    auto wolf = monster("7001", 12); // squared distance 4
    auto boar = monster("7002", 14); // squared distance 16
    struct Case {
        const char* what;
        bool hudTargetBoar;
        bool boarDead;
        int wolfX;
        uint32_t castOn; // 0: nothing cast
    };
    // In the last case the wolf stands at x = 18, 8 * 8 = 64 away, and gets no cast, so the limit
    // itself is already out of reach. The boar at 14 would be near enough but is dead.
    const Case cases[] = {
        {"the selected target, though farther", true, false, 12, 7002},
        {"a dead selection gives the nearest monster", true, true, 12, 7001},
        {"no selection: the nearest monster", false, false, 12, 7001},
        {"nothing within squared distance 64: no cast", false, true, 18, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must start without the previous one's attack target, or that could be chosen
        // instead of the HUD's selection or the nearest monster.
        me.setHitTarget(nullptr);
        control::setTarget(c.hudTargetBoar ? boar : nullptr);
        boar->m_nState = c.boarDead ? enumCreature::STATE_DEAD : enumCreature::STATE_STAND;
        wolf->m_nMapX = wolf->m_nNewMapX = c.wolfX;
        // The previous case has just cast; its lock and start time are cleared so they cannot hold
        // back this tap.
        me.m_boLock = false;
        me.m_nStartMagicTime = 0;
        // Emptied so that the count below covers this tap's packets alone.
        sent.clear();
        ASSERT_TRUE(tapButton(wheel->slots()[0]->button()));
        const auto casts = sentOf(562);
        if (c.castOn == 0) {
            EXPECT_TRUE(casts.empty());
            // A tap that finds nobody must also leave no attack target behind.
            EXPECT_TRUE(me.m_pHitTarget.expired());
            continue;
        }
        ASSERT_EQ(casts.size(), 1u);
        // The packet is read at fixed offsets: the skill id at 12 and the target's id, as a
        // number, at 20.
        EXPECT_EQ(casts[0].u32(12), 2001u) << "nMagicId";
        EXPECT_EQ(casts[0].u32(20), c.castOn) << "dwTargetId";
        const auto target = me.m_pHitTarget.lock();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->m_szTmpID, std::to_string(c.castOn));
        // The cast also moves the HUD's selection. In the second case it goes from the dead boar
        // to the wolf, in the third from nothing to the wolf.
        EXPECT_EQ(control::Target.lock(), target) << "the target frame shows the attack target";
        EXPECT_EQ(me.m_szTargetTmpID, std::to_string(c.castOn));
    }
    AvaterStageReadyEncoder::boisready = false;
}

TEST_F(HudWiring, ATapOnAnEmptyWheelSlotOpensTheShortcutEditor) {
    control& h = hud();
    showWithPictures(h);
    SkillWheel* wheel = h.wheel();
    ASSERT_TRUE(wheel && !wheel->slots().empty());
    auto slot = wheel->slots()[0];
    // The fixture emptied the shortcuts, so slot 0 has no skill and the tap has nothing to cast.
    ASSERT_EQ(slot->skillid(), 0);
    ASSERT_TRUE(tapButton(slot->button()));
    // The window may load over several frames; the wait ends when it is loaded or gone, and after
    // 200 frames at the latest.
    for (int i = 0; i < 200 && characterDialog::instance && characterDialog::instance->isloading(); ++i) frame();
    EXPECT_FALSE(alertdialogmanager::isOpen()) << "no failure alert";
    ASSERT_TRUE(characterDialog::instance);
    EXPECT_TRUE(characterDialog::instance->visible());
    EXPECT_EQ(characterDialog::instance->selectedTab(), 1);
    ASSERT_TRUE(characterDialog::instance->getSkillPanel());
    EXPECT_TRUE(characterDialog::instance->getSkillPanel()->editorShown());
    EXPECT_TRUE(h.bgPanelVisible()) << "the cover under the window";
    // The window is held in a static instance, so the test closes it itself rather than leaving it
    // open.
    characterDialog::instance->Close();
}

} // namespace
} // namespace kit
