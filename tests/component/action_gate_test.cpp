// The action gate through a button on the stage: a request waits for its
// reply or the timeout; a gap of the action's own stays the minimum; the
// button shows the hold and comes back by itself. A reply settles the oldest
// request owed; the holds of a dialog outlive its hiding, its close and its
// making again under the same name.
#include "KitFixture.h"

#include "component/ActionGate.h"
#include "component/VzButton.h"
#include "component/VzDialog.h"

namespace kit {
namespace {

// Drives one gate and one button by real touches. The manual clock moves only when a test moves
// it, so each hold ends at a known moment.
class GateTest : public KitTest {
protected:
    // The atlas is loaded before the button asks for its pictures. At (100, 100) a 100 by 40
    // picture has its middle at (150, 120), the point tapButton presses; move one and the other
    // must follow.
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
        // The name given here must be the one entered below, or the button would show the hold of
        // a different action. A gap of 0 leaves the reply or the timeout as the end of the hold.
        b->gateBy(gate, "claim");
        b->addActionListener([this, gapMs](platform::Event&) {
            // The count rises only when enter lets the request through, so requests counts what
            // was sent, not taps. The null check matters to the test that drops the gate.
            if (gate && gate->enter("claim", gapMs)) ++requests;
        });
    }
    // The frame moves the clock by 16 ms, so every tap also uses up a little of a running hold.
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
    // The held look is the fourth entry of the list "1,11,21,31", hence the region all_31.
    EXPECT_EQ(b->body()->texture()->name(), "all_31");

    gate->release("claim");
    // No frame runs between the release and this check, so the button has to change within the
    // release call itself.
    EXPECT_EQ(b->state(), "up") << "the reply gives the button back at once";
    tapButton();
    tapButton();
    EXPECT_EQ(requests, 2) << "after the reply one tap sends one request";
}

TEST_F(GateTest, WithoutAReplyTheButtonComesBackAfterTheTimeout) {
    wire();
    tapButton();
    // runFor moves in whole 16 ms frames and may overshoot by up to 15 ms. The 100 ms margin
    // covers that and the frame of the tap before it.
    runFor(ActionGate::kReplyTimeoutMs - 100);
    EXPECT_EQ(b->state(), "disabled");
    // A refused tap must not restart the wait, or the button would still be disabled after the 200
    // ms that follow.
    tapButton();
    EXPECT_EQ(requests, 1);
    runFor(200);
    EXPECT_EQ(b->state(), "up") << "it came back by itself, with no tap";
    tapButton();
    tapButton();
    EXPECT_EQ(requests, 2);
}

TEST_F(GateTest, TheActionsOwnGapStaysTheMinimumWhenTheReplyIsSooner) {
    // Traced from the tap: 16 + 304 ms pass before the reply, and 1504 more bring the clock to
    // 1824 ms, still inside the gap of 2200, so the next tap is refused. Another 16 + 512 ms make
    // 2352, and the button is back.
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

TEST_F(GateTest, AButtonDisabledByItsDialogStaysDisabledWhenTheActionFrees) {
    wire();
    tapButton();
    // The hold and the dialog's own disabling are separate reasons. The release clears the first
    // only, so the button waits for setEnabled(true), which then finds no hold left.
    b->setEnabled(false);
    gate->release("claim");
    EXPECT_EQ(b->state(), "disabled");
    b->setEnabled(true);
    EXPECT_EQ(b->state(), "up");
}

TEST_F(GateTest, AGateThatIsGoneLeavesItsButtonFreeAndItsTimersHarmless) {
    wire();
    tapButton();
    // Running past the timeout with the gate gone lets whatever was timed for the hold come due
    // without it.
    gate.reset();
    runFor(ActionGate::kReplyTimeoutMs + 100);
    EXPECT_FALSE(b->gateHeld());
    EXPECT_EQ(b->state(), "up");
    tapButton();
    EXPECT_EQ(requests, 1) << "the handler has no gate left to send through";
}

TEST_F(GateTest, AReplySettlesTheOldestOwedRequestSoALateOneFreesNoLaterRequest) {
    wire();
    tapButton();
    // The timeout ends the hold but not the debt: the first request is still owed when the second
    // goes out, so two replies are expected from here on.
    runFor(ActionGate::kReplyTimeoutMs + 20);
    tapButton(); // the first went unanswered: a second goes out
    ASSERT_EQ(requests, 2);
    runFor(500);
    // Replies carry no request number, only the action's name, so they are matched by age. Were
    // the newest settled first, this late reply would free the button while its second request was
    // still open.
    EXPECT_TRUE(gate->release("claim")) << "the first request's late reply";
    EXPECT_EQ(b->state(), "disabled") << "the second is still owed";
    tapButton();
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(gate->release("claim"));
    EXPECT_EQ(b->state(), "up");
    EXPECT_FALSE(gate->release("claim")) << "nothing is owed any more";
    tapButton();
    EXPECT_EQ(requests, 3);
}

TEST_F(GateTest, AnOwedRequestIsForgottenLongAfterItsTimeout) {
    // Unanswered requests do not pile up: one owed past the forgetting time
    // is dropped, and a reply then settles the request after it.
    wire();
    tapButton();
    runFor(ActionGate::kForgetOwedMs + 100);
    tapButton();
    ASSERT_EQ(requests, 2);
    // Had the first request been kept, this reply would have settled that one, the button would
    // still be held, and the next release would return true.
    EXPECT_TRUE(gate->release("claim"));
    EXPECT_FALSE(b->gateHeld());
    EXPECT_FALSE(gate->release("claim"));
}

TEST_F(GateTest, RepliesOfSeveralActionsByPrefix) {
    // enter, in order, with 100 ms between; then the release; then which are held
    struct Case {
        const char* what;
        std::vector<std::string> entered;
        bool oldestOnly;
        // Written in the order the loop below probes the names, not in the order they were
        // entered.
        std::vector<std::string> heldAfter;
    };
    // Age is the order of entering, not of the names: in the second case item:2 goes in 100 ms
    // before item:1, so item:2 is the one freed.
    const Case cases[] = {
        {"each matching action settles its oldest", {"item:1", "item:2", "other"}, false, {"other"}},
        {"the oldest among the matching ones only", {"item:2", "item:1", "other"}, true, {"item:1", "other"}},
        {"a prefix that matches nothing owed", {"other"}, true, {"other"}},
    };
    for (const Case& c : cases) {
        // A fresh gate for each case, so no hold carries over from the one before.
        auto g = std::make_shared<ActionGate>();
        for (const auto& k : c.entered) {
            ASSERT_TRUE(g->enter(k));
            clock->advance(100);
        }
        if (c.oldestOnly) g->releaseOldestMatching("item:");
        else g->releaseMatching("item:");
        std::vector<std::string> held;
        for (const char* k : {"item:1", "item:2", "other"})
            if (g->held(k)) held.push_back(k);
        EXPECT_EQ(held, c.heldAfter) << c.what;
    }
    // Two requests owed by one action: the prefix reply settles one of them.
    auto g = std::make_shared<ActionGate>();
    ASSERT_TRUE(g->enter("item:1"));
    // Exactly the timeout is already enough: the hold has ended at that very millisecond and the
    // second enter succeeds, while the first request stays owed.
    clock->advance(ActionGate::kReplyTimeoutMs);
    ASSERT_TRUE(g->enter("item:1"));
    g->releaseMatching("item:");
    EXPECT_TRUE(g->held("item:1"));
    EXPECT_TRUE(g->releaseOldestMatching("item:"));
    EXPECT_FALSE(g->held("item:1"));
}

// Only the clock is moved here and no frame runs, so gaveUp has to answer from the time and not
// from a timer that fired.
TEST_F(GateTest, TheGateGivesUpOnARequestThatIsNeverAnswered) {
    ASSERT_TRUE(gate->enter("step"));
    EXPECT_FALSE(gate->gaveUp("step")) << "still waiting";
    clock->advance(ActionGate::kReplyTimeoutMs);
    EXPECT_TRUE(gate->gaveUp("step"));
    ASSERT_TRUE(gate->enter("step"));
    EXPECT_FALSE(gate->gaveUp("step")) << "a new request waits again";
    gate->release("step");
    clock->advance(ActionGate::kReplyTimeoutMs);
    EXPECT_FALSE(gate->gaveUp("step")) << "a reply came after the last request";
    // The last argument false means no reply is expected. The action is then held for its 500 ms
    // gap, and running out of time does not count as giving up.
    ASSERT_TRUE(gate->enter("look", 500, false));
    clock->advance(ActionGate::kReplyTimeoutMs);
    EXPECT_FALSE(gate->gaveUp("look")) << "it awaited no reply";
}

// A dialog with one claim button, made by name as a feature dialog is.
class claimDialog : public VzDialog {
public:
    static std::shared_ptr<claimDialog> instance;
    // Makes the dialog on first use and again after Close, which empties instance through the
    // bound callback. A reference from here ends with Close, so fetch a new one afterwards.
    static claimDialog& getme() {
        if (!instance) {
            instance = std::make_shared<claimDialog>();
            instance->bindInstance([] { instance.reset(); });
            VzUIManager::createdialog("claim", instance);
        }
        return *instance;
    }
    // Static, so the count goes on when the dialog is closed and made again; SetUp puts it back to
    // zero for each test.
    static inline int requests = 0;
    void LoadokInit() override {
        VzDialog::LoadokInit();
        // Ties the button to "claim" on the dialog's own gate. The lambda runs for taps the gate
        // lets through, so a refused tap is not counted.
        requestButton(getButton(2), "claim", [] { ++requests; });
    }
};
std::shared_ptr<claimDialog> claimDialog::instance;

class DialogGateTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        loadAtlas("ui_claim", {{"btn_1", 100, 40}, {"btn_11", 100, 40}, {"btn_21", 100, 40}, {"btn_31", 100, 40}});
        writeLayout("claim", R"(<dialog rect="100,100,400,300" atlas="ui_claim" noclosebtn="1">
            <control type="button" id="2" rect="50,50,100,40" bgimageurl="btn" bgimageidx="1,11,21,31"/>
        </dialog>)");
        claimDialog::requests = 0;
    }
    // The dialog is closed while the runtime and the UI manager still exist. The static instance
    // would otherwise live on into the next test.
    void TearDown() override {
        if (claimDialog::instance) claimDialog::instance->Close();
        KitTest::TearDown();
    }
    claimDialog& open() {
        claimDialog& d = claimDialog::getme();
        d.setVisible(true);
        // Loading takes frames, at most 20 of them or 320 ms, and they count towards a running
        // hold. Nothing is asserted here; a button that is not there fails in tapClaim.
        for (int i = 0; i < 20 && (d.isloading() || !d.visible()); ++i) frame();
        return d;
    }
    // The player's tap on the claim button, where the stage finds it.
    void tapClaim() {
        auto b = claimDialog::getme().getButton(2);
        // A failed ASSERT leaves this helper only, and the test goes on to its own checks.
        ASSERT_TRUE(b && b->stage());
        const platform::Point at = b->localToGlobal({b->width() / 2, b->height() / 2});
        platform::DisplayObject* hit = rt->stage().hitTest(at);
        // Also called while the button is held, so a disabled button must still be what the stage
        // hits; the gate refuses the tap, not the hit test.
        ASSERT_TRUE(hit && (hit == b.get() || hit->isInside(b.get())));
        tap(at.x, at.y);
        frame();
    }
};

TEST_F(DialogGateTest, ALateAnswerFreesOnlyTheRequestItAnswers) {
    open();
    tapClaim();
    runFor(ActionGate::kReplyTimeoutMs + 20);
    tapClaim();
    ASSERT_EQ(claimDialog::requests, 2) << "the first went unanswered";
    claimDialog::getme().actionGate()->release("claim"); // the first one's answer, late
    tapClaim();
    EXPECT_EQ(claimDialog::requests, 2) << "the second is still owed";
    claimDialog::getme().actionGate()->release("claim");
    tapClaim();
    EXPECT_EQ(claimDialog::requests, 3);
}

TEST_F(DialogGateTest, AHoldOutlivesHidingClosingAndMakingTheDialogAgain) {
    open();
    tapClaim();
    ASSERT_EQ(claimDialog::requests, 1);
    claimDialog::getme().setVisible(false);
    open();
    tapClaim();
    EXPECT_EQ(claimDialog::requests, 1) << "hidden and shown again";

    std::weak_ptr<claimDialog> was = claimDialog::instance;
    claimDialog::getme().Close();
    // Proves the old dialog is destroyed, so the hold seen next cannot live in it. A shared
    // pointer to it kept anywhere would fail this.
    ASSERT_TRUE(was.expired());
    claimDialog& again = open();
    // No tap has been made on this dialog yet: the button takes up the running hold as it is
    // wired.
    EXPECT_EQ(again.getButton(2)->state(), "disabled") << "the new dialog's button shows the hold";
    tapClaim();
    EXPECT_EQ(claimDialog::requests, 1) << "made again under its name within the timeout";

    // The answer reaches the new dialog and frees the request.
    again.actionGate()->release("claim");
    EXPECT_EQ(again.getButton(2)->state(), "up");
    tapClaim();
    tapClaim();
    EXPECT_EQ(claimDialog::requests, 2);

    // Without an answer the hold ends by time, the dialog closed meanwhile.
    again.Close();
    // The second request is owed and no dialog exists while the time runs out.
    runFor(ActionGate::kReplyTimeoutMs + 20);
    claimDialog& third = open();
    EXPECT_EQ(third.getButton(2)->state(), "up");
    tapClaim();
    EXPECT_EQ(claimDialog::requests, 3);
}

TEST_F(DialogGateTest, DialogsOfOtherNamesOrNoNameKeepTheirOwnHolds) {
    open();
    tapClaim();
    auto other = std::make_shared<VzDialog>();
    other->setDialogName("otherDialog");
    EXPECT_FALSE(other->actionGate()->held("claim"));
    auto nameless = std::make_shared<VzDialog>();
    EXPECT_FALSE(nameless->actionGate()->held("claim"));
    // A nameless dialog can hold an action for itself, but the next nameless one starts free: an
    // empty name is not shared as a name.
    ASSERT_TRUE(nameless->actionGate()->enter("claim"));
    EXPECT_FALSE(std::make_shared<VzDialog>()->actionGate()->held("claim"));
}

} // namespace
} // namespace kit
