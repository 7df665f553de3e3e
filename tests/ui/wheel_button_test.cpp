// The skill wheel's buttons (tap rules per skill, quick items, cooldown
// frames) and the skill tab's shortcut editor (placing, clearing, replies).
#include <gtest/gtest.h>

#include "../MsgDefines/WireBuilder.h"
#include "../engine/BdfTestWriter.h"
#include "PromptFixture.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stSkillLvl.h"
#include "engine/BdfManager.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "engine/BaseFunctions.h"
#include "network/Struct.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/magiccontainer.h"
#include "ui/skill/skillPanel.h"
#include "ui/tipmsg/stagenoticelabel.h"

using namespace client;
using namespace client::testing;
using wiretest::Wire;

namespace {

// The one id shared by the item table, the bag entries and the quick-item list, so a lookup by
// base id in any of them finds the same potion.
constexpr int POTION = 30001;

// One outgoing message, held as its number and a copy of its bytes, so checks can run long after
// the sender is done with it.
struct Sent {
    int number;
    Bytes bytes;
    // Cuts the call out of a script message by dropping 16 bytes in front and one at the end. The
    // message must therefore have at least 17 bytes. The 30 characters of
    // "ZhuZaiSkillcontrol(control`57)" come from a 47-byte message.
    std::string callText() const { return std::string(bytes.begin() + 16, bytes.end() - 1); }
};

// Gives each test its own small skill and item tables, a level 40 player of job 2 and a record of
// whatever is sent. The state behind the button is static, so whatever a test touches has to be
// undone in TearDown.
class WheelButton : public kit::PromptTest {
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        BdfTestWriter w;
        std::vector<BdfTestWriter::Row> magic;
        // The fourth column is the required level, id % 100 * 5: 5 for 2001, 10 for 2002 and 35
        // for 2007. The editor test relies on that order.
        for (int id : {1001, 1002, 1003, 1004, 1005, 2001, 2002, 2007, 3004})
            magic.push_back(std::vector{N(id), T("skill" + std::to_string(id) + "_x"), N(1), N(id % 100 * 5), N(10)});
        // A second-level row for 2001. A skill list that counted rows instead of level-1 rows
        // would show four skills for job 2, not three.
        magic.push_back(std::vector{N(2001), T("火球术_1"), N(2), N(5), N(20)});
        w.table("mydb_magic_tbl", {ICol("skillid"), TCol("name"), ICol("skilllvl"), ICol("trainlvl"), ICol("train")},
                magic);
        w.table("mydb_item_base_tbl", {ICol("id"), TCol("name"), ICol("type"), ICol("sontype"), ICol("icon"), TCol("namecolor")},
                {std::vector{N(POTION), T("金创药"), N(3), N(3), N(30001), T("1")}});
        ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
        // The observer captures this fixture, so it must not outlive it; TearDown clears it first.
        Struct::sendObserver = [this](const Struct& m) { sent.push_back({m.cmd(), m.GetData()}); };
        MainPlayer& me = Game::mainPlayer();
        me.m_nJob = 2;
        me.m_nLevel = 40;
        me.m_szTmpID = "77";
        // 1000 stands for no skill chosen. Only from this value does the button make the job's
        // default skill current by itself.
        control::setNowSkillID(1000);
    }
    void TearDown() override
    {
        Struct::sendObserver = nullptr;
        magiccontainer::openEditor = nullptr;
        box.reset();
        bag::resetModel();
        characterDialog::resetModel();
        control::instance.reset();
        Game::reset();
        mydb_gamecfg::reset();
        PromptTest::TearDown();
    }
    // Teaches the player a level-1 skill by way of the wire record. It returns the entry
    // characterDialog holds, not the local record, so a cooldown set on the result is set on the
    // learnt skill.
    static std::shared_ptr<stSkillLvl> skill(int id, bool continuous = false)
    {
        Wire w;
        w.i32(id).i32(1).i32(0).u8(0).u8(0).u8(continuous ? 1 : 0).u8(0).u8(0); // isopen last
        auto s = std::make_shared<stSkillLvl>(w.bytes());
        characterDialog::addMagic(*s);
        return characterDialog::getMagic(id);
    }
    // Builds the button on first use, once SetUp has loaded the tables, and returns the same one
    // afterwards. Skill, item and cooldown thus carry over from one call to the next within a
    // test.
    magiccontainer& wheel()
    {
        if (!box) {
            auto b = std::make_shared<VzButton>();
            b->setSize(90, 90);
            box = std::make_unique<magiccontainer>(b, std::make_shared<VzAnimation>());
        }
        return *box;
    }
    // Returns copies in sending order, so a result kept by a test survives a later sent.clear().
    std::vector<Sent> of(int number) const
    {
        std::vector<Sent> out;
        for (auto& s : sent)
            if (s.number == number) out.push_back(s);
        return out;
    }
    std::string lastNotice() { return stagenoticelabel::getMe().label()->text(); }
    std::unique_ptr<magiccontainer> box;
    std::vector<Sent> sent;
};

TEST_F(WheelButton, CooldownTestsAndMakingCurrent)
{
    auto fire = skill(2002);
    fire->SetColdTime(5000);
    wheel().skillLvl(fire);
    EXPECT_EQ(control::nowSkillID(), 2002) << "the job's default skill becomes current while it reads 1000";
    skill(2001); // a learnt skill: the HUD reads an unlearnt one as 1000
    control::setNowSkillID(2001);
    wheel().tapped();
    EXPECT_EQ(control::nowSkillID(), 2001) << "a cooling 2002 does nothing at all";

    auto thunder = skill(2007);
    // The same 5000 ms cooldown that stopped 2002 above, so the skill id is what makes the
    // difference.
    thunder->SetColdTime(5000);
    wheel().skillLvl(thunder);
    wheel().tapped();
    EXPECT_EQ(control::nowSkillID(), 2007) << "2007 has no cooldown test: it still becomes current";
}

TEST_F(WheelButton, ContinuousCastingSwitchAndHealWithoutNeed)
{
    Game::mainPlayer().m_nJob = 1;
    wheel().skillLvl(skill(1004, true));
    EXPECT_TRUE(wheel().ringRunning()) << "continuous casting keeps the ring on";
    wheel().tapped();
    auto sets = of(681);
    ASSERT_EQ(sets.size(), 1u);
    // The switch is the message's last byte. The learnt record has continuous casting on (1), so
    // the tap asks for 0.
    EXPECT_EQ(sets[0].bytes.back(), 0) << "boContinuousCasting the opposite: off";

    Game::mainPlayer().m_nJob = 3;
    // Health equal to its maximum is what makes the heal pointless; with any health missing this
    // tap would test something else.
    Game::mainPlayer().m_nHp = Game::mainPlayer().m_nMaxHp = 100;
    wheel().skillLvl(skill(3004));
    // The 681 from the first half is still in the list, so the check compares counts instead of
    // expecting an empty list.
    const size_t before = sent.size();
    wheel().tapped();
    EXPECT_NE(lastNotice().find("目标生命已满"), std::string::npos) << lastNotice();
    EXPECT_EQ(sent.size(), before) << "nothing cast";
}

TEST_F(WheelButton, QuickItemUseHonoursItsCooldown)
{
    stItem potion;
    potion.i64ItemID = {9, 0, 0, 0, 0, 0, 0, 0};
    potion.dwBaseID = POTION;
    potion.dwCount = 5;
    potion.location = stItemLocationNew(3, 0, 0);
    potion.getbase();
    bag::addItem(potion);
    auto base = mydb_gamecfg::mydb_item_base_map_get(POTION);
    // The skill is cleared before the item is set, leaving the button with the item alone.
    wheel().skillLvl(nullptr);
    wheel().itembase(base);
    EXPECT_EQ(wheel().iconName(), "itemicon_0") << "no item pictures: the fallback icon";
    wheel().tapped();
    wheel().tapped();
    auto uses = of(620);
    ASSERT_EQ(uses.size(), 1u) << "twice within the cooldown: one use";
    EXPECT_TRUE(wheel().colding());
    // 1100 ms outlasts the item's cooldown, so the third tap below counts as a second use.
    runFor(1100);
    EXPECT_FALSE(wheel().colding()) << "the tick stops once nothing is left to show";
    wheel().tapped();
    EXPECT_EQ(of(620).size(), 2u);
}

TEST_F(WheelButton, EquipmentSkillAndEmptyButtons)
{
    auto eq = skill(2020);
    wheel().skillLvl(eq);
    wheel().isnoOpenflag = true;
    wheel().tapped();
    ASSERT_EQ(of(2330).size(), 1u);
    EXPECT_EQ(of(2330)[0].callText(), "ZhuZaiSkillcontrol(control`57)");
    // The cooldown starts only now, after one successful tap, so the count staying at 1 shows the
    // second tap was refused.
    eq->SetColdTime(3000);
    wheel().tapped();
    EXPECT_EQ(of(2330).size(), 1u);
    EXPECT_NE(lastNotice().find("技能CD中！"), std::string::npos);

    // An emptied button opens the editor; the equipment-skill button never does.
    int opened = 0;
    // The HUD has to exist before the opener is replaced: creating it later would put its own
    // opener over the counting one.
    control::getme(); // the HUD's own editor opener, replaced here
    magiccontainer::openEditor = [&] { ++opened; };
    wheel().skillLvl(nullptr);
    wheel().itembase(nullptr);
    wheel().tapped();
    EXPECT_EQ(opened, 0);
    wheel().isnoOpenflag = false;
    wheel().tapped();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(control::getme().bgPanelVisible());
    // The exception must be caught inside tapped(); if it escaped, the test would fail before the
    // cover is checked.
    magiccontainer::openEditor = [] { throw std::runtime_error("no window"); };
    wheel().tapped();
    EXPECT_FALSE(control::getme().bgPanelVisible()) << "a failure hides the cover again";
}

TEST_F(WheelButton, CooldownFrames)
{
    // The ring has 72 steps for the whole cooldown, and the frame follows the time left: 1000 /
    // 2000 * 72 = 36. A total of 0 gives frame 0 instead of a division by zero.
    EXPECT_EQ(magiccontainer::frameOf(1000, 2000), 36);
    EXPECT_EQ(magiccontainer::frameOf(0, 2000), 0);
    EXPECT_EQ(magiccontainer::frameOf(2000, 2000), 72);
    EXPECT_EQ(magiccontainer::frameOf(1, 0), 0);
    auto fire = skill(2001);
    wheel().skillLvl(fire);
    control::setNowSkillID(2002); // not current: the tick ends with the cooldown
    fire->SetColdTime(2000);
    wheel().startcolding();
    // Half of the 2000 ms is left, hence frame 36. One frame lasts about 28 ms, so 10 ms steps are
    // fine enough to land on it.
    runFor(1000, 10);
    EXPECT_EQ(wheel().coolFrame(), "control_circle_36");
    fire->SetColdLock();
    // The remaining 1000 ms run out within these 1100, and the tick ends with an empty frame name.
    // The lock is set again below because frame 0 shows only while a tick is running.
    runFor(1100, 10);
    EXPECT_FALSE(wheel().colding());
    EXPECT_EQ(wheel().coolFrame(), "");
    fire->SetColdLock();
    wheel().startcolding();
    runFor(16);
    EXPECT_EQ(wheel().coolFrame(), "control_circle_0") << "a locked skill shows frame 0";
}

TEST_F(WheelButton, EditorMovesAndClearsShortcuts)
{
    skill(2001);
    skill(2002);
    // Row 1 of the model holds 2001 before the panel is built, so the panel starts with that slot
    // taken and placing 2001 elsewhere is a move.
    characterDialog::m_cShortMagicArr[1] = characterDialog::getMagic(2001);
    skillPanel panel;
    // The rows come from the skill table, not from what was learnt: 2007 is listed although this
    // test never teaches it.
    ASSERT_EQ(panel.rows().size(), 3u) << "2001, 2002 and 2007 have level-1 rows";
    EXPECT_EQ(panel.rows()[0].skillid, 2001) << "sorted by required level";
    EXPECT_EQ(panel.quickItems().size(), 5u);
    EXPECT_EQ(panel.m_skillSlots[1].getSkillId(), "skill_2001");

    // Placing takes three steps in this order: enter the mode, pick a skill or item, tap a
    // highlighted slot. The picking decides which slots are highlighted.
    panel.setQuickP();
    panel.tapSkillCell(2001);
    EXPECT_FALSE(panel.m_skillSlots[1].highlight) << "the slot already holding it is not offered";
    // tapSlot counts from 1 while m_skillSlots counts from 0, so this taps the slot at index 1,
    // which already holds 2001.
    panel.tapSlot(2);
    EXPECT_TRUE(of(666).empty()) << "not highlighted: ignored";
    panel.tapSlot(5);
    auto dels = of(667), sets = of(666);
    ASSERT_EQ(dels.size(), 1u);
    ASSERT_EQ(sets.size(), 1u);
    // Order: the delete of row 1 went out before the set of row 4.
    size_t delAt = 0, setAt = 0;
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].number == 667) delAt = i;
        if (sent[i].number == 666) setAt = i;
    }
    EXPECT_LT(delAt, setAt);
    {
        const AvatarDelSkillShortCutsEnDeCoder del{ByteSpan(dels[0].bytes)};
        EXPECT_EQ(del.shortcuts.btRow(), 1) << "slot 2 is row 1";
        EXPECT_EQ(del.shortcuts.btCol(), 0);
        EXPECT_EQ(del.shortcuts.emShortCuts(), 1) << "a skill";
        EXPECT_EQ(BaseFunctions::ReadInt64(del.shortcuts.i64Id()), 2001);
        const AvatarSetSkillShortCutsEnDeCoder set{ByteSpan(sets[0].bytes)};
        EXPECT_EQ(set.shortcuts.btRow(), 4) << "slot 5 is row 4";
        EXPECT_EQ(set.shortcuts.btCol(), 0);
        EXPECT_EQ(set.shortcuts.emShortCuts(), 1);
        EXPECT_EQ(BaseFunctions::ReadInt64(set.shortcuts.i64Id()), 2001);
        // oldrow and oldcol repeat the target place, 4 and 0. They do not name row 1, where the
        // skill came from; the separate delete covers that.
        EXPECT_EQ(set.GetInt("oldrow"), 4);
        EXPECT_EQ(set.GetInt("oldcol"), 0);
    }
    EXPECT_EQ(panel.m_skillSlots[4].getSkillId(), "skill_2001");
    EXPECT_EQ(panel.m_skillSlots[1].getSkillId(), "skill_0");

    // A refused set redraws the slot from the model: row 4 holds nothing there.
    panel.redrawFromModel(4);
    EXPECT_EQ(panel.m_skillSlots[4].m_nSkillID, 0);
    panel.freshSlot(4, "skill_2001");
    EXPECT_EQ(panel.m_skillSlots[4].m_nSkillID, 2001);
    // Index 8 is past the eight shortcuts, the empty text names nothing and "nonsense" has no kind
    // and id. All three calls must return quietly, and slot 3 must stay empty.
    panel.freshSlot(8, "skill_2001");
    panel.freshSlot(3, "");
    panel.freshSlot(3, "nonsense");
    EXPECT_EQ(panel.m_skillSlots[3].m_nSkillID, 0);

    // A quick item goes out as an item shortcut; its confirmed deletion
    // clears the slot and sends nothing more.
    sent.clear();
    // The earlier placement ended with its slot tap, so the mode is entered afresh for the item.
    panel.setQuickP();
    panel.showItemSheet();
    panel.tapItemCell(POTION);
    panel.tapSlot(7);
    ASSERT_EQ(of(666).size(), 1u);
    {
        const AvatarSetSkillShortCutsEnDeCoder set{ByteSpan(of(666)[0].bytes)};
        EXPECT_EQ(set.shortcuts.emShortCuts(), 0) << "an item";
        EXPECT_EQ(set.shortcuts.btRow(), 6);
        EXPECT_EQ(BaseFunctions::ReadInt64(set.shortcuts.i64Id()), POTION);
    }
    EXPECT_EQ(panel.m_skillSlots[6].getSkillId(), "item_" + std::to_string(POTION));
    sent.clear();
    panel.delItem(6);
    EXPECT_EQ(panel.m_skillSlots[6].m_nSkillID, 0);
    EXPECT_EQ(panel.m_skillSlots[6].m_nSkillType, "item") << "the kind stays";
    // Slot 4 got 2001 back through freshSlot above, so this deletion meets a skill and must leave
    // it alone.
    panel.delItem(4);
    EXPECT_EQ(panel.m_skillSlots[4].m_nSkillID, 2001) << "a skill shortcut is not an item's deletion";
    EXPECT_TRUE(sent.empty());
    panel.back();

    sent.clear();
    panel.clearAll();
    runFor(1500);
    panel.clearAll();
    // The deletes go out for all eight rows, though few of them hold anything.
    EXPECT_EQ(of(667).size(), 8u) << "twice within 1500 ms: eight deletes, not sixteen";
    // 2100 ms after the first clearing the third one works. The refused call in between did not
    // restart the wait, or 600 ms would not have been enough.
    runFor(600);
    panel.clearAll();
    EXPECT_EQ(of(667).size(), 16u);
}

TEST_F(WheelButton, EveryQuickItemInTheBagHasItsPlaceOnTheItemSheet)
{
    // 26 quick-item entries, all of the potion the bag holds: more than the
    // sheet's 24 places.
    std::string list;
    // Joins the entries with "@" and puts none in front of the first: "30001@30001@...". The
    // entries are equal on purpose, since the sheet must not merge them.
    for (int i = 0; i < 26; ++i) list += (i ? "@" : "") + std::to_string(POTION);
    BdfTestWriter s;
    s.section("quickItemstr", 0, list);
    ASSERT_TRUE(BdfManager::loadContainer("string", s.build()));
    ASSERT_TRUE(BdfManager::setGlobalString("string"));
    stItem it;
    it.i64ItemID = {1, 0, 0, 0, 0, 0, 0, 0};
    it.dwBaseID = POTION;
    it.dwCount = 2;
    it.location = stItemLocationNew(3, 0, 0);
    it.getbase();
    bag::addItem(it);
    // Two potions in the bag against 26 entries: the places on the sheet follow the entries, not
    // the number of pieces owned.
    ASSERT_EQ(bag::getItemCount(POTION), 2);
    skillPanel panel;
    panel.showItemSheet();
    // Comparing whole vectors checks the length too, so a 24-place cut and a trailing 0 would both
    // fail.
    EXPECT_EQ(panel.itemGrid(), std::vector<int>(26, POTION)) << "no entry is left off; no empty frame follows";
}

} // namespace
