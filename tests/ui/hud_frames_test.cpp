/*
 * Runs HudFrames on bare controls, without building a HUD. The fixture hands it panels, labels and
 * orbs together with hooks that read the fixture's own fields. A test puts a creature in the
 * target field, calls UpTargetdate and reads the controls back; menu tests first call onClickIcon,
 * which records the name the entries act on. Requests end in a static hook that keeps just their
 * message numbers, so a test can compare the whole sequence sent so far.
 */
#include <gtest/gtest.h>

#include "../engine/BdfTestWriter.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/Clock.h"
#include "ui/HudFrames.h"
#include "ui/alertdialogmanager.h"
#include "ui/item/itembox.h"
#include "ui/team/TeamStaticOp.h"

using namespace client;
using namespace client::testing;

namespace {

class Frames : public ::testing::Test {
protected:
    void SetUp() override {
        clock.set(1000);
        StageEngine::create(clock);
        mydb_gamecfg::reset();
        BdfManager::reset();
        BdfTestWriter w;
        // Two monsters are enough: 2002 has noboss 1 and seven drop ids, and the tests expect a
        // boss; 2001 has noboss 0 and one drop, and is the plain one.
        w.table("mydb_monster_tbl", {ICol("monid"), TCol("name"), ICol("noboss"), TCol("dropid"), ICol("dressid")},
                {std::vector{N(2002), T("牛魔王"), N(1), T("11#12#13#14#15#16#17"), N(2002)},
                 std::vector{N(2001), T("灰狼"), N(0), T("11"), N(2001)}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");

        HudFrames::Controls c;
        c.target = std::make_shared<VzPanel>();
        c.targetPortrait = std::make_shared<VzPanel>();
        c.badge = std::make_shared<VzPanel>();
        c.targetLevel = std::make_shared<VzLabel>();
        c.targetHp = std::make_shared<VzProgressBar>();
        c.targetName = std::make_shared<VzLabel>();
        c.targetHpText = std::make_shared<VzLabel>();
        c.topIcons = std::make_shared<VzPanel>();
        c.menu = std::make_shared<VzPanel>();
        // The portrait tap toggles this menu, so it has to start hidden for the first tap to open
        // it.
        c.menu->setVisible(false);
        c.hpOrb = std::make_shared<VzAnimation>();
        // The orb's size enters the clip arithmetic: the values 63 and 21 expected below are parts
        // of 84.
        c.hpOrb->setSize(84, 84);
        c.mpOrb = std::make_shared<VzAnimation>();
        c.mpOrb->setSize(84, 84);
        HudFrames::Hooks h;
        // The hooks read the fixture's fields at the moment they are called, so a test may change
        // target or namesHidden after HudFrames is built.
        h.target = [this] { return target; };
        h.namesHidden = [this] { return namesHidden; };
        // Really flips the visibility as well as counting, so an unwanted second call would undo
        // the first. It goes through frames, which is assigned only after the hooks are filled.
        h.toggleTopIcons = [this] {
            ++toggles;
            frames->controls().topIcons->setVisible(!frames->controls().topIcons->visible());
        };
        h.onStage = [](const platform::Sprite&) { return true; };
        frames = std::make_unique<HudFrames>(c, h);
        HudFrames::sendRequest = [this](Struct& m) { sent.push_back(m.cmd()); };
        me = std::make_shared<MainPlayer>();
        me->m_szTmpID = "1";
        // Above the level of 70 that menu entry 293 asks for; the menu test lowers it to check the
        // refusal.
        me->m_nLevel = 80;
        Game::setMainPlayer(me);
    }
    void TearDown() override {
        // A confirmation a test leaves open would take the next test's taps.
        alertdialogmanager::reset();
        frames.reset();
        // The hook is static and captures this fixture, so it must not outlive the test.
        HudFrames::sendRequest = nullptr;
        Game::setMainPlayer(nullptr);
        mydb_gamecfg::reset();
        BdfManager::reset();
        StageEngine::reset();
    }
    // Makes a creature and selects it at once by storing it in target. The dress doubles as the
    // creature type id, which is how 2001 and 2002 meet their table rows. Each one gets the id 77,
    // so tests tell them apart by name or kind.
    template <class T>
    std::shared_ptr<T> creature(int type, const std::string& name, int dress) {
        auto c = std::make_shared<T>();
        c->m_nType = type;
        c->m_szTmpID = "77";
        c->m_szName = name;
        c->m_nDress = dress;
        c->m_dwCretTypeId = dress;
        c->m_nLevel = 33;
        c->m_nHp = 500;
        c->m_nMaxHp = 800;
        target = c;
        return c;
    }
    const HudFrames::Controls& c() const { return frames->controls(); }

    platform::ManualClock clock;
    std::unique_ptr<HudFrames> frames;
    std::shared_ptr<BaseCreature> target;
    std::shared_ptr<MainPlayer> me;
    bool namesHidden = false;
    int toggles = 0;
    std::vector<int> sent;
};

} // namespace

TEST_F(Frames, HpTextsAndOrbs) {
    // Each half is shortened by itself: 95000 stays whole while 120000 becomes 120000 / 10000 =
    // 12W.
    EXPECT_EQ(HudFrames::hpText(95000, 120000), "95000/12W");
    EXPECT_EQ(HudFrames::hpText(150000, 1200000), "15W/120W");
    EXPECT_EQ(HudFrames::hpText(500, 800), "500/800");
    EXPECT_EQ(HudFrames::hpText(0, 0), "0/0");
    EXPECT_EQ(HudFrames::portraitNumber(3, 2), 6) << "female taoist";
    EXPECT_EQ(HudFrames::portraitNumber(1, 1), 1) << "male warrior";

    frames->setHpMpValue(900, 600, 50, 0);
    EXPECT_FLOAT_EQ(c().hpOrb->clipRect()->y, 0) << "above its maximum the orb is full";
    EXPECT_FLOAT_EQ(c().mpOrb->clipRect()->height, 0) << "a maximum of 0 shows it empty";
    // 150 of 600 is a quarter: 84 / 4 = 21 high, starting at 84 - 21 = 63, so the orb drains from
    // the top.
    frames->setHpMpValue(150, 600, 0, 10);
    EXPECT_FLOAT_EQ(c().hpOrb->clipRect()->y, 63) << "a quarter left: the lower quarter shows";
    EXPECT_FLOAT_EQ(c().hpOrb->clipRect()->height, 21);
}

TEST_F(Frames, TargetFrameByKind) {
    auto wolf = creature<Monster>(enumCreature::TYPE_MONSTER, "灰狼", 2001);
    frames->UpTargetdate();
    EXPECT_TRUE(c().target->visible());
    EXPECT_EQ(c().targetName->text(), "灰狼");
    EXPECT_EQ(c().targetLevel->text(), "33");
    EXPECT_EQ(c().targetHpText->text(), "500/800");
    EXPECT_TRUE(c().badge->visible());
    EXPECT_FALSE(c().targetPortrait->visible()) << "no portrait for a plain monster";
    EXPECT_FALSE(frames->bossicons()->visible());

    // A boss with seven drops shows five slots, and hides the top icon area once.
    c().topIcons->setVisible(true);
    creature<Monster>(enumCreature::TYPE_MONSTER, "牛魔王", 2002);
    frames->UpTargetdate();
    // The seven drop ids are cut to five slots, 32 apart: 0, 32, 64, 96 and 128.
    ASSERT_EQ(frames->bossSlotCount(), 5u);
    for (size_t n = 0; n < 5; ++n) EXPECT_FLOAT_EQ(frames->bossSlots()[n]->x(), float(n * 32));
    EXPECT_TRUE(frames->bossicons()->visible());
    EXPECT_EQ(frames->portraitId(), "boss_2002");
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(c().topIcons->visible());
    // The icons are shown again by hand; a toggle on each refresh would hide them once more and
    // raise the count to 2.
    c().topIcons->setVisible(true);
    frames->UpTargetdate();
    EXPECT_EQ(toggles, 1) << "the same drops again: not toggled back";

    // An NPC: no HP text, level or badge.
    creature<NPC>(enumCreature::TYPE_NPC, "铁匠", 3001);
    frames->UpTargetdate();
    EXPECT_FALSE(c().targetHpText->visible());
    EXPECT_FALSE(c().targetLevel->visible());
    EXPECT_FALSE(c().badge->visible());

    // Names hidden on the map: players and pets are anonymous.
    namesHidden = true;
    auto p = creature<Player>(enumCreature::TYPE_PLAYER, "张三", 0);
    p->m_nSex = 2;
    p->m_nJob = 3;
    frames->UpTargetdate();
    EXPECT_EQ(c().targetName->text(), "神秘人");
    // Only the name is hidden: the portrait still follows sex 2 and job 3.
    EXPECT_EQ(frames->portraitId(), "bigwoman_3");
    // The kind comes from m_nType, not from the class: this pet is a Monster object too.
    creature<Monster>(enumCreature::TYPE_PET, "宝宝", 2001);
    frames->UpTargetdate();
    EXPECT_EQ(c().targetName->text(), "神   兽");
    // A plain monster keeps its name even while names are hidden.
    creature<Monster>(enumCreature::TYPE_MONSTER, "灰狼", 2001);
    frames->UpTargetdate();
    EXPECT_EQ(c().targetName->text(), "灰狼");

    // A dead target hides the frame.
    wolf->SetMotionFrame(enumCreature::STATE_DIE);
    // The wolf still has 500 HP, so it is the death state that hides the frame. The local pointer
    // has kept it alive since other creatures replaced it as target.
    target = wolf;
    frames->UpTargetdate();
    EXPECT_FALSE(c().target->visible());
}

TEST_F(Frames, TheBlacklistTakesTheMenusNameWhenConfirmed) {
    auto p = creature<Player>(enumCreature::TYPE_PLAYER, "张三", 0);
    frames->onClickIcon();
    std::vector<std::string> names;
    // Replaces the fixture's hook, which drops everything but the number, because the name and the
    // type matter here.
    HudFrames::sendRequest = [&](Struct& m) { names.push_back(m.GetString("szName") + ":" + std::to_string(m.GetInt("btType"))); };
    frames->_ontargetOperation(423);
    ASSERT_TRUE(alertdialogmanager::isOpen());
    EXPECT_TRUE(names.empty()) << "only the confirmation sends";
    ASSERT_TRUE(alertdialogmanager::okfun);
    // Calling the stored function stands for a tap on the confirmation's OK.
    alertdialogmanager::okfun();
    EXPECT_EQ(names, std::vector<std::string>{"张三:1"});
    (void)p;
}

TEST_F(Frames, TargetMenuActsOnTheRecordedName) {
    creature<Monster>(enumCreature::TYPE_MONSTER, "灰狼", 2001);
    frames->onClickIcon();
    EXPECT_FALSE(c().menu->visible()) << "a monster's portrait opens nothing";

    auto p = creature<Player>(enumCreature::TYPE_PLAYER, "张三", 0);
    frames->onClickIcon();
    EXPECT_TRUE(c().menu->visible());
    EXPECT_EQ(frames->m_strTargetName, "张三");
    frames->onClickIcon();
    EXPECT_FALSE(c().menu->visible()) << "a second tap closes it";

    // The second tap closed the menu, so Opencheck shows it again and gives the entry something to
    // close.
    frames->Opencheck();
    frames->_ontargetOperation(185);
    EXPECT_EQ(sent, (std::vector<int>{2563}));
    EXPECT_FALSE(c().menu->visible());

    me->m_nGroupID = 0;
    frames->_ontargetOperation(183);
    EXPECT_EQ(TeamStaticOp::_waitingLst, "张三") << "without a team one is made first";
    // The waiting list is static; cleared so the name does not stay for later steps or tests.
    TeamStaticOp::_waitingLst.clear();
    me->m_nGroupID = 9;
    frames->_ontargetOperation(183);
    frames->_ontargetOperation(184);
    frames->_ontargetOperation(293);
    // One number for each call that sent. The first 183, made without a team, added none here: it
    // only left the name waiting.
    EXPECT_EQ(sent, (std::vector<int>{2563, 10250, 10816, 1025}));

    me->m_nLevel = 69;
    frames->Opencheck();
    frames->_ontargetOperation(293);
    EXPECT_TRUE(c().menu->visible()) << "below 70 the tip shows and the menu stays";
    EXPECT_EQ(sent.size(), 4u);

    frames->m_strTargetName.clear();
    // The level is raised again so that the empty name is the only reason left for sending
    // nothing.
    me->m_nLevel = 80;
    frames->_ontargetOperation(185);
    EXPECT_EQ(sent.size(), 4u) << "nothing without a name";
    (void)p;
}
