// The achievements dialog: entry order and states, the categories' red
// dots, the medal tab's dot and panel, the upgrade tap gap, and a category
// longer than the kit's list cap.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "ui/control.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "component/VzTouchSheet.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/mall/MallAllDatas.h"
#include "engine/AssetManager.h"
#include "platform/RecordingSound.h"
#include "ui/setting/stUserSettingsEndecoder.h"

#include <algorithm>
#include <functional>

using namespace client;

namespace kit {
namespace {

// Fixture that drives the dialog with script payloads and reads its widgets back. The number
// before the first plus picks what a payload updates: 1 the entry states, 2 the medal tab, 3 the
// upgrade's answer, 4 the category counts, 5 the medal tab's dot. Requests the dialog sends are
// read through calls(), and a test clears sent before the step whose requests it wants to see
// alone.
class Achievements : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Read when the dialog is built, so a test may still replace definitions before its first
        // dlg(). The lambda holds this fixture, which is why TearDown takes the hook away again.
        achievementdialog::definitionText = [this] { return definitions; };
        achievementdialog::useTestRows = true;
        achievementdialog::medalRowsForTest.clear();
        // Row i has id i, item 500 + i and an attribute text starting with i-(i + 1), so row 4 is
        // 勋章4, 504 and 4-5. A label's text thus tells which row filled it.
        for (int i = 1; i <= 10; ++i)
            achievementdialog::medalRowsForTest.push_back(
                {i, "勋章" + std::to_string(i), 500 + i, std::to_string(i) + "-" + std::to_string(i + 1) + "#m" + std::to_string(i) + "#s"});
    }
    void TearDown() override {
        if (achievementdialog::instance) achievementdialog::instance->Close();
        achievementdialog::definitionText = nullptr;
        achievementdialog::useTestRows = false;
        SocialTest::TearDown();
    }
    achievementdialog& dlg() { return achievementdialog::getme(); }
    void payload(const std::string& p) { dlg().OnScriptMsg({p}); }
    // Categories are split by ^, each as label-id#entries, and entries by a dash. In 丁%4&40&400&6
    // the 40 ends up in label 26 and the 6 in the picture name icon_6. The ids that a states
    // payload carries are not in here: they are matched to the entries by position.
    std::string definitions = "成长-3#甲%1&10&100&7-乙%2&20&200&8-丙%3&30&300&9-丁%4&40&400&6^战斗-5#戊%6&5&50&1";
};

TEST_F(Achievements, BuildingAsksForTheFirstCategoryAndTheCounts)
{
    dlg();
    // In 1,3,0 the 3 is the first category's id, and the 0 stands where a claim puts the entry's
    // id.
    EXPECT_EQ(calls(), (std::vector<std::string>{"chengjiu_mianban(achievementdialog`1,3,0)",
                                                 "chengjiu_huoqusuoyou(achievementdialog`4)",
                                                 "chengjiu_huoqusuoyou(control`10)"}));
    EXPECT_EQ(dlg().cur_achId, "3");
    ASSERT_EQ(dlg().categories().size(), 2u);
    EXPECT_EQ(dlg().categories()[1].label, "战斗");
}

TEST_F(Achievements, StatesOrderTheEntriesAndShowOneMarkEach)
{
    dlg();
    sent.clear();
    // State 1 is claimable, 3 not reached and 2 reached, and the rows come in that order. Within
    // state 1 the 9 stands before the 12, which a comparison as text would turn round.
    payload("1+12=1+10=3+11=2+9=1");
    std::vector<int> ids;
    for (const auto& e : dlg().entries()) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<int>{9, 12, 10, 11})) << "claimable, not reached, reached; ids as numbers";
    ASSERT_EQ(dlg().entryRows().size(), 4u);
    auto row = [&](size_t i) { return dlg().entryRows()[i]; };
    EXPECT_EQ(bits::find<VzLabel>(*row(0), 24)->text(), "丁") << "id 9 came with the fourth entry";
    EXPECT_EQ(bits::find<VzLabel>(*row(0), 26)->text(), "40");
    EXPECT_EQ(bits::find<VzPanel>(*row(0), 23)->getImageURL(), "icon_6");
    EXPECT_TRUE(bits::find<VzButton>(*row(1), 89)->visible());
    EXPECT_EQ(bits::find<VzButton>(*row(0), 89)->text(), "领取") << "a cloned row keeps its button's caption";
    EXPECT_TRUE(bits::find<VzLabel>(*row(2), 124)->visible());
    EXPECT_FALSE(bits::find<VzButton>(*row(2), 89)->visible());
    EXPECT_TRUE(bits::find<VzLabel>(*row(3), 123)->visible());
    // A states payload makes the dialog ask again under 4 and 5, the numbers of the two red-dot
    // payloads.
    EXPECT_EQ(calls(), (std::vector<std::string>{"chengjiu_huoqusuoyou(achievementdialog`4)",
                                                 "shuxingxitong_huoqukeshengji(achievementdialog`5)"}));
    sent.clear();
    showWithPictures(dlg());
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*row(0), 89)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"chengjiu_mianban(achievementdialog`1,3,9)"}));

    // Position is the only link between states and entries, so another number of states can't be
    // matched and the payload is dropped whole.
    payload("1+1=1+2=1+3=1+4=1+5=1");
    EXPECT_EQ(dlg().entries().size(), 4u) << "five states for four entries leave the list";
    EXPECT_EQ(dlg().entries()[0].id, 9);
}

TEST_F(Achievements, AnotherCategoryTakesTheShownRowsAwayAndAsksForItsStates)
{
    dlg();
    payload("1+12=1+10=3+11=2+9=1");
    ASSERT_EQ(dlg().entryRows().size(), 4u);
    showWithPictures(dlg());
    sent.clear();
    std::vector<std::shared_ptr<VzButton>> cells;
    // The category cells share the id 33, so the walk gathers them in display order: cells[0] is
    // the first category, cells[1] the second. It is a std::function because the lambda calls
    // itself by name.
    std::function<void(const platform::DisplayObjectContainer&)> collect = [&](const platform::DisplayObjectContainer& c) {
        for (const auto& k : c.children()) {
            if (auto b = std::dynamic_pointer_cast<VzButton>(k); b && b->ID() == 33) cells.push_back(b);
            if (auto d = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(k)) collect(*d);
        }
    };
    collect(*dlg().getTouchSheet(15));
    ASSERT_EQ(cells.size(), 2u);
    auto cell = [&](size_t i) { return cells[i]; };
    ASSERT_TRUE(tapButton(cell(1)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"chengjiu_mianban(achievementdialog`1,5,0)"}));
    EXPECT_EQ(dlg().cur_achId, "5");
    EXPECT_TRUE(dlg().entryRows().empty()) << "no claim button of the first category is left to tap";
    payload("1+6=1+7=1");
    EXPECT_TRUE(dlg().entryRows().empty()) << "two states for one entry leave the list as it was";
    payload("1+6=3");
    ASSERT_EQ(dlg().entryRows().size(), 1u);
    EXPECT_EQ(bits::find<VzLabel>(*dlg().entryRows()[0], 24)->text(), "戊");
    sent.clear();
    tapButton(cell(1));
    EXPECT_TRUE(calls().empty()) << "the selected category reports no taps";
}

TEST_F(Achievements, RedDotsOfCategoriesAndTheMedalTab)
{
    dlg();
    // Each pair is category id=count: 3 has none and 5 has two, so the second category gets its
    // dot and panel 96, the dot for them all, shows too. The bare 4 below lists no category and
    // clears both.
    payload("4+3=0+5=2");
    EXPECT_FALSE(dlg().categoryDot(0));
    EXPECT_TRUE(dlg().categoryDot(1));
    EXPECT_TRUE(dlg().getPanel(96)->visible());
    payload("4");
    EXPECT_FALSE(dlg().categoryDot(1));
    EXPECT_FALSE(dlg().getPanel(96)->visible());
    // Only the value 7 lights the dot here. 17 ends in the same digit and must not, so the value
    // has to be compared as a whole.
    for (auto [p, on] : {std::pair{"5+7", true}, {"5+17", false}, {"5", false}}) {
        payload(p);
        EXPECT_EQ(dlg().getPanel(101)->visible(), on) << p;
    }
}

TEST_F(Achievements, MedalPanelAndUpgradeGap)
{
    dlg().selectTab(1);
    // The tab's panel 11 shows nothing past its own size plus 2 by 8, so the
    // drawer waits out of sight; the bar shows no text of its own.
    auto clip = dlg().getPanel(11);
    ASSERT_TRUE(clip && clip->clipRect());
    EXPECT_EQ(clip->clipRect()->width, clip->width() + 2);
    EXPECT_EQ(clip->clipRect()->height, clip->height() + 8);
    EXPECT_FALSE(dlg().getProgressbar(91)->showtext());
    sent.clear();
    // After the 2 come the level 3, the current item 501, the next item 502, the bar's maximum
    // 100, its value 40 and the top level 10. The title names medal 3 + 1 = 4, and items 501 and
    // 502 lead to rows 1 and 2 for the attributes.
    payload("2+3+501+502+100+40+10");
    EXPECT_EQ(dlg().getLabel(128)->text(), "勋章4");
    ASSERT_EQ(dlg().medalList().size(), 10u);
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(bits::find<VzLabel>(*dlg().medalList()[k], 129)->visible(), k < 3) << k;
    EXPECT_EQ(dlg().getProgressbar(91)->maxValue(), 100);
    EXPECT_EQ(dlg().getProgressbar(91)->value(), 40);
    EXPECT_EQ(dlg().getLabel(102)->text(), "40/100");
    EXPECT_EQ(dlg().getLabel(61)->text(), "1-2") << "the current medal's attributes";
    EXPECT_EQ(dlg().getLabel(64)->text(), "2-3") << "the next medal's attributes";

    // At the top, 10 + 1 = 11 is held to the 10 rows, and the next item 0 falls back to item 510,
    // whose row gives 10-11.
    payload("2+10+510+0+0+40+10");
    EXPECT_EQ(dlg().getLabel(128)->text(), "勋章10");
    EXPECT_EQ(dlg().getLabel(64)->text(), "10-11") << "at the top level the next medal is the current one";
    EXPECT_EQ(dlg().getLabel(102)->text(), "40/0");
    EXPECT_TRUE(dlg().getPanel(115)->visible());
    EXPECT_FALSE(dlg().getLabel(52)->visible());

    // The title's medal id is the level + 1 within 0 and the rows shown.
    payload("2+7+507+508+100+40+3");
    // 7 + 1 = 8 is held to the 3 rows that the top level 3 leaves.
    EXPECT_EQ(dlg().getLabel(128)->text(), "勋章3");
    EXPECT_EQ(dlg().medalList().size(), 3u) << "the first min(rows, top level) medal rows";
    // A marker text shows whether the label is written at all: -3 + 1 = -2 is raised to 0, which
    // names no row, and the x survives.
    dlg().getLabel(128)->setText("x");
    payload("2+-3+0+508+100+0+10");
    EXPECT_EQ(dlg().getLabel(128)->text(), "x") << "no medal row has the id 0";
    EXPECT_EQ(dlg().medalList().size(), 3u) << "the slot shows the next medal already: the list stays";

    // The clock stands still between the two calls, so the second falls in the gap. sent was last
    // cleared before the first medal payload, so the single entry also shows that those payloads
    // sent no request.
    dlg().upgrade();
    dlg().upgrade();
    EXPECT_EQ(calls(), (std::vector<std::string>{"shuxingxitong_shengji(achievementdialog`3,7)"})) << "the second tap within the gap";
    clock->advance(100000);
    dlg().upgrade();
    EXPECT_EQ(calls().size(), 2u);
}

// The upgrade's answer plays its sound when effect sounds are on; the shop
// drawer slides out and back with the move tween instead of jumping.
TEST_F(Achievements, TheUpgradeAnswerSoundsAndTheDrawerSlides)
{
    platform::RecordingSound sound;
    AssetManager::Services services = assets->services();
    services.sound = &sound;
    assets = &AssetManager::create(services);
    // Counts over the whole recording, so 0 and then 1 mean that just the second answer played.
    // names is kept in a local because begin and end must come from one list.
    auto upgradeSounds = [&] {
        const auto names = sound.effectNames();
        return std::count(names.begin(), names.end(), "sound_sys_godfurnace");
    };
    dlg().selectTab(1);
    stUserSettingsEndecoder::settinginfo.boEfMusic(false);
    payload("3");
    EXPECT_EQ(upgradeSounds(), 0);
    stUserSettingsEndecoder::settinginfo.boEfMusic(true);
    payload("3");
    EXPECT_EQ(upgradeSounds(), 1);

    auto drawer = dlg().getPanel(133);
    auto button = dlg().getButton(69);
    ASSERT_TRUE(drawer && button);
    loadAtlas("ui_social", {{"rank_popup_scale9", 40, 40}, {"btn_1", 120, 50}});
    dlg().setVisible(true);
    runFor(200);
    ASSERT_TRUE(dlg().visible());
    const float startY = drawer->y();
    // The drawer rests at y 63 or 668, and the target is the one it isn't at, so the test holds
    // for either start.
    const float target = startY == 63 ? 668 : 63;
    ASSERT_TRUE(stageTap(button));
    EXPECT_NE(drawer->y(), target) << "on its way, not there at once";
    EXPECT_TRUE(drawer->moving());
    runFor(1000);
    EXPECT_EQ(drawer->y(), target);
    EXPECT_EQ(drawer->x(), 643);
}

// The drawer's cells: catalogue entries of items 26 and 91 in catalogue
// order, one cost icon by cost type, and a buy that pays with yuanbao (1) or
// bound yuanbao (2) and sends nothing for other cost types.
TEST_F(Achievements, QuickBuyCellsComeFromTheCatalogue)
{
    // Item 5 is skipped, which leaves four cells. The third value is the price and the fifth the
    // cost type that picks the icon: 2 gives 98, 1 gives 83, 3 gives 84 and 4 gives 99.
    MallAllDatas::data = std::vector<MallAllDatas::Entry>{
        {26, false, 30, 1, 2, 1}, {5, false, 1, 1, 2, 1}, {91, false, 40, 1, 1, 1}, {26, false, 50, 1, 3, 1}, {91, false, 60, 1, 4, 1}};
    dlg().selectTab(1);
    ASSERT_EQ(dlg().buyCells().size(), 4u);
    const int icons[] = {98, 83, 84, 99};
    const char* prices[] = {"30", "40", "50", "60"};
    for (size_t k = 0; k < 4; ++k) {
        auto& cell = *dlg().buyCells()[k];
        EXPECT_EQ(cell.y(), float(k) * 112) << k;
        EXPECT_EQ(bits::find<VzLabel>(cell, 85)->text(), prices[k]) << k;
        for (int id : {83, 84, 98, 99}) EXPECT_EQ(bits::find<VzComponent>(cell, id)->visible(), id == icons[k]) << k << " " << id;
        EXPECT_FALSE(bits::find<VzComponent>(cell, 129)->visible()) << k;
    }
    showWithPictures(dlg());
    // Tapping with the drawer open would slide it away, so button 69 is tapped only while it is
    // shut.
    if (!dlg().drawerShown()) ASSERT_TRUE(stageTap(dlg().getButton(69)));
    runFor(1000);
    for (size_t k = 0; k < 4; ++k) {
        runFor(ActionGate::kNoReplyHoldMs + 100); // a buy of the same item waits for the one before
        sent.clear();
        ASSERT_TRUE(tapButton(bits::find<VzButton>(*dlg().buyCells()[k], 86))) << k;
        // The request joins the item id and the way of paying: item 26 with cost type 2 sends 26
        // and 1 as 261, with cost type 3 it sends 26 and 2 as 262. Cost types 1 and 4 send
        // nothing.
        const std::vector<std::string> want[] = {{"goumai_sys,261()"}, {}, {"goumai_sys,262()"}, {}};
        EXPECT_EQ(calls(), want[k]) << k;
    }
    MallAllDatas::reset();
}

TEST_F(Achievements, TheHelpButtonTogglesItsPanelAndOtherTapsHideIt)
{
    dlg().selectTab(1);
    showWithPictures(dlg());
    auto help = dlg().getPanel(137);
    EXPECT_FALSE(help->visible()) << "the medal tab opens with its help hidden";
    EXPECT_TRUE(dlg().getButton(107)->visible());
    ASSERT_TRUE(stageTap(dlg().getButton(107)));
    EXPECT_TRUE(help->visible());
    ASSERT_TRUE(stageTap(dlg().getButton(107)));
    EXPECT_FALSE(help->visible());
    ASSERT_TRUE(stageTap(dlg().getButton(107)));
    ASSERT_TRUE(stageTap(dlg().getButton(40)));
    EXPECT_FALSE(help->visible()) << "any other tap inside the dialog";
}

TEST_F(Achievements, TheWalletFollowsTheMoneyEventUntilClosed)
{
    hud();
    dlg().selectTab(1);
    Game::mainPlayer().m_dwMoney = 70;
    Game::mainPlayer().m_dwBindMoney = 5;
    // Setting the player's fields alone leaves the label as it was; the event is what refreshes
    // it.
    EXPECT_NE(dlg().getLabel(88)->text(), "70");
    hud().dispatchGoldEvent();
    EXPECT_EQ(dlg().getLabel(88)->text(), "70");
    EXPECT_EQ(dlg().getLabel(87)->text(), "5");
    dlg().onClose();
    EXPECT_FALSE(hud().hasEventListener(control::GOLD_EVENT)) << "closing stops listening";
    hud().dispatchGoldEvent();
}

TEST_F(Achievements, ACategoryOfMoreThanSixtyEntriesKeepsItsFirstRows)
{
    std::string entries, states = "1";
    // Builds 62 entries and 62 states, since unequal counts would be dropped. All have state 2, so
    // the ids alone decide the order and e1 stays first.
    for (int i = 1; i <= 62; ++i) {
        entries += (i > 1 ? "-" : "") + std::string("e") + std::to_string(i) + "%" + std::to_string(i) + "&1&1&1";
        states += "+" + std::to_string(i) + "=2";
    }
    definitions = "长-8#" + entries;
    dlg();
    payload(states);
    ASSERT_EQ(dlg().entryRows().size(), 62u);
    EXPECT_EQ(bits::find<VzLabel>(*dlg().entryRows()[0], 24)->text(), "e1");
}

} // namespace
} // namespace kit
