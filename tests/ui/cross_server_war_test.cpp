// The cross-server war dialog and what hangs on it: the battle tab with
// personal and team matching, the matching state of the HUD's code 63 with
// its overlay and confirmation, the fight display of codes 64 to 67, the
// flag capture, the honour rank and shop tabs, and the castle panels.
#include <gtest/gtest.h>

#include <functional>

#include "WarFixture.h"
#include "component/ActionGate.h"
#include "component/VzAnimation.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "core/CreatureManager.h"
#include "creatures/NPC.h"
#include "engine/Sprintf.h"
#include "engine/VzFilter.h"
#include "questMsg/npcdialog.h"
#include "ui/hud/HudDialogs.h"
#include "ui/alertdialogmanager.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/zqh/KfyzHonour.h"

using namespace client;

namespace kit {
namespace {

// The helpers here serve the tests below: one puts picture atlases where the client looks for
// them, the other counts recorded calls by their start. The rest, such as the clock, the frames
// and the record of calls, comes from WarTest.
class CrossServerWar : public WarTest {
protected:
    // The windows' pictures, so that taps through the stage hit their buttons.
    void withPictures(std::initializer_list<const char*> atlases) {
        // The folder has to exist first, since copy_file creates no directories. Overwriting lets
        // an atlas be copied again without an exception.
        std::filesystem::create_directories(dir / "app/assets/res_and/textures");
        for (const char* atlas : atlases)
            std::filesystem::copy_file(
                std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures" / (std::string(atlas) + ".vmpk"),
                dir / "app/assets/res_and/textures" / (std::string(atlas) + ".vmpk"), std::filesystem::copy_options::overwrite_existing);
    }
    // Counts the recorded calls that begin with the prefix; rfind with position 0 looks at the
    // start alone. A short prefix gathers a family and a longer one picks a member: "goumai_sys,s"
    // counts buys of s1 and s2 but not r1, "goumai_sys,s1()" just the first.
    size_t callsOf(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& c : calls())
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

// Follows the tabs from the first showing on: which call each one sends, in what order, and which
// payloads the window takes.
TEST_F(CrossServerWar, TabsSendTheirCallOnceAndTheLoadAsksForTheInformation)
{
    kf_zqhdialog& d = kf_zqhdialog::getme();
    d.setVisible(true);
    // Showing the window is enough to send the first tab's call; no tab was selected yet.
    EXPECT_EQ(calls(), (std::vector<std::string>{"KuaFuWar_Baoming(kf_zqhdialog`1,0)"}));
    LuaScript::script("opendialog`kf_zqhdialog`1+<font color='#ff0000'>本周开放</font>");
    EXPECT_EQ(ctl<VzLabel>(d, 12)->text(), "<font color='#ff0000'>本周开放</font>");
    LuaScript::script("opendialog`kf_zqhdialog`3+5+6");
    EXPECT_FALSE(d.tabBuilt(1)) << "a payload for an unbuilt tab is ignored";
    // Tab 1 is selected twice and tab 0 is returned to, yet the list below holds one call for
    // each. A tab that asked again on every selection would add entries and break the exact
    // comparison.
    d.selectTab(1);
    d.selectTab(1);
    d.selectTab(0);
    d.selectTab(2);
    d.selectTab(3);
    EXPECT_EQ(calls(), (std::vector<std::string>{"KuaFuWar_Baoming(kf_zqhdialog`1,0)", "KuaFu_GetInfo(kf_zqhdialog`3)",
                                                 "shuxingxitong_minabandakai(kf_zqhdialog`12,12)",
                                                 "KuaFu_PlaysRongYu(kf_zqhdialog`4)"}));
    // The same payload that was dropped before tab 1 existed now fills it. The label ids run
    // against the field order: the 5 goes to label 42 and the 6 to label 41.
    LuaScript::script("opendialog`kf_zqhdialog`3+5+6");
    EXPECT_EQ(ctl<VzLabel>(d, 42)->text(), client::sprintf(str("kfzqh", 19), "5"));
    EXPECT_EQ(ctl<VzLabel>(d, 41)->text(), client::sprintf(str("kfzqh", 19), "6"));
    EXPECT_EQ(d.getPanel(6)->numChildren(), 3) << "the award row of kfzqh 1";
}

// Covers the order of the member rows, the match call built from them, and the cases in which a
// press sends nothing.
TEST_F(CrossServerWar, OwnTeamPutsTheLeaderFirstAndTheMatchCallNamesTheShownRows)
{
    // The leader is passed last on purpose, so that finding 我自己 in the first row proves a
    // reordering. The other two keep their given order, and of the five rows the two without a
    // member are hidden.
    kf_zqhdialog& d = warWithTeam("我自己", {{"乙", 2, 1, 1, 700}, {"丙", 3, 1, 1, 600}, {"我自己", 1, 1, 1, 900}});
    ASSERT_EQ(d.members().size(), 5u);
    EXPECT_EQ(d.members()[0]->getName(), "我自己");
    EXPECT_EQ(d.members()[1]->getName(), "乙");
    EXPECT_EQ(d.members()[2]->getName(), "丙");
    EXPECT_FALSE(d.members()[3]->visible());
    EXPECT_FALSE(d.members()[4]->visible());
    EXPECT_TRUE(d.getPanel(53)->visible());
    EXPECT_EQ(ctl<VzLabel>(d, 63)->text(), "9000");
    EXPECT_EQ(ctl<VzLabel>(d, 66)->text(), client::sprintf(str("kfzqh", 8), "4", "2"));
    EXPECT_EQ(ctl(d, 70)->text(), str("kfzqh", 5));
    EXPECT_TRUE(ctl(d, 68)->visible());
    d.teamStartOrReady();
    // The names are joined in the order of the shown rows, leader first, not in the order they
    // arrived. The last argument is the same 9000 that label 63 displays.
    EXPECT_EQ(calls().back(), "FiveVSFive_Match(" + gb("我自己+乙+丙") + ",0,9000)");

    // One not ready: the notice, nothing sent, and button 70 still locked 3000 ms.
    teamInfo({"猛虎", "我自己"}, {{"我自己"}, {"乙", 2, 0}, {"丙"}});
    // The successful match call above took the gate for 3000 ms. Without this wait the press would
    // meet the closed gate and give "system" 240 instead of the notice about the member who is not
    // ready.
    frame(3100);
    // Nothing is sent from here to the end of the test, so this count also serves the check on the
    // separator name further down.
    const size_t before = calls().size();
    d.teamStartOrReady();
    EXPECT_TRUE(tipShows(str("kfzqh", 18)));
    EXPECT_EQ(calls().size(), before);
    runFor(2900, 100);
    d.teamStartOrReady();
    EXPECT_TRUE(tipShows(str("system", 240))) << "still within 3000 ms";
    // That makes 3100 ms since the press that took the gate. The refused press at 2900 ms did not
    // start the gap anew, or this one would still be held.
    runFor(200, 100);
    d.teamStartOrReady();
    EXPECT_TRUE(tipShows(str("kfzqh", 18))) << "the gate is open again";

    // A member name holding the call's separators sends nothing.
    teamInfo({"猛虎", "我自己"}, {{"我自己"}, {"a,b"}});
    // The gate is waited out again so that the press reaches the check of the names. The comma in
    // "a,b" is what also parts the arguments of the match call.
    frame(3100);
    d.teamStartOrReady();
    EXPECT_EQ(calls().size(), before);
    EXPECT_TRUE(tipShows(str("kfzqh", 37)));
}

// Goes from the war window to the friends window by real taps, which need pictures, a finished
// load and a visible button.
TEST_F(CrossServerWar, TheInviteOpensTheRelationsInBattleTeamModeWithTheInviteButton)
{
    withPictures({"ui_kfyz", "ui_friend", "ui_base"});
    useLayout("ui_newFriends");
    newfriendsDialog::registerMaker();
    kf_zqhdialog& d = warWithTeam("我自己", {{"我自己"}, {"乙"}});
    // Loading takes a number of frames that the test does not fix. The limit of 100 keeps a load
    // that never ends from hanging the test; the checks that follow then fail instead.
    for (int i = 0; i < 100 && (d.isloading() || !d.visible()); ++i) frame();
    auto tapCentre = [this](const std::shared_ptr<VzButton>& b) {
        // The tap is given in stage coordinates, so the middle of the button is converted from its
        // own space. This way the tap passes through hit testing, unlike a direct call of the
        // handler.
        const platform::Point at = b->localToGlobal({b->width() / 2, b->height() / 2});
        tap(at.x, at.y);
        frame();
    };
    // The own team's view, where the invite is.
    Game::mainPlayer().m_nMinGuildId = 5;
    tapCentre(ctl(d, 37));
    auto invite = ctl(d, 67);
    ASSERT_TRUE(invite && invite->visible());
    tapCentre(invite);
    // The reference d must not be used after this point; the friends window is reached through its
    // own instance.
    EXPECT_FALSE(kf_zqhdialog::instance) << "the war dialog closed";
    ASSERT_TRUE(newfriendsDialog::instance);
    newfriendsDialog& f = *newfriendsDialog::instance;
    for (int i = 0; i < 100 && (f.isloading() || !f.visible()); ++i) frame();
    EXPECT_EQ(f.type(), newfriendsDialog::TYPE_BATTLE);
    EXPECT_EQ(f.kindShown(), 0) << "the friends list";
    EXPECT_TRUE(f.getButton(newfriendsDialog::BTN_BATTLE)->visible()) << "a friend's actions offer the battle-team invite";
    f.Close();
}

// Here the player is a member and 乙 leads. The third value of a row is the ready mark: 1 blocks
// personal matching, 0 frees it.
TEST_F(CrossServerWar, ReadyMembersAndPersonalMatchingGates)
{
    kf_zqhdialog& d = warWithTeam("乙", {{"乙"}, {"我自己", 1, 1}});
    EXPECT_TRUE(d.isReady());
    EXPECT_FALSE(ctl(d, 70)->visible());
    EXPECT_TRUE(ctl(d, 72)->visible());
    d.startPersonal();
    EXPECT_TRUE(tipShows(str("kfzqh", 27))) << "a ready member cannot match alone";
    // The prefix leaves out the argument, so a call with any argument would be counted.
    EXPECT_EQ(callsOf("FiveVSFive_Match_Personal"), 0u);

    // While the team matches, the ready member's cancel button is grey and takes no taps.
    code("63+0+1");
    EXPECT_TRUE(kf_zqhdialog::s_bTIsMatching);
    EXPECT_FALSE(ctl(d, 72)->touchable());
    EXPECT_EQ(ctl(d, 72)->getImageURL(), "kfyz_btnG5");
    // The end of matching gives the button its taps back, and the cancel then goes out as message
    // 11291 with a single zero byte.
    code("63+1+1");
    EXPECT_TRUE(ctl(d, 72)->touchable());
    d.teamCancel();
    ASSERT_EQ(bodies(11291).size(), 1u);
    EXPECT_EQ(bodies(11291)[0], (Bytes{0}));

    // Not ready: personal matching goes, once per 3000 ms.
    teamInfo({"猛虎", "乙"}, {{"乙"}, {"我自己", 1, 0}});
    // Two presses without a frame between them: the first takes the gate and sends, the second is
    // refused with the tip.
    d.startPersonal();
    d.startPersonal();
    EXPECT_EQ(callsOf("FiveVSFive_Match_Personal(0)"), 1u);
    EXPECT_TRUE(tipShows(str("system", 240)));
}

// Takes code 63 through its states: 0 begins, 1 ends, and 2 reports a match found, with the match
// number before the kind. Each answer must carry that number back.
TEST_F(CrossServerWar, FoundMatchClosesTheWindowsAndAsksForConfirmation)
{
    loadAlertAtlas();
    kf_zqhdialog& d = kf_zqhdialog::getme();
    d.setVisible(true);
    // The battle tab is built when it is first selected, so buttons 36 and 38 exist by the time
    // the code arrives.
    d.selectTab(1);
    code("63+0+2");
    EXPECT_TRUE(kf_zqhdialog::s_bPIsMatching);
    EXPECT_TRUE(ctl(d, 38)->visible());
    EXPECT_FALSE(ctl(d, 36)->visible());
    ASSERT_TRUE(KfyzMatching::instance);
    frame();
    EXPECT_EQ(ctl<VzLabel>(*KfyzMatching::instance, 3)->text(), "00:00");
    // Closing by hand is refused as long as the matching flag stands. State 1 below clears the
    // flag and takes the overlay away itself.
    KfyzMatching::instance->Close();
    EXPECT_TRUE(KfyzMatching::instance) << "the overlay refuses to close while matching";
    code("63+1+2");
    EXPECT_FALSE(KfyzMatching::instance);
    EXPECT_FALSE(kf_zqhdialog::s_bPIsMatching);

    // A team match found: flag off, windows closed, 10 s to answer.
    code("63+0+1");
    code("63+2+77+1");
    EXPECT_FALSE(kf_zqhdialog::s_bTIsMatching);
    EXPECT_FALSE(kf_zqhdialog::instance);
    EXPECT_FALSE(KfyzMatching::instance);
    ASSERT_TRUE(alertdialogmanager::isOpen());
    // The first button accepts. In the answer 0 stands for acceptance and 1 for refusal, followed
    // by the match number, here 77.
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    EXPECT_EQ(calls().back(), "FiveVSFive_Match_Ret(0,77)");
    // Accepting brings the overlay back in another view: label 5 is shown and the running time in
    // label 3 is hidden.
    ASSERT_TRUE(KfyzMatching::instance);
    EXPECT_TRUE(ctl<VzLabel>(*KfyzMatching::instance, 5)->visible()) << "the ready view";
    EXPECT_FALSE(ctl<VzLabel>(*KfyzMatching::instance, 3)->visible());

    code("63+2+78+1");
    // 10200 ms is just past the 10 s allowed for an answer. No button is touched, so the refusal
    // with number 78 comes from the countdown.
    runFor(10200, 100);
    EXPECT_EQ(calls().back(), "FiveVSFive_Match_Ret(1,78)") << "the countdown refuses";
    // Kind 2 answers through a call of its own, with the same order of arguments.
    code("63+2+79+2");
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    EXPECT_EQ(calls().back(), "FiveVSFive_Match_PERSON_Ret(0,79)");

    // Another alert open: the confirmation is not shown, and no answer goes
    // out, neither then nor after the other box is closed.
    alertdialogmanager::setAlertDialog(nullptr, "another box");
    const size_t before = calls().size();
    code("63+2+80+1");
    EXPECT_EQ(alertdialogmanager::message()->text(), "another box");
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    EXPECT_FALSE(alertdialogmanager::isOpen());
    // Waiting out the full answer time once more shows that no hidden countdown was started for
    // match 80, which would have sent a refusal.
    runFor(10200, 100);
    EXPECT_EQ(calls().size(), before);

    // Bad input: a code 63 of one field is ignored.
    kf_zqhdialog::s_bPIsMatching = true;
    code("63");
    EXPECT_TRUE(kf_zqhdialog::s_bPIsMatching);
}

// The overlay comes from the code alone here; the war window is never opened.
TEST_F(CrossServerWar, MatchingOverlayCountsTheHourAndStops)
{
    code("63+0+2");
    KfyzMatching& o = *KfyzMatching::instance;
    auto label = ctl<VzLabel>(o, 3);
    // The clock is moved directly and frame(0) then redraws without adding time, so the text can
    // be checked to the second: 3599 s is 59 minutes and 59 seconds.
    clock->advance(3599 * 1000);
    frame(0);
    EXPECT_EQ(label->text(), "59:59");
    // At 3600 s the minutes wrap to 00:00. At 3605 s a label still counting would read 00:05, so
    // the unchanged text shows that it has stopped.
    clock->advance(1000);
    frame(0);
    EXPECT_EQ(label->text(), "00:00");
    clock->advance(5000);
    frame(0);
    EXPECT_EQ(label->text(), "00:00") << "beyond the hour the label keeps its last text";
    // A second state 0 restarts from 0.
    code("63+0+2");
    // Counted from the second state 0, 61 s give 01:01.
    clock->advance(61 * 1000);
    frame(0);
    EXPECT_EQ(label->text(), "01:01");
}

TEST_F(CrossServerWar, FightDisplayScoresKillsNoticesAndResult)
{
    // The own side is number 1. This must be set before the scores arrive, because it decides
    // which of them goes to the own place.
    Game::mainPlayer().m_nGuildWarID = 1;
    KfyzFighting& f = KfyzFighting::getme();
    f.setVisible(true);
    EXPECT_EQ(ctl<VzLabel>(f, 21)->text(), "00:10:00");
    // The pairs are side=score and the last field is the winning score. The own side comes second
    // in the payload, yet its 50 goes to label 14 and the other side's 30 to label 18: places
    // follow the side, not the order.
    code("64+2=30+1=50+200");
    EXPECT_EQ(ctl<VzLabel>(f, 14)->text(), "50");
    EXPECT_EQ(ctl<VzLabel>(f, 18)->text(), "30");
    EXPECT_EQ(ctl<VzLabel>(f, 12)->text(), str("kfzqh", 24));
    EXPECT_EQ(ctl<VzLabel>(f, 16)->text(), str("kfzqh", 25));
    const float w1 = 220, w2 = 220;
    // A bar is the clip of its picture, score over winning score: 50/200 is 0.25 of 220 and 30/200
    // is 0.15.
    EXPECT_FLOAT_EQ(f.getPanel(13)->clipRect()->width, w1 * 0.25f);
    EXPECT_FLOAT_EQ(f.getPanel(17)->clipRect()->width, w2 * 0.15f);
    // 260/200 would be 1.3 of the width; the share is held at 1.
    code("64+1=260+2=0+200");
    EXPECT_FLOAT_EQ(f.getPanel(13)->clipRect()->width, w1) << "above the winning score the bar is full";

    // The number 12 becomes two digit pictures, the second of them the 2. The strip is 68 wide and
    // starts at 46, so its middle lies at 80.
    code("65+12");
    ASSERT_EQ(f.digits().size(), 2u);
    EXPECT_EQ(f.digits()[1]->getImageURL(), "kfyzfight_num_2");
    EXPECT_FLOAT_EQ(f.getPanel(7)->width(), 68);
    EXPECT_FLOAT_EQ(f.getPanel(7)->x(), 46);

    // Three notices in one frame show one after another.
    code("66+1+一血");
    code("66+2+双杀");
    code("66+3+三杀");
    // The first notice is taken from the queue in this frame; the other two wait.
    frame(16);
    auto text = ctl<VzLabel>(f, 9);
    EXPECT_EQ(text->text(), "一血");
    // With the frame above, this ends 1266 ms after the notices came and the next run ends at 1366
    // ms, so the change to the second notice must fall between the two.
    runFor(250 + 1000, 10);
    EXPECT_EQ(text->text(), "一血") << "still showing within its 1060 ms";
    runFor(100, 10);
    EXPECT_EQ(text->text(), "双杀");
    runFor(1400, 10);
    EXPECT_EQ(text->text(), "三杀");
    // The third notice is still on display here; the queue counts those waiting, not the one being
    // shown.
    EXPECT_EQ(f.queued(), 0u);

    code("67+2");
    EXPECT_TRUE(f.getAnimation(4)->running()) << "lose";
    EXPECT_FALSE(f.getAnimation(5)->running());
    // A new window is made for the second result, so that animation 5 is seen starting without the
    // first result's animation 4 beside it.
    f.Close();
    KfyzFighting::getme().setVisible(true);
    code("67+1");
    EXPECT_TRUE(KfyzFighting::instance->getAnimation(5)->running()) << "win";
    // Ten minutes is the whole time the label showed at the start, so the countdown of this second
    // window is now at zero.
    clock->advance(600 * 1000);
    frame(0);
    EXPECT_EQ(ctl<VzLabel>(*KfyzFighting::instance, 21)->text(), "00:00:00");
}

// Capturing runs in steps: choose the NPC, start, which asks by a call ending in 0, take the
// payload 1+0 that sets the bar running, and send the call ending in 1 once it is full.
TEST_F(CrossServerWar, FlagCaptureFillsByAStepAFrameOrWithinThreeSeconds)
{
    // The bar finds this NPC by its m_szTmpID, while the calls carry its m_dwCretTypeId, 4401.
    auto npc = std::make_shared<NPC>();
    npc->m_szTmpID = "77";
    npc->m_nType = enumCreature::TYPE_NPC;
    npc->m_dwCretTypeId = 4401;
    CreatureManager::Add(npc);
    // 33.5 a frame: 89 frames leave it short of 3000, the 90th fills it and
    // the 91st completes (about 1.5 s at 60 frames a second). At 10 frames a
    // second the 3000 ms timer fills it first.
    struct Case {
        int stepMs;
        int framesOpen;
        double valueThen;
        int framesToComplete;
    };
    // At 16 ms, 89 steps make 2981.5, and the 90th passes 3000 with 3015. At 100 ms, 29 steps make
    // just 971.5, but 2900 ms have gone by, so the next frame reaches the 3000 ms timer. The step
    // belongs to the frame, whatever its length.
    for (const Case& c : {Case{16, 89, 89 * 33.5, 2}, Case{100, 29, 29 * 33.5, 2}}) {
        SCOPED_TRACE(c.stepMs);
        hud::callDialog("kfyzFlag.setNpc", {"77"});
        hud::makeDialog("kfyzFlag");
        hud::callDialog("kfyzFlag.start", {});
        ASSERT_EQ(calls().back(), "KuaFuFIVE_ZHANLING(kfyzFlag`1,4401,0)");
        LuaScript::script("opendialog`kfyzFlag`1+0");
        ASSERT_TRUE(kfyzFlag::instance && kfyzFlag::instance->running());
        const size_t before = calls().size();
        for (int i = 0; i < c.framesOpen; ++i) frame(c.stepMs);
        ASSERT_TRUE(kfyzFlag::instance) << "not full yet";
        EXPECT_DOUBLE_EQ(kfyzFlag::instance->value(), c.valueThen);
        EXPECT_EQ(calls().size(), before);
        // The loop ends as soon as the bar is gone. That the call count rises by exactly one
        // proves the completion is not sent twice.
        for (int i = 0; i < c.framesToComplete && kfyzFlag::instance; ++i) frame(c.stepMs);
        EXPECT_FALSE(kfyzFlag::instance);
        ASSERT_EQ(calls().size(), before + 1);
        EXPECT_EQ(calls().back(), "KuaFuFIVE_ZHANLING(kfyzFlag,4401,1)");
    }
    // Full first, then a step away: "reached" is looked at before "moved".
    hud::callDialog("kfyzFlag.setNpc", {"77"});
    hud::callDialog("kfyzFlag.start", {});
    LuaScript::script("opendialog`kfyzFlag`1+0");
    // 90 frames of 16 ms are 1440 ms, so the bar is full by its steps and the timer plays no part.
    for (int i = 0; i < 90; ++i) frame(16);
    ASSERT_TRUE(kfyzFlag::instance) << "full after 90 frames, complete in the next";
    EXPECT_GE(kfyzFlag::instance->value(), 3000);
    // The move falls in the very frame that completes the capture, which is the one case where the
    // order of the two checks matters.
    Game::mainPlayer().m_nNewMapX += 1;
    frame(16);
    EXPECT_FALSE(kfyzFlag::instance);
    EXPECT_EQ(calls().back(), "KuaFuFIVE_ZHANLING(kfyzFlag,4401,1)") << "the flag is taken";
    Game::mainPlayer().m_nNewMapX -= 1;
    // A step to another cell closes the bar without a call.
    hud::callDialog("kfyzFlag.setNpc", {"77"});
    hud::callDialog("kfyzFlag.start", {});
    LuaScript::script("opendialog`kfyzFlag`1+0");
    // The count is taken after the opening request, so a completion call is what would change it.
    const size_t before = calls().size();
    // One frame adds one step, 33.5, and 500 ms is far from the timer. The bar is nowhere near
    // full, so its closing can only come from the move.
    frame(500);
    Game::mainPlayer().m_nNewMapX += 1;
    frame(16);
    EXPECT_FALSE(kfyzFlag::instance);
    EXPECT_EQ(calls().size(), before);
    // A refusing payload closes it, and without a flag NPC it closes at once.
    hud::callDialog("kfyzFlag.setNpc", {"77"});
    hud::callDialog("kfyzFlag.start", {});
    // A second field other than 0 refuses the capture.
    LuaScript::script("opendialog`kfyzFlag`1+1");
    EXPECT_FALSE(kfyzFlag::instance);
    // There is no setNpc before this start. The NPC given for the last bar does not carry over, so
    // one has to be set before each start.
    hud::callDialog("kfyzFlag.start", {});
    EXPECT_FALSE(kfyzFlag::instance);
}

// The talk route of a flag NPC: with the NPC as the player's target the bar
// asks for the capture; without an attack target the route ends in the alert
// "system" 213 with the cover down, and nothing is built or sent.
TEST_F(CrossServerWar, AFlagNpcsRouteStartsTheCaptureOnlyWithTheNpcAsTarget)
{
    useLayout("questdialog");
    auto npc = std::make_shared<NPC>();
    npc->m_szTmpID = "78";
    npc->m_nType = enumCreature::TYPE_NPC;
    npc->m_dwCretTypeId = 4402;
    CreatureManager::Add(npc);
    npcdialog& talk = npcdialog::getme();
    const size_t before = calls().size();
    // The cover is raised by hand first; otherwise finding it down below would not show that the
    // route lowers it.
    control::getme().setBGpanelVisible(true);
    talk.openfunNpcdialog("kfyzFlag_1");
    EXPECT_FALSE(kfyzFlag::instance) << "no target: no bar";
    EXPECT_EQ(calls().size(), before);
    ASSERT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(alertdialogmanager::message()->text(), str("system", 213));
    EXPECT_FALSE(control::showBGPanel);
    // The first alert is removed so that the later check for an open alert speaks of the second
    // route alone.
    alertdialogmanager::reset();
    Game::mainPlayer().setHitTarget(npc);
    talk.openfunNpcdialog("kfyzFlag_1");
    ASSERT_FALSE(calls().empty());
    // This test never calls setNpc: the 4402 comes from the player's target.
    EXPECT_EQ(calls().back(), "KuaFuFIVE_ZHANLING(kfyzFlag`1,4402,0)");
    EXPECT_FALSE(alertdialogmanager::isOpen());
    // The target, the bar and the talk window outlast the local variables, so they are let go
    // here.
    Game::mainPlayer().setHitTarget(nullptr);
    if (kfyzFlag::instance) kfyzFlag::instance->Close();
    if (npcdialog::instance) npcdialog::instance->Close();
}

// Takes the rank-up through too few points, enough points, a pending answer and the top rank, then
// turns to the locks on buying.
TEST_F(CrossServerWar, HonourRankUpAndShopLocks)
{
    kf_zqhdialog& d = kf_zqhdialog::getme();
    d.setVisible(true);
    d.selectTab(2);
    ASSERT_EQ(d.rankRows().size(), 3u);
    // After the 12 comes the rank; the last two fields are the points needed and the points held,
    // which label 93 shows the other way round, as 999/1000.
    LuaScript::script("opendialog`kf_zqhdialog`12+1+0+0+1000+999");
    EXPECT_EQ(ctl<VzLabel>(d, 93)->text(), "999/1000");
    d.rankUp();
    EXPECT_TRUE(tipShows(str("kfzqh", 34)));
    LuaScript::script("opendialog`kf_zqhdialog`12+1+0+0+1000+1000");
    d.rankUp();
    EXPECT_EQ(calls().back(), "shuxingxitong_shengji(kf_zqhdialog`12,12)") << "points equal to the need";
    d.rankUp();
    EXPECT_TRUE(tipShows(str("system", 240))) << "a second tap before the answer";
    // This payload is also the answer to the pending rank-up. Rank 3 is the last of the three rank
    // rows, so the panels beside it are hidden and panel 77 moves to 159.
    LuaScript::script("opendialog`kf_zqhdialog`12+3+0+0+0+0");
    EXPECT_TRUE(tipShows(str("kfzqh", 36)));
    EXPECT_FLOAT_EQ(d.getPanel(77)->x(), 159) << "the top rank stands alone";
    EXPECT_FALSE(d.getPanel(82)->visible());
    EXPECT_FALSE(d.getPanel(87)->visible());
    // The gate stays closed for 1000 ms after the answer. A press sooner would give "system" 240
    // and not the top rank's tip 33.
    frame(1100);
    d.rankUp();
    EXPECT_TRUE(tipShows(str("kfzqh", 33)));

    d.selectTab(3);
    ASSERT_EQ(d.shopCells().size(), 7u);
    std::vector<std::pair<float, float>> at;
    for (auto& c : d.shopCells()) at.emplace_back(c->x(), c->y());
    // The cells stand three to a row, 319 apart across and 166 down. The seventh, index 6, has 6 %
    // 3 = 0 and 6 / 3 = 2, which puts it at (0, 332).
    EXPECT_EQ(at, (std::vector<std::pair<float, float>>{{0, 0}, {319, 0}, {638, 0}, {0, 166}, {319, 166}, {638, 166}, {0, 332}}));
    d.shopCells()[0]->buy();
    // The second buy is on a different cell and is still refused: the lock belongs to the list,
    // not to the cell.
    d.shopCells()[1]->buy();
    EXPECT_EQ(callsOf("goumai_sys,"), 1u);
    EXPECT_EQ(callsOf("goumai_sys,s1()"), 1u);
    ASSERT_FALSE(d.rankBuyRows().empty());
    d.rankBuyRows()[0]->buy();
    EXPECT_EQ(callsOf("goumai_sys,r1()"), 1u) << "the rank panel has its own lock";
    frame(1010);
    d.shopCells()[1]->buy();
    EXPECT_EQ(callsOf("goumai_sys,s2()"), 1u);
}

// The honour tabs as a player opens them: the rank texts spaced 16 and the
// rank pop-up 10, the buy rows' names and prices from the left, the shop's
// prices too, and every text of both tabs outlined.
TEST_F(CrossServerWar, EveryTabsTextsAreOutlinedAndTheHonourTabsSpacedAndAligned)
{
    withPictures({"ui_kfyz", "ui_base"});
    kf_zqhdialog& d = kf_zqhdialog::getme();
    d.setVisible(true);
    for (int i = 0; i < 100 && (d.isloading() || !d.visible()); ++i) frame();
    // Walks the display tree and returns the number of labels found and how many of them do not
    // carry exactly the one outline filter. Both are needed, since a page with no labels would
    // also have none without the outline.
    const auto outlined = [](const VzComponent& page) {
        int labels = 0, plain = 0;
        // The walk has to be a named std::function taken by reference, because a lambda cannot
        // call itself by name otherwise.
        const std::function<void(const platform::DisplayObjectContainer&)> walk = [&](const platform::DisplayObjectContainer& c) {
            for (int i = 0; i < c.numChildren(); ++i) {
                auto child = c.getChildAt(i);
                if (auto l = std::dynamic_pointer_cast<VzLabel>(child)) {
                    ++labels;
                    plain += l->m_TextField().nativeFilters() != std::vector<platform::TextFilter>{VzFilter::nameNativeFilter};
                }
                if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child)) walk(*box);
            }
        };
        walk(page);
        return std::pair{labels, plain};
    };

    // The frame, the information tab and the battle tab (built on its
    // first showing) too.
    const auto [frameLabels, framePlain] = outlined(d);
    EXPECT_GT(frameLabels, 0);
    EXPECT_EQ(framePlain, 0) << "texts of the frame and the information tab without the outline";
    ASSERT_TRUE(stageTap(d.getButton(16))) << "the battle tab";
    // Entries 1 to 3 of tab 14 belong to buttons 16 to 18. Each page is walked after the tap that
    // shows it, as a tab not yet built has no labels to find.
    const auto [battleLabels, battlePlain] = outlined(*d.getTab(14)->entry(1)->panel);
    EXPECT_GT(battleLabels, 0);
    EXPECT_EQ(battlePlain, 0) << "texts of the battle tab without the outline";

    ASSERT_TRUE(stageTap(d.getButton(17))) << "the rank tab";
    for (auto [id, leading] : {std::pair{81, 16.f}, std::pair{86, 16.f}, std::pair{126, 10.f}}) {
        auto l = ctl<VzLabel>(d, id);
        ASSERT_TRUE(l) << id;
        EXPECT_EQ(l->m_TextField().leading(), leading) << id;
    }
    ASSERT_FALSE(d.rankBuyRows().empty());
    for (int id : {121, 122}) EXPECT_EQ(bits::find<VzLabel>(*d.rankBuyRows()[0], id)->hAlign(), platform::HAlign::Left) << id;
    const auto [rankLabels, rankPlain] = outlined(*d.getTab(14)->entry(2)->panel);
    EXPECT_GT(rankLabels, 0);
    EXPECT_EQ(rankPlain, 0) << "texts of the rank tab without the outline";

    ASSERT_TRUE(stageTap(d.getButton(18))) << "the shop tab";
    ASSERT_FALSE(d.shopCells().empty());
    EXPECT_EQ(bits::find<VzLabel>(*d.shopCells()[0], 135)->hAlign(), platform::HAlign::Left);
    const auto [shopLabels, shopPlain] = outlined(*d.getTab(14)->entry(3)->panel);
    EXPECT_GT(shopLabels, 0);
    EXPECT_EQ(shopPlain, 0) << "texts of the shop tab without the outline";
}

// The war window's requests hold on its gate as taps through the stage
// reach them: personal matching and the team's ready for 3000 ms, a rank-up
// until its answer and 1000 ms after, each buy list for 1000 ms of its own;
// a refused tap tells the player so.
TEST_F(CrossServerWar, TappedMatchingRankUpAndBuysHoldAsLongAsTheirGaps)
{
    withPictures({"ui_kfyz", "ui_base"});
    kf_zqhdialog& d = warWithTeam("乙", {{"乙"}, {"我自己", 1, 0}});
    for (int i = 0; i < 100 && (d.isloading() || !d.visible()); ++i) frame();

    // One row for each gated request. Its counter is read as a difference, so calls made before
    // the row, or by bringing up its view, do not disturb it.
    struct Gap {
        const char* what;
        // Brings the button's view.
        std::function<void()> reach;
        int button;
        std::function<size_t()> sent;
        int gapMs;
    };
    const Gap gaps[] = {
        {"personal matching", [] {}, 36, [&] { return callsOf("FiveVSFive_Match_Personal(0)"); }, kf_zqhdialog::GATE_MS},
        {"the member's ready",
         [&] {
             // The own team's view.
             Game::mainPlayer().m_nMinGuildId = 5;
             ASSERT_TRUE(stageTap(ctl(d, 37)));
             teamInfo({"猛虎", "乙"}, {{"乙"}, {"我自己", 1, 0}});
         },
         70, [&] { return bodies(11291).size(); }, kf_zqhdialog::GATE_MS},
    };
    for (const Gap& g : gaps) {
        SCOPED_TRACE(g.what);
        g.reach();
        const size_t before = g.sent();
        ASSERT_TRUE(stageTap(ctl(d, g.button)));
        frame(100);
        ASSERT_TRUE(stageTap(ctl(d, g.button)));
        EXPECT_EQ(g.sent() - before, 1u) << "two quick taps";
        EXPECT_TRUE(tipShows(str("system", 240)));
        // Apart from any time the taps take, this tap comes 2900 ms after the first and the next
        // one 3100 ms after it. That the last one goes out also shows that the two refused taps
        // did not prolong the gap.
        frame(g.gapMs - 200);
        ASSERT_TRUE(stageTap(ctl(d, g.button)));
        EXPECT_EQ(g.sent() - before, 1u) << "still inside the gap";
        frame(200);
        ASSERT_TRUE(stageTap(ctl(d, g.button)));
        EXPECT_EQ(g.sent() - before, 2u) << "after the gap";
    }

    // Rank-up: held until its answer, then 1000 ms; an unanswered one for the reply timeout.
    ASSERT_TRUE(stageTap(ctl(d, 17)));
    LuaScript::script("opendialog`kf_zqhdialog`12+1+0+0+1000+1000");
    const auto rankUps = [&] { return callsOf("shuxingxitong_shengji(kf_zqhdialog`12,12)"); };
    ASSERT_TRUE(stageTap(ctl(d, 95)));
    frame(100);
    ASSERT_TRUE(stageTap(ctl(d, 95)));
    EXPECT_EQ(rankUps(), 1u) << "two quick taps";
    // The answer names rank 1 with the same points again. It still counts as the answer and starts
    // the 1000 ms, so the tap at 900 ms is refused and the one at 1100 ms goes out.
    LuaScript::script("opendialog`kf_zqhdialog`12+1+0+0+1000+1000");
    EXPECT_TRUE(tipShows(str("kfzqh", 36)));
    frame(900);
    ASSERT_TRUE(stageTap(ctl(d, 95)));
    EXPECT_EQ(rankUps(), 1u) << "inside 1000 ms of the answer";
    frame(200);
    ASSERT_TRUE(stageTap(ctl(d, 95)));
    EXPECT_EQ(rankUps(), 2u);
    // No answer follows the second request, so the gate stays closed until the reply timeout; the
    // tap 100 ms short of it is refused.
    frame(ActionGate::kReplyTimeoutMs - 100);
    ASSERT_TRUE(stageTap(ctl(d, 95)));
    EXPECT_EQ(rankUps(), 2u) << "unanswered, inside the reply timeout";
    frame(100);
    ASSERT_TRUE(stageTap(ctl(d, 95)));
    EXPECT_EQ(rankUps(), 3u) << "no answer: free after the reply timeout";
    // Two requests are still unanswered, the one that timed out and the one after it, so two
    // answers are given. The wait then takes the gate past its 1000 ms.
    for (int i = 0; i < 2; ++i) LuaScript::script("opendialog`kf_zqhdialog`12+1+0+0+1000+1000");
    frame(1100);

    // The rank panel's buy row and the shop's cells: one buy per list per 1000 ms.
    ASSERT_TRUE(stageTap(ctl(d, 106)));
    // The buy panel slides in after the tap on its toggle; its buttons are tapped once it has had
    // time to arrive.
    frame(300);
    ASSERT_FALSE(d.rankBuyRows().empty());
    auto rankBuy = bits::find<VzButton>(*d.rankBuyRows()[0], 124);
    ASSERT_TRUE(stageTap(rankBuy));
    frame(100);
    ASSERT_TRUE(stageTap(rankBuy));
    EXPECT_EQ(callsOf("goumai_sys,r1()"), 1u) << "two quick taps on the rank panel";
    ASSERT_TRUE(stageTap(ctl(d, 18)));
    frame(300);
    ASSERT_GE(d.shopCells().size(), 2u);
    auto cell = [&](size_t i) { return bits::find<VzButton>(*d.shopCells()[i], 136); };
    ASSERT_TRUE(stageTap(cell(0)));
    frame(100);
    ASSERT_TRUE(stageTap(cell(1)));
    // The prefix takes in any shop cell but not the rank panel's r1, whose lock was taken shortly
    // before and does not hold the shop back.
    EXPECT_EQ(callsOf("goumai_sys,s"), 1u) << "two quick taps in the shop, the rank panel's lock apart";
    frame(kf_zqhdialog::BUY_LOCK_MS);
    ASSERT_TRUE(stageTap(cell(1)));
    EXPECT_EQ(callsOf("goumai_sys,s2()"), 1u);
}

// The matching gaps are the window's own: a window closed and made again
// inside the 3000 ms starts with both open.
TEST_F(CrossServerWar, AWindowMadeAgainStartsWithItsMatchingGapsOpen)
{
    withPictures({"ui_kfyz", "ui_base"});
    // Here reach is handed the window, since each round makes a new one and a captured reference
    // would belong to a closed window.
    struct Gap {
        const char* what;
        std::function<void(kf_zqhdialog&)> reach;
        int button;
        std::function<size_t()> sent;
    };
    const Gap gaps[] = {
        {"personal matching", [](kf_zqhdialog&) {}, 36, [&] { return callsOf("FiveVSFive_Match_Personal(0)"); }},
        {"the member's ready",
         [&](kf_zqhdialog& d) {
             Game::mainPlayer().m_nMinGuildId = 5;
             ASSERT_TRUE(stageTap(ctl(d, 37)));
             teamInfo({"猛虎", "乙"}, {{"乙"}, {"我自己", 1, 0}});
         },
         70, [&] { return bodies(11291).size(); }},
    };
    for (const Gap& g : gaps) {
        SCOPED_TRACE(g.what);
        const size_t before = g.sent();
        for (int round = 0; round < 2; ++round) {
            kf_zqhdialog& d = warWithTeam("乙", {{"乙"}, {"我自己", 1, 0}});
            for (int i = 0; i < 100 && (d.isloading() || !d.visible()); ++i) frame();
            g.reach(d);
            ASSERT_TRUE(stageTap(ctl(d, g.button)));
            // The second tap goes out at once and must be refused, which shows that the gap is
            // really running when the window is closed. The first tap in the next window then has
            // to get through.
            ASSERT_TRUE(stageTap(ctl(d, g.button)));
            EXPECT_EQ(g.sent() - before, size_t(round + 1)) << "one per window inside the gap";
            ASSERT_TRUE(stageTap(ctl(d, 24))) << "the close button";
            frame(100);
            ASSERT_FALSE(kf_zqhdialog::instance);
        }
    }
}

// The honour buy panel's toggle stands whole on the rank page, clear of the
// window's bottom edge and as tall as a button a player reads, whether the
// panel is hidden or slid in.
TEST_F(CrossServerWar, TheHonourBuyToggleStandsWholeAboveTheWindowsBottomEdge)
{
    withPictures({"ui_kfyz", "ui_base"});
    kf_zqhdialog& d = kf_zqhdialog::getme();
    d.setVisible(true);
    for (int i = 0; i < 100 && (d.isloading() || !d.visible()); ++i) frame();
    ASSERT_TRUE(tapButton(d.getButton(17)));
    auto page = d.getPanel(202);
    auto toggle = d.getButton(106);
    ASSERT_TRUE(page && toggle && page->clipRect());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "panel slid in" : "panel hidden");
        // The bounds are taken in two spaces: on the page, whose clip cuts off what sticks out,
        // and in the dialog, where 8 pixels above the bottom edge must stay free.
        const auto onPage = toggle->getBounds(page.get());
        const auto inDialog = toggle->getBounds(&d);
        EXPECT_GE(onPage.y, 0);
        EXPECT_LE(onPage.y + onPage.height, page->clipRect()->height) << "cut by the page";
        EXPECT_LE(inDialog.y + inDialog.height, d.height() - 8) << "on the window's bottom border";
        EXPECT_GE(toggle->height(), 36) << "its 18 px caption needs room above and below";
        // The tap ends the first round by sliding the panel in, so that the second round measures
        // the toggle in its other state.
        ASSERT_TRUE(tapButton(toggle));
        frame(300);
    }
}

// Covers the castle window's holder, reward and worship panels and the two alerts opened by name
// through openUI.
TEST_F(CrossServerWar, CastleDialogHolderRewardsAndWorship)
{
    zqhdialog& c = zqhdialog::getme();
    c.setVisible(true);
    EXPECT_EQ(calls().back(), "gongchengzhan_huanghuiname(zqhdialog`1)");
    // The text "system" 182 in place of a name means there is no holder: the picture changes to
    // zqh_word2 and the name stays empty. Another text is shown as the holder's name over
    // zqh_guildBg.
    LuaScript::script("opendialog`zqhdialog`1+" + str("system", 182));
    EXPECT_EQ(c.getPanel(33)->getImageURL(), "zqh_word2");
    EXPECT_EQ(ctl<VzLabel>(c, 13)->text(), "");
    LuaScript::script("opendialog`zqhdialog`1+沙城霸主");
    EXPECT_EQ(c.getPanel(33)->getImageURL(), "zqh_guildBg");
    EXPECT_EQ(ctl<VzLabel>(c, 13)->text(), "沙城霸主");

    c.selectTab(1);
    EXPECT_FALSE(c.getPanel(40)->visible());
    ASSERT_EQ(c.rewards().size(), 3u);
    ASSERT_EQ(c.rewards()[0].size(), 5u);
    // The fifth reward stands at 44, left of the second one at 152, so the rewards wrap instead of
    // running on in one line.
    EXPECT_FLOAT_EQ(c.rewards()[0][4]->x(), 44);
    EXPECT_FLOAT_EQ(c.rewards()[0][4]->y(), 228);
    EXPECT_FLOAT_EQ(c.rewards()[0][1]->x(), 152);
    // The argument is the button's id, not the number sent: 21 becomes 2 in the call.
    c.claim(21);
    EXPECT_EQ(calls().back(), "chengzhu_sys(2)");
    c.selectTab(0);
    EXPECT_TRUE(c.getPanel(40)->visible());

    hud::callDialog("activenpcNormalDialog.openUI", {"zqhmobai_yuanbao"});
    ASSERT_TRUE(zqhmobaiexp::instance);
    zqhmobaiexp::instance->pay();
    EXPECT_EQ(callsOf("chengzhu_sys(1,1)"), 1u);
    EXPECT_FALSE(zqhmobaiexp::instance) << "paying closes the alert";
    hud::callDialog("activenpcNormalDialog.openUI", {"zqhchengzhuui"});
    ASSERT_TRUE(zqhchengzhu::instance);
    EXPECT_FLOAT_EQ(zqhchengzhu::instance->x(), 0);
}

} // namespace
} // namespace kit
