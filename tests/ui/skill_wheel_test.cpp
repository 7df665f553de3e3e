/*
 * Checks a wheel of slot buttons that turns round a hub, and the extra equipment button that
 * message code 56 brings up. The fixture builds a wheel on a hand-set clock and diverts two static
 * hooks of SkillWheel, so that outgoing requests land in a vector and bag counts come from a map.
 * Tests feed touches through drag(), let go with touchEnded() and step the glide by calling
 * onTimer() until it returns false. The hooks and the table of learnt skills are static, so
 * whatever a test puts there has to be taken out again.
 */
#include <gtest/gtest.h>

#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "StructDefines/stItemBase.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzPanel.h"
#include "engine/StageEngine.h"
#include "platform/Clock.h"
#include "StructDefines/stSkillLvl.h"
#include "ui/SkillWheel.h"
#include "ui/character/characterDialog.h"

using namespace client;

namespace {

// A wheel whose hub puts slot 0 at x -3 at home, as the HUD's layout does,
// with 76 x 76 slot buttons.
class Wheel : public ::testing::Test {
protected:
    // The stage is created before the wheel and reset after it, because the wheel's frame listener
    // lives on the stage.
    void SetUp() override {
        clock.set(1000);
        StageEngine::create(clock);
        panel = std::make_shared<VzPanel>();
        first = std::make_shared<VzPanel>();
        last = std::make_shared<VzPanel>();
        SkillWheel::Parts p;
        p.panel = panel;
        p.arrowFirst = first;
        p.arrowLast = last;
        p.hubX = 172;
        p.hubY = 200;
        p.makeSlot = [](int) {
            auto b = std::make_shared<VzButton>();
            b->setSize(76, 76);
            return std::make_shared<magiccontainer>(b, std::make_shared<VzAnimation>());
        };
        wheel = std::make_unique<SkillWheel>(p);
        // The hook receives the base type and the cast is unchecked, so a test may provoke nothing
        // but delete-shortcut requests through it. Of the id, byte 0 alone is kept.
        SkillWheel::sendRequest = [this](Struct& m) {
            auto& d = static_cast<AvatarDelSkillShortCutsEnDeCoder&>(m);
            sent.push_back({d.shortcuts.btRow(), d.shortcuts.btCol(), d.shortcuts.emShortCuts(), d.shortcuts.i64Id()[0]});
        };
        // operator[] adds a missing id with the value 0, so an item that a test has not counted
        // reads as used up.
        SkillWheel::bagCount = [this](int id) { return counts[id]; };
    }
    void TearDown() override {
        wheel.reset();
        // Both hooks captured this fixture. Left set, they would let a wheel in a later test call
        // into a destroyed object.
        SkillWheel::sendRequest = nullptr;
        SkillWheel::bagCount = nullptr;
        StageEngine::reset();
    }
    std::vector<int> visible() const {
        std::vector<int> v;
        for (size_t i = 0; i < wheel->size(); ++i)
            if (wheel->slots()[i]->button()->visible()) v.push_back(int(i));
        return v;
    }
    // A drag from slot i's centre that turns the wheel by `degrees` round the hub.
    void drag(int i, double degrees) {
        auto& s = *wheel->slots()[size_t(i)];
        wheel->touchBegan(s);
        // 38 is half of a 76-unit button and (172, 200) is the hub, so cx and cy run from the hub
        // to the slot's centre. They are read before the first move because the slot travels as
        // the wheel turns.
        const double cx = s.x() + 38 - 172, cy = s.y() + 38 - 200;
        const double r = std::hypot(cx, cy), a0 = SkillWheel::hubAngle(cx, cy);
        double x = cx, y = cy;
        // touchMoved takes the change since the last call, so the arc is cut into twenty short
        // moves; -300 degrees becomes steps of -15. With 0 at the top and angles growing
        // clockwise, a point on the circle is (r sin a, -r cos a). The touch stays down until the
        // caller ends it.
        for (int k = 1; k <= 20; ++k) {
            const double a = a0 + degrees * 3.14159265358979 / 180 * k / 20;
            const double nx = r * std::sin(a), ny = -r * std::cos(a);
            wheel->touchMoved(float(nx - x), float(ny - y));
            x = nx, y = ny;
        }
    }
    struct Sent {
        int row, col, kind, idLow;
    };
    platform::ManualClock clock;
    std::shared_ptr<VzPanel> panel, first, last;
    std::unique_ptr<SkillWheel> wheel;
    std::vector<Sent> sent;
    std::map<int, int> counts;
};

} // namespace

TEST_F(Wheel, GeometryOfTheRing) {
    // No turn reads as a full one: 0 gives 360. -30 wraps to 330, and 725.9 loses two turns and
    // then its fraction to give 5.
    for (auto [r, want] : std::vector<std::pair<double, int>>{{360, 360}, {0, 360}, {-30, 330}, {725.9, 5}, {1, 1}})
        EXPECT_EQ(SkillWheel::reduce(r), want) << r;
    const double pi = 3.14159265358979;
    EXPECT_NEAR(SkillWheel::hubAngle(0, -10), 0, 1e-9) << "up";
    EXPECT_NEAR(SkillWheel::hubAngle(10, 0), pi / 2, 1e-9) << "right";
    EXPECT_NEAR(SkillWheel::hubAngle(0, 10), pi, 1e-9) << "down";
    EXPECT_NEAR(SkillWheel::hubAngle(-10, 0), 3 * pi / 2, 1e-9) << "left";
    EXPECT_LT(SkillWheel::hubAngle(-10, -10), 0) << "up-left comes out negative";

    wheel->initMagicContainer(4);
    ASSERT_EQ(wheel->size(), 4u);
    EXPECT_EQ(wheel->slots()[0]->x(), -3) << "slot 0 left of the hub at home";
    // x and y name the button's corner, so a slot level with the hub would have y = 200 - 38 =
    // 162.
    EXPECT_GT(wheel->slots()[0]->y(), 200 - 38) << "a little below its centre";
    EXPECT_LT(wheel->slots()[1]->y(), wheel->slots()[0]->y()) << "the others follow clockwise over the top";
    EXPECT_TRUE(first->visible());
    EXPECT_FALSE(last->visible());
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Wheel, EightSlotsTurnWithinTheirRangeAndSnapToTheNearestSlot) {
    wheel->initMagicContainer(8);
    drag(0, -300); // far more than the wheel can turn
    EXPECT_TRUE(wheel->moving());
    EXPECT_EQ(visible().size(), 8u) << "every slot shows while turning";
    EXPECT_GT(wheel->rotation(), 200);
    EXPECT_LE(wheel->rotation(), 360);

    wheel->touchEnded();
    // A known start makes the snap computable: 360 - 300 = 60 degrees turned, 60 / 40 = 1.5 rounds
    // to 2 slots, and 360 - 2 * 40 = 280. The touch that follows has no movement and just triggers
    // the snap on release.
    wheel->setMagicBtnRotation(300); // released here
    wheel->touchBegan(*wheel->slots()[2]);
    wheel->touchEnded();
    EXPECT_EQ(wheel->destination(), 280) << "n = round(60 / 40) = 2";
    std::vector<int> steps;
    while (wheel->onTimer()) steps.push_back(wheel->rotation());
    EXPECT_EQ(steps.front(), 297);
    EXPECT_EQ(wheel->rotation(), 280);
    // The glide runs 297, 294 and so on to 282, which leaves 2 degrees, less than a step of 3. The
    // call that lands on 280 returns false, so the short step stays out of the list.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i - 1] - steps[i], 3);
    EXPECT_EQ(visible(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FALSE(StageEngine::getme().hasStageEnterFrameListener(StageListenerKey(wheel.get(), 0)));

    // Adding slots returns the wheel home.
    wheel->initMagicContainer(8);
    EXPECT_EQ(wheel->rotation(), 360);
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3}));
}

// Four slots are as many as show at rest, so there is nothing to turn to, and the release starts
// no glide.
TEST_F(Wheel, FourSlotsNeverTurn) {
    wheel->initMagicContainer(4);
    drag(1, -60);
    EXPECT_EQ(wheel->rotation(), 360);
    wheel->touchEnded();
    EXPECT_EQ(wheel->destination(), 360);
    EXPECT_FALSE(wheel->onTimer());
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3}));
    wheel->initMagicContainer(12);
    EXPECT_EQ(wheel->size(), 8u) << "eight slots at most";
}

TEST_F(Wheel, UsedUpItemsAskForTheirShortcutToGoUntilTheServerAnswers) {
    wheel->initMagicContainer(4);
    auto potion = std::make_shared<stItemBase>();
    potion->id = 301;
    auto scroll = std::make_shared<stItemBase>();
    scroll->id = 302;
    wheel->slots()[1]->itembase(potion);
    wheel->slots()[3]->itembase(scroll);
    counts[301] = 5;
    counts[302] = 0;
    wheel->freshQuickItem();
    EXPECT_EQ(wheel->slots()[1]->count(), 5);
    EXPECT_EQ(wheel->slots()[1]->countText(), "5");
    EXPECT_EQ(wheel->slots()[3]->countText(), "0") << "the label shows the count, 0 too, until the server empties the slot";
    ASSERT_EQ(sent.size(), 1u);
    // The row is the slot's index. 302 is 256 + 46, so the low byte of the id is 46.
    EXPECT_EQ(sent[0].row, 3);
    EXPECT_EQ(sent[0].col, 0);
    EXPECT_EQ(sent[0].kind, 0);
    EXPECT_EQ(sent[0].idLow, 302 & 0xFF);
    wheel->freshQuickItem();
    EXPECT_EQ(sent.size(), 2u) << "asked again on every refresh";
    wheel->slots()[3]->itembase(nullptr); // the server's answer empties the slot
    wheel->freshQuickItem();
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(Wheel, EquipmentSkillButtonByCodes56And57) {
    SkillWheel::Parts p;
    p.panel = panel;
    p.hubX = 172;
    p.hubY = 200;
    bool chat = true;
    p.chatShown = [&chat] { return chat; };
    p.makeEqSlot = [] {
        auto b = std::make_shared<VzButton>();
        b->setSize(76, 76);
        return std::make_shared<magiccontainer>(b, std::make_shared<VzAnimation>());
    };
    // Being local, w is destroyed before TearDown resets the stage.
    SkillWheel w(p);
    EXPECT_TRUE(w.onCode56(2020, 150)) << "the alert shows; the skill is not learnt yet: remembered";
    EXPECT_FALSE(w.eqButton());
    EXPECT_EQ(w.EQtmpMagicis, 2020);

    auto skill = std::make_shared<stSkillLvl>();
    skill->skillid = 2020;
    characterDialog::m_cMagicArr.put(HashKey(2020), skill);
    // With the skill now in the table, the same message makes the button. The cooldown left is
    // (180 - 150) * 1000 ms.
    EXPECT_TRUE(w.onCode56(2020, 150));
    ASSERT_TRUE(w.eqButton());
    EXPECT_TRUE(w.eqButton()->isnoOpenflag);
    EXPECT_TRUE(w.eqButton()->button()->visible());
    EXPECT_FLOAT_EQ(w.eqButton()->x(), -95);
    EXPECT_EQ(skill->m_nColdTime, 30000) << "150 of 180 s passed";
    EXPECT_EQ(w.EQtmpMagicStart, 0);

    EXPECT_TRUE(w.onCode56(2020, 60)) << "the button exists: the time is only stored";
    EXPECT_EQ(w.EQtmpMagicStart, 60000);
    EXPECT_EQ(skill->m_nColdTime, 30000);

    w.onCode57(1000);
    EXPECT_TRUE(w.eqButton()) << "57 with another skill does nothing";
    w.onCode57(0);
    EXPECT_FALSE(w.eqButton());

    // Clears the stored 60000 and the old cooldown, so the 0 expected below is not a leftover of
    // the first button.
    w.EQtmpMagicStart = 0;
    skill->m_nColdTime = 0;
    chat = false;
    EXPECT_TRUE(w.onCode56(2020, 200)) << "200 s reads as 0";
    ASSERT_TRUE(w.eqButton());
    EXPECT_EQ(skill->m_nColdTime, 0) << "no cooldown";
    EXPECT_FALSE(w.eqButton()->button()->visible()) << "hidden while the chat block is";
    EXPECT_FALSE(w.onCode56(1000, 0)) << "not an equipment skill";
    EXPECT_FALSE(w.onCode56(0, 0));
    EXPECT_FALSE(w.eqButton());
    // The skill table is static and would carry this skill into later tests.
    characterDialog::m_cMagicArr.clear();
}
