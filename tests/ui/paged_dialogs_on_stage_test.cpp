// Pages a dialog builds on their first showing, reached as a player reaches
// them: the lottery's warehouse with its claims, the VIP privilege table, the
// guild window's tab buttons and page texts; and the HUD's daily top-up dot.
// Taps go through the stage, the server's script messages through the socket
// and the pump.
#include "EveryDialogFixture.h"

#include "../MsgDefines/WireBuilder.h"
#include "component/VzLabel.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "engine/VzFilter.h"
#include "ui/DialogBits.h"
#include "ui/guild/guildDialog.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasuredialog.h"
#include "ui/vip/vipDialog.h"

namespace kit {
namespace {

class PagedDialogsOnStage : public EveryDialogTest {
protected:
    void TearDown() override {
        treasureData::getme().disposedata();
        EveryDialogTest::TearDown();
    }
    // A script command of the server, as message 2329 arrives on the socket.
    void say(const std::string& command) {
        wiretest::Wire w;
        w.u32(0).i32(int32_t(command.size())).raw(command);
        const platform::Bytes fields = w.bytes();
        platform::Bytes body{uint8_t(2329 >> 8), uint8_t(2329 & 0xFF)};
        body.insert(body.end(), fields.begin(), fields.end());
        receive(body);
    }
    // A player's tap through the stage, then the frames of a short pause.
    void tapThrough(const std::shared_ptr<VzComponent>& c, const char* what) {
        ASSERT_TRUE(stageTap(c)) << what << " is not there to tap";
        for (int i = 0; i < 5; ++i) frame(20);
    }
    std::shared_ptr<VzTabButton> tabButton(VzDialog& d, int tab, int index) {
        auto t = d.getTab(tab);
        return t && t->entry(index) ? t->entry(index)->button : nullptr;
    }
};

// The warehouse page is built on the second tab's first showing, and its
// two claims are wired as it is built: each sends its claim once.
TEST_F(PagedDialogsOnStage, TheLotteryWarehouseClaimsFromItsFirstShowing) {
    auto d = open("treasuredialog");
    ASSERT_TRUE(d && treasuredialog::instance);
    treasuredialog& lottery = *treasuredialog::instance;
    // The HUD's code 7: the points and three prizes in the warehouse.
    say("opendialog`control`7+12+10301=1+10301=2+10301=3");
    runFor(600);
    tapThrough(tabButton(lottery, treasuredialog::TAB, 1), "the warehouse tab");
    ASSERT_EQ(lottery.slots().size(), 3u) << "the warehouse shows its prizes";

    // The second prize selected (its tooltip comes up and is put away).
    tapThrough(lottery.slots()[1], "the second prize");
    ASSERT_EQ(lottery.cur_selectlst, (std::vector<int>{2}));
    closeAllBut(&lottery);
    runFor(300);

    const char* selected = "cangbaoge_lingqu(1,2,treasuredialog`5)";
    tapThrough(lottery.getButton(treasuredialog::CLAIM_SELECTED), "claim selected");
    tapThrough(lottery.getButton(treasuredialog::CLAIM_SELECTED), "claim selected");
    EXPECT_EQ(callCount(selected), 1u) << "two quick taps, one claim";
    say("opendialog`treasuredialog`5+2");
    EXPECT_EQ(treasureData::getme().getLst().size(), 2u);

    const char* all = "cangbaoge_lingqu(0,0,treasuredialog`5)";
    tapThrough(lottery.getButton(treasuredialog::CLAIM_ALL), "claim all");
    tapThrough(lottery.getButton(treasuredialog::CLAIM_ALL), "claim all");
    EXPECT_EQ(callCount(all), 1u);
    EXPECT_EQ(callCount(selected), 1u);
}

// Opened from the HUD, answered with the status, then the privilege tab
// tapped: the table is there on the page's first showing.
TEST_F(PagedDialogsOnStage, TheVipPrivilegeTableShowsOnItsTabsFirstShowing) {
    control& h = hud();
    showWithPictures(h);
    // The bottom bar that holds the VIP button, opened by a tap on its
    // centre once the HUD's first collapse of it has come to rest: a tap
    // while the bar still slides only restarts its collapse watch.
    runFor(600);
    ASSERT_FALSE(h.bottomBarOpen());
    ASSERT_TRUE(stageTap(h.panel(88))) << "the bottom bar's centre";
    runFor(600);
    ASSERT_TRUE(h.bottomBarOpen());
    tapThrough(h.getButton(159), "the HUD's VIP button");
    ASSERT_TRUE(vipDialog::instance);
    vipDialog& vip = *vipDialog::instance;
    for (int i = 0; i < 100 && vip.isloading(); ++i) frame();
    EXPECT_EQ(callCount("vip_dengjijianglilingqu(vipDialog`1,0)"), 1u);
    say("opendialog`vipDialog`1+5+350+1000+0+1+2");
    runFor(600);
    // At the current level the double-experience link is tapped on its text.
    ASSERT_TRUE(stageTap(vip.getLabel(vipDialog::DOUBLE_EXP))) << "the double-experience link";
    EXPECT_EQ(callCount("vip_shuangbeilingqu()"), 1u);

    tapThrough(tabButton(vip, vipDialog::TAB, 1), "the privilege tab");
    ASSERT_EQ(vip.columns().size(), 4u) << "the privilege table is built";
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(vip.columns()[size_t(i)]->m_nLevel, 4 + i);
    EXPECT_TRUE(vip.columns()[1]->marked());
    EXPECT_EQ(vip.getLabel(56)->text(), "VIP5(" + client::bits::text("system", 228) + ")");
}

// The guild window's tab buttons carry their captions 6 to the right on
// buttons the size of their pictures, and a page built later has its texts
// outlined as the window's own are.
TEST_F(PagedDialogsOnStage, GuildTabButtonsAndLaterPagesAreDressedAsTheWindow) {
    me->m_nGuildID = 5;
    guildDialog& g = guildDialog::getme();
    showWithPictures(g);
    runFor(600);
    for (int id : {3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(id);
        auto b = g.getButton(id);
        if (!b) continue;
        ASSERT_TRUE(b->getTextField());
        EXPECT_EQ(b->getTextField()->x(), 6.f);
        if (auto up = b->upState()) {
            EXPECT_EQ(b->width(), up->width());
            EXPECT_EQ(b->height(), up->height());
        }
    }
    // The red-packet page, built on its first showing.
    tapThrough(tabButton(g, guildDialog::TAB, 4), "the red-packet tab");
    auto page = g.getTab(guildDialog::TAB)->entry(4)->panel;
    ASSERT_TRUE(page);
    int labels = 0;
    walk(*page, [&](const std::shared_ptr<platform::DisplayObject>& o, const std::string& key) {
        auto l = std::dynamic_pointer_cast<VzLabel>(o);
        if (!l) return;
        ++labels;
        EXPECT_EQ(l->m_TextField().nativeFilters(), std::vector<platform::TextFilter>{VzFilter::nameNativeFilter}) << key;
    });
    EXPECT_GT(labels, 0);
}

// The daily top-up icon's dot follows code 26: lit while a tier can be
// claimed, off once none can.
TEST_F(PagedDialogsOnStage, DailyTopUpCodeLightsTheIconsDot) {
    control& h = hud();
    showWithPictures(h);
    say("opendialog`control`192+90&-8&410&100&630&209&539+3+5+19=19=icon=opendialog*DailyTopUpDialog");
    say("opendialog`control`19+19");
    HudPeriphery* p = h.periphery();
    ASSERT_TRUE(p);
    const std::pair<const char*, bool> cases[] = {
        {"26+300+2+0+1+2+2+1-10301=1", true},
        {"26+300+1+1+2+2+2+1-10301=1", false},
        {"26+300+1+1+1+1+0+5-10301=1", true},
        {"26+300", false},
    };
    for (const auto& [payload, lit] : cases) {
        say(std::string("opendialog`control`") + payload);
        EXPECT_EQ(p->isBtnShowRedTip(19), lit) << payload;
    }
}

// The castle panel's move is one teleport request: the walk command to the
// castle's cell between double quotes, with nothing glued to the cell.
TEST_F(PagedDialogsOnStage, TheCastleMoveSendsTheWalkCommandInDoubleQuotes) {
    auto d = open("zqhdialog");
    ASSERT_TRUE(d);
    runFor(600);
    tapThrough(d->getButton(17), "the move to the castle");
    const std::string arg = "1002~62~57~\"findpoint`1002`62`57\"";
    EXPECT_EQ(callCount("xfxmove(" + std::to_string(LuaScript::xfxCheckValue(arg)) + "," + arg + ")"), 1u);
}

} // namespace
} // namespace kit
