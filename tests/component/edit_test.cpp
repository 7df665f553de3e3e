// The edit field: the entry's pixel rectangle on a scaled stage, the length
// limit, focus moving between fields, editable, change reports, the masked
// words, and the snapshot shown while nobody edits.
#include "KitFixture.h"
#include "component/VzEdit.h"
#include "platform/ProgrammaticTextEntry.h"
#include "platform/ProgrammaticTextEntryFactory.h"

namespace kit {
namespace {

using platform::ProgrammaticTextEntry;

// Runs the field against entries made by a programmatic factory, so a test can type, delete and
// tap outside without a real keyboard. SetUp leaves one field `a` of 100 by 30 at (50, 40), which
// covers x 50 to 150 and y 40 to 70 on the stage; the taps at (60, 50) below rely on that.
class EditTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        entries = std::make_shared<platform::ProgrammaticTextEntryFactory>();
        // Registered before the first field is made, so the fields' entries come from this
        // factory.
        rt->setService<platform::TextEntryFactory>(entries);
        a = makeField(50, 40);
    }
    std::shared_ptr<VzEdit> makeField(float x, float y) {
        auto f = std::make_shared<VzEdit>();
        f->setSize(100, 30);
        f->setPosition(x, y);
        uiRoot->addChild(f);
        return f;
    }
    // The cast is unchecked. It holds because SetUp installed the programmatic factory; a test
    // that swaps the service must not call this.
    static ProgrammaticTextEntry& entry(VzEdit& f) { return static_cast<ProgrammaticTextEntry&>(f.nativeEntry()); }
    static std::shared_ptr<std::vector<std::string>> record(VzEdit& f) {
        // The log is shared with the listeners, which hold their own reference, so it lives as
        // long as either side needs it. Events are appended as they arrive, so a comparison with a
        // whole vector checks their order as well as their number.
        auto log = std::make_shared<std::vector<std::string>>();
        for (const char* ev : {VzEdit::FocusIn, VzEdit::FocusOut, VzEdit::Change})
            f.addEventListener(ev, [log, ev](platform::Event&) { log->push_back(ev); });
        return log;
    }

    std::shared_ptr<platform::ProgrammaticTextEntryFactory> entries;
    std::shared_ptr<VzEdit> a;
};

TEST_F(EditTest, EntryRectangleInScreenPixelsAtScaleTwo) {
    // The viewport is twice the 1366 by 768 stage and starts at (10, 5). A stage x of 50 becomes
    // 10 + 50 * 2 = 110, and the height becomes 30 * 2 * 1.1 = 66.
    rt->stage().setViewport({10, 5, 2732, 1536});
    ASSERT_FLOAT_EQ(rt->stage().contentScaleFactor(), 2);
    a->makeFocus();
    const auto r = a->nativeEntry().rect();
    EXPECT_EQ(r.x, 10 + 100);
    EXPECT_EQ(r.y, 5 + 80);
    EXPECT_EQ(r.w, 200);
    EXPECT_EQ(r.h, 66) << "10 % taller than the field";
    EXPECT_FLOAT_EQ(a->nativeEntry().fontSize(), 50);
    EXPECT_TRUE(a->editing());
    EXPECT_TRUE(a->nativeEntry().focused());
    EXPECT_FALSE(a->snapshotImage()->visible());
    // The entry follows the field each frame while editing.
    a->setPosition(60, 40);
    // Moving the field is followed by one frame before the rectangle is read, since the entry
    // catches up on the frame. The new x is 10 + 60 * 2 = 130.
    frame();
    EXPECT_EQ(a->nativeEntry().rect().x, 10 + 120);
}

TEST_F(EditTest, MaxCharReportsSixteenUntilSetAndLimitsTyping) {
    // The reported default and the limit handed to the entry are separate: the field says 16 while
    // the entry's 0 stands for no limit.
    EXPECT_EQ(a->MaxChar(), 16);
    EXPECT_EQ(a->nativeEntry().maxChars(), 0) << "no limit on the entry until one is set";
    a->setMaxChar(4);
    a->makeFocus();
    entry(*a).type("abcdef");
    EXPECT_EQ(a->text(), "abcd");
    // The restriction applies to what is typed from now on, not to letters already there.
    // Backspace turns "abcd" into "abc", the "x" is refused and the "7" fits as the fourth
    // character.
    a->setRestrict("0-9");
    entry(*a).backspace();
    entry(*a).type("x7");
    EXPECT_EQ(a->text(), "abc7");
}

TEST_F(EditTest, FocusMovingToAnotherFieldKeepsTheFirstEditing) {
    auto b = makeField(50, 100);
    // Both logs are attached before any focus changes, so the first focusin is in them.
    auto la = record(*a), lb = record(*b);
    a->makeFocus();
    b->makeFocus();
    EXPECT_TRUE(a->editing()) << "a focus loss to another entry ends nothing";
    // No focusout reaches `a` although `b` now has the focus; code that waits for focusout to
    // commit a value gets none at this point.
    EXPECT_EQ(*la, (std::vector<std::string>{"focusin"}));
    EXPECT_EQ(*lb, (std::vector<std::string>{"focusin"}));
    entry(*b).type("hi");
    // A tap outside, unlike a move to another entry, does end the edit: focusout is reported and
    // the snapshot takes the entry's place.
    entry(*b).tapOutside();
    EXPECT_FALSE(b->editing());
    EXPECT_TRUE(b->snapshotImage()->visible());
    EXPECT_EQ(*lb, (std::vector<std::string>{"focusin", "focusout"}));
    EXPECT_EQ(b->text(), "hi");
}

TEST_F(EditTest, TouchStartsEditingWithTheCaretAtTheEndUnlessNotEditable) {
    // The accented letter takes two bytes in UTF-8, so the text is 6 bytes but 5 characters. A
    // caret of 5 shows that characters are counted.
    a->setText("héllo");
    tap(60, 50);
    EXPECT_TRUE(a->editing());
    EXPECT_EQ(a->nativeEntry().caret(), 5);
    a->setEditable(false);
    EXPECT_FALSE(a->editing()) << "editable off ends the edit";
    EXPECT_TRUE(a->snapshotImage()->visible());
    tap(60, 50);
    EXPECT_FALSE(a->editing());
}

// What is typed follows the text the field holds, a number field's "0" too:
// the field keeps what the player leaves in it.
TEST_F(EditTest, TypingFollowsTheTextTheFieldHolds) {
    struct Case {
        const char* restrict;
        const char* start;
        const char* typed;
        const char* after;
    };
    // The passes share one field, so setText also clears what the pass before left. With "10" in
    // the field and "5" typed the result is "105": the caret starts at the end and the old text is
    // not replaced. The empty `typed` checks that opening and leaving the field keeps its "0".
    for (const Case& c : {Case{"0-9", "0", "50", "050"}, Case{"0-9", "0", "", "0"}, Case{"0-9", "10", "5", "105"},
                          Case{"", "0", "50", "050"}}) {
        SCOPED_TRACE(std::string("restrict '") + c.restrict + "', '" + c.start + "' and '" + c.typed + "' typed");
        a->setRestrict(c.restrict);
        a->setText(c.start);
        tap(60, 50);
        ASSERT_TRUE(a->editing());
        entry(*a).type(c.typed);
        tap(400, 400); // elsewhere on the stage
        // Ends the edit explicitly, so the text is read after editing whatever the tap on the
        // stage did.
        a->loseFocus();
        EXPECT_EQ(a->text(), c.after);
    }
}

TEST_F(EditTest, ChangeOnlyWithIsTextChange) {
    // The log also collects the focus events, which is why the checks count the "change" entries
    // instead of comparing the whole log.
    auto log = record(*a);
    a->makeFocus();
    entry(*a).type("a");
    EXPECT_EQ(std::count(log->begin(), log->end(), "change"), 0);
    // Turning reports on does not send one for the "a" typed earlier; the count goes to 1 with the
    // "b".
    a->setIsTextChange(true);
    entry(*a).type("b");
    EXPECT_EQ(std::count(log->begin(), log->end(), "change"), 1);
    a->setText("set in code");
    EXPECT_EQ(std::count(log->begin(), log->end(), "change"), 1) << "text set in code reports no change";
}

TEST_F(EditTest, FontStaysTheEntryFont) {
    EXPECT_EQ(a->fontName(), "");
    // The requested name is not kept: once a font has been set, the field reports the entry's own
    // family, where before it reported an empty name.
    a->setFontName("msyh");
    EXPECT_EQ(a->fontName(), "Times New Roman");
    EXPECT_EQ(a->nativeEntry().fontFamily(), "Times New Roman");
}

TEST_F(EditTest, MaskedWordsShowAsOneStarAfterEditing) {
    // The word list is set through the class, while setFilter turns masking on for this field.
    // Matching ignores case, so "ABC" is caught by "abc", and the three letters become a single
    // star.
    VzComponent::setFilterText("abc");
    a->setFilter(true);
    a->setText("xABCy");
    EXPECT_EQ(a->text(), "x*y");
    tap(60, 50); // the caret goes to the end
    entry(*a).type("abc");
    // Typed text is masked by the time the edit is over: "x*y" with "abc" typed at the end is
    // "x*yabc", which reads "x*y*" afterwards.
    a->loseFocus();
    EXPECT_EQ(a->text(), "x*y*");
}

TEST_F(EditTest, OnAndroidTheEntryTakesTheFocusAMomentLater) {
    rt->setEdition(platform::Edition::Android);
    a->makeFocus();
    EXPECT_FALSE(a->nativeEntry().focused());
    // The 120 ms are an upper bound for the delay, not its exact length.
    runFor(120);
    EXPECT_TRUE(a->nativeEntry().focused());
}

TEST_F(EditTest, SnapshotTakesTheEntrysPixelsAtStageSize) {
    // At scale 2 the picture has 200 by 66 pixels, while its natural size stays in stage units,
    // 100 by 33. The 33 is the field's 30 plus the entry's extra tenth.
    rt->stage().setViewport({0, 0, 2732, 1536});
    a->setText("shown");
    const auto& img = a->snapshotImage();
    ASSERT_TRUE(img->texture());
    EXPECT_EQ(img->texture()->width(), 200);
    EXPECT_EQ(img->texture()->height(), 66);
    EXPECT_FLOAT_EQ(img->naturalWidth(), 100);
    EXPECT_FLOAT_EQ(img->naturalHeight(), 33);
    auto first = img->texture();
    a->setText("again");
    EXPECT_EQ(img->texture(), first) << "a snapshot of the same size reuses the texture";
    EXPECT_FALSE(a->nativeEntry().visible());
}

// A layout sets the text before the size: the size setters take the picture again.
TEST_F(EditTest, TextSetBeforeTheSizeIsShownAtTheNewSize) {
    // Built by hand because makeField sets the size first, and this test needs the text to arrive
    // before it.
    auto f = std::make_shared<VzEdit>();
    uiRoot->addChild(f);
    f->setText("from the layout");
    f->setWidth(120);
    f->setHeight(30);
    const auto& img = f->snapshotImage();
    ASSERT_TRUE(img->texture()) << "a field of positive size shows its text";
    EXPECT_EQ(img->texture()->width(), 120);
    EXPECT_EQ(img->texture()->height(), 33);
}

TEST_F(EditTest, SizesAboveZeroOnlyAndDisposeLeavesNoLiveEntry) {
    // Both calls are ignored and the size from makeField stays; neither value is clamped to a
    // minimum.
    a->setWidth(0);
    a->setHeight(-5);
    EXPECT_EQ(a->width(), 100);
    EXPECT_EQ(a->height(), 30);
    // Editing is started first so that dispose has a visible, focused entry to put away.
    a->makeFocus();
    a->dispose();
    EXPECT_FALSE(a->nativeEntry().visible());
    EXPECT_EQ(entries->focusedEntry(), nullptr);
}

} // namespace
} // namespace kit
