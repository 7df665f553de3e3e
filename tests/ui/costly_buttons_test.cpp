// Buttons that spend, claim, buy, exchange or found ask the server once for
// two quick taps: each is tapped twice through the stage, 100 ms apart with
// no answer, and what the first tap sent goes out once. After its answer, or
// the no-reply hold for a call that gets none, one tap sends one more.
#include "EveryDialogFixture.h"
#include "ServerSays.h"

#include <functional>
#include <sstream>

#include "com/ostrel/deviceInfo.h"
#include "component/ActionGate.h"
#include "component/VzAnimation.h"
#include "component/VzEdit.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "component/VzTouchSheet.h"
#include "ui/DialogBits.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/active/activeDialog.h"
#include "ui/active/ActivityElement.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/bag.h"
#include "ui/copy/bossChallengeDialog.h"
#include "ui/growth/godfurnaceDialog.h"
#include "ui/strengthensystem/forgingDialog.h"
#include "ui/character/characterDialog.h"
#include "ui/events/SeaIllusion.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/hud/HudGearPopup.h"
#include "ui/guild/guildinfo2cell.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itemshowpanel.h"
#include "ui/item/MsgProc_Item.h"
#include "ui/leveUpGift/levelUpDialog.h"
#include "platform/Settings.h"
#include "ui/bagsystem/SplitItemEnDecoder.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"
#include "ui/warehouseDialog.h"
#include "ui/yunhub/YunFestivalDialog.h"
#include "ui/yunhub/YunMerchantDialog.h"
#include "ui/yunhub/YunOpenSerDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"

namespace kit {
namespace {

using Find = std::function<std::shared_ptr<VzButton>(VzDialog&)>;

struct Case {
    const char* what;
    const char* dialog;
    // Brings the dialog to the state that shows the button.
    std::function<void(VzDialog&)> setup;
    Find button;
    // The server's answer; none: the call gets no answer of its own.
    std::function<void()> answer;
};

class CostlyButtons : public EveryDialogTest {
protected:
    void say(const std::string& dialog, const std::string& payload) {
        LuaScript::script("opendialog`" + dialog + "`" + payload);
        frame();
    }
    // A player's tap on the button's middle: it must be what the stage finds there.
    ::testing::AssertionResult tapOn(const std::shared_ptr<VzButton>& b) {
        if (!b || !shown(b.get())) return ::testing::AssertionFailure() << "the button is not shown";
        return tapButton(b);
    }
    size_t times(const Sent& s, size_t from) const {
        size_t n = 0;
        for (size_t i = from; i < sent.size(); ++i) n += sent[i].number == s.number && sent[i].bytes == s.bytes;
        return n;
    }
    static std::string describe(const Sent& s) {
        if (s.number == 2330) return "call \"" + s.callText() + "\"";
        std::ostringstream o;
        o << "message " << s.number;
        return o.str();
    }
    // Runs the case's two quick taps, its answer and one tap more.
    void run(const Case& c) {
        SCOPED_TRACE(c.what);
        auto d = open(c.dialog);
        ASSERT_TRUE(d && shown(d.get())) << c.dialog;
        if (c.setup) c.setup(*d);
        // The better-gear prompt that the roads' bag brings up covers the
        // screen's middle; a player closes it.
        HudGearPopup::hideAndStop();
        runFor(600); // slides and moves end
        auto b = c.button(*d);
        const size_t from = sent.size();
        ASSERT_TRUE(tapOn(b));
        frame(50);
        frame(50);
        ASSERT_GT(sent.size(), from) << "the first tap asks the server";
        const std::vector<Sent> first(sent.begin() + long(from), sent.end());
        ASSERT_TRUE(tapOn(b));
        for (int i = 0; i < 3; ++i) frame();
        for (const Sent& s : first) EXPECT_EQ(times(s, from), 1u) << describe(s) << " for two quick taps";

        if (c.answer) c.answer();
        else runFor(ActionGate::kNoReplyHoldMs);
        frame();
        ASSERT_TRUE(tapOn(b)) << "after the answer";
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(times(first.front(), from), 2u) << describe(first.front()) << " once more after the answer";
        // A hold outlives its dialog: the last request is settled before the
        // next case, which may share its key.
        if (c.answer) c.answer();
        runFor(ActionGate::kReplyTimeoutMs);
        closeAllBut(nullptr);
    }
    void runAll(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            run(c);
            closeAllBut(nullptr);
        }
    }
    static Find byId(int id) {
        return [id](VzDialog& d) { return d.getButton(id); };
    }
    // Button `id` of row `row` of a list the dialog made from replies.
    template <class D, class Rows> static Find inRow(Rows (D::*rows)() const, size_t row, int id) {
        return [rows, row, id](VzDialog& d) -> std::shared_ptr<VzButton> {
            const auto& list = (static_cast<D&>(d).*rows)();
            return row < list.size() ? client::bits::find<VzButton>(*list[row], id) : nullptr;
        };
    }
    // Button `id` of the first row of a list that shows it (a list's
    // claimable row, wherever the server's state puts it).
    template <class D, class Rows> static Find inFirstRowShowing(Rows (D::*rows)() const, int id) {
        return [rows, id](VzDialog& d) -> std::shared_ptr<VzButton> {
            for (const auto& row : (static_cast<D&>(d).*rows)())
                if (auto b = client::bits::find<VzButton>(*row, id); b && shown(b.get())) return b;
            return nullptr;
        };
    }
    // A tap on a control the player uses to reach the button (a drawer, a tab).
    void press(VzDialog& d, int id) {
        ASSERT_TRUE(tapOn(d.getButton(id))) << "button " << id;
        runFor(600);
    }
    // A message of the game server as the socket receives it: its number and fields.
    void answer(int number, const platform::Bytes& fields) {
        platform::Bytes body{uint8_t(number >> 8), uint8_t(number & 0xFF)};
        body.insert(body.end(), fields.begin(), fields.end());
        receive(body);
    }
    // A tap on a cell of a container (an item's tooltip shows).
    void tapCell(const std::vector<std::shared_ptr<itembox>>& cells, size_t i) {
        ASSERT_LT(i, cells.size());
        runFor(600);
        const auto box = cells[i]->getBounds(nullptr);
        tap(box.x + box.width / 2, box.y + box.height / 2);
        runFor(300);
    }
};

TEST_F(CostlyButtons, NpcFeaturePanels) {
    runAll({
        {"tower: take the experience", "tongtianTarDialog", nullptr, byId(17), nullptr},
        {"tower: claim the award", "tongtianTarDialog", [this](VzDialog&) { say("tongtianTarDialog", "2+1+5+1"); },
         byId(18), [this] { say("tongtianTarDialog", "3"); }},
        {"temple: exchange 1", "jlsdDialog", nullptr, byId(21), [this] { say("jlsdDialog", "1+9"); }},
        {"temple: exchange 2", "jlsdDialog", nullptr, byId(22), [this] { say("jlsdDialog", "2+9"); }},
        {"temple: exchange 3", "jlsdDialog", nullptr, byId(23), [this] { say("jlsdDialog", "3+9"); }},
        {"mining: accept", "miningDialog", nullptr, byId(13), nullptr},
        {"ring: re-roll", "randomStarDialog", nullptr, byId(29), nullptr},
        {"ring: accept", "randomStarDialog", nullptr, byId(27), nullptr},
    });
}

TEST_F(CostlyButtons, NpcPanelsMovesAndClaims) {
    // The exchange view, as the exchange reply (code 1) shows it.
    const auto exchangeView = [this](VzDialog&) { say("lymg_npcDialog", "1+5+101+2+0+3+4+102+1"); };
    const auto exchanged = [this] { say("lymg_npcDialog", "1+5+101+2+0+3+4+102+1"); };
    std::vector<Case> cases;
    for (int id : {17, 16, 15})
        cases.push_back({"exchange NPC: option", "lymg_npcDialog", exchangeView, byId(id), exchanged});
    cases.push_back({"personal boss: challenge", "bossChallengeDialog_private", nullptr, byId(43), nullptr});
    cases.push_back({"castle: the paid move", "zqhdialog", nullptr, byId(17), nullptr});
    // The claim's answer is the month again, with the award states.
    cases.push_back({"reward hall: sign-in claim", "YunRewardHallDialog", nullptr, byId(108),
                     [this] { replayRoadMessages("YunRewardHallDialog"); }});
    runAll(cases);
}

TEST_F(CostlyButtons, ReviveOnTheSpot) {
    // The death's payload shows both buttons; the server's revive script
    // answers with the dialog anew (a refusal leaves the player dead).
    const auto died = [this](VzDialog&) { say("reviveDialog", "1+K+10+0+1"); };
    const auto answered = [this] { say("reviveDialog", "1+K+10+0+1"); };
    runAll({
        {"revive: on the spot", "reviveDialog", died, byId(5), answered},
    });
}

// Dying in hang-up mode switches it off as the HUD's button does: reported
// once, the button's glow out. A revive on the spot that the server refuses
// (no answer) holds only itself: the town button takes the next tap at once,
// and, costing nothing, every tap after it.
TEST_F(CostlyButtons, DeathEndsHangUpAndARefusedSpotReviveLeavesTheTownButtonFree) {
    Game::mainPlayer().set_m_boAutoHoot(true);
    ASSERT_TRUE(hud().animation(343)->visible());
    auto d = open("reviveDialog");
    ASSERT_TRUE(d);
    say("reviveDialog", "1+K+10+0+1");
    EXPECT_FALSE(Game::mainPlayer().m_boAutoHoot);
    EXPECT_FALSE(hud().animation(343)->visible());
    EXPECT_EQ(callCount("SetGuaJiStatus(0)"), 1u);
    HudGearPopup::hideAndStop();
    runFor(600);
    ASSERT_TRUE(tapOn(d->getButton(5)));
    frame(100);
    ASSERT_TRUE(tapOn(d->getButton(6)));
    frame(100);
    EXPECT_EQ(callCount("FuHuoQianDuan(2)"), 1u);
    EXPECT_EQ(callCount("FuHuoQianDuan(1)"), 1u) << "the town button is not held by the spot revive";
    runFor(600);
    ASSERT_TRUE(tapOn(d->getButton(6)));
    frame(100);
    EXPECT_EQ(callCount("FuHuoQianDuan(1)"), 2u) << "no answer yet: the town revive goes out again";
    EXPECT_TRUE(d->visible()) << "the dialog stays until the server closes it";
    say("reviveDialog", "2");
}

TEST_F(CostlyButtons, ActivityNpcOptionsFromATalkDocument) {
    // An activity NPC's document with two options that call the server.
    const auto talk = [this](VzDialog&) {
        says::talk(88, "<r text='活动' id='88'><q t='兑换一次' f='huodong_duihuan#1' isn='1'/>"
                       "<q t='兑换十次' f='huodong_duihuan#10'/></r>");
        frame();
    };
    const auto option = [](size_t i) -> Find {
        return [i](VzDialog& d) -> std::shared_ptr<VzButton> {
            const auto& bs = static_cast<activenpcNormalDialog&>(d).buttons();
            return i < bs.size() ? bs[i] : nullptr;
        };
    };
    runAll({
        {"activity NPC: first option", "activenpcNormalDialog", talk, option(0), nullptr},
        {"activity NPC: second option", "activenpcNormalDialog", talk, option(1), nullptr},
    });
}

// Store and take out spend nothing: each tap of the tooltip's button sends
// its move, the warehouse open.
TEST_F(CostlyButtons, TooltipStoreAndTakeOutSendAtEveryTap) {
    const auto fill = [this] {
        say("warehouseDialog", "0+24+48+0");
        says::itemList(3, {{9001, 30001, 20}});
        says::itemList(2, {{9003, 30001, 8}});
        frame();
    };
    struct Row {
        const char* what;
        bool fromBag;
        int button;
    } rows[] = {
        {"take out", false, itemshowpanel::BTN_TAKEOUT},
        {"store", true, itemshowpanel::BTN_STORE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto w = open("warehouseDialog");
        ASSERT_TRUE(w);
        fill();
        if (r.fromBag) {
            auto b = open("bag");
            ASSERT_TRUE(b);
            tapCell(static_cast<bag&>(*b).cells(), 0);
        } else {
            tapCell(static_cast<warehouseDialog&>(*w).cells(), 0);
        }
        ASSERT_TRUE(itemshowpanel::instance);
        auto button = itemshowpanel::instance->getButton(r.button);
        const size_t before = sentOf(775).size();
        ASSERT_TRUE(tapOn(button));
        frame(50);
        frame(50);
        ASSERT_TRUE(tapOn(button)) << "the tooltip stays";
        frame();
        EXPECT_EQ(sentOf(775).size() - before, 2u) << "two taps, two moves";
        closeAllBut(nullptr);
    }
}

TEST_F(CostlyButtons, GuildPageTowerAndTravelTask) {
    // The upgrade shows for an officer: a first opening brings the player's power.
    ASSERT_TRUE(open("guildDialog"));
    closeAllBut(nullptr);
    runAll({
        {"guild: upgrade", "guildDialog", nullptr, byId(340), nullptr},
        {"tower: ask for the floor experience", "tongtianinfoDailog", nullptr, byId(18),
         [this] {
             say("tongtianinfoDailog", "1+0");
             // The player closes the reward box and stays in the tower.
             runFor(600);
             ASSERT_TRUE(TongGetDialog::instance) << "the answer brings the reward box";
             ASSERT_TRUE(tapOn(TongGetDialog::instance->getButton(9)));
             runFor(300);
         }},
        {"travel task: accept", "youlitaskdialog", nullptr, byId(6), nullptr},
    });
}

TEST_F(CostlyButtons, SeaShopRowsAndClaim) {
    std::vector<Case> cases;
    for (int row = 0; row < 3; ++row)
        cases.push_back({"sea shop: buy", "CanghaiShopDialog", nullptr,
                         [row](VzDialog& d) {
                             std::vector<std::shared_ptr<VzButton>> buys;
                             walk(d, [&](const std::shared_ptr<platform::DisplayObject>& o, const std::string& key) {
                                 auto b = std::dynamic_pointer_cast<VzButton>(o);
                                 if (b && key.size() > 3 && key.substr(key.size() - 3) == "/64") buys.push_back(b);
                             });
                             return size_t(row) < buys.size() ? buys[size_t(row)] : nullptr;
                         },
                         nullptr});
    cases.push_back({"sea: claim", "CanghaiDialog",
                     [](VzDialog& d) {
                         // The sample set has no sea map row: the panel is put in its sea mode.
                         auto& p = static_cast<CanghaiDialog&>(d);
                         p.m_iType = CanghaiDialog::TYPE_CANGHAI;
                         if (auto sea = p.getPanel(30)) sea->setVisible(true);
                         p.setCanghaiState(CanghaiDialog::CANGHAI_CAN);
                     },
                     byId(34), nullptr});
    runAll(cases);
}

TEST_F(CostlyButtons, DungeonPanelClaims) {
    // The daily dungeon's clear: the award state with both claims.
    const auto award = [this](VzDialog&) {
        hud().Cur_CopyType = 1;
        code("2+0+0+0+20");
    };
    // The answer ends the award state; the next clear brings it back.
    const auto answer = [this] {
        say("FBInfoDialog", "1");
        code("2+0+0+0+20");
        runFor(600);
    };
    runAll({
        {"dungeon: single claim", "FBInfoDialog", award, byId(31), answer},
        {"dungeon: double claim", "FBInfoDialog", award, byId(32), answer},
    });
}

TEST_F(CostlyButtons, CharacterRebirthAndReincarnationPages) {
    MallAllDatas::data = std::vector<MallAllDatas::Entry>{{29, false, 20, 1, 2, 1}, {30, false, 88, 1, 3, 1}};
    const auto rebirth = [this](VzDialog& d) {
        control::getme().openBtnindexLst = {"8", "32"};
        auto& w = static_cast<characterDialog&>(d);
        w.setTabSelect(3);
        say("characterDialog", "5+0+0+3=50*4=20+100+30");
        press(d, 127); // the exchange drawer slides in
    };
    const auto reincarnation = [this](VzDialog& d) {
        control::getme().openBtnindexLst = {"8", "32"};
        static_cast<characterDialog&>(d).setTabSelect(4);
        say("characterDialog", "8+1+2+260+42+1500");
        press(d, 316);
    };
    runAll({
        {"rebirth", "characterDialog", rebirth, byId(93), [this] { say("characterDialog", "6+1+0+3=50*4=20+100+30"); }},
        {"rebirth: exchange", "characterDialog", rebirth, byId(124), [this] { say("characterDialog", "7+10+2+500"); }},
        {"rebirth: buy row 29", "characterDialog", rebirth, byId(125), nullptr},
        {"rebirth: buy row 30", "characterDialog", rebirth, byId(126), nullptr},
        {"reincarnation: exchange", "characterDialog", reincarnation, byId(328), [this] { say("characterDialog", "9"); }},
    });
    MallAllDatas::reset();
}

TEST_F(CostlyButtons, BagShopRows) {
    const auto shop = [this](VzDialog& d) {
        auto& b = static_cast<bag&>(d);
        if (!b.shopShown()) b.onShopButton();
        say("bag", "1+301,302");
    };
    std::vector<Case> cases;
    for (size_t row = 0; row < 2; ++row)
        cases.push_back({"bag shop: buy", "bag", shop,
                         [row](VzDialog& d) {
                             auto& rows = static_cast<bag&>(d).shopRows();
                             return row < rows.size() ? rows[row].buy : nullptr;
                         },
                         nullptr});
    runAll(cases);
}

TEST_F(CostlyButtons, ItemTooltipBatchUseButNotTheSplit) {
    // Five pieces of a stack in the bag; its base row allows a batch use.
    auto base = mydb_gamecfg::mydb_item_base_map_get(29);
    ASSERT_TRUE(base);
    base->batchuse = true;
    stItem it;
    it.i64ItemID = {7, 0, 0, 0, 0, 0, 0, 0};
    it.dwBaseID = 29;
    it.dwCount = 5;
    it.location = stItemLocationNew(itemboxContainerPanel::TYPE_BAG, 0, 0);
    it.getbase();
    bag::addItem(it);
    itemshowpanel& tip = itemshowpanel::getme();
    showWithPictures(tip);
    struct Row {
        int button;
        int number; // the request's message (a script call: 2330)
        std::function<void()> answer;
    };
    const Row rows[] = {
        {itemshowpanel::BTN_USE, 2330, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        tip.showitempanel(it, itemboxContainerPanel::TYPE_BAG, nullptr, 0, 400, 200, true);
        tip.setSelectCount(3);
        runFor(300);
        auto b = tip.getButton(r.button);
        const auto many = [&] { return sentOf(r.number).size(); };
        const size_t before = many();
        ASSERT_TRUE(tapOn(b));
        frame(50);
        frame(50);
        ASSERT_TRUE(tapOn(b));
        frame();
        EXPECT_EQ(many() - before, 1u) << "one request for two quick taps";
        if (r.answer) r.answer();
        else runFor(ActionGate::kNoReplyHoldMs);
        frame();
        ASSERT_TRUE(tapOn(b));
        frame();
        EXPECT_EQ(many() - before, 2u) << "one more after the answer";
    }
    // A split spends nothing: each tap sends one, the tooltip staying.
    tip.showitempanel(it, itemboxContainerPanel::TYPE_BAG, nullptr, 0, 400, 200, true);
    tip.setSelectCount(3);
    runFor(300);
    auto split = tip.getButton(itemshowpanel::BTN_SPLIT);
    const size_t splits = sentOf(783).size();
    ASSERT_TRUE(tapOn(split));
    frame(50);
    frame(50);
    ASSERT_TRUE(tapOn(split));
    frame();
    ASSERT_EQ(sentOf(783).size() - splits, 2u) << "two taps, two splits";
    base->batchuse = false;
}

TEST_F(CostlyButtons, CatalogueQuickBuys) {
    // The catalogue as the server sends it: the furnace's fragments, the
    // medal drawer's items, the boss tickets, the soul-inject stones, all in
    // yuanbao or bound yuanbao.
    std::vector<MallAllDatas::Entry> catalogue;
    for (int item : {53, 54, 55, 56, 57, 26, 91, 18, 19, 68, 69})
        catalogue.push_back({item, false, 10, 1, item % 2 ? 2 : 3, 1});
    MallAllDatas::data = catalogue;
    // A fragment row shows on the track whose shop group holds it (tab 13 or 14).
    const auto furnaceShop = [this](int row) {
        return [this, row](VzDialog& d) {
            press(d, godfurnaceDialog::TAB1 + 2);
            if (!shown(d.getButton(godfurnaceDialog::SHOP_ROW + 10 * row + 4).get())) press(d, godfurnaceDialog::TAB1 + 3);
            press(d, godfurnaceDialog::SHOP_TOGGLE);
        };
    };
    const auto medalDrawer = [this](VzDialog& d) {
        static_cast<achievementdialog&>(d).selectTab(1);
        runFor(600);
        press(d, 69);
    };
    const auto soulDrawer = [this](VzDialog& d) {
        static_cast<forgingDialog&>(d).selectTab(2);
        runFor(600);
        press(d, 73);
    };
    std::vector<Case> cases;
    for (int row = 0; row < 5; ++row)
        cases.push_back({"god furnace: fragment row", "godfurnaceDialog", furnaceShop(row), byId(godfurnaceDialog::SHOP_ROW + 10 * row + 4), nullptr});
    for (size_t row = 0; row < 2; ++row)
        cases.push_back({"achievements: drawer buy", "achievementdialog", medalDrawer, inRow(&achievementdialog::buyCells, row, 86), nullptr});
    for (size_t row = 0; row < 2; ++row)
        cases.push_back({"boss challenge: buy row", "bossChallengeDialog", nullptr, inRow(&bossChallengeDialog::buyRows, row, 56), nullptr});
    cases.push_back({"forging: soul-inject buy 1", "forgingDialog", soulDrawer, byId(77), nullptr});
    cases.push_back({"forging: soul-inject buy 2", "forgingDialog", soulDrawer, byId(81), nullptr});
    runAll(cases);
    MallAllDatas::reset();
}

TEST_F(CostlyButtons, ExchangesRecyclingAndClaims) {
    // The boss score page opens with function 9 at level 101 and up.
    control::getme().openBtnindexLst = {"9"};
    me->m_nLevel = 101;
    const auto scorePage = [this](VzDialog& d) {
        press(d, 14);
        say("bossChallengeDialog", "6+150+149+500+2+x");
    };
    // An equipment piece that takes soul, put in the recycling slot.
    auto base = mydb_gamecfg::mydb_item_base_map_get(29);
    ASSERT_TRUE(base);
    base->m_nInjectsoul = 12;
    stItem it;
    it.i64ItemID = {9, 0, 0, 0, 0, 0, 0, 0};
    it.dwBaseID = 29;
    it.dwCount = 1;
    it.btSoulCount = 4;
    it.getbase();
    const auto recycle = [this, &it](VzDialog& d) {
        auto& f = static_cast<forgingDialog&>(d);
        f.selectTab(3);
        runFor(600);
        f.setItembaseMsg(it);
    };
    // The liveness bar with its first award claimable; the answer is the bar's state again.
    const std::string bar = "1+35+100+1=0";
    const auto liveness = [this, bar](VzDialog&) { say("activeDialog", bar + "+1-20-40001=1=0+2-40-40002=1=0"); };
    const auto firstAward = [](VzDialog& d) -> std::shared_ptr<VzButton> {
        const auto& cells = static_cast<activeDialog&>(d).awardCells(1);
        auto at = cells.find("1");
        return at == cells.end() ? nullptr : at->second->getButton(ActivityAwardCell::GLOW);
    };
    runAll({
        {"boss score: exchange", "bossChallengeDialog", scorePage, byId(81), [this] { say("bossChallengeDialog", "7"); }},
        {"forging: soul recycling", "forgingDialog", recycle, byId(96), [this] { say("forgingDialog", "5+0"); }},
        {"activity: award claim", "activeDialog", liveness, firstAward, [this, bar] { say("activeDialog", bar); }},
        {"experience refining", "yunexplvlDialog", [this](VzDialog&) { say("yunexplvlDialog", "1+4+1000+10+3600"); },
         byId(yunexplvlDialog::REFINE), [this] { say("yunexplvlDialog", "2"); }},
    });
    base->m_nInjectsoul = 0;
}

// The event hubs' list claims and the finance buy: each row is held by the
// call it sent until the hub's next answer.
TEST_F(CostlyButtons, EventHubRowClaimsAndTheFinanceBuy) {
    const std::string open = "yunOpenserDialog", fest = "YunFestivalDialog";
    // The open-server hub on one kind; its list with the first row claimable.
    const auto openKind = [this, open](const std::string& kind, const std::string& reply) {
        return [this, open, kind, reply](VzDialog&) {
            say(open, "1+" + kind);
            say(open, reply);
        };
    };
    const std::string list = "5+0=12+1=30+2=45+1-40001=1=1+2-40001=2=1+3-40001=3=1";
    const std::string finance = "14+100+0+10=20=0+30=40=1";
    // The answers leave the rows as they were (a refusal, or another row claimed).
    const auto openAnswer = [this, open](const std::string& reply) { return [this, open, reply] { say(open, reply); }; };
    // The festival hub listing one kind, its reward list's first row claimable.
    const auto festKind = [this, fest](const std::string& kind, const std::string& reply) {
        return [this, fest, kind, reply](VzDialog&) {
            say(fest, "0+" + kind);
            say(fest, reply);
        };
    };
    const auto festAnswer = [this, fest](const std::string& reply) { return [this, fest, reply] { say(fest, reply); }; };
    const std::string people = "97+x+0+1+5-30001=1+10-40002=1";
    const std::string rank = "96+x+y+1=0=张三+2=1=null+1-30001=1+2-40002=1";
    std::vector<Case> cases{
        {"open-server: a milestone row's claim", open.c_str(), openKind("3", list),
         inFirstRowShowing(&yunOpenserDialog::listRows, YunOpenListCell::CLAIM), openAnswer("95+0=12+1=30+2=45")},
        {"open-server: a finance row's claim", open.c_str(), openKind("12", finance),
         inRow(&yunOpenserDialog::financeRows, 0, YunOpenFinanceCell::CLAIM), openAnswer(finance)},
        {"open-server: the finance buy", open.c_str(), openKind("12", finance), byId(301), openAnswer(finance)},
    };
    for (const char* kind : {"18", "20", "21", "23"})
        cases.push_back({"festival: an all-people goal's claim", fest.c_str(), festKind(kind, people),
                         inRow(&YunFestivalDialog::giftRows, 0, 80), festAnswer("97+x+0+1")});
    for (const char* kind : {"22", "24"})
        cases.push_back({"festival: a rank reward's claim", fest.c_str(), festKind(kind, rank),
                         inRow(&YunFestivalDialog::rankRows, 0, 101), festAnswer("96+x+y+1=0=张三+2=1=null")});
    runAll(cases);
}

// The full package's gift: on the full package the tip's button claims it,
// once for two quick taps, and once more after the server's next word on
// the tip (HUD code 51).
TEST_F(CostlyButtons, FullPackageGiftClaim) {
    platform::Settings full;
    full.set("bundle.ISFULLPACKAGE", "1");
    deviceInfo::configure(full);
    const std::string show = "51+0+https://dl.example.com/full.apk+<i id='1001' co='2'/>-<i id='1002' co='3'/>";
    code(show);
    runFor(600);
    ASSERT_TRUE(downloadfullpackage::instance && downloadfullpackage::instance->visible());
    ASSERT_EQ(downloadfullpackage::instance->mode(), 1);
    auto b = downloadfullpackage::instance->getButton(downloadfullpackage::ACTION);
    const auto claims = [this] {
        size_t n = 0;
        for (const Sent& s : sent) n += s.number == 2330 && s.callText() == "download_gift()";
        return n;
    };
    const size_t before = claims();
    ASSERT_TRUE(tapOn(b));
    frame(50);
    frame(50);
    ASSERT_TRUE(tapOn(b));
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(claims() - before, 1u) << "one claim for two quick taps";
    code(show);
    frame();
    ASSERT_TRUE(tapOn(b));
    frame();
    EXPECT_EQ(claims() - before, 2u) << "the server's word on the tip frees it";
    code("51+1");
    EXPECT_FALSE(downloadfullpackage::instance->visible());
    deviceInfo::configure(platform::Settings());
}

// The merchant's recast is paid: two quick taps recast once, and the
// button asks again only after the result (sub-command 2) came.
TEST_F(CostlyButtons, MerchantRecastWaitsForItsResult) {
    auto d = open("YunMerchantDialog");
    ASSERT_TRUE(d && shown(d.get()));
    auto& m = static_cast<YunMerchantDialog&>(*d);
    // A plain reborn ring in the bag: the grid takes it.
    says::itemList(3, {{9101, 10511, 1}});
    runFor(600);
    Game::mainPlayer().m_dwMoney = 100000;
    const auto recasts = [this] {
        size_t n = 0;
        for (const Sent& s : sent)
            n += s.number == 2330 && s.callText().rfind("JieRishengmishangrenChange(YunMerchantDialog`2,2,", 0) == 0;
        return n;
    };
    const auto choose = [&] {
        ASSERT_FALSE(m.gridSlots().empty());
        ASSERT_TRUE(m.gridSlots()[0]->hasItem()) << "the ring in the grid";
        ASSERT_TRUE(tapButton(m.gridSlots()[0])) << "the ring in the grid";
        runFor(300);
        say("YunMerchantDialog", "1+10+40001=1=0");
        ASSERT_EQ(m.chosenIndex(), 0);
    };
    choose();
    auto b = m.getButton(YunMerchantDialog::RECAST);
    ASSERT_TRUE(tapOn(b));
    frame(50);
    frame(50);
    ASSERT_TRUE(tapOn(b));
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(recasts(), 1u) << "one recast for two quick taps";
    say("YunMerchantDialog", "2+40001=1=0");
    EXPECT_TRUE(m.resultShown());
    runFor(int(YunMerchantDialog::RESULT_MS) + 100);
    EXPECT_FALSE(m.resultShown());
    choose();
    ASSERT_TRUE(tapOn(b));
    frame();
    EXPECT_EQ(recasts(), 2u) << "its result frees it";
    say("YunMerchantDialog", "2+40001=1=0");
    Game::mainPlayer().m_dwMoney = 0;
}

// A ring buy waits for its own answer (sub-command 3): the re-roll's answer
// and the ring counts that come meanwhile do not free it.
TEST_F(CostlyButtons, RingBuyHoldsUntilItsOwnAnswer) {
    auto d = open("randomStarDialog");
    ASSERT_TRUE(d);
    code("4+10+10+0+2"); // no rings left, two buys: the buy button shows
    runFor(600);
    auto buy = d->getButton(42);
    const auto buys = [this] {
        size_t n = 0;
        for (const Sent& s : sent) n += s.number == 2330 && s.callText() == "huanrenwu_goumai(randomStarDialog`3)";
        return n;
    };
    const size_t before = buys();
    ASSERT_TRUE(tapOn(buy));
    frame(100);
    const struct {
        const char* what;
        std::function<void()> say;
    } others[] = {
        {"the re-roll's answer", [this] { say("randomStarDialog", "4"); }},
        {"the ring counts", [this] { code("4+10+10+0+2"); }},
        {"an unknown sub-command", [this] { say("randomStarDialog", "9"); }},
    };
    for (const auto& o : others) {
        SCOPED_TRACE(o.what);
        o.say();
        ASSERT_TRUE(tapOn(buy));
        frame();
        EXPECT_EQ(buys() - before, 1u) << "one buy while its answer is owed";
    }
    say("randomStarDialog", "3+1");
    ASSERT_TRUE(tapOn(buy));
    frame();
    EXPECT_EQ(buys() - before, 2u) << "its answer frees it";
    say("randomStarDialog", "3+1");
}

// The guild warehouse: a donatable piece in the bag and one in the guild's
// stock, the warehouse page open; the item tooltip's one guild button gives
// or takes the piece.
class GuildWarehouseButtons : public CostlyButtons {
protected:
    static constexpr int kPiece = 10202; // wear level 65, 30 guild points
    // The warehouse page, selected by a tap on its tab.
    void warehousePage(VzDialog& d) {
        me->m_nGuildID = 5;
        me->m_GuildJF = 60;
        says::itemList(3, {{9101, kPiece, 1}});
        frame();
        auto tabs = d.getTab(guildDialog::TAB);
        ASSERT_TRUE(tabs && tabs->entry(2));
        ASSERT_TRUE(tapButton(tabs->entry(2)->button));
        runFor(300);
    }
    // The stock as the server sends it, in one chunk.
    void stock() {
        platform::Bytes f{3, 0, 0, 0, 0, 1, 0, 0, 0};
        const platform::Bytes p = piece(9201);
        f.insert(f.end(), p.begin(), p.end());
        answer(11012, f);
        frame();
    }
    static platform::Bytes piece(uint64_t id) {
        platform::Bytes b(stItem::SIZE, 0);
        for (int k = 0; k < 8; ++k) b[size_t(k)] = uint8_t(id >> (8 * k));
        for (int k = 0; k < 4; ++k) b[size_t(8 + k)] = uint8_t(uint32_t(kPiece) >> (8 * k));
        return b;
    }
    // A tap on the first item of a grid: its tooltip shows.
    void tapFirstItem(VzDialog& d, int grid) {
        auto sheet = d.getTouchSheet(grid);
        ASSERT_TRUE(sheet);
        std::vector<std::shared_ptr<itembox>> items;
        for (int i = 0; i < sheet->getContentNumChild(); ++i)
            if (auto b = std::dynamic_pointer_cast<itembox>(sheet->getContentChild(i))) items.push_back(b);
        ASSERT_FALSE(items.empty()) << "grid " << grid << " shows no item";
        tapCell(items, 0);
        ASSERT_TRUE(itemshowpanel::instance && shown(itemshowpanel::instance.get())) << "the tooltip shows";
    }
    static Find tooltipButton(int id) {
        return [id](VzDialog&) { return itemshowpanel::instance ? itemshowpanel::instance->getButton(id) : nullptr; };
    }
    // The server's refusal (code 1): nothing moves.
    void result(int number) {
        platform::Bytes f{1};
        f.resize(number == 11010 ? 641 : 637, 0);
        answer(number, f);
    }
    Case donate() {
        return {"guild warehouse: donate", "guildDialog",
                [this](VzDialog& d) {
                    warehousePage(d);
                    tapFirstItem(d, 136);
                },
                tooltipButton(itemshowpanel::BTN_GUILD_DONATE), [this] { result(11010); }};
    }
    Case exchange() {
        return {"guild warehouse: exchange", "guildDialog",
                [this](VzDialog& d) {
                    warehousePage(d);
                    stock();
                    tapFirstItem(d, 137);
                },
                tooltipButton(itemshowpanel::BTN_GUILD_EXCHANGE), [this] { result(11015); }};
    }
};

TEST_F(GuildWarehouseButtons, DonateAndExchangeAskOnceUntilTheirReply) { runAll({donate(), exchange()}); }

// A donation or an exchange whose reply never comes frees its button at the
// reply timeout, and one still owed holds across closing and reopening the
// window.
TEST_F(GuildWarehouseButtons, AnUnansweredRequestHoldsAcrossTheWindowUntilTheTimeout) {
    for (const Case& c : {donate(), exchange()}) {
        SCOPED_TRACE(c.what);
        const int number = c.what == donate().what ? 11009 : 11013;
        auto d = open(c.dialog);
        ASSERT_TRUE(d);
        c.setup(*d);
        const size_t from = sentOf(number).size();
        ASSERT_TRUE(tapOn(c.button(*d)));
        frame();
        ASSERT_EQ(sentOf(number).size() - from, 1u);
        closeAllBut(nullptr);
        // Made again as the guild button makes it (the sweep's opening
        // replays the road's replies, a donation's among them).
        ASSERT_FALSE(guildDialog::instance);
        guildDialog& again = guildDialog::getme();
        showWithPictures(again);
        d = guildDialog::instance;
        c.setup(*d);
        ASSERT_TRUE(tapOn(c.button(*d)));
        frame();
        EXPECT_EQ(sentOf(number).size() - from, 1u) << "the reopened window still waits for the reply";
        runFor(ActionGate::kReplyTimeoutMs);
        ASSERT_TRUE(tapOn(c.button(*d)));
        frame();
        EXPECT_EQ(sentOf(number).size() - from, 2u) << "no reply within the timeout: the next tap asks again";
        c.answer();
        c.answer();
        closeAllBut(nullptr);
    }
}

TEST_F(CostlyButtons, GuildFoundingChecksOneNameAndFoundsOnce) {
    auto& g = guild2Dialog::getme();
    showWithPictures(g);
    ASSERT_TRUE(tapOn(g.getButton(23))) << "the founding panel opens";
    runFor(300);
    g.getEdit(26)->setText("青龙会");
    const size_t from = sent.size();
    ASSERT_TRUE(tapOn(g.getButton(29)));
    frame(50);
    frame(50);
    ASSERT_TRUE(tapOn(g.getButton(29)));
    frame();
    ASSERT_EQ(sentOf(10753).size(), 1u) << "one name check for two taps";
    // Two passed checks (a late answer and its twin) found one guild.
    g.testHandle(true);
    g.testHandle(true);
    EXPECT_EQ(sentOf(10753).size(), 2u) << "the check and one founding";
    // A refused check frees the button: one tap, one check.
    runFor(ActionGate::kReplyTimeoutMs);
    g.testHandle(false);
    ASSERT_TRUE(tapOn(g.getButton(29)));
    frame();
    EXPECT_EQ(sent.size() - from, 3u);
}

} // namespace
} // namespace kit
