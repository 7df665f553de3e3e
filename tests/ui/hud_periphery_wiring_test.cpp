// The HUD's own periphery: the server's icon, marquee, countdown and tip
// codes and the chat lines reach the icon bar, the notices and the ticker
// through the HUD; the banners, the floating joystick, the bottom bar, the
// quest tabs and the forced PK mode move the HUD's own controls.
#include <cmath>

#include "../engine/BdfTestWriter.h"
#include "HudFixture.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "component/VzAnimation.h"
#include "component/VzJoyStick.h"
#include "component/VzListBox.h"
#include "platform/display/TouchEvent.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/hud/HudPeriphery.h"
#include "MsgDefines/VisitNPCEncoder.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "ui/login/NewselectserverDialog.h"

namespace kit {
namespace {

class HudPeripheryWiring : public HudTest {};

TEST_F(HudPeripheryWiring, IconCodesFillTheBarWithGlowsAndRedDots) {
    control& h = hud();
    HudPeriphery* p = h.periphery();
    ASSERT_TRUE(p);
    std::string records;
    for (int id : {5, 18}) records += "+" + std::to_string(id) + "=" + std::to_string(id) + "=icon=opendialog*malldialog";
    records += "+23=23=icon=opendialog*malldialog*a;b (c)";
    code("192+90&-8&410&100&630&209&539+3+5" + records);
    code("19+5+18+23");
    code("19+5+23"); // a listing without 18 takes icon 18 away
    EXPECT_FALSE(p->getIcon(18));
    code("19+5+18+23");
    auto five = p->getIcon(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->parent(), h.panel(280).get());
    EXPECT_FLOAT_EQ(five->x(), 410) << "index 5 is the first of the row";
    EXPECT_FLOAT_EQ(p->getIcon(23)->x(), 230);
    // The gift icon glows and asks for its data once while it glows (its glow
    // went with it when it left the bar); the hub asks on every listing.
    code("19+5+18+23");
    EXPECT_TRUE(p->isBtnShowAni(18));
    EXPECT_EQ(callCount("shouchong_sys(control`25,0)"), 2u);
    EXPECT_EQ(callCount("kaifuqingdian_kelingqujiangli()"), 4u);
    // Code 25 puts the first top-up's red dot on icon 18.
    code("25+0");
    EXPECT_TRUE(p->isBtnShowRedTip(18));
    // A tap runs the record's script line (held here: a map change runs).
    Brov_Main::ClientMapchangeComplete = false;
    five->callclick();
    ASSERT_FALSE(LuaScript::UIMsg_delayLst.empty());
    EXPECT_EQ(LuaScript::UIMsg_delayLst.back().text, "opendialog`malldialog");
    // Whatever the record's command says, as the server wrote it.
    p->getIcon(23)->callclick();
    EXPECT_EQ(LuaScript::UIMsg_delayLst.back().text, "opendialog`malldialog`a;b (c)");
    Brov_Main::ClientMapchangeComplete = true;
}

// A button that left the bar serves the next icon: a tap on it runs the
// icon it now shows. The messenger login's icon joins every listing.
TEST_F(HudPeripheryWiring, APooledIconButtonRunsTheIconItNowShows) {
    control& h = hud();
    showWithPictures(h);
    HudPeriphery* p = h.periphery();
    ASSERT_TRUE(p);
    code("192+90&-8&410&100&630&209&539+3+5+6=6=control_icon_huodong=opendialog*ui_activeDialog"
         "+27=2=control_icon_hefu=opendialog*YunMergeSerDialog+16=4=control_icon_fuli=opendialog*YunRewardHallDialog"
         "+38=7=control_icon_jieri=opendialog*malldialog");
    code("19+6");
    const auto pooled = p->getIcon(6);
    ASSERT_TRUE(pooled);
    EXPECT_FALSE(p->getIcon(38));
    code("19+27");    // icon 6 leaves the bar, its button waits in the pool
    code("19+27+16"); // icon 16 takes it
    ASSERT_EQ(p->getIcon(16), pooled);
    frame();
    Brov_Main::ClientMapchangeComplete = false; // commands are held: they show
    ASSERT_TRUE(stageTap(p->getIcon(16)));
    ASSERT_FALSE(LuaScript::UIMsg_delayLst.empty());
    EXPECT_EQ(LuaScript::UIMsg_delayLst.back().text, "opendialog`YunRewardHallDialog");
    LuaScript::UIMsg_delayLst.clear();
    Brov_Main::ClientMapchangeComplete = true;

    NewselectserverDialog::qfwPlatForm = 1;
    code("19+27");
    EXPECT_TRUE(p->getIcon(38)) << "logged in through the messenger";
    NewselectserverDialog::qfwPlatForm = -1;
}

// The player holds the marquee text and drags it: it stands still under the
// finger (following it sideways), and scrolls on from there once let go.
TEST_F(HudPeripheryWiring, TheMarqueeTextPausesAndFollowsAFingerThatDragsIt) {
    control& h = hud();
    showWithPictures(h);
    code("99+1+服务器维护通知，请各位勇士提前下线休息");
    frame(16 * 30);
    auto label = h.label(264);
    ASSERT_TRUE(h.periphery()->marquee().running());
    const platform::Point at = label->localToGlobal({15, label->height() / 2}); // inside the clip window
    const platform::DisplayObject* hit = rt->stage().hitTest(at);
    ASSERT_TRUE(hit && (hit == label.get() || hit->isInside(label.get()))) << "the text takes the touch";
    const float before = label->x();
    touch(TouchPhase::Began, at.x, at.y);
    frame(16 * 20);
    EXPECT_FLOAT_EQ(label->x(), before) << "held, it stands still";
    touch(TouchPhase::Moved, at.x - 40, at.y);
    frame(16 * 20);
    EXPECT_FLOAT_EQ(label->x(), before - 40) << "it follows the finger";
    touch(TouchPhase::Ended, at.x - 40, at.y);
    frame(16 * 20);
    EXPECT_LT(label->x(), before - 40) << "let go, it scrolls on";
    // Dragged out past its own width: it leaves on the first tick after the touch ends.
    const platform::Point on = label->localToGlobal({15, label->height() / 2});
    touch(TouchPhase::Began, on.x, on.y);
    touch(TouchPhase::Moved, on.x - 2000, on.y);
    frame();
    ASSERT_LE(label->x(), -label->width());
    ASSERT_TRUE(h.panel(242)->visible());
    touch(TouchPhase::Ended, on.x - 2000, on.y);
    runFor(32);
    EXPECT_FALSE(h.panel(242)->visible()) << "the only text left: the marquee stops";
    EXPECT_EQ(label->text(), "");
}

// A text that comes while the player holds the marquee finds its timer
// removed: the marquee starts again, the first text at the right edge, and
// scrolls; the end of the touch registers the timer again (one step a tick).
TEST_F(HudPeripheryWiring, AMarqueeTextThatComesWhileTheTextIsHeldStartsTheMarqueeAgain) {
    control& h = hud();
    showWithPictures(h);
    code("99+1+服务器维护通知，请各位勇士提前下线休息");
    runFor(16 * 30);
    auto label = h.label(264);
    const platform::Point at = label->localToGlobal({15, label->height() / 2});
    touch(TouchPhase::Began, at.x, at.y);
    touch(TouchPhase::Moved, at.x - 40, at.y);
    frame();
    const float right = label->parent()->width();
    ASSERT_LT(label->x(), right - 40);
    code("99+1+第二条");
    EXPECT_FLOAT_EQ(label->x(), right) << "back at the right edge";
    EXPECT_EQ(label->text(), "服务器维护通知，请各位勇士提前下线休息") << "with the first queued text";
    runFor(16 * 10);
    EXPECT_FLOAT_EQ(label->x(), right - 10) << "and scrolling";
    touch(TouchPhase::Ended, at.x - 40, at.y);
    frame();
    const float let = label->x();
    runFor(16 * 10);
    EXPECT_FLOAT_EQ(label->x(), let - 10) << "one timer: 1 px a tick";
}

// Two marquee texts through code 99: the first starts at the right edge of
// the clip window (the label's parent, 620 wide) without its zone tags and
// moves 1 px a 16 ms tick; once it is fully out on the left, the second starts
// at the right edge; after the last the marquee stops and hides.
TEST_F(HudPeripheryWiring, TwoMarqueeTextsFollowEachOtherFromTheRightEdge) {
    control& h = hud();
    HudPeriphery* p = h.periphery();
    auto label = h.label(264);
    code("99+1+[3区]公告[区]甲[a区]");
    code("99+1+乙");
    EXPECT_TRUE(h.panel(242)->visible());
    EXPECT_EQ(label->text(), "公告甲[a区]");
    EXPECT_FLOAT_EQ(label->x(), 620);
    const float w = label->width();
    ASSERT_GT(w, 0);
    EXPECT_FLOAT_EQ(w, label->m_TextField().width()) << "the label is as wide as its text";
    const int moves = int(std::ceil(620 + w)); // steps until x <= -width
    runFor(16 * int64_t(moves));
    EXPECT_EQ(label->text(), "公告甲[a区]");
    EXPECT_FLOAT_EQ(label->x(), 620 - float(moves));
    runFor(16);
    EXPECT_EQ(label->text(), "乙") << "the next text the tick after the first is out";
    EXPECT_FLOAT_EQ(label->x(), 620);
    EXPECT_EQ(p->marquee().queue().size(), 1u);
    const float w2 = label->width();
    runFor(16 * int64_t(std::ceil(620 + w2)));
    EXPECT_TRUE(h.panel(242)->visible());
    runFor(16);
    EXPECT_FALSE(h.panel(242)->visible()) << "stopped: hidden";
    EXPECT_EQ(label->text(), "");
    EXPECT_FLOAT_EQ(label->x(), 620);
    EXPECT_FALSE(p->marquee().running());
}

// A tap on the attack button runs the idle step at once only on a ready
// stage: what counts is the stage-ready flag, not the end of the map change.
TEST_F(HudPeripheryWiring, TheAttackTapRunsTheIdleStepOnlyOnAReadyStage) {
    control& h = hud();
    showWithPictures(h);
    MainPlayer& me = Game::mainPlayer();
    struct Case {
        bool stageReady, mapChangeComplete, runs;
    } cases[] = {{false, true, false}, {true, false, true}};
    for (const Case& c : cases) {
        me.m_nextAction.clear();
        me.m_nextAction.push_back(std::make_unique<VisitNPCEncoder>()); // the idle step sends it first
        AvaterStageReadyEncoder::boisready = c.stageReady;
        Brov_Main::ClientMapchangeComplete = c.mapChangeComplete;
        sent.clear();
        ASSERT_TRUE(stageTap(h.button(8)));
        EXPECT_EQ(sentOf(VisitNPCEncoder::value).size(), c.runs ? 1u : 0u) << c.stageReady;
    }
    me.m_nextAction.clear();
    AvaterStageReadyEncoder::boisready = false;
    Brov_Main::ClientMapchangeComplete = true;
}

// The marquee's 16 ms steps count from its own start, whenever a text
// comes: the first step 16 ms after it, not at a clock's next beat.
TEST_F(HudPeripheryWiring, TheMarqueeStepsFromItsOwnStart) {
    control& h = hud();
    HudPeriphery* p = h.periphery();
    runFor(7, 1); // off any 16 ms beat since the HUD was made
    code("99+1+跑马灯");
    ASSERT_TRUE(p->marquee().running());
    const float start = p->marquee().x();
    runFor(15, 1);
    EXPECT_FLOAT_EQ(p->marquee().x(), start) << "no step before 16 ms";
    runFor(1, 1);
    EXPECT_FLOAT_EQ(p->marquee().x(), start - 1);
}

// The tip blink starts with the row that shows a tip, and the countdown with
// its code: each takes its first step a frame after its own start.
TEST_F(HudPeripheryWiring, TheTipBlinkAndTheCountdownRunFromTheirOwnStart) {
    control& h = hud();
    runFor(7, 1);
    auto glow = h.panel(342); // the mail tip's blink child
    glow->setAlpha(1);
    h.setNewMailCount(2);
    EXPECT_FLOAT_EQ(glow->alpha(), 1) << "no blink step before the next frame";
    runFor(1, 1);
    EXPECT_FLOAT_EQ(glow->alpha(), 0) << "the blink starts at 0";
    // One step a frame, however long the frame: 0.03 each.
    runFor(1, 1);
    EXPECT_NEAR(glow->alpha(), 0.03, 1e-6);
    runFor(66, 33);
    EXPECT_NEAR(glow->alpha(), 0.09, 1e-6);
    // Without a shown tip the blink stops.
    h.setNewMailCount(0);
    glow->setAlpha(0.5f);
    runFor(64, 1);
    EXPECT_FLOAT_EQ(glow->alpha(), 0.5f);

    runFor(5, 1);
    h.label(401)->setText("");
    code("58+2");
    EXPECT_TRUE(h.panel(399)->visible());
    EXPECT_EQ(h.label(401)->text(), "") << "only the per-frame update writes the label";
    runFor(1, 1);
    EXPECT_EQ(h.label(401)->text(), "00:00:02") << "the next frame, however short, writes it";
    // Code 43 starting meanwhile hides the panel first; the code 58 countdown
    // then finds it hidden and ends.
    code("58+2");
    h.panel(399)->setVisible(false);
    h.label(401)->setText("");
    runFor(1, 1);
    EXPECT_EQ(h.label(401)->text(), "");
    h.panel(399)->setVisible(true);
    runFor(16, 16);
    EXPECT_EQ(h.label(401)->text(), "") << "the countdown ended when it found the panel hidden";
    code("58+2");
    runFor(2000, 16);
    EXPECT_FALSE(h.panel(399)->visible()) << "at 0 the panel hides";
}

TEST_F(HudPeripheryWiring, NoticesCountdownTipsAndTheTicker) {
    control& h = hud();
    HudPeriphery* p = h.periphery();
    code("99+1+[3区]服务器+维护原因+见公告");
    EXPECT_TRUE(p->marquee().running());
    EXPECT_TRUE(h.panel(242)->visible());
    EXPECT_TRUE(h.wh_no_reconnect) << "the server's own marquee field";
    code("58+125");
    EXPECT_TRUE(h.panel(399)->visible());
    runFor(16);
    EXPECT_EQ(h.label(401)->text(), "00:02:05");
    // Mail and potions: two tips of the row, centred.
    h.setNewMailCount(2);
    h.setBuyDrug(true);
    EXPECT_TRUE(h.panel(370)->visible());
    EXPECT_FLOAT_EQ(h.panel(374)->x(), 0);
    EXPECT_FLOAT_EQ(h.panel(375)->x(), 79);
    h.setNewMailCount(0);
    h.setBuyDrug(false);
    EXPECT_FALSE(h.panel(370)->visible());

    // Chat lines reach the ticker: another player's markup is text, item tags
    // show their names; centre notices (14) stay off it.
    chatDialog::AddChat(8, "<b>甲</b>", "卖`opendialog`x+1 <i>屠龙,AAAA</i>", "");
    chatDialog::AddChat(14, "", "centre", "");
    ASSERT_EQ(p->ticker().rows().size(), 1u);
    const std::string& row = p->ticker().rows().back();
    EXPECT_NE(row.find("&lt;b&gt;甲&lt;/b&gt;"), std::string::npos) << row;
    EXPECT_NE(row.find("<i>屠龙</i>"), std::string::npos) << row;
    EXPECT_EQ(row.find("<b>"), std::string::npos) << row;
    auto list = std::dynamic_pointer_cast<VzListBox>(h.getComponent(411));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->comCount(), 1);
    // Whenever the ticker's rows are laid out again it shows its end, also
    // after it was scrolled back.
    for (int i = 0; i < 12; ++i) chatDialog::AddChat(8, "乙", "第" + std::to_string(i) + "行", "");
    const auto e = list->extent();
    ASSERT_GT(e.contentH, list->height());
    const float end = list->height() - e.contentH;
    EXPECT_FLOAT_EQ(list->getContents()->y(), end);
    list->getContents()->setY(0);
    list->refresh();
    EXPECT_FLOAT_EQ(list->getContents()->y(), end);
}

TEST_F(HudPeripheryWiring, BannersJoystickBottomBarQuestTabsAndForcedPkMode) {
    control& h = hud();
    h.setVisible(true); // slides run on the stage
    runFor(400);        // the construction's collapse of the bottom bar
    EXPECT_FALSE(h.bottomBarOpen());
    EXPECT_TRUE(h.panel(274)->visible());
    // The auto-walk banner with its fly shoe, one frame a 100 ms; the attack banner without.
    h.StartautoRoad(0, "<a href='event:findpoint`1000`57`35'>去</a>");
    EXPECT_TRUE(h.panel(133)->visible());
    EXPECT_TRUE(h.button(132)->visible());
    runFor(100);
    EXPECT_EQ(h.bannerPicture(), "char_autoroad_1");
    EXPECT_FLOAT_EQ(h.panel(134)->width(), 264);
    h.StartautoRoad(1);
    EXPECT_FALSE(h.button(132)->visible());
    EXPECT_TRUE(h.getAutoAtt());
    h.StopautoRoad();
    EXPECT_FALSE(h.panel(133)->visible());

    // The floating joystick: a press lights it up under the finger, the release sends it home.
    auto area = h.panel(275);
    auto joy = h.getTyped<VzJoyStick>(19);
    ASSERT_TRUE(joy);
    EXPECT_FLOAT_EQ(joy->alpha(), 0.25f);
    const auto at = area->localToGlobal({200, 150});
    Game::mainPlayer().m_boAutoQuest = true;
    touchOn(area, platform::TouchPhase::Began, at.x, at.y);
    EXPECT_FLOAT_EQ(joy->alpha(), 1.0f);
    EXPECT_FALSE(Game::mainPlayer().m_boAutoQuest) << "a touch on the stick ends quest auto-run";
    EXPECT_FLOAT_EQ(joy->x(), 200 - joy->width() / 2);
    touchOn(area, platform::TouchPhase::Ended, at.x, at.y);
    EXPECT_FLOAT_EQ(joy->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(joy->x(), 76);

    // The bottom bar opens from the portrait's toggle and collapses by itself
    // 10 to 13 s later, but not while a dialog's cover is up.
    h.changebarpanel();
    runFor(400);
    EXPECT_TRUE(h.bottomBarOpen());
    EXPECT_FALSE(h.panel(274)->visible());
    h.setBGpanelVisible(true);
    runFor(14000, 100);
    EXPECT_TRUE(h.bottomBarOpen()) << "the cover holds it open";
    h.setBGpanelVisible(false);
    runFor(9000, 100);
    EXPECT_TRUE(h.bottomBarOpen());
    runFor(4500, 100);
    EXPECT_FALSE(h.bottomBarOpen());
    EXPECT_TRUE(h.panel(274)->visible());

    // The quest tabs slide out and back; a tap while the holder is between
    // its two ends does nothing.
    auto holder = h.panel(70);
    h.onQuestMove();
    runFor(50);
    ASSERT_LT(holder->x(), 0);
    ASSERT_GT(holder->x(), -holder->width());
    h.onQuestMove();
    runFor(200);
    EXPECT_FLOAT_EQ(holder->x(), -holder->width());
    EXPECT_FALSE(h.panel(71)->visible());
    h.onQuestMove();
    runFor(200);
    EXPECT_FLOAT_EQ(holder->x(), 0);

    // A forced PK mode: asked for at once, taps on the button do nothing, the
    // release asks for the mode from before.
    Game::mainPlayer().m_nPKModel = 1;
    h.bindingPkModel(3);
    ASSERT_EQ(sentOf(679).size(), 1u);
    EXPECT_EQ(sentOf(679).back().bytes.back(), 3);
    h.button(163)->callclick();
    EXPECT_FALSE(h.panel(162)->visible());
    h.unBindingPkModel();
    ASSERT_EQ(sentOf(679).size(), 2u);
    EXPECT_EQ(sentOf(679).back().bytes.back(), 1);
    h.button(163)->callclick();
    EXPECT_TRUE(h.panel(162)->visible());
}

TEST_F(HudPeripheryWiring, ThePkButtonShowsItsModesPicturesAndTheBarCentreShrinksWhilePressed) {
    control& h = hud();
    auto pk = h.button(163);
    // The server's mode gives the button its background and name pictures;
    // an unknown mode changes nothing, and no caption is written.
    for (auto [mode, shown] : {std::pair{1, 1}, {6, 6}, {5, 6}, {0, 0}}) {
        h.setPkModel(mode);
        EXPECT_EQ(pk->getImageURL(), "main_pkmode" + std::to_string(shown)) << "mode " << mode;
        EXPECT_EQ(pk->getFrontImage()->getImageURL(), "main_pkmodeName" + std::to_string(shown)) << "mode " << mode;
        EXPECT_EQ(pk->text(), "") << "mode " << mode;
    }

    h.setVisible(true);
    runFor(400); // the construction's collapse of the bottom bar
    ASSERT_FALSE(h.bottomBarOpen());
    auto centre = h.panel(88);
    const auto at = centre->localToGlobal({25, 25});
    // Pressed: 0.9 about its bottom centre; let go: as before, and the bar opens.
    touchOn(centre, platform::TouchPhase::Began, at.x, at.y);
    EXPECT_FLOAT_EQ(centre->scaleX(), 0.9f);
    EXPECT_FLOAT_EQ(centre->x(), 353);
    EXPECT_FLOAT_EQ(centre->y(), -99);
    touchOn(centre, platform::TouchPhase::Ended, at.x, at.y);
    EXPECT_FLOAT_EQ(centre->scaleX(), 1);
    EXPECT_FLOAT_EQ(centre->x(), 350);
    EXPECT_FLOAT_EQ(centre->y(), -104);
    runFor(400);
    EXPECT_TRUE(h.bottomBarOpen());
    // A press taken away by another touch is dropped: no toggle, the button restored.
    touchOn(centre, platform::TouchPhase::Began, at.x, at.y);
    {
        platform::Touch other;
        other.phase = platform::TouchPhase::Ended;
        other.target = h.panel(275);
        platform::TouchEvent e({other}, 0);
        centre->dispatchEvent(e);
    }
    EXPECT_FLOAT_EQ(centre->scaleX(), 1);
    EXPECT_FLOAT_EQ(centre->x(), 350);
    touchOn(centre, platform::TouchPhase::Ended, at.x, at.y);
    runFor(400);
    EXPECT_TRUE(h.bottomBarOpen());
}

TEST_F(HudPeripheryWiring, EachNewSkillPopupStartsItsOwnFiveSecondsAndClosingEnablesTheSkill) {
    using namespace client::testing;
    BdfTestWriter w;
    w.table("mydb_magic_tbl", {ICol("skillid"), ICol("skilllvl"), TCol("name"), ICol("coldtime")},
            {std::vector{N(2002), N(1), T("雷电术_法"), N(0)}, std::vector{N(2004), N(1), T("魔法盾"), N(0)},
             std::vector{N(2020), N(1), T("主宰"), N(0)}});
    ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    control& h = hud();
    auto popup = h.panel(170);
    h.showAddskill(2020);
    EXPECT_FALSE(popup->visible()) << "equipment skills show no popup";
    h.showAddskill(2002);
    EXPECT_TRUE(popup->visible());
    EXPECT_NE(h.label(174)->text().find("雷电术"), std::string::npos);
    runFor(3000);
    h.showAddskill(2004); // the later popup
    runFor(1900);
    EXPECT_TRUE(popup->visible());
    EXPECT_TRUE(sentOf(681).empty());
    runFor(200);
    EXPECT_FALSE(popup->visible()) << "the earlier popup's 5 s close the popup shown then";
    // Closing the magic shield's popup switches its continuous casting on (681).
    EXPECT_EQ(sentOf(681).size(), 1u);
    // The later popup's own timer finds it closed: nothing more.
    runFor(3000);
    EXPECT_EQ(sentOf(681).size(), 1u);
    // Shown again, it closes 5 s later.
    h.showAddskill(2004);
    runFor(4900);
    EXPECT_TRUE(popup->visible());
    runFor(200);
    EXPECT_FALSE(popup->visible());
}

} // namespace
} // namespace kit
