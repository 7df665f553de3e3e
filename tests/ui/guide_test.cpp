// The newcomer guide: the mask's four rectangles, the arrow's bobbing and
// visible rectangle, and the guide manager's steps (selection, start delay,
// missing controls, completion, forced steps, alerts, early end).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../component/LogCapture.h"
#include "SocialFixture.h"
#include "component/VzButton.h"
#include "ui/control.h"
#include "ui/guideCavens.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/guildManager.h"
#include "ui/guildPluge.h"
#include "core/Game.h"
#include "core/MsgProc_Mission.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "questMsg/MsgDef/QuestMessages.h"
#include "platform/display/Image.h"

using namespace client;

namespace kit {
namespace {

struct Rect {
    float x, y, w, h;
    bool operator==(const Rect&) const = default;
};

std::vector<Rect> maskRects()
{
    std::vector<Rect> out;
    for (const auto& q : guideCavens::pieces()) out.push_back({q->x(), q->y(), q->naturalWidth(), q->naturalHeight()});
    return out;
}

TEST(GuideMask, FourRectanglesAroundTheHole)
{
    guideCavens::getCavens(1, 1, 1, 1);
    EXPECT_EQ(maskRects(), (std::vector<Rect>{{0, 0, 1366, 1}, {0, 1, 1, 767}, {2, 1, 1364, 767}, {1, 2, 1, 766}}));
    guideCavens::getCavens(0, 0, 10.9f, 10);
    EXPECT_EQ(maskRects(), (std::vector<Rect>{{0, 0, 1366, 0}, {0, 0, 0, 768}, {10, 0, 1356, 768}, {0, 10, 10, 758}}))
        << "a corner hole gives empty top and left pieces; fractions are cut";
    EXPECT_FLOAT_EQ(guideCavens::getCavens(0, 0, 1, 1)->alpha(), 0.3f);
}

class Guide : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        guildManager::reset();
        hud(); // its build registers the guide's open and close hooks and its quest panel
        guildManager::questPanel = [this](const std::string& c) { questCalls.push_back(c); };
    }
    void TearDown() override {
        guildManager::reset();
        guildManager::questPanel = nullptr;
        SocialTest::TearDown();
    }
    // A registered, shown dialog with buttons 5 and 6, drawn with their
    // pictures (a tap lands on them).
    std::shared_ptr<VzDialog> dialog(const std::string& name) {
        if (!assets->getTextureAtlas("ui_guidetest")) loadAtlas("ui_guidetest", {{"gb_1", 100, 50}, {"gb_21", 100, 50}});
        auto d = VzUIManager::createdialog(
            name, nullptr,
            std::string(R"({"dialog": {"rect": "100,100,400,300", "atlas": "ui_guidetest", "controls": [)"
                        R"({"type": "button", "id": "5", "rect": "20,20,100,50", "bgimageurl": "gb", "bgimageidx": "1,21"},)"
                        R"({"type": "button", "id": "6", "rect": "200,20,100,50", "bgimageurl": "gb", "bgimageidx": "1,21"}]}})"));
        d->setDialogName(name);
        d->setVisible(true);
        return d;
    }
    static GuideStep step(int task, const std::string& dlg, const std::string& type, const std::string& index,
                          int daley = 0, int force = 0, int complete = 0) {
        GuideStep s;
        s.taskid = task, s.dialog = dlg, s.compType = type, s.compIndex = index, s.daley = daley, s.isforce = force;
        s.complete = complete, s.text = "点这里", s.arrow = "top";
        return s;
    }
    // A tap at the middle of a 100 x 50 button of those dialogs: the
    // guide's arrow hangs on the button it points at and widens its bounds.
    ::testing::AssertionResult tapGuided(const std::shared_ptr<VzComponent>& b) {
        if (!b) return ::testing::AssertionFailure() << "no control to tap";
        return tapThrough(*b, platform::Point{50, 25});
    }
    guildManager& guide() { return guildManager::Instance(); }
    void start(int quest) {
        guide().setCurTask(1); // the first notification after login
        guide().setCurTask(quest);
    }
    std::vector<std::string> questCalls;
};

TEST_F(Guide, ArrowBobsOnTheFourthFrameThenEveryThird)
{
    auto holder = platform::Sprite::create();
    guildPluge& a = guildPluge::Instance();
    EXPECT_EQ(a.Degree(), "right");
    a.setDegree("top");
    holder->addChild(a.sharedFromThis());
    a.setLocal(100, 40, 10, 20);
    EXPECT_EQ(a.y(), 20);
    EXPECT_EQ(a.x(), 60);
    std::vector<float> ys;
    for (int f = 0; f < 10; ++f) {
        a.step();
        ys.push_back(a.y());
    }
    EXPECT_EQ(ys, (std::vector<float>{20, 20, 20, 21, 21, 21, 22, 22, 22, 23}));
    a.setPoint(1, 2, 0, 0, 50, 20);
    a.setPoint(1, 2, 0, 0, 0, 20);
    ASSERT_TRUE(a.visibleRect);
    EXPECT_EQ(a.visibleRect->w, 50) << "a zero-width rectangle keeps the earlier one";
    a.setText("一");
    a.Close();
    EXPECT_FALSE(guildPluge::exists());
    guildPluge& b = guildPluge::Instance();
    EXPECT_EQ(b.Degree(), "right");
    EXPECT_EQ(b.text(), "");
    EXPECT_FALSE(b.visibleRect);
}

TEST_F(Guide, StepsOfTheNewQuestWithDelayLookupAndCompletion)
{
    auto bag = dialog("bagDialog");
    guide().table = {step(7, "bagDialog", "button", "5", 3), step(7, "bagDialog", "button", "6", 0, 0, 0),
                     step(8, "bagDialog", "button", "5")};
    guide().setCurTask(7);
    EXPECT_TRUE(guide().steps.empty()) << "the first notification after login selects nothing";
    guide().setCurTask(7);
    EXPECT_TRUE(guide().steps.empty()) << "a notification for the current quest changes nothing";
    guide().setCurTask(8);
    guide().setCurTask(7);
    ASSERT_EQ(guide().steps.size(), 2u);
    EXPECT_TRUE(guildManager::isGuiding);
    EXPECT_EQ(guide().Cur_GuideDialog, "bagDialog");
    guide().updata();
    guide().updata();
    EXPECT_EQ(guide().draws(), 0);
    guide().updata();
    EXPECT_EQ(guide().draws(), 1) << "a start delay of 3 draws on the third tick";
    EXPECT_EQ(guildPluge::Instance().parent(), bag->getButton(5).get());

    ASSERT_TRUE(tapGuided(bag->getButton(5)));
    EXPECT_EQ(guide().steps.size(), 1u);
    EXPECT_EQ(guide().currentTarget(), bag->getButton(6));
    guide().updata();
    EXPECT_EQ(guide().draws(), 2) << "the next step starts at once";
    ASSERT_TRUE(tapGuided(bag->getButton(6)));
    EXPECT_TRUE(guide().steps.empty());
    EXPECT_FALSE(guildManager::isGuiding);
    EXPECT_EQ(questCalls, (std::vector<std::string>{"useRunticText"})) << "the end resumes the quest";
}

TEST_F(Guide, AMissingControlIsReportedAndTheStepWaitsForItsDialog)
{
    LogCapture log;
    guide().table = {step(7, "shopDialog", "button", "99", 0, 0, 1)};
    start(7);
    EXPECT_EQ(guide().steps.size(), 1u) << "the dialog is not there yet";
    EXPECT_FALSE(guildManager::isGuiding);
    auto shop = dialog("shopDialog"); // shown: the open hook attaches the step
    EXPECT_TRUE(log.has("引导配置出错！未能在【shopDialog】上找到id是【99的button组件!"));
    EXPECT_FALSE(guildManager::isGuiding);
    guide().table[0].compIndex = "5";
    guide().steps.front().compIndex = "5";
    shop->setVisible(false);
    shop->setVisible(true);
    EXPECT_TRUE(guildManager::isGuiding);
    guide().updata(); // drawn: its complete flag is remembered
    ASSERT_TRUE(tapGuided(shop->getButton(5)));
    EXPECT_TRUE(questCalls.empty()) << "complete 1 does not resume the quest";
}

TEST_F(Guide, AForcedStepClosesUnrelatedDialogsHidesChatAndKeepsTheQuestsOwn)
{
    auto bag = dialog("bagDialog");
    auto chat = dialog("chatDialog");
    auto other = dialog("someDialog");
    auto later = dialog("skillDialog");
    guide().table = {step(7, "bagDialog", "button", "5", 0, 1), step(7, "skillDialog", "button", "5")};
    start(7);
    guide().updata();
    EXPECT_FALSE(VzUIManager::creategetmeDialog("someDialog")) << "closed";
    EXPECT_FALSE(chat->visible()) << "the chat is only hidden";
    EXPECT_TRUE(VzUIManager::creategetmeDialog("chatDialog"));
    EXPECT_TRUE(VzUIManager::creategetmeDialog("skillDialog")) << "a dialog of a later step of the quest stays";
    EXPECT_TRUE(bag->visible());
    auto again = dialog("anotherDialog");
    guide().updata();
    EXPECT_FALSE(VzUIManager::creategetmeDialog("anotherDialog")) << "a dialog opened during the step closes within a tick";

    bag->Close(); // closing the attached dialog ends the guide
    EXPECT_TRUE(guide().steps.empty());
    EXPECT_FALSE(guildManager::isGuiding);
}

// A forced step dims the screen around its target wherever the target
// stands, shown or not, as long as it is on the display tree; a target taken
// off the tree is not drawn that tick.
TEST_F(Guide, AForcedStepIsDrawnWhileItsTargetIsOnTheDisplayTree)
{
    auto bag = dialog("bagDialog");
    auto target = bag->getButton(5);
    ASSERT_TRUE(target);
    guide().table = {step(7, "bagDialog", "button", "5", 0, 1)};
    target->setVisible(false);
    start(7);
    guide().updata();
    EXPECT_EQ(guide().draws(), 1) << "a hidden target on the tree is drawn";
    target->setPosition(2000, 20);
    guide().updata();
    EXPECT_EQ(guide().draws(), 2) << "its rectangle changed: drawn again, off the screen too";
    auto* holder = target->parent();
    ASSERT_TRUE(holder);
    target->removeFromParent();
    guide().updata();
    EXPECT_EQ(guide().draws(), 2) << "off the display tree: not drawn this tick";
    holder->addChild(target);
    target->setPosition(20, 20);
    guide().updata();
    EXPECT_EQ(guide().draws(), 3);
}

TEST_F(Guide, AnAlertStepPausesOnlyWhenItsAlertOpened)
{
    auto bag = dialog("bagDialog");
    guide().table = {step(7, "bagDialog", "button", "5"), step(7, "bagDialog", "showalert", "1#2#3")};
    alertdialogmanager::setAlertDialog(nullptr, "另一个提示");
    ASSERT_TRUE(alertdialogmanager::isOpen());
    start(7);
    ASSERT_TRUE(tapGuided(bag->getButton(5))); // the alert step is attached while another alert is open
    EXPECT_FALSE(guide().alertPaused()) << "its alert did not open: no pause for ever";
    EXPECT_EQ(guide().steps.size(), 1u);
    alertdialogmanager::reset();
    bag->setVisible(false);
    bag->setVisible(true); // its dialog shown again: the alert opens now
    EXPECT_TRUE(alertdialogmanager::isOpen());
    EXPECT_TRUE(guide().alertPaused());
    guide().updata();
    EXPECT_EQ(guide().draws(), 0) << "nothing happens while the alert is open";
    runFor(3500, 100); // the countdown confirms
    EXPECT_FALSE(guide().alertPaused());
    EXPECT_EQ(guide().steps.size(), 1u) << "three fields: the step stays";
    EXPECT_TRUE(questCalls.empty());
}

TEST_F(Guide, HudStepsFindTheIconBarAndOpenTheBarsTheyName)
{
    control& h = hud();
    h.setVisible(true);
    std::string records;
    for (int id : {5, 18}) records += "+" + std::to_string(id) + "=" + std::to_string(id) + "=icon=opendialog*malldialog";
    code("192+90&-8&410&100&630&209&539+3+5" + records);
    code("19+5+18");
    ASSERT_TRUE(h.periphery() && h.periphery()->getIcon(18) && h.periphery()->getIcon(5));
    h.changebarpanel(); // the player folds the bottom bar
    runFor(300);
    ASSERT_FALSE(h.bottomBarOpen());

    // "showIcons" opens the bottom bar; the next step points at icon 18 of the bar.
    guide().table = {step(7, "control", "mustdo", "showIcons"), step(7, "control", "MainIcon", "18")};
    start(7);
    runFor(300);
    EXPECT_TRUE(h.bottomBarOpen());
    EXPECT_EQ(guide().currentTarget(), h.periphery()->getIcon(18));

    // A function reveal on the icon bar: icon 5 flies to icon 18's place.
    guildManager::reset();
    h.changebarpanel(); // folded again, and the top icon area too
    h.toggleTopIcons();
    runFor(300);
    ASSERT_FALSE(h.bottomBarOpen());
    ASSERT_FALSE(h.panel(155)->visible());
    GuideStep reveal = step(9, "control", "openfun_1", "5#18");
    reveal.isicon = 1;
    guide().table = {step(9, "control", "mustdo", "topIcons"), step(9, "control", "mustdo", "showEqpanel"), reveal};
    start(9);
    EXPECT_TRUE(h.panel(155)->visible()) << "the top icon area opened";
    EXPECT_TRUE(h.panel(186)->visible());
    EXPECT_EQ(guide().currentTarget(), h.periphery()->getIcon(5));
    EXPECT_EQ(guide().flightCountdown(), 240) << "the destination icon was found";
    runFor(300);
    EXPECT_TRUE(h.bottomBarOpen());
}

// A function reveal: the pictures on the guide layer back to front, the
// looping base effect's frame following the reveal's counter, and the
// pictures put back when the guide layer was cleared under the reveal.
TEST_F(Guide, AFunctionRevealDrawsItsPicturesInOrderAndPutsThemBackOnAClearedLayer)
{
    auto d = dialog("revealDialog");
    // The game root's guide layer (its roots come after the dialog's).
    std::shared_ptr<Game> root;
    if (!Game::getme()) {
        root = Game::create();
        root->mountLayers();
    }
    Game* g = Game::getme();
    ASSERT_TRUE(g && g->GuideLayer());
    GuideStep reveal = step(11, "revealDialog", "openfun_1", "5#6");
    reveal.param1 = "fun";
    reveal.param2 = "funname";
    guide().table = {reveal};
    start(11);
    guildManager::Instance().openDialog("revealDialog");
    ASSERT_EQ(guide().flightCountdown(), 240);
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& c : g->GuideLayer()->children())
            if (!c->name().empty() && c->name().rfind("guider_", 0) == 0) out.push_back(c->name());
        return out;
    };
    guide().updata();
    ASSERT_TRUE(guide().revealShown());
    EXPECT_EQ(names(), (std::vector<std::string>{"guider_main_icon_di_1", "guider_main_icon_di_mc_1", "guider_main_fun_1",
                                                 "guider_main_funname_1", "guider_main_addnewFunIcon_1",
                                                 "guider_main_des_di_1"}));
    // The counter reaches 36 (frame 3 of the loop) within 40 ticks.
    for (int i = 0; i < 40 && guide().revealFrame() < 36; ++i) guide().updata();
    guide().updata();
    EXPECT_EQ(names().at(1), "guider_main_icon_di_mc_3");
    EXPECT_EQ(names().at(4), "guider_main_addnewFunIcon_3");
    g->GuildLayerRemoveChilds();
    EXPECT_TRUE(names().empty());
    guide().updata();
    EXPECT_EQ(names().size(), 6u) << "the reveal's pictures are back on the layer";

    // Pictures made before their atlas was in take their textures when it comes.
    auto base = [&]() -> const platform::Image* {
        for (const auto& c : g->GuideLayer()->children())
            if (c->name() == "guider_main_icon_di_1") return dynamic_cast<const platform::Image*>(c.get());
        return nullptr;
    };
    ASSERT_TRUE(base());
    if (!base()->texture()) {
        loadAtlas(guildPluge::ATLAS, {{"guider_main_icon_di_1", 300, 120}, {"guider_main_des_di_1", 400, 50}});
        guide().updata();
        ASSERT_TRUE(base());
        EXPECT_TRUE(base()->texture()) << "the base took its texture";
        EXPECT_EQ(base()->width(), 300);
    }
    guildManager::reset();
    if (root) Game::reset();
}

// The sample guide table, read at start: its step belongs to the main quest
// the first hand-in gives (1002), not to the one a new character enters with
// (the first main-quest notification after login selects nothing). It points
// at the HUD's hang-up button and a tap there ends it.
TEST_F(Guide, TheSampleTablesStepPointsAtTheHangUpButtonOnceTheNextMainQuestComes)
{
    std::ifstream in(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/config/tables.bdf", std::ios::binary);
    const platform::Bytes tables((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    ASSERT_TRUE(BdfManager::loadContainer("tables", tables, &error)) << error;
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    guildManager::reset(); // made again, it reads the sample table
    control& h = hud();
    showWithPictures(h);
    ASSERT_EQ(guide().table.size(), 1u);
    auto quest = [](int number, uint32_t id, bool list) {
        stQuestInfo r;
        r.SetValue("id", id);
        r.SetValue("questtype", uint32_t(0));
        r.SetValue("queststatus", 1);
        r.SetValue("questname", std::string("主线"));
        const Bytes body = r.GetData();
        Bytes m(8, 0);
        m[6] = uint8_t(number >> 8), m[7] = uint8_t(number & 0xFF);
        if (list) m.insert(m.end(), {1, 0, 0, 0});
        m.insert(m.end(), body.begin(), body.end());
        MsgProc_Mission::ProcessMsg(number, m);
    };
    quest(2311, 1001, true); // entering the world with the first main quest
    runFor(100);
    EXPECT_FALSE(guildManager::isGuiding) << "the first notification after login selects nothing";
    quest(2306, 1002, false); // the hand-in's next main quest
    runFor(100);
    auto hangUp = h.getButton(33);
    ASSERT_TRUE(hangUp);
    EXPECT_TRUE(guildManager::isGuiding);
    EXPECT_EQ(guide().currentTarget(), hangUp);
    EXPECT_EQ(guildPluge::Instance().parent(), hangUp.get()) << "the arrow hangs on the hang-up button";
    ASSERT_TRUE(tapThrough(*hangUp, platform::Point{40, 40}));
    EXPECT_TRUE(guide().steps.empty());
    EXPECT_FALSE(guildManager::isGuiding);
}

} // namespace
} // namespace kit
