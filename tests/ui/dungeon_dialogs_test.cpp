// The dungeon side panel, the dungeon entry dialog and the daily dungeon
// confirmation: the HUD's codes, the countdown, claims and leaving, the entry
// dialog's fills and the confirmation's calls.
#include "component/ActionGate.h"
#include <gtest/gtest.h>

#include <algorithm>

#include "SocialFixture.h"
#include "ascript/Script.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzUIManager.h"
#include "ui/ClientDialogs.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/copy/expFbDialog.h"
#include "ui/hud/HudDialogs.h"

using namespace client;

namespace kit {
namespace {

// Fixture for the three dungeon dialogs. Tests feed it HUD codes or script commands, then read
// back labels, the calls collected in sent and the dialogs' instance pointers. Those pointers and
// control::DailyCopyID outlive a single test, so TearDown has to close and reset them or the next
// test would start with a dialog already open.
class Dungeon : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        for (const char* l : {"fbInfo", "fbexpdialog", "dailysure"}) useLayout(l);
        using namespace client::testing;
        // The map table holds a single row, so the first test can pick map 1000 and be sure that
        // no row of its own gives it a HUD mode.
        BdfTestWriter w;
        addMapUiTable(w, {{0, 0, "副本", {8}}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        registerClientDialogs();
        control::DailyCopyID = 0;
    }
    void TearDown() override
    {
        // A test may have closed its dialog already or never opened it, so null instances are
        // skipped.
        for (auto* d : std::initializer_list<VzDialog*>{FBInfoDialog::instance.get(), expFbDialog::instance.get(),
                                                       Dailydecision::instance.get()})
            if (d) d->Close();
        bag::m_cAllItemMap.clear();
        control::DailyCopyID = 0;
        // The calls registered for the dialogs go with them.
        hud::resetCalls();
        SocialTest::TearDown();
    }
    std::shared_ptr<VzLabel> fbLabel(int id) { return FBInfoDialog::getme().getLabel(id); }
};

TEST_F(Dungeon, TheRunCountsDownClaimsByKindAndLeaves)
{
    hud();
    gamemap::getme().setMapIdForTest(1000); // a map without a HUD mode row
    // The fields after the kind are the seconds left, two counts and the award items. The label
    // shows the second count less the first over the second: 10 - 3 gives (7/10).
    code("1+rcfb+125+3+10+<item id='30001' co='2'/>");
    ASSERT_TRUE(FBInfoDialog::instance) << "the dungeon mode row shows the panel";
    FBInfoDialog& p = *FBInfoDialog::instance;
    EXPECT_EQ(p.type(), FBInfoDialog::TYPE_DOING);
    EXPECT_EQ(fbLabel(22)->text(), "(7/10)");
    EXPECT_EQ(hud().Cur_CopyType, 1);
    EXPECT_EQ(p.awards().size(), 1u);
    // 2100 ms covers two whole one-second ticks and leaves a margin of 100 ms: 125 - 2 = 123
    // seconds, shown as 00:02:03.
    runFor(2100);
    EXPECT_EQ(fbLabel(21)->text(), "00:02:03");
    // This code stops after the counts. A missing award field means "unchanged", not "no awards",
    // so the one item from the first code must still be there.
    code("1+rcfb+0+3+10");
    EXPECT_EQ(p.awards().size(), 1u) << "no award field keeps the row";
    runFor(50);
    EXPECT_EQ(fbLabel(21)->text(), "00:00:00");
    EXPECT_FALSE(p.ticking()) << "the tick is gone at 0";

    // Code 2 is the win. It moves the panel to the award state, and its last field, 20, is the
    // number shown on label 33.
    code("2+0+0+0+20");
    EXPECT_EQ(p.type(), FBInfoDialog::TYPE_AWARD);
    EXPECT_TRUE(p.blinking());
    EXPECT_EQ(fbLabel(33)->text(), "20" + bits::text("system", 22));
    sent.clear();
    p.claim(1);
    // The call carries the reply address FBInfoDialog`1. The next step plays that reply as a
    // script, and this is what ends the award state and the blinking.
    EXPECT_EQ(calls(), (std::vector<std::string>{"richangfuben_tongguanjianglilingqu(0,1,FBInfoDialog`1)"}));
    LuaScript::script("opendialog`FBInfoDialog`1");
    EXPECT_EQ(p.type(), FBInfoDialog::TYPE_OVER);
    EXPECT_FALSE(p.blinking());

    struct Case {
        int kind;
        int times;
        std::string claim, leave;
    };
    // Kinds 31 and 35 share one claim function and differ in its last argument, 1 or 2, while the
    // times value comes first. Kind 32 has a function of its own, and the unknown kind 99 must
    // send nothing.
    for (const Case& c : {Case{31, 2, "jingyanfuben_tongguanjianglilingqu(2,FBInfoDialog`2,1)", "jingyanfuben_likaifuben()"},
                          Case{35, 1, "jingyanfuben_tongguanjianglilingqu(1,FBInfoDialog`2,2)", "jingyanfuben_likaifuben()"},
                          Case{32, 1, "shengjifuben_tongguanjianglilingqu(1,FBInfoDialog`3)", "shengjiafuben_likaifuben()"},
                          Case{99, 1, "", ""}}) {
        hud().Cur_CopyType = c.kind;
        sent.clear();
        FBInfoDialog::getme().claim(c.times);
        EXPECT_EQ(calls(), c.claim.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.claim}) << c.kind;
        // The claim's answer frees the next one.
        LuaScript::script("opendialog`FBInfoDialog`2");
    }
    hud().Cur_CopyType = 32;
    sent.clear();
    // Leaving sends the leave call of the current kind, closes the panel and clears the HUD's copy
    // flag, so the kind has to be set before the call.
    FBInfoDialog::getme().leaveCopy();
    EXPECT_EQ(calls(), (std::vector<std::string>{"shengjiafuben_likaifuben()"}));
    EXPECT_FALSE(FBInfoDialog::instance);
    EXPECT_FALSE(hud().isCopy);

    // A loss leaves at once, without a question.
    hud().Cur_CopyType = 1;
    code("1+rcfb+60+0+5");
    ASSERT_TRUE(FBInfoDialog::instance);
    sent.clear();
    // Code 3 is the loss. The kind was put back to 1 above, so the daily dungeon's leave call is
    // expected, and no alert dialog may be left open.
    code("3");
    EXPECT_EQ(calls(), (std::vector<std::string>{"richangfuben_likaifuben()"}));
    EXPECT_FALSE(FBInfoDialog::instance);
    EXPECT_FALSE(alertdialogmanager::isOpen());
    code("2+0+0+0+5");
    EXPECT_FALSE(FBInfoDialog::instance) << "a win after closing builds nothing";
}

TEST_F(Dungeon, BadDungeonPayloadsAreDropped)
{
    code("1+rcfb+125+3+10+<item id='30001' co='2'/>");
    ASSERT_TRUE(FBInfoDialog::instance);
    // The list covers an unknown kind, fields that are no numbers, awards that are no XML, a
    // document type with an entity, a win with missing fields, and a time too large for 32 bits.
    // Each one is fed to the panel that is already open.
    for (const char* bad : {"1+abc", "1+rcfb+x+y+z+not xml", "1+rcfb+9+1+2+<!DOCTYPE x [<!ENTITY e 'y'>]><item id='&e;'/>",
                            "2+x", "2", "1+rcfb+99999999999+1+1"})
        EXPECT_NO_FATAL_FAILURE(code(bad)) << bad;
    // Entries are split at the dash, so this text gives two slots. The first is no element and
    // stays empty but still counts, which keeps the later awards at their positions.
    FBInfoDialog::getme().setAwards("not xml-<item id='30001' co='1'/>", "xml");
    EXPECT_EQ(FBInfoDialog::getme().awards().size(), 2u) << "an entry that is no element leaves its slot empty";
    // Neither a word nor the number 6 may be taken for reply 1, which is the one that moved the
    // panel to TYPE_OVER in the test above.
    FBInfoDialog::getme().OnScriptMsg({"abc"});
    FBInfoDialog::getme().OnScriptMsg({"6"});
    EXPECT_NE(FBInfoDialog::getme().type(), FBInfoDialog::TYPE_OVER);
}

TEST_F(Dungeon, EntryDialogFillsByKindAndEntersWithItsKind)
{
    sent.clear();
    ASSERT_TRUE(hud::showDialog("expFbDialog"));
    expFbDialog& d = expFbDialog::getme();
    // Opening alone sends two requests, one with an extra argument 1 and one without, in this
    // order.
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingyanfuben_mianbandakai(expFbDialog`1,1)",
                                                 "jingyanfuben_mianbandakai(expFbDialog`1)"}));
    // Entry 0 belongs to reply kind 1 and entry 1 to kind 2. The fourth field is divided by 60 for
    // label 23: 90 gives 1.5 and 1800 gives 30.
    d.fbinfo = {"a#b#3#90", "a#b#0#1800"};
    // The second field is used/total: 3/3 leaves 0 and takes the short colour, while 1/3 below
    // leaves 2 in the normal colour. The awards are again split at the dash, and an empty field
    // clears them.
    d.OnScriptMsg({"1+3/3+<item id='30001' co='1'/>-<item id='40001' co='2'/>+0"});
    EXPECT_EQ(d.getLabel(21)->text(), "0");
    EXPECT_EQ(d.getLabel(21)->textColor(), expFbDialog::kShort);
    EXPECT_EQ(d.getLabel(23)->text(), "1.5" + bits::text("system", 26));
    EXPECT_NE(d.getLabel(22)->text().find("3"), std::string::npos);
    EXPECT_EQ(d.awards().size(), 2u);
    d.OnScriptMsg({"2+1/3++0"});
    EXPECT_EQ(d.getLabel(21)->text(), "2");
    EXPECT_EQ(d.getLabel(21)->textColor(), expFbDialog::kNormal);
    EXPECT_EQ(d.getLabel(23)->text(), "30" + bits::text("system", 26));
    EXPECT_TRUE(d.awards().empty());
    EXPECT_EQ(d.uitype, 2);
    // fbinfo has two entries, so kind 3 points past its end, and its x/y is no number pair either.
    EXPECT_NO_FATAL_FAILURE(d.OnScriptMsg({"3+x/y"})) << "a kind without an info entry keeps the labels";
    EXPECT_NO_FATAL_FAILURE(d.OnScriptMsg({"4"}));

    // The second grade is uitype 5. A reply of kind 1 refreshes the dialog without switching it
    // back to 1, so enter still sends grade 2 and sets kind 35, the kind whose claim ends in 2 in
    // the first test.
    d.selectTab(5);
    d.OnScriptMsg({"1+1/3++0"});
    EXPECT_EQ(d.uitype, 5) << "reply 1 keeps the second grade";
    sent.clear();
    d.enter();
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingyanfuben_jinru(2)"}));
    EXPECT_EQ(hud().Cur_CopyType, 35);
}

TEST_F(Dungeon, EveryTableClassOpensByItsQualifiedName)
{
    LuaScript::script("luaopendialog_plus`ui.copy.expFbDialog");
    ASSERT_TRUE(expFbDialog::instance) << "the entry dialog by its class name";
    EXPECT_TRUE(shown(expFbDialog::instance));
    EXPECT_EQ(calls(), (std::vector<std::string>{"jingyanfuben_mianbandakai(expFbDialog`1,1)",
                                                 "jingyanfuben_mianbandakai(expFbDialog`1)"}));
    LuaScript::script("luaclosedialog_plus`ui.copy.expFbDialog");
    EXPECT_FALSE(expFbDialog::instance);

    // Each class of the table reaches its own dialog by that name.
    for (const std::string& qualified : clientDialogClasses()) {
        // The registry knows a dialog by the part after the last dot: ui.copy.expFbDialog becomes
        // expFbDialog.
        const std::string name = qualified.substr(qualified.rfind('.') + 1);
        if (!LuaScript::dialogMaker(name)) continue; // its registration is not part of this world
        LuaScript::script("luaopendialog_plus`" + qualified);
        auto d = VzUIManager::creategetmeDialog(name);
        if (!d) continue; // a dialog whose layout is missing from the sample set
        EXPECT_EQ(d->DialogName(), name) << qualified;
        LuaScript::script("luaclosedialog_plus`" + qualified);
    }
    // The loop skips classes that have no maker here, so this one name is checked against the
    // table directly.
    EXPECT_TRUE(std::find(clientDialogClasses().begin(), clientDialogClasses().end(), "ui.strengthensystem.forgingDialog") !=
                clientDialogClasses().end());
    // The war's fight display and flag bar and the castle panels register their
    // own makers; the server reaches them by their class names as well.
    for (const char* qualified : {"ui.zqh.KfyzFighting", "ui.zqh.kfyzFlag", "ui.zqh.zqhchengzhu", "ui.zqh.zqhmobaiexp"}) {
        const std::string name = std::string(qualified).substr(std::string(qualified).rfind('.') + 1);
        // Unlike the loop above, nothing is skipped here: a missing maker or a dialog that does
        // not open fails the test.
        ASSERT_TRUE(LuaScript::dialogMaker(name)) << name;
        LuaScript::script(std::string("luaopendialog_plus`") + qualified);
        auto d = VzUIManager::creategetmeDialog(name);
        ASSERT_TRUE(d) << qualified;
        EXPECT_EQ(d->DialogName(), name);
        LuaScript::script(std::string("luaclosedialog_plus`") + qualified);
        // creategetmeDialog only looks up what exists, so a null result proves that the close
        // command disposed of the dialog.
        EXPECT_FALSE(VzUIManager::creategetmeDialog(name)) << qualified;
    }
}

TEST_F(Dungeon, DailyConfirmationThroughTheServersClassNameAndScripts)
{
    LuaScript::script("luaopendialog_plus`Dailydecision");
    EXPECT_FALSE(Dailydecision::instance) << "a name without its folders is no qualified class name";
    LuaScript::script("luaopendialog_plus`ui.copy.Dailydecision");
    ASSERT_TRUE(Dailydecision::instance);
    EXPECT_TRUE(shown(Dailydecision::instance));
    LuaScript::script("luaopendialog_plus`ui.ui.NotAClass");
    EXPECT_FALSE(VzUIManager::creategetmeDialog("NotAClass"));

    Dailydecision& d = *Dailydecision::instance;
    d.setMsg(2, 1);
    EXPECT_EQ(d.getLabel(11)->text(), "魔龙血域");
    EXPECT_EQ(d.getLabel(12)->text(), "开放等级:50");
    // The unknown id 9 leaves the labels alone but is still stored. The calls below carry 9, and
    // so does control::DailyCopyID after the challenge.
    d.setMsg(9, 1);
    EXPECT_EQ(d.getLabel(11)->text(), "魔龙血域") << "an id not in the list keeps the labels";
    // State 2 blocks the sweep, so nothing may be sent until state 1 is set.
    d.setsdButtonState(2);
    sent.clear();
    d.sweep();
    EXPECT_TRUE(calls().empty());
    d.setsdButtonState(1);
    d.sweep();
    // One of them at a time: the challenge waits out the sweep's unanswered request.
    frame(ActionGate::kReplyTimeoutMs + 100);
    d.challenge();
    EXPECT_EQ(calls(), (std::vector<std::string>{"richangfuben_daodang(9,1)", "richangfuben_jinru(9,1)"}));
    EXPECT_EQ(hud().Cur_CopyType, 1);
    EXPECT_EQ(control::DailyCopyID, 9);
}

} // namespace
} // namespace kit
