// The ornament window (compose and identify) and the body-training window:
// opening from the HUD through the registry, the grade rule shared with the
// item tooltip, the attribute texts, the recipe stock and material ids, the
// identify grid and replies, the training calls and automatic training,
// and bad replies.
#include <gtest/gtest.h>

#include "component/ActionGate.h"

#include "SocialFixture.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "ui/ClientDialogs.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/strengthensystem/Moshi.h"
#include "ui/strengthensystem/PracticeBodyDialog.h"

using namespace client;

namespace kit {
namespace {

// The payload and cost strings below spell these numbers out again, such as 181=20 in a recipe or
// 20015-500 in an identify reply, so a changed value has to be changed there too.
constexpr int SHARD = 181, CRYSTAL = 182, SEAL = 183, GOLD = 20015;
constexpr int HAT = 60001, HAT2 = 60002, SCARF = 60011, CHARM = 60021;

// Each test gets its own item and recipe tables, a main player and the registered dialogs. Stock
// comes from item() and worn(), body() and moshi() put the windows on screen, and what a window
// asks of the server is read back through calls(). Tests clear sent first wherever they expect an
// exact list of calls.
class OrnamentBody : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        useLayout("ui_moshi");
        useLayout("ui_lianti");
        using namespace client::testing;
        BdfTestWriter w;
        // id, name, type, subtype
        const std::vector<std::tuple<int, const char*, int, int>> items = {
            {SHARD, "魔饰碎片", 3, 0}, {CRYSTAL, "魔晶", 3, 0},   {SEAL, "鉴定符", 3, 0},    {GOLD, "金币", 3, 0},
            {HAT, "青铜斗笠", 2, 20},  {HAT2, "玄铁斗笠", 2, 20}, {SCARF, "青铜头巾", 2, 21}, {CHARM, "青铜护心", 2, 22},
            {SWORD, "裁决之杖", 2, 3},
        };
        std::vector<std::optional<std::vector<BdfTestWriter::Cell>>> rows;
        // The type is written twice because it fills both the type and the sontype column. The
        // ornaments are type 2 with subtypes 20 to 22; the sword shares the type but has subtype
        // 3, so it can show that the grid filters by subtype.
        for (const auto& [id, name, type, sub] : items)
            rows.push_back(std::vector{N(id), T(name), N(type), N(type), N(sub), N(11)});
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("sontype"), ICol("subtype"), ICol("icon")},
                rows);
        std::vector<std::optional<std::vector<BdfTestWriter::Cell>>> recipes;
        // Each recipe is stored once per job, which makes four rows. A window that ignored the job
        // would list a hat twice, and the test that expects two recipes would fail.
        for (int job : {1, 2}) {
            recipes.push_back(std::vector{N(HAT), N(job), N(HAT), T("20%"), T("181=20#182=10#60011=1")});
            // The hat 60001 stands twice in the cost on purpose: it gives four material cells, but
            // only one item id to send.
            recipes.push_back(std::vector{N(HAT2), N(job), N(HAT2), T("10%"), T("181=5#182=5#60001=1#60001=1")});
        }
        w.table("clientdb_magicjewelry",
                {ICol("id"), ICol("job"), ICol("acquisition"), TCol("probability"), TCol("cost")}, recipes);
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, so
        // TearDown must cope with windows that were never created.
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        auto me = std::make_shared<MainPlayer>();
        me->m_nJob = 2;
        Game::setMainPlayer(me);
        registerClientDialogs();
    }
    void TearDown() override
    {
        // Most tests open just one of the windows, so each instance is checked for null before it
        // is closed.
        if (Moshi::instance) Moshi::instance->Close();
        if (PracticeBodyDialog::instance) PracticeBodyDialog::instance->Close();
        if (itemshowpanel::instance) itemshowpanel::instance->Close();
        // The bag map and the worn pieces are static and outlive the fixture object. Left filled,
        // they would add to the stock counts and grids of the next test.
        bag::m_cAllItemMap.clear();
        characterDialog::resetModel();
        hud::resetCalls();
        SocialTest::TearDown();
    }
    std::shared_ptr<stItem> item(uint32_t id, int base, int count = 1, int streng = 0)
    {
        auto it = std::make_shared<stItem>();
        // Only the low 16 bits of the id are stored, low byte first: 300 becomes 44 and 1. Ids
        // have to differ within a test and stay below 65536, or two items would share a key in the
        // bag.
        it->i64ItemID[0] = uint8_t(id);
        it->i64ItemID[1] = uint8_t(id >> 8);
        it->dwBaseID = base;
        it->dwCount = count;
        it->btStrengCount = streng;
        it->getbase();
        EXPECT_TRUE(it->ItemBase) << base;
        bag::m_cAllItemMap.put(HashKey(it->getItemId()), it);
        return it;
    }
    // Builds the item id the same way as item(), so the two must not be given the same number. The
    // piece goes to the character model only and never into the bag map; the slot travels in
    // location.btIndex.
    void worn(uint32_t id, int base, int slot)
    {
        stItem it;
        it.i64ItemID[0] = uint8_t(id);
        it.i64ItemID[1] = uint8_t(id >> 8);
        it.dwBaseID = base;
        it.dwCount = 1;
        it.location.btIndex = slot;
        it.getbase();
        characterDialog::addItem(it);
    }
    // An empty text is refused first, because find("") succeeds in any string and a missing system
    // text would then pass as shown.
    bool tipShows(const std::string& text) { return !text.empty() && centreTip().find(text) != std::string::npos; }
    // The windows as the player sees them, so that a tap reaches their buttons.
    PracticeBodyDialog& body()
    {
        // A window without a stage is shown again, so calling this after Close() could reopen it.
        // A test that checks a closed window must stay away from this helper.
        auto& d = PracticeBodyDialog::getme();
        if (!d.stage()) showWithPictures(d);
        return d;
    }
    Moshi& moshi()
    {
        auto& d = Moshi::getme();
        if (!d.stage()) showWithPictures(d);
        return d;
    }
    // The recipe cell of that id after its category was chosen.
    void openRecipe(const std::string& id)
    {
        // The first cell with the id is tapped and ends the search. FAIL() leaves only this
        // helper: the calling test is marked failed but runs on.
        for (const auto& r : moshi().recipes())
            if (r->id() == id) return r->onTap();
        FAIL() << "no recipe " << id;
    }
    static std::vector<std::string> lines(const std::string& markup)
    {
        // Cutting at '<' leaves pieces of the form tag>text, and only the text after '>' is kept.
        // "<br>10-20" yields "10-20", while a tag with nothing behind it, or text before the first
        // tag, yields nothing.
        std::vector<std::string> out;
        for (const std::string& l : bits::cut(markup, '<'))
            if (!l.empty() && l.find('>') != std::string::npos && l.substr(l.find('>') + 1) != "")
                out.push_back(l.substr(l.find('>') + 1));
        return out;
    }
};

// ---------------------------------------------------------------- body training

TEST_F(OrnamentBody, GradesAndStagesWithTheTopHeldPastLevel40)
{
    // A grade has eight stages. From 1 to 40 the grade is (level - 1) / 8 + 1 and the stage (level
    // - 1) % 8 + 1, so 9 gives grade 2 stage 1 and 16 gives grade 2 stage 8. Zero and negative
    // levels give grade 1 stage 0. The value 99999999999 does not fit 32 bits and must still end
    // at the top.
    struct Case {
        int64_t level;
        int pin, jie;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {8, 1, 8}, {9, 2, 1}, {16, 2, 8}, {40, 5, 8}, {41, 5, 8}, {99999999999, 5, 8}, {-3, 1, 0}};
    for (const Case& c : cases) {
        // ShowNum returns nothing here; it leaves its result in the static pin and jie, which hold
        // only until the next call.
        PracticeBodyDialog::ShowNum(c.level);
        EXPECT_EQ(PracticeBodyDialog::pin, c.pin) << c.level;
        EXPECT_EQ(PracticeBodyDialog::jie, c.jie) << c.level;
    }
    EXPECT_EQ(PracticeBodyDialog::colourOf(5), 0xFF8A18u);
    EXPECT_STREQ(PracticeBodyDialog::glowOf(6), "lianti_orange") << "no grade beyond the fifth";

    // The tooltip's line takes the same rule: a level of 41 is the top, not a sixth grade.
    itemshowpanel& tip = itemshowpanel::getme();
    tip.showLianTiInfo(41);
    EXPECT_EQ(tip.liantiText(), "炼体：五品8重");
    tip.showLianTiInfo(9);
    EXPECT_EQ(tip.liantiText(), "炼体：二品1重");
}

TEST_F(OrnamentBody, AttributeTextsKeepTheDisplayOrderAndDropHalfRanges)
{
    const std::string three = PracticeBodyDialog::attributeText("3=20-4=10-22=150-24=35");
    // Code 3 is the upper end and code 4 the lower, so 3=20 with 4=10 reads 10-20. Code 22 counts
    // in hundredths of a percent, which turns 150 into 1.5%, while code 24 is shown as it stands.
    EXPECT_EQ(lines(three), (std::vector<std::string>{"物理攻击：", "10-20", "暴击率：", "1.5%", "暴击伤害：", "35"}));
    // Code 3 without a usable code 4 gives no line at all. In the last list the unknown code 99,
    // the value x and the bare "=" drop out, and 24 is shown before 23.
    struct Case {
        const char* list;
        std::vector<std::string> shown;
    } cases[] = {
        {"3=20", {}},
        {"", {}},
        {"3=20-4=-1", {}},                                 // a negative end is missing
        {"22=100-22=5-27=100", {"暴击率：", "0.05%", "减伤：", "1%"}}, // the later value wins
        {"24=7-23=9-99=5-3=x-=", {"暴击伤害：", "7", "暴击抵抗：", "9"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(PracticeBodyDialog::attributeText(c.list)), c.shown) << c.list;
}

TEST_F(OrnamentBody, TheHudOpensBodyTrainingBehindItsGateAndAsksForPartZero)
{
    // The HUD looks for the button's number in this list. Without "37" the tap ends in a tip and
    // no dialog object is made.
    hud().openBtnindexLst.clear();
    hud().onLianti();
    EXPECT_TRUE(tipShows(bits::text("system", 262)));
    EXPECT_FALSE(PracticeBodyDialog::instance);

    hud().openBtnindexLst.push_back("37");
    sent.clear();
    hud().onLianti();
    ASSERT_TRUE(PracticeBodyDialog::instance) << "the registry builds the real dialog";
    EXPECT_EQ(hud::liveDialog("PracticeBodyDialog").get(), PracticeBodyDialog::instance.get());
    EXPECT_TRUE(shown(PracticeBodyDialog::instance));
    EXPECT_TRUE(body().needSpaceClose);
    // The first number after the name is the request, 1 for the state and 2 for training. The
    // third is the body part, and the last is the auto-buy flag.
    EXPECT_EQ(calls(), (std::vector<std::string>{"LianTiSystem(PracticeBodyDialog`1,0,0,0)"}));

    // The server's state reaches the open dialog by its name.
    LuaScript::script("opendialog`PracticeBodyDialog`1+0=9+9+0+3=20-4=10+10+200+172=3+0+");
    // Part 0 was sent with level 9, which is the first stage of the second grade.
    EXPECT_EQ(body().getLabel(PracticeBodyDialog::TITLE)->text(), "二品1重（头部）");
}

TEST_F(OrnamentBody, StateRepliesSetGlowsCostAndTheAutoBuyFlag)
{
    body();
    // Fields are parted by '+': the reply kind, the part=level list, a level, the order level, the
    // attributes, the experience, its limit, the material with its amount, and the maximum flag.
    // The list also names part 99, which has no glow to set.
    body().OnScriptMsg({"1+0=0-1=8-2=9-7=40-99=3+9+0+3=20-4=10+50+200+180=3+0+"});
    EXPECT_FALSE(body().getAnimation(PracticeBodyDialog::GLOW + 0)->visible()) << "level 0 has no glow";
    ASSERT_TRUE(body().getAnimation(PracticeBodyDialog::GLOW + 1)->visible());
    // rfind(name, 0) == 0 tests that the frame name starts with the glow's name, so the frame
    // number behind it does not matter. Levels 8, 9 and 40 are grades 1, 2 and 5, hence white,
    // green and orange.
    EXPECT_EQ(body().getAnimation(PracticeBodyDialog::GLOW + 1)->currentFrame().rfind("lianti_white", 0), 0u);
    EXPECT_EQ(body().getAnimation(PracticeBodyDialog::GLOW + 2)->currentFrame().rfind("lianti_green", 0), 0u);
    EXPECT_EQ(body().getAnimation(PracticeBodyDialog::GLOW + 7)->currentFrame().rfind("lianti_orange", 0), 0u);
    EXPECT_EQ(body().getLabel(PracticeBodyDialog::EXP_TEXT)->text(), "50/200");
    EXPECT_EQ(body().getLabel(PracticeBodyDialog::COST)->text(), "高级炼体丹x3");
    EXPECT_EQ(body().getLabel(PracticeBodyDialog::ORDER)->text(), bits::text("lianti_order", 0));

    // Material 180: no auto-buy panel, and the flag stays 0 though ticked.
    EXPECT_FALSE(body().getComponent(PracticeBodyDialog::AUTOBUY_PANEL)->visible());
    // The tick is set while the panel is hidden and stays set. The case with material 172 further
    // down relies on it and does not tick again.
    body().getCheckbox(PracticeBodyDialog::AUTOBUY)->setSelected(true);
    sent.clear();
    ASSERT_TRUE(tapButton(body().getButton(PracticeBodyDialog::TRAIN)));
    ASSERT_TRUE(tapButton(body().getButton(PracticeBodyDialog::TRAIN))); // within 500 ms: dropped
    EXPECT_EQ(calls(), (std::vector<std::string>{"LianTiSystem(PracticeBodyDialog`2,1,0,0)"}));
    // In a training reply the second field tells the outcome: 1 carries the new experience, 2 is a
    // stage gained, 0 ends training. Only the experience is sent, so the limit of 200 has to be
    // kept from the last state reply.
    body().OnScriptMsg({"2+1+75"});
    EXPECT_EQ(body().getLabel(PracticeBodyDialog::EXP_TEXT)->text(), "75/200");

    // Material 172 lets the server buy it when ticked.
    body().OnScriptMsg({"1+0=1+1+12+3=20+0+200+172=3+0+"});
    EXPECT_TRUE(body().getComponent(PracticeBodyDialog::AUTOBUY_PANEL)->visible());
    // Lets the 500 ms gap of the earlier tap run out; otherwise the next tap would be dropped
    // whatever the flag says.
    runFor(600);
    sent.clear();
    ASSERT_TRUE(tapButton(body().getButton(PracticeBodyDialog::TRAIN)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"LianTiSystem(PracticeBodyDialog`2,1,0,1)"}));
    EXPECT_TRUE(body().orderFlag());
    // The order level 12 follows the grade rule: 11 / 8 + 1 is grade 2 and 11 % 8 + 1 is stage 4.
    EXPECT_EQ(body().getLabel(PracticeBodyDialog::ORDER)->text(), "阶位：二品4重");
}

TEST_F(OrnamentBody, AutomaticTrainingRepeatsUntilAStageOrANoTrainingReplyAndNeverAfterClosing)
{
    body().OnScriptMsg({"1+3=2+2+0+3=20-4=10+10+200+172=3+0+"});
    body().selectPoint(3);
    sent.clear();
    ASSERT_TRUE(tapButton(body().getButton(PracticeBodyDialog::AUTO)));
    EXPECT_EQ(body().getButton(PracticeBodyDialog::AUTO)->text(), "停止");
    EXPECT_FALSE(body().getButton(PracticeBodyDialog::TRAIN)->touchable());
    // Long enough for two steps of 500 ms, so a single call proves that the run waits for the
    // answer and not just for the clock.
    runFor(1020);
    EXPECT_EQ(calls(), (std::vector<std::string>(1, "LianTiSystem(PracticeBodyDialog`2,1,3,0)")))
        << "the next step waits for the last one's answer";
    body().OnScriptMsg({"2+1+20"});
    runFor(520);
    // sent was not cleared in between, so this list holds the first step and the one that the
    // answer released.
    EXPECT_EQ(calls(), (std::vector<std::string>(2, "LianTiSystem(PracticeBodyDialog`2,1,3,0)")));

    // A stage gained ends it and plays both effects.
    body().OnScriptMsg({"2+2"});
    EXPECT_FALSE(body().autoRunning());
    EXPECT_EQ(body().getButton(PracticeBodyDialog::AUTO)->text(), "自动练体");
    EXPECT_TRUE(body().getAnimation(PracticeBodyDialog::EFFECT1)->visible());
    EXPECT_TRUE(body().getAnimation(PracticeBodyDialog::EFFECT2)->visible());
    sent.clear();
    runFor(1200);
    EXPECT_TRUE(calls().empty());

    // Reaching the maximum during the run makes both buttons untouchable; the
    // repeats go on until a training reply 0 ends them, and the buttons keep
    // the maximum's look.
    ASSERT_TRUE(tapButton(body().getButton(PracticeBodyDialog::AUTO)));
    // One step goes out in this time and stays unanswered. The 2+1+0 reply further down answers it
    // and lets the next step go.
    runFor(520);
    body().OnScriptMsg({"1+3=40+40+0+3=20-4=10+0+0+172=3+1+"});
    EXPECT_TRUE(body().autoRunning());
    // The maximum flag, the 1 after the material, swaps the cost panel for the maximum panel.
    EXPECT_TRUE(body().getComponent(PracticeBodyDialog::MAX_PANEL)->visible());
    EXPECT_FALSE(body().getComponent(PracticeBodyDialog::COST_PANEL)->visible());
    EXPECT_FALSE(body().getButton(PracticeBodyDialog::TRAIN)->touchable());
    EXPECT_FALSE(body().getButton(PracticeBodyDialog::AUTO)->touchable());
    sent.clear();
    body().OnScriptMsg({"2+1+0"});
    runFor(520);
    EXPECT_EQ(calls(), (std::vector<std::string>(1, "LianTiSystem(PracticeBodyDialog`2,1,3,0)"))) << "the run goes on";
    body().OnScriptMsg({"2+0"});
    EXPECT_FALSE(body().autoRunning());
    EXPECT_FALSE(body().getButton(PracticeBodyDialog::TRAIN)->touchable());
    EXPECT_FALSE(body().getButton(PracticeBodyDialog::AUTO)->touchable());
    sent.clear();
    runFor(1200);
    EXPECT_TRUE(calls().empty()) << "no train call after the reply 0";

    // Closing while it runs sends nothing more.
    body().OnScriptMsg({"1+3=39+39+0+3=20-4=10+0+200+172=3+0+"});
    // The state reply with level 39 and maximum flag 0 has made the button usable again, so this
    // tap can start a new run.
    ASSERT_TRUE(tapButton(body().getButton(PracticeBodyDialog::AUTO)));
    ASSERT_TRUE(body().autoRunning());
    // sent is emptied after the close, so only a step sent by a timer that outlived the window
    // could still appear in it.
    body().Close();
    sent.clear();
    runFor(1200);
    EXPECT_TRUE(calls().empty());
}

TEST_F(OrnamentBody, DuringTheAutomaticRunAStateReplyFreesBothButtonsAndAStepNeverAnsweredEndsTheRun)
{
    body().OnScriptMsg({"1+3=2+2+0+3=20-4=10+10+200+172=3+0+"});
    showWithPictures(body());
    // No part was selected in this test, so the step names part 0 although the state replies list
    // part 3.
    const std::string step = "LianTiSystem(PracticeBodyDialog`2,1,0,0)";
    sent.clear();
    ASSERT_TRUE(stageTap(body().getButton(PracticeBodyDialog::AUTO)));
    runFor(520);
    ASSERT_EQ(calls(), (std::vector<std::string>{step}));

    // During the run the train button is greyed; a state answer below the
    // maximum makes both buttons usable, and the run keeps its caption.
    EXPECT_FALSE(body().getButton(PracticeBodyDialog::TRAIN)->touchable());
    body().OnScriptMsg({"1+3=2+2+0+3=20-4=10+10+200+172=3+0+"});
    EXPECT_TRUE(body().getButton(PracticeBodyDialog::TRAIN)->touchable());
    EXPECT_TRUE(body().getButton(PracticeBodyDialog::AUTO)->touchable());
    EXPECT_EQ(body().getButton(PracticeBodyDialog::AUTO)->text(), "停止");
    EXPECT_TRUE(body().autoRunning());
    // No answer to the step: nothing more goes out, and once the gate gives
    // up on it the run ends.
    runFor(10000);
    // The state reply above did not count as the step's answer. A run driven by the clock alone
    // would have sent about twenty steps in this time.
    EXPECT_EQ(calls().size(), 1u) << "one step in ten seconds";
    EXPECT_FALSE(body().autoRunning());
    EXPECT_EQ(body().getButton(PracticeBodyDialog::AUTO)->text(), "自动练体");
    EXPECT_TRUE(body().getButton(PracticeBodyDialog::TRAIN)->touchable());

    // Stopped: one tap on train sends one step; the answer frees the next,
    // but not within the 500 ms gap.
    body().OnScriptMsg({"2+1+30"});
    runFor(520);
    sent.clear();
    ASSERT_TRUE(stageTap(body().getButton(PracticeBodyDialog::TRAIN)));
    // Two things hold this tap back: the first step has no answer yet, and the 500 ms gap is still
    // open. The 2+1+40 reply lifts only the first of them.
    ASSERT_TRUE(stageTap(body().getButton(PracticeBodyDialog::TRAIN)));
    EXPECT_EQ(calls().size(), 1u);
    body().OnScriptMsg({"2+1+40"});
    ASSERT_TRUE(stageTap(body().getButton(PracticeBodyDialog::TRAIN)));
    EXPECT_EQ(calls().size(), 1u) << "the gap stays the minimum";
    runFor(520);
    ASSERT_TRUE(stageTap(body().getButton(PracticeBodyDialog::TRAIN)));
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(OrnamentBody, BadBodyTrainingRepliesReadAsZeroAndNeverCrash)
{
    body();
    // The same window takes all the payloads in turn, so each one also meets whatever the one
    // before left behind. They cover missing fields, empty fields, numbers beyond 32 bits, an
    // unknown reply kind and more fields than a reply has.
    for (const char* payload : {"1+x+y", "1", "2", "2+1", "2+1+99999999999", "", "+++", "1+a=b-=-1=+z+q+-+-+b=c+=+?",
                                "1+0=99999999999+99999999999+99999999999+3=99999999999-4=-99999999999+1+1+=+1+",
                                "3+1", "1+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-"})
        body().OnScriptMsg({payload});
    // A readable kind with unreadable fields must overwrite the earlier state with zeros; level 0
    // is shown as grade 1 stage 0.
    body().OnScriptMsg({"1+x+y"});
    EXPECT_EQ(body().getLabel(PracticeBodyDialog::TITLE)->text(), "一品0重（头部）");
    EXPECT_EQ(body().getLabel(PracticeBodyDialog::EXP_TEXT)->text(), "0/0");
    std::string many;
    // Builds 500 pairs, 0=0-1=1 and so on, with the keys starting over after 19. One reply
    // therefore carries both far too many pairs and each key many times.
    for (int i = 0; i < 500; ++i) many += (i ? "-" : "") + std::to_string(i % 20) + "=" + std::to_string(i);
    EXPECT_LE(PracticeBodyDialog::levelsOf(many).size(), PracticeBodyDialog::MAX_PAIRS);
    body().OnScriptMsg({"1+" + many + "+1+0+" + many + "+1+1+172=1+0+" + many});
}

// ---------------------------------------------------------------- ornaments

TEST_F(OrnamentBody, TheHudOpensTheOrnamentDialogBehindItsGate)
{
    hud().openBtnindexLst.clear();
    hud().onMoshi();
    EXPECT_TRUE(tipShows(bits::text("system", 263)));
    EXPECT_FALSE(Moshi::instance);
    // The ornament button has its own number in the list; "37" belongs to body training and is not
    // needed here.
    hud().openBtnindexLst.push_back("40");
    hud().onMoshi();
    ASSERT_TRUE(Moshi::instance);
    EXPECT_EQ(hud::liveDialog("Moshi").get(), Moshi::instance.get());
    EXPECT_TRUE(shown(Moshi::instance));
    EXPECT_TRUE(moshi().needSpaceClose);
}

// A help panel goes with a tap anywhere else on the dialog, not only on a
// button; its own button toggles it.
TEST_F(OrnamentBody, HelpPanelsGoWithATapAnywhereElseOnTheDialog)
{
    Moshi& d = moshi();
    frame();
    auto help = d.getComponent(Moshi::COMPOSE_HELP_PANEL);
    ASSERT_TRUE(stageTap(d.getButton(Moshi::COMPOSE_HELP)));
    ASSERT_TRUE(help->visible());
    // The window's own background, beside the close button.
    ASSERT_TRUE(tapThrough(d, platform::Point{d.width() / 2, 12}));
    frame();
    EXPECT_FALSE(help->visible()) << "a tap on no button";
    // The first tap opens the panel and the second closes it. If the tap-anywhere rule hid the
    // panel before the button's own toggle ran, the second tap would open it again.
    ASSERT_TRUE(stageTap(d.getButton(Moshi::COMPOSE_HELP)));
    ASSERT_TRUE(stageTap(d.getButton(Moshi::COMPOSE_HELP)));
    EXPECT_FALSE(help->visible()) << "its button toggles it";

    d.selectTab(1);
    auto own = d.getComponent(Moshi::IDENTIFY_HELP_PANEL);
    ASSERT_TRUE(stageTap(d.getButton(Moshi::IDENTIFY_HELP)));
    ASSERT_TRUE(own->visible());
    // The slot is no button and holds no item yet, so nothing but the tap-anywhere rule can hide
    // the panel here.
    ASSERT_TRUE(tapThrough(*d.getComponent(Moshi::IDENTIFY_SLOT)));
    frame();
    EXPECT_FALSE(own->visible()) << "a tap on the empty identify slot";
}

TEST_F(OrnamentBody, ComposeCountsUnstrengthenedStockAndNamesTheLaterMaterials)
{
    item(1, SHARD, 15);
    item(2, SHARD, 5);
    item(3, SHARD, 30, 2); // strengthened: neither stock nor material
    item(4, CRYSTAL, 10);
    auto scarf = item(5, SCARF);
    // A strengthened scarf beside the plain one: the compose call must name the plain scarf's id
    // and never this one.
    item(6, SCARF, 1, 1);
    moshi();
    // The first category is chosen on a tick and not when the window opens, so some time has to
    // pass before the list is read.
    runFor(20);
    ASSERT_FALSE(moshi().categories().empty());
    EXPECT_EQ(moshi().getLabel(Moshi::LIST_TITLE)->text(), "斗笠") << "the first category on the next tick";
    ASSERT_EQ(moshi().recipes().size(), 2u);
    openRecipe("60001");
    ASSERT_EQ(moshi().materials().size(), 3u);
    // The stock is 15 + 5 = 20 shards from two stacks. Counting the strengthened stack as well
    // would give 50/20.
    EXPECT_EQ(moshi().materials()[0]->box()->countLabelText(), "20/20");
    EXPECT_FALSE(moshi().materials()[0]->shortShown());
    EXPECT_EQ(moshi().getLabel(Moshi::RATE)->text(), "20%");
    EXPECT_TRUE(moshi().enough);
    sent.clear();
    ASSERT_TRUE(tapButton(moshi().getButton(Moshi::COMPOSE)));
    ASSERT_TRUE(tapButton(moshi().getButton(Moshi::COMPOSE))); // within 1000 ms: dropped
    // The last argument holds item ids from the third material on. The shards and crystals, the
    // first two, are left out of it.
    EXPECT_EQ(calls(), (std::vector<std::string>{"MoShiZhuangBeiHeCheng(Moshi`1,60001,60001," + scarf->getItemId2() + ")"}));

    // Four materials, the third and fourth the same item: one id; too few: nothing sent.
    auto hat = item(7, HAT);
    // The hat entered the bag after the list was drawn, so the category is chosen again to build
    // the recipes and materials from the present stock.
    moshi().categories()[0]->valueselect();
    openRecipe("60002");
    ASSERT_EQ(moshi().materials().size(), 4u);
    EXPECT_EQ(moshi().data_ID, hat->getItemId2());
    EXPECT_EQ(moshi().materials()[2]->box()->countLabelText(), "1/1");
    runFor(1100);
    sent.clear();
    ASSERT_TRUE(tapButton(moshi().getButton(Moshi::COMPOSE)));
    EXPECT_EQ(calls().size(), 1u);
    // Only the strengthened scarf is left now, and it must not fill the place of the plain one.
    bag::m_cAllItemMap.remove(HashKey(scarf->getItemId()));
    moshi().categories()[0]->valueselect();
    openRecipe("60001");
    EXPECT_TRUE(moshi().materials()[2]->shortShown());
    // With the 1000 ms gap over, the empty call list can only come from the short material.
    runFor(1100);
    sent.clear();
    ASSERT_TRUE(tapButton(moshi().getButton(Moshi::COMPOSE)));
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(tipShows("材料不足"));

    // The result reply plays its effect and draws the recipe again with fresh stock.
    item(8, SCARF);
    moshi().OnScriptMsg({"1+1"});
    EXPECT_EQ(moshi().lastEffect(), "moshi_CG");
    EXPECT_FALSE(moshi().materials()[2]->shortShown());
    // The second field of a compose reply picks the effect: 1 plays moshi_CG and 0 plays moshi_BA.
    moshi().OnScriptMsg({"1+0"});
    EXPECT_EQ(moshi().lastEffect(), "moshi_BA");

    // A category without recipes shows an empty list.
    moshi().Change("没有的类别");
    EXPECT_TRUE(moshi().recipes().empty());
}

TEST_F(OrnamentBody, OrnamentAttributeListsInDisplayOrder)
{
    const std::string shown = Moshi::DisplayDate("3=20-4=10-22=150");
    EXPECT_NE(shown.find("10-20"), std::string::npos);
    EXPECT_NE(shown.find("1.5%"), std::string::npos);
    // The display order is fixed and does not follow the list: 22 stands first in the first case,
    // yet the attack range is shown before it. Unlike the body-training text, an upper end without
    // its lower end still gets a line here.
    struct Case {
        const char* list;
        std::vector<std::string> texts;
    } cases[] = {
        {"22=150-3=20-4=10", {"攻击上限: ", "10-20", "暴击: ", "1.5%"}},
        {"5=30", {"魔法上限: ", "30"}}, // no minimum: the maximum alone
        {"1=0", {"生命"}},               // a value of 0: the name alone
        {"38=1-1=100", {"生命: ", "100", "魔饰一阶"}},
        {"23=5-24=6", {"暴击伤害: ", "6", "暴击抵抗: ", "5"}}, // 24 before 23
        {"x=1-=-5=a", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(Moshi::DisplayDate(c.list)), c.texts) << c.list;
}

TEST_F(OrnamentBody, IdentifyPageListsOrnamentsChoosesWithAGuardAndShowsTheReply)
{
    worn(20, HAT, stItem::EQUIP_DOULI);
    // The sword is worn but is no ornament, so the worn page has to leave it out.
    worn(21, SWORD, stItem::EQUIP_WEAPONS);
    auto charm = item(22, CHARM);
    item(23, SWORD);
    // With the charm this makes 71 ornaments in the bag, more than the 60 cells of the page. The
    // sword in the bag does not count.
    for (uint32_t i = 0; i < 70; ++i) item(100 + i, SCARF);
    moshi();
    EXPECT_EQ(moshi().type_c, 0);
    moshi().selectTab(1);
    EXPECT_EQ(moshi().type_c, 1);
    EXPECT_EQ(moshi().gridCells(), Moshi::kWornCells);
    ASSERT_EQ(moshi().tmp_bagEqLocals.size(), 1u) << "only the worn ornament";
    EXPECT_EQ(moshi().cell(0)->getStitem().dwBaseID, uint32_t(HAT));
    moshi().showPage(1);
    EXPECT_EQ(moshi().gridCells(), Moshi::kCells);
    EXPECT_EQ(moshi().tmp_bagEqLocals.size(), size_t(Moshi::kCells)) << "60 of the 71 bag ornaments";

    sent.clear();
    ASSERT_TRUE(tapButton(moshi().getButton(Moshi::IDENTIFY)));
    EXPECT_TRUE(calls().empty()) << "nothing to identify yet";
    runFor(1600);
    moshi().setItemBaseMsg(*charm);
    // Choosing a piece already sends a request with a last argument of 0; the identify button
    // sends the same request with 1.
    EXPECT_EQ(calls(), (std::vector<std::string>{"MoShiZhuangBeiJianDing(Moshi`2," + charm->getItemId2() + ",0)"}));
    EXPECT_EQ(moshi().identifySlot()->getStitem().getItemId2(), charm->getItemId2());
    // No time has passed since the first choice, so this second one is met with a tip and leaves
    // the slot as it was.
    moshi().setItemBaseMsg(*bag::getstItem(moshi().cell(0)->getStitem().getItemId()));
    EXPECT_TRUE(tipShows(bits::text("xilian_str", 4)));
    EXPECT_EQ(moshi().identifySlot()->getStitem().getItemId2(), charm->getItemId2()) << "the first choice stays";
    runFor(1600);
    sent.clear();
    ASSERT_TRUE(tapButton(moshi().getButton(Moshi::IDENTIFY)));
    ASSERT_TRUE(tapButton(moshi().getButton(Moshi::IDENTIFY))); // within 1500 ms: dropped
    EXPECT_EQ(calls(), (std::vector<std::string>{"MoShiZhuangBeiJianDing(Moshi`2," + charm->getItemId2() + ",1)"}));

    // Two groups of item, cost and owned amount come first: gold with 500 and 9000, then the seal
    // with 2 and 5. The attribute lists for the left and the right text follow.
    moshi().OnScriptMsg({"2+20015-500-9000+183-2-5+3=20-4=10-22=150+3=30-4=12+1"});
    EXPECT_EQ(moshi().getLabel(Moshi::COST1_CAPTION)->text(), "消耗金币:");
    EXPECT_EQ(moshi().getLabel(Moshi::OWN2_CAPTION)->text(), "拥有鉴定符:");
    EXPECT_EQ(moshi().getLabel(Moshi::COST1)->text(), "500");
    EXPECT_EQ(moshi().getLabel(Moshi::OWN2)->text(), "5");
    EXPECT_NE(moshi().getLabel(Moshi::LEFT_TEXT)->text().find("10-20"), std::string::npos);
    EXPECT_NE(moshi().getLabel(Moshi::RIGHT_TEXT)->text().find("12-30"), std::string::npos);
    EXPECT_TRUE(moshi().getAnimation(Moshi::IDENTIFY_EFFECT)->visible());
    // Without lists only the costs change.
    moshi().OnScriptMsg({"2+20015-600-8000+183-1-4"});
    EXPECT_EQ(moshi().getLabel(Moshi::COST1)->text(), "600");
    // The earlier reply had filled this text; a reply that brings no lists leaves it empty.
    EXPECT_EQ(moshi().getLabel(Moshi::LEFT_TEXT)->text(), "");

    // An update refreshes the cell and the identify slot of the same piece only.
    stItem changed;
    // The clone keeps the charm's item id, and that id is how the update finds its cell and the
    // identify slot.
    changed.cloneitem(*charm);
    changed.btStrengCount = 3;
    int at = -1;
    for (int i = 0; i < Moshi::kCells; ++i)
        if (moshi().tmp_bagEqLocals[size_t(i)] == charm->getItemId2()) at = i;
    // The page lists only 60 of the 71 ornaments. Were the charm not among them, at would stay -1
    // and the checks below would have no cell to look at.
    ASSERT_GE(at, 0);
    moshi().RefbagItem_single(changed);
    EXPECT_EQ(moshi().cell(at)->getStitem().btStrengCount, 3);
    EXPECT_EQ(moshi().identifySlot()->getStitem().btStrengCount, 3);
    stItem other;
    // Takes a neighbouring cell that is surely not the charm's, so its update must pass the
    // identify slot by.
    other.cloneitem(moshi().cell(at == 0 ? 1 : 0)->getStitem());
    other.btStrengCount = 5;
    moshi().RefbagItem_single(other);
    EXPECT_EQ(moshi().identifySlot()->getStitem().btStrengCount, 3);

    // Back on the worn page: 32 cells again, the choice kept.
    moshi().showPage(0);
    EXPECT_EQ(moshi().gridCells(), Moshi::kWornCells);
    EXPECT_EQ(moshi().identifySlot()->getStitem().getItemId2(), charm->getItemId2());
}

// A worn piece's update (770, position 1) reaches the ornament window's grid
// while the window shows, on either of its tabs; a bag piece's only on the
// identify tab.
TEST_F(OrnamentBody, AWornUpdateReachesTheOrnamentWindowOnEitherTab)
{
    worn(20, HAT, stItem::EQUIP_DOULI);
    // The identify tab is visited first to fill the grid with the worn hat. The cell keeps it
    // after the switch back, where the update is then expected.
    moshi().selectTab(1);
    ASSERT_EQ(moshi().cell(0)->getStitem().dwBaseID, uint32_t(HAT));
    moshi().selectTab(0);
    ASSERT_EQ(moshi().tab(), 0);
    ASSERT_TRUE(moshi().visible());
    stItem changed;
    changed.cloneitem(*characterDialog::getIndexstItem(stItem::EQUIP_DOULI));
    changed.btStrengCount = 4;
    Wire update = head(770);
    // The body is the position byte, 1 for a worn piece, followed by the whole item record.
    update.u8(1).raw(changed.data());
    MsgProc_Item::porcessMsg(770, update.bytes());
    EXPECT_EQ(moshi().cell(0)->getStitem().btStrengCount, 4);
    EXPECT_EQ(characterDialog::getIndexstItem(stItem::EQUIP_DOULI)->btStrengCount, 4);
}

TEST_F(OrnamentBody, BadOrnamentRepliesNeverCrash)
{
    moshi();
    moshi().OnScriptMsg({"2+1-2-3"}); // before the identify page: dropped
    moshi().selectTab(1);
    // The list mixes unreadable numbers, too few fields, an unknown kind, values beyond 32 bits
    // and a negative attribute, all sent to the same open page.
    for (const char* payload : {"1+x+y", "2+a+b+c", "2+1-2+3-4-5-6+3=x=4-5+", "", "+", "2", "1", "9+9",
                                "2+99999999999-1-1+1-1-1+3=99999999999-4=1+22=-150+1"})
        moshi().OnScriptMsg({payload});
    std::string many;
    for (int i = 0; i < 500; ++i) many += (i ? "-" : "") + std::to_string(i % 40) + "=" + std::to_string(i);
    moshi().OnScriptMsg({"2+20015-1-1+183-1-1+" + many + "+" + many + "+1"});
    // Every entry has its line but the 65 range minimums (codes 4 to 12, even).
    const std::string all = Moshi::DisplayDate(many);
    size_t breaks = 0;
    for (size_t at = all.find("<br>"); at != std::string::npos; at = all.find("<br>", at + 1)) ++breaks;
    // 500 entries are twelve rounds of the codes 0 to 39 plus the codes 0 to 19, so the five codes
    // 4, 6, 8, 10 and 12 come 13 times each. That is 65 entries without a line, and 500 - 65 =
    // 435. The lines are joined by breaks, hence the one added.
    EXPECT_EQ(breaks + 1, 435u);
    // Only 182=2 survives: 181 has no number, the second entry is a bare "=", and the amount of 5
    // is negative.
    EXPECT_TRUE(Moshi::costOf("181=x#=#5=-1#182=2").size() == 1u);
}

} // namespace
} // namespace kit
