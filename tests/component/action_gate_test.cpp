// The action gate through a button on the stage: a request waits for its
// reply, the owner's close or the timeout; a gap of the action's own stays the
// minimum; the button shows the hold and comes back by itself.
#include "KitFixture.h"

#include "component/ActionGate.h"
#include "component/VzButton.h"

namespace kit {
namespace {

class GateTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        loadAtlas("ui_b", {{"all_1", 100, 40}, {"all_11", 100, 40}, {"all_21", 100, 40}, {"all_31", 100, 40}});
        gate = std::make_shared<ActionGate>();
        b = std::make_shared<VzButton>(std::nullopt, "", "ui_b");
        uiRoot->addChild(b);
        b->setAtlas("ui_b");
        b->setBgImage("all", "1,11,21,31");
        b->setPosition(100, 100);
    }
    // The handler a dialog writes: enter the action, then send.
    void wire(int gapMs = 0) {
        b->gateBy(gate, "claim");
        b->addActionListener([this, gapMs](platform::Event&) {
            if (gate && gate->enter("claim", gapMs)) ++requests;
        });
    }
    void tapButton() {
        tap(150, 120);
        frame();
    }
    std::shared_ptr<ActionGate> gate;
    std::shared_ptr<VzButton> b;
    int requests = 0;
};

TEST_F(GateTest, ARequestHoldsItsButtonUntilTheReplyThenOneTapSendsOne) {
    wire();
    tapButton();
    tapButton();
    clock->advance(100);
    tapButton();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(b->state(), "disabled") << "the held button shows it";
    EXPECT_EQ(b->body()->texture()->name(), "all_31");

    gate->release("claim");
    EXPECT_EQ(b->state(), "up") << "the reply gives the button back at once";
    tapButton();
    tapButton();
    EXPECT_EQ(requests, 2) << "after the reply one tap sends one request";
}

TEST_F(GateTest, WithoutAReplyTheButtonComesBackAfterTheTimeout) {
    wire();
    tapButton();
    runFor(ActionGate::kReplyTimeoutMs - 100);
    EXPECT_EQ(b->state(), "disabled");
    tapButton();
    EXPECT_EQ(requests, 1);
    runFor(200);
    EXPECT_EQ(b->state(), "up") << "it came back by itself, with no tap";
    tapButton();
    tapButton();
    EXPECT_EQ(requests, 2);
}

TEST_F(GateTest, TheActionsOwnGapStaysTheMinimumWhenTheReplyIsSooner) {
    wire(2200);
    tapButton();
    runFor(300);
    gate->release("claim");
    EXPECT_EQ(b->state(), "disabled") << "the gap still runs";
    runFor(1500);
    tapButton();
    EXPECT_EQ(requests, 1);
    runFor(500);
    EXPECT_EQ(b->state(), "up");
    tapButton();
    EXPECT_EQ(requests, 2);
}

TEST_F(GateTest, TheOwnersCloseFreesEveryActionGapsIncluded) {
    wire(2200);
    auto other = std::make_shared<VzButton>(std::nullopt, "", "ui_b");
    other->gateBy(gate, "buy");
    ASSERT_TRUE(gate->enter("buy"));
    tapButton();
    EXPECT_TRUE(other->gateHeld());
    gate->releaseAll();
    EXPECT_EQ(b->state(), "up");
    EXPECT_FALSE(other->gateHeld());
    tapButton();
    EXPECT_EQ(requests, 2);
}

TEST_F(GateTest, AButtonDisabledByItsDialogStaysDisabledWhenTheActionFrees) {
    wire();
    tapButton();
    b->setEnabled(false);
    gate->release("claim");
    EXPECT_EQ(b->state(), "disabled");
    b->setEnabled(true);
    EXPECT_EQ(b->state(), "up");
}

TEST_F(GateTest, AGateThatIsGoneLeavesItsButtonFreeAndItsTimersHarmless) {
    wire();
    tapButton();
    gate.reset();
    runFor(ActionGate::kReplyTimeoutMs + 100);
    EXPECT_FALSE(b->gateHeld());
    EXPECT_EQ(b->state(), "up");
    tapButton();
    EXPECT_EQ(requests, 1) << "the handler has no gate left to send through";
}

} // namespace
} // namespace kit
