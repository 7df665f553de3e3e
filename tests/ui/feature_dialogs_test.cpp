// The server-defined dialog, the revive dialog and the settings dialog,
// driven as the server and the player drive them.
#include "component/ActionGate.h"
#include <fstream>
#include <iterator>

#include "ChannelFixture.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "core/mydb_gamecfg.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "StructDefines/stMapItem.h"
#include "core/MsgProc_Mission.h"
#include "ui/bag.h"
#include "StructDefines/stItem.h"
#include "ui/control.h"
#include "ui/lua/LuaDialog.h"
#include "ui/reviveDialog.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/tipmsg/stagenoticelabel.h"
#include "../engine/BdfTestWriter.h"
#include "engine/BdfManager.h"

namespace kit {
namespace {

std::string sourceLayout(const std::string& name)
{
    std::ifstream in(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/ui" / (name + ".Xml"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A server layout: label 3, panel 4, button 5, progress bar 7, a grid panel 8
// and its cell template 9 (a label 1 and a button 2 inside).
const char* kServerLayout = R"({"dialog":{"rect":"100,100,600,400","noclosebtn":"1","controls":[
 {"type":"label","id":"3","rect":"20,20,300,30","title":"old"},
 {"type":"panel","id":"4","rect":"20,60,100,40"},
 {"type":"button","id":"5","rect":"20,110,120,44","title":"go"},
 {"type":"progressbar","id":"7","rect":"20,170,200,30"},
 {"type":"panel","id":"8","rect":"20,210,500,180"},
 {"type":"panel","id":"9","rect":"0,0,100,60"},
 {"type":"label","id":"1","parentid":"9","rect":"0,0,80,20","title":"cell"},
 {"type":"button","id":"2","parentid":"9","rect":"0,30,80,24","title":"buy"}]}})";

class FeatureDialogs : public ChannelTest {
protected:
    void TearDown() override
    {
        if (LuaDialog::instance) LuaDialog::instance->Close();
        if (reviveDialog::instance) reviveDialog::instance->Close();
        if (auxiliaryDialog::instance) auxiliaryDialog::instance->Close();
        ChannelTest::TearDown();
    }
    LuaDialog& openLua(const std::string& name = "shop")
    {
        EXPECT_TRUE(LuaScript::script("luaOpenStaticDialog`" + name + "`" + kServerLayout + "`"));
        EXPECT_TRUE(LuaDialog::instance);
        return *LuaDialog::instance;
    }
    bool lua(const std::string& payload) { return LuaScript::script("opendialog`LuaDialog`" + payload); }
};

TEST_F(FeatureDialogs, ServerDefinedDialogRunsItsViewCommands)
{
    LuaDialog& d = openLua();
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(d.DialogName(), "LuaDialog");
    lua("99+3$1$0$Hello+4$3$2$1+7$13$9$30*100+5$0$15$Buy now");
    EXPECT_EQ(d.getLabel(3)->text(), "Hello");
    EXPECT_FALSE(d.getPanel(4)->visible());
    auto bar = d.getProgressbar(7);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->maxValue(), 100);
    EXPECT_EQ(bar->value(), 30);
    EXPECT_EQ(d.getButton(5)->text(), "Buy now");
    lua("99+4$3$2$0+4$3$1$15*25+4$3$3$2*0.5");
    EXPECT_TRUE(d.getPanel(4)->visible());
    EXPECT_EQ(d.getPanel(4)->x(), 15);
    EXPECT_EQ(d.getPanel(4)->y(), 25);
    EXPECT_FLOAT_EQ(d.getPanel(4)->scaleY(), 0.5f);

    // Bad commands are ignored with their diagnostic; the rest still apply.
    LogCapture log;
    lua("99+3$1$0$a$b+3$1$0$After+99$1$0$x+3$0$0$wrongkind+8$3$12$3*2*9*a*b*c*d*e");
    EXPECT_EQ(d.getLabel(3)->text(), "After");
    EXPECT_TRUE(log.has("发生错误1"));
    EXPECT_TRUE(log.has("找不到相应的组件！(99,1)"));
    EXPECT_TRUE(log.has("找不到相应的组件！(3,0)"));
    EXPECT_EQ(d.getPanel(8)->numChildren(), 0) << "3 x 2 with five cells";
    // Codes other than 99 do nothing.
    lua("98+3$1$0$No");
    EXPECT_EQ(d.getLabel(3)->text(), "After");
}

TEST_F(FeatureDialogs, ServerDefinedDialogTapsSendTheirCallsAndCloseIt)
{
    openLua();
    lua("99+5$0$7$shop^1+5$0$7$luacloseui");
    LuaDialog::instance->getButton(5)->callclick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"shop`1()"}));
    EXPECT_FALSE(LuaDialog::instance);
    EXPECT_FALSE(VzUIManager::creategetmeDialog("LuaDialog"));
}

TEST_F(FeatureDialogs, ServerDefinedDialogGridsCellsAndReopening)
{
    LuaDialog& d = openLua();
    // Two cells of template 9: a moved label and a button with its own click text.
    lua("99+8$3$12$2*1*9*1&1&1&1#2@2&0&7&buy^7@1&1&0&first*1&1&0&second");
    auto grid = d.getPanel(8);
    ASSERT_EQ(grid->numChildren(), 2);
    auto first = std::dynamic_pointer_cast<VzPanel>(grid->getChildAt(0));
    auto second = std::dynamic_pointer_cast<VzPanel>(grid->getChildAt(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->x(), first->width());
    auto label = std::dynamic_pointer_cast<VzLabel>(first->getComponent(1));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->x(), 1);
    EXPECT_EQ(label->y(), 2);
    EXPECT_EQ(label->text(), "first");
    std::dynamic_pointer_cast<VzButton>(first->getComponent(2))->callclick();
    EXPECT_EQ(calls(), (std::vector<std::string>{"buy`7()"}));

    // The same name keeps the first layout; another name replaces the dialog.
    LuaScript::script(std::string("luaOpenStaticDialog`shop`{\"dialog\":{\"rect\":\"0,0,10,10\",\"controls\":[]}}`"));
    EXPECT_EQ(LuaDialog::instance.get(), &d);
    EXPECT_TRUE(d.getLabel(3));
    LuaScript::script(std::string("luaOpenStaticDialog`other`") + kServerLayout + "`");
    ASSERT_TRUE(LuaDialog::instance);
    EXPECT_EQ(LuaDialog::instance->curName, "other");
    // The close command takes the modal cover down with the dialog.
    control::getme().setBGpanelVisible(true);
    EXPECT_TRUE(LuaScript::script("luaclosedialog_plus`LuaDialog"));
    EXPECT_TRUE(LuaDialog::instance) << "only the qualified class name closes it";
    EXPECT_TRUE(LuaScript::script("luaclosedialog_plus`ui.lua.LuaDialog"));
    EXPECT_FALSE(LuaDialog::instance);
    EXPECT_FALSE(control::showBGPanel);
}

class ReviveDialogTest : public FeatureDialogs {
protected:
    void SetUp() override
    {
        FeatureDialogs::SetUp();
        writeLayout("revive", sourceLayout("revive"));
    }
    int revives() const
    {
        int n = 0;
        for (const auto& c : calls())
            if (c == "FuHuoQianDuan(1)") ++n;
        return n;
    }
    // The message as label 4 shows it.
    static std::string shown() { return reviveDialog::instance->getLabel(4)->text(); }
    static std::string text(const char* section, int index)
    {
        const std::string* t = BdfManager::getGlobalString(section, index);
        return t ? *t : std::string();
    }
    // A plain dialog of a name shown on the main layer.
    std::shared_ptr<VzDialog> shownDialog(const std::string& name)
    {
        auto d = std::make_shared<VzDialog>();
        d->setDialogName(name);
        d->setVisible(true);
        return d;
    }
};

TEST_F(ReviveDialogTest, CountsDownThenAsksForTheTownEverySecond)
{
    EXPECT_TRUE(LuaScript::script("opendialog`reviveDialog`1+K+10+0+1"));
    ASSERT_TRUE(reviveDialog::instance);
    reviveDialog& d = *reviveDialog::instance;
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(d.parent(), VzUIManager::OverUI().get()) << "above the ordinary dialogs";
    // The killer line, the count in red and the suffix.
    auto message = [](int count) {
        return "<font size='28' color='#ffffff'>" + text("system", 177) + "<font size='28' color='#00ffff'>K</font>" +
               text("system", 180) + "</font><br><font size='30' color='#ff0000'>" + std::to_string(count) +
               "<font size='28' color='#ffffff'>" + text("system", 179) + "</font>";
    };
    EXPECT_EQ(shown(), message(10));
    EXPECT_FALSE(d.getLabel(8)->visible()) << "no price";
    for (int expected = 9; expected >= 1; --expected) {
        frame(1000);
        EXPECT_EQ(shown(), message(expected));
    }
    EXPECT_EQ(revives(), 0);
    frame(1000);
    EXPECT_EQ(revives(), 1);
    EXPECT_EQ(shown(), message(1)) << "the message keeps showing 1";
    frame(1000);
    frame(1000);
    EXPECT_EQ(revives(), 3);

    // The server's 2 hides it; the command path then closes it.
    EXPECT_TRUE(LuaScript::script("opendialog`reviveDialog`2"));
    EXPECT_FALSE(reviveDialog::instance);
    frame(1000);
    EXPECT_EQ(revives(), 3);
}

TEST_F(ReviveDialogTest, SubCommandTwoWithoutADialogCreatesNone)
{
    LuaScript::script("opendialog`reviveDialog`2");
    EXPECT_FALSE(reviveDialog::instance);
    EXPECT_FALSE(VzUIManager::creategetmeDialog("reviveDialog"));
}

TEST_F(ReviveDialogTest, OpeningClosesTheVisibleDialogsTheListDoesNotName)
{
    // The sample list names the HUD: it stays.
    auto hud = shownDialog("control");
    auto a = shownDialog("ordinaryA");
    auto b = shownDialog("ordinaryB");
    auto listed = shownDialog("mainDialog"); // in the "revive" 0 list
    auto fighting = shownDialog("KfyzFighting");
    LuaScript::script("opendialog`reviveDialog`1+K+5+500+2");
    EXPECT_TRUE(hud->visible());
    EXPECT_TRUE(hud->parent());
    EXPECT_TRUE(listed->visible());
    EXPECT_TRUE(fighting->visible());
    EXPECT_TRUE(a->disposed());
    EXPECT_TRUE(b->disposed());
    reviveDialog& d = *reviveDialog::instance;
    EXPECT_FALSE(d.getButton(5)->visible());
    EXPECT_TRUE(d.getButton(6)->visible());
    EXPECT_TRUE(d.getLabel(8)->visible()) << "the price line shows whatever the button set";
    d.getButton(6)->callclick();
    EXPECT_EQ(calls().back(), "FuHuoQianDuan(1)");
    // No answer came: the other choice waits out the gate's timeout.
    frame(ActionGate::kReplyTimeoutMs + 100);
    d.getButton(5)->callclick();
    EXPECT_EQ(calls().back(), "FuHuoQianDuan(2)");
    LuaScript::script("opendialog`reviveDialog`2");

    // A list that does not name the HUD: the HUD is closed like the others.
    client::testing::BdfTestWriter strings;
    strings.section("revive", 0, "mainDialog");
    ASSERT_TRUE(BdfManager::loadContainer("string", strings.build()));
    ASSERT_TRUE(BdfManager::setGlobalString("string"));
    auto hud2 = shownDialog("control");
    LuaScript::script("opendialog`reviveDialog`1+K+5+0+1");
    EXPECT_TRUE(hud2->disposed());
    EXPECT_TRUE(listed->visible());
}

TEST_F(ReviveDialogTest, FollowsTheHudsDungeonModeAndItsNameHiding)
{
    control::instance = std::make_shared<control>();
    control& hud = *control::instance;
    hud.isCopy = true;
    hud.isDBQB = true; // the map's HUD mode hides player names
    auto other = shownDialog("ordinaryA");
    LuaScript::script("opendialog`reviveDialog`1+Killer7+5+0+1");
    reviveDialog& d = *reviveDialog::instance;
    EXPECT_EQ(shown().find("Killer7"), std::string::npos) << shown();
    EXPECT_TRUE(other->disposed()) << "closed through the HUD";

    // On the spot keeps the dungeon mode; the town leaves it and applies the map's mode again.
    const int applied = hud.mapHudApplied;
    d.getButton(5)->callclick();
    EXPECT_TRUE(hud.isCopy);
    EXPECT_EQ(hud.mapHudApplied, applied);
    frame(ActionGate::kReplyTimeoutMs + 100); // unanswered: the gate's timeout passes
    d.getButton(6)->callclick();
    EXPECT_FALSE(hud.isCopy);
    EXPECT_EQ(hud.mapHudApplied, applied + 1);
    // Out of the dungeon already, the town applies the map's mode again all the same.
    d.getButton(6)->callclick();
    EXPECT_FALSE(hud.isCopy);
    EXPECT_EQ(hud.mapHudApplied, applied + 2);

    // Names shown on other maps; the hidden dialog's stop applies the mode
    // again only when the last choice was not on the spot.
    hud.isDBQB = false;
    hud.isCopy = true;
    frame(ActionGate::kReplyTimeoutMs + 100); // the town choice went unanswered
    LuaScript::script("opendialog`reviveDialog`1+Killer7+5+0+1");
    EXPECT_NE(shown().find("Killer7"), std::string::npos);
    d.getButton(5)->callclick();
    const int before = hud.mapHudApplied;
    LuaScript::script("opendialog`reviveDialog`2");
    EXPECT_EQ(hud.mapHudApplied, before);
    EXPECT_TRUE(hud.isCopy);

    // A death in a dungeon that the countdown answers (no button, type "1"):
    // sub-command 2 applies the mode again, and so does the disposal after it.
    LuaScript::script("opendialog`reviveDialog`1+Killer7+5+0+1");
    ASSERT_TRUE(reviveDialog::instance);
    const int dead = hud.mapHudApplied;
    LuaScript::script("opendialog`reviveDialog`2");
    EXPECT_FALSE(reviveDialog::instance);
    EXPECT_EQ(hud.mapHudApplied, dead + 2);
}

TEST_F(ReviveDialogTest, AKillersNameIsShownAsTextNotAsMarkup)
{
    LuaScript::script("opendialog`reviveDialog`1+<font size='60'>GM</font>&amp;+5+0+1");
    ASSERT_TRUE(reviveDialog::instance);
    EXPECT_EQ(shown().find("<font size='60'>"), std::string::npos) << shown();
    EXPECT_NE(shown().find("&lt;font size=&#39;60&#39;&gt;GM&lt;/font&gt;&amp;amp;"), std::string::npos) << shown();
}

class SettingsDialogTest : public FeatureDialogs {
protected:
    void SetUp() override
    {
        FeatureDialogs::SetUp();
        writeLayout("auxiliary", sourceLayout("auxiliary"));
        loadAtlas("ui_aux", {{"aux_itemnull_1", 86, 86}, {"aux_down_1", 28, 26}, {"aux_up_1", 28, 26}, {"aux_bar_1", 8, 24},
                             {"aux_bar_2", 8, 24}, {"aux_bar_3", 8, 24}, {"aux_frame_1", 8, 8}, {"aux_frame_2", 8, 8},
                             {"aux_frame_3", 8, 8}, {"aux_frame_4", 8, 8}, {"aux_frame_5", 8, 8}, {"aux_frame_6", 8, 8},
                             {"aux_frame_7", 8, 8}, {"aux_frame_8", 8, 8}, {"aux_frame_9", 8, 8}});
        loadAtlas("ui_base", {{"slider_track_1", 8, 24}, {"slider_track_2", 8, 24}, {"slider_track_3", 8, 24}, {"slider_thumb_1", 40, 40},
                              {"slider_thumb_21", 40, 40}});
        stUserSettingsEndecoder::boReceived = true;
        auto& s = stUserSettingsEndecoder::settinginfo;
        s.nHpValue(50);
        s.nMpValue(30);
        s.HpReturnValue(5);
        s.HPDrugid(0);
        s.MPDrugid(11);
        s.nHpReturnID(41);
        s.boBGMusic(true);
        s.nPickItemLvl(2);
    }
    auxiliaryDialog& open()
    {
        auxiliaryDialog& d = auxiliaryDialog::getme();
        d.setVisible(true);
        frame();
        return d;
    }
    platform::Point centreOf(const std::shared_ptr<VzComponent>& c)
    {
        const auto b = c->getBounds(&rt->stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

TEST_F(SettingsDialogTest, ADragPastTheLeftEndStopsAtOnePercentAndTheRestIsIgnored)
{
    auxiliaryDialog& d = open();
    EXPECT_EQ(d.sliderValue(auxiliaryDialog::HP), 50);
    EXPECT_EQ(d.getLabel(12)->text(), "50%");
    const auto p = centreOf(d.getButton(15));
    drag(p.x, p.y, {{p.x - 40, p.y}, {p.x - 200, p.y}, {p.x - 100, p.y}, {p.x + 50, p.y}});
    EXPECT_EQ(d.sliderValue(auxiliaryDialog::HP), 1);
    EXPECT_EQ(d.getLabel(12)->text(), "1%");
    // A new touch can drag again.
    const auto q = centreOf(d.getButton(15));
    drag(q.x, q.y, {{q.x + 126, q.y}});
    EXPECT_GT(d.sliderValue(auxiliaryDialog::HP), 40);
    EXPECT_LT(d.sliderValue(auxiliaryDialog::HP), 60);
}

// The HP slot's picker offers the list's potions; one the player is too low
// for is refused with the notice and the picker stays, another fills the slot
// and closes the picker with its rows.
TEST_F(SettingsDialogTest, TheItemPickerFillsTheSlotOnlyWithAnItemThePlayerMayUse)
{
    auto player = std::make_shared<MainPlayer>();
    player->m_nLevel = 20;
    Game::setMainPlayer(player);
    for (auto [id, level] : {std::pair{3, 1}, std::pair{11, 30}, std::pair{16, 60}}) {
        auto base = std::make_shared<stItemBase>();
        base->id = id;
        base->name = "药" + std::to_string(id);
        base->wearlvl = level;
        base->dis = id == 3 ? "回复" : "<font color='#ff0000'>回复生命值的药水</font>";
        mydb_gamecfg::mydb_item_base_map.put(HashKey(int64_t(id)), base);
    }
    auxiliaryDialog& d = open();
    ASSERT_TRUE(tapShown(*d.getPanel(16)));
    runFor(200); // the list lays its rows out
    auto list = d.getListBox(56);
    ASSERT_TRUE(d.getPanel(201)->visible());
    ASSERT_EQ(list->comCount(), 3);
    auto row = [&](int i) { return std::dynamic_pointer_cast<Drugspanel>(list->getcom(i)); };
    ASSERT_TRUE(row(1));
    EXPECT_EQ(row(1)->itemId(), 11);
    // Each row's description is as wide as its text.
    auto dis = [&](int i) { return std::dynamic_pointer_cast<VzLabel>(row(i)->getComponent(80)); };
    ASSERT_TRUE(dis(0) && dis(1));
    EXPECT_GT(dis(0)->width(), 0);
    EXPECT_GT(dis(1)->width(), dis(0)->width() * 3) << "a longer description, a wider label";
    ASSERT_TRUE(tapShown(*row(1)));
    frame();
    EXPECT_TRUE(d.getPanel(201)->visible()) << "too high for level 20: the picker stays";
    EXPECT_EQ(list->comCount(), 3);
    EXPECT_TRUE(stagenoticelabel::instance && stagenoticelabel::instance->running());
    ASSERT_TRUE(tapShown(*row(0)));
    frame();
    EXPECT_FALSE(d.getPanel(201)->visible());
    EXPECT_EQ(list->comCount(), 0);
    d.onClose();
    EXPECT_EQ(stUserSettingsEndecoder::settinginfo.HPDrugid(), 3) << "the choice is saved with the dialog";
    mydb_gamecfg::mydb_item_base_map.clear();
}

// A tap on a slider's bar puts the knob there; beyond either end's position
// it takes that end's value.
TEST_F(SettingsDialogTest, ATapOnTheBarBeyondAnEndGivesThatEnd)
{
    auxiliaryDialog& d = open();
    auto bar = d.getPanel(13);
    ASSERT_EQ(d.sliderValue(auxiliaryDialog::HP), 50);
    const float mid = bar->height() / 2;
    ASSERT_TRUE(tapThrough(*bar, platform::Point{bar->width() - 2, mid}));
    EXPECT_EQ(d.sliderValue(auxiliaryDialog::HP), 100);
    ASSERT_TRUE(tapThrough(*bar, platform::Point{1, mid}));
    EXPECT_EQ(d.sliderValue(auxiliaryDialog::HP), 1);
    EXPECT_EQ(d.getLabel(12)->text(), "1%");
    ASSERT_TRUE(tapThrough(*bar, platform::Point{4 + (bar->width() - 8) * 0.305f, mid}));
    EXPECT_EQ(d.sliderValue(auxiliaryDialog::HP), 30);
}

// Each threshold's sentence starts where the layout puts it and is as wide
// as its text, whatever the value makes it say.
TEST_F(SettingsDialogTest, EachThresholdSentenceIsAsWideAsItsText)
{
    auxiliaryDialog& d = open();
    for (int id : {151, 144, 145}) {
        auto l = d.getLabel(id);
        ASSERT_TRUE(l);
        EXPECT_FALSE(l->text().empty()) << id;
        EXPECT_GT(l->width(), 0) << id;
        EXPECT_LT(l->width(), 340) << id << " keeps the layout's width";
        EXPECT_FLOAT_EQ(l->x(), 372) << id;
    }
    const float at50 = d.getLabel(151)->width();
    const auto p = centreOf(d.getButton(15));
    drag(p.x, p.y, {{p.x - 300, p.y}}); // 1 %
    EXPECT_LT(d.getLabel(151)->width(), at50) << "one digit fewer";
}

TEST_F(SettingsDialogTest, ClosingSendsTheRecordAndShowsTheTip)
{
    auxiliaryDialog& d = open();
    EXPECT_EQ(d.currentQuality(), 2);
    d.getCheckbox(70)->setSelected(false);
    d.getCheckbox(64)->setSelected(true);
    sent.clear();
    d.onClose();
    ASSERT_EQ(sentOf(682).size(), 1u);
    const auto& s = stUserSettingsEndecoder::settinginfo;
    EXPECT_FALSE(s.boBGMusic());
    EXPECT_TRUE(s.boBlockOtherplayer());
    EXPECT_EQ(s.nHpValue(), 50);
    EXPECT_EQ(s.HPDrugid(), 1) << "a slot without an item saves item 1";
    EXPECT_EQ(s.MPDrugid(), 11);
    EXPECT_EQ(s.nPickItemLvl(), 2);
    ASSERT_TRUE(stagenoticelabel::instance);
    EXPECT_NE(stagenoticelabel::instance->label()->text().find("设置已保存"), std::string::npos);
    EXPECT_FALSE(auxiliaryDialog::instance);
    ASSERT_EQ(sentOf(10272).size(), 1u) << "the join mode follows the settings";
    EXPECT_EQ(sentOf(10272)[0].bytes.at(8), 2);
}

TEST_F(SettingsDialogTest, AQualityBeyondTheListIsShownAndSavedAsOne)
{
    stUserSettingsEndecoder::settinginfo.nPickItemLvl(9);
    sent.clear();
    auxiliaryDialog& d = open();
    EXPECT_EQ(d.currentQuality(), 1);
    EXPECT_EQ(sentOf(682).size(), 1u);
    EXPECT_EQ(stUserSettingsEndecoder::settinginfo.nPickItemLvl(), 1);
    EXPECT_EQ(stUserSettingsEndecoder::settinginfo.nHpValue(), 50) << "everything else as stored";
    // The list offers the other qualities, in list order.
    EXPECT_EQ(d.getLabel(207)->text(), "绿色");
    EXPECT_EQ(d.getLabel(208)->text(), "蓝色");
}

TEST_F(SettingsDialogTest, EveryPageIsBuiltAtOnceAndTheTabButtonsSwitchThem)
{
    auxiliaryDialog& d = open();
    auto tab = d.getTab(1);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->selectindex(), 0);
    // Controls of every page exist before any page was chosen.
    for (int id : {15, 16, 48, 182, 206, 64, 70, 76})
        EXPECT_TRUE(d.getComponent(id)) << id;
    const int pages[3] = {310, 311, 312};
    const int buttons[3] = {2, 3, 58};
    for (int chosen : {2, 0, 1}) {
        ASSERT_TRUE(d.getTabButton(buttons[chosen]));
        d.getTabButton(buttons[chosen])->callclick();
        EXPECT_EQ(tab->selectindex(), chosen);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d.getPanel(pages[i])->parent() == tab.get(), i == chosen) << chosen << " page " << i;
    }
    // What another page holds is still read and saved.
    d.getCheckbox(64)->setSelected(true);
    d.onClose();
    EXPECT_TRUE(stUserSettingsEndecoder::settinginfo.boBlockOtherplayer());
}

TEST_F(SettingsDialogTest, ARecordArrivingInTheGameBuildsTheDialogHiddenAndShowsIt)
{
    const int savedProc = Brov_Main::g_gameProc;
    Brov_Main::g_gameProc = Brov_Main::PROG_GAME;
    stUserSettingsEndecoder::resetForNewCharacter();
    // A record as the server sends it: the head, boNewHuman, nSize 53, the fields.
    auto record = [](int hpValue, bool newHuman) {
        stUserSettingsEndecoder r;
        r.nHpValue(hpValue);
        platform::Bytes b = r.GetData();
        b[8] = newHuman ? 1 : 0;
        b[9] = 53;
        b[10] = b[11] = b[12] = 0;
        return b;
    };
    // A new character: the defaults go through the dialog, built for it and left hidden.
    MsgProc_MainPlayer::ProcessMsg(682, record(80, true));
    ASSERT_TRUE(auxiliaryDialog::instance);
    auxiliaryDialog& d = *auxiliaryDialog::instance;
    EXPECT_FALSE(d.visible());
    EXPECT_FALSE(d.parent());
    EXPECT_EQ(d.getLabel(12)->text(), "50%");
    EXPECT_EQ(sentOf(682).size(), 1u);
    // A later record is shown by the same hidden dialog.
    MsgProc_MainPlayer::ProcessMsg(682, record(70, false));
    EXPECT_EQ(auxiliaryDialog::instance.get(), &d);
    EXPECT_FALSE(d.parent());
    EXPECT_EQ(d.getLabel(12)->text(), "70%");
    EXPECT_EQ(sentOf(682).size(), 1u) << "showing a received record sends nothing";
    Brov_Main::g_gameProc = savedProc;
}

TEST_F(SettingsDialogTest, SavingRebuildsThePotionAndPickUpLists)
{
    auto player = std::make_shared<MainPlayer>();
    player->m_nLevel = 60;
    Game::setMainPlayer(player);
    auto potion = std::make_shared<stItem>();
    potion->dwBaseID = 11;
    bag::m_cAllItemMap.put(HashKey("1"), potion);
    auto stale = std::make_shared<stItem>();
    stale->dwBaseID = 3;
    player->m_HPDrugs = {stale};
    player->m_AutoPickMap[0] = {std::make_shared<stMapItem>()}; // an item no longer in the ground store
    auxiliaryDialog& d = open();
    d.setHpItem(11);
    d.onClose();
    ASSERT_EQ(player->m_HPDrugs.size(), 1u);
    EXPECT_EQ(player->m_HPDrugs[0], potion) << "the chosen potion, from the bag";
    EXPECT_TRUE(player->m_AutoPickMap[0].empty());
    bag::m_cAllItemMap.clear();
}

// The record that builds the dialog comes before the server tells the
// player's job: the skill row follows the job the dialog is shown for.
TEST_F(SettingsDialogTest, TheSkillRowIsTheOneOfTheJobTheDialogIsShownFor)
{
    auto player = std::make_shared<MainPlayer>();
    Game::setMainPlayer(player);
    auxiliaryDialog& d = auxiliaryDialog::getme(); // built hidden, while the player still counts as a warrior
    for (auto [job, row] : {std::pair{2, 37}, std::pair{3, 40}, std::pair{1, 34}}) {
        player->m_nJob = job;
        d.setVisible(true);
        frame();
        for (int id : {34, 37, 40}) EXPECT_EQ(d.getPanel(id)->visible(), id == row) << "job " << job << " row " << id;
        EXPECT_EQ(d.getPanel(row)->y(), 20) << "at the top of the skill area";
        d.setVisible(false);
    }
}

} // namespace
} // namespace kit
