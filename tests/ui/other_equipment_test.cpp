// Another player's equipment: the request's bytes, the answer matched to the
// name asked for, the slots with their body-training levels and the doll's looks.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "component/VzButton.h"
#include "ui/item/itembox.h"

using namespace client;

namespace kit {
namespace {

// Checks the view of another player's equipment from both ends: the request is read back as the
// bytes sent under 786, and the answers are built by hand and handed to the message processor
// under 787. The view is one shared instance, so an answer changes what later lines of the same
// test see, and tests hide or close it before expecting it to show again. SetUp registers the item
// messages after the base fixture is up, because answer() relies on their handler.
class OtherEquipment : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        MsgProc_Item::Init();
    }
    void answer(const Bytes& b) { MsgProc::ProcessMsg(787, b); }
    bool viewShown() const { return shown(otherEqinfoDialog::instance); }
};

TEST_F(OtherEquipment, RequestCarriesTypeAndName)
{
    ASSERT_TRUE(otherEqinfoDialog::setotherid("abc"));
    auto s = sentOf(786);
    ASSERT_EQ(s.size(), 1u);
    // After the 8-byte head come 49 bytes: the type at offset 8 and the name from offset 9, which
    // leaves 48 for the name.
    ASSERT_EQ(s[0].bytes.size(), 8u + 49u);
    EXPECT_EQ(s[0].bytes[8], 0) << "btType";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&s[0].bytes[9])), "abc");
    EXPECT_FALSE(viewShown()) << "asking does not open the view";
    // Sixty letters exceed the 48 bytes of the name field; the call returns false and the count of
    // requests stays at one.
    EXPECT_FALSE(otherEqinfoDialog::setotherid(std::string(60, 'x'))) << "a name longer than its field is not sent";
    EXPECT_EQ(sentOf(786).size(), 1u);
}

// A success of type 0 opens the view, whoever asked and whatever name it
// carries; another type does not.
TEST_F(OtherEquipment, ASuccessOfTypeZeroOpensTheView)
{
    answer(other(0, 1, 1, "abc", {}, {}));
    EXPECT_FALSE(viewShown()) << "another type";
    answer(other(0, 0, 1, "someone", {}, {}));
    EXPECT_TRUE(viewShown()) << "an answer the client did not ask for by that name";
    EXPECT_EQ(otherEqinfoDialog::instance->getLabel(17)->text(), "someone");
    EXPECT_TRUE(hud().bgPanelVisible());
    // Hidden by hand, since a view still open from the answer before would pass the next check by
    // itself.
    otherEqinfoDialog::instance->setVisible(false);
    answer(other(0, 0, 1, "abc", {}, {}));
    EXPECT_TRUE(viewShown()) << "a second answer shows again";
}

TEST_F(OtherEquipment, AnErrorShowsItsTextAndNoView)
{
    otherEqinfoDialog::setotherid("abc");
    // A refusal is the head and one result byte, 3 here, with no player data behind it; its text
    // is entry 33 of "system".
    Wire refused = head(787);
    refused.i8(3);
    answer(refused.bytes());
    EXPECT_FALSE(viewShown());
    EXPECT_NE(centreTip().find(bits::text("system", 33)), std::string::npos) << centreTip();
}

TEST_F(OtherEquipment, SlotsLevelsAndLooks)
{
    // No clothes: the dress look of the sex.
    for (auto [sex, look] : {std::pair{1, 30001}, {2, 30002}}) {
        otherEqinfoDialog::setotherid("abc");
        answer(other(0, 0, sex, "abc", {}, {item(1, HELM, 0)}));
        ASSERT_TRUE(viewShown());
        EXPECT_EQ(otherEqinfoDialog::instance->dressLook(), look) << sex;
        EXPECT_EQ(otherEqinfoDialog::instance->weaponLook(), 0);
        // Closed so that the second sex has to open the view anew.
        otherEqinfoDialog::instance->Close();
    }
    // The index is the slot number and there are twenty levels, so slot 21 lies past the end of
    // the list and must read as 0.
    std::vector<int> gems(20, 0);
    gems[3] = 12;
    gems[10] = 9; // a slot without training
    gems[15] = 5; // the wing's field is never used
    otherEqinfoDialog::setotherid("abc[12区]");
    answer(other(0, 0, 1, "abc[12区]", gems, {item(1, ROBE, 2), item(2, SWORD, 3), item(3, WING, 15), item(4, HELM, 10),
                                         item(5, HELM, 21), item(6, HELM, 40)}));
    ASSERT_TRUE(viewShown());
    auto& v = *otherEqinfoDialog::instance;
    EXPECT_EQ(v.getLabel(17)->text(), "abc[12区]") << "the name as it comes, zone tag included";
    EXPECT_EQ(v.dressLook(), 30107);
    EXPECT_EQ(v.weaponLook(), 60012);
    EXPECT_EQ(v.wingLook(), 8) << "a wing's look is its icon";
    EXPECT_EQ(v.slotBox(15), nullptr) << "the wing has no slot";
    ASSERT_TRUE(v.slotBox(3));
    EXPECT_EQ(v.slotBox(3)->m_liantinum, 12);
    EXPECT_FALSE(v.slotBox(3)->isShowOpera);
    ASSERT_TRUE(v.slotBox(10));
    EXPECT_EQ(v.slotBox(10)->m_liantinum, 0);
    ASSERT_TRUE(v.slotBox(21));
    EXPECT_EQ(v.slotBox(21)->m_liantinum, 0) << "ornament slots have no level";
    // Slot 21 hangs in panel 34, while slot 3 below hangs in the panel of its own number.
    EXPECT_EQ(v.slotBox(21)->parent(), v.getPanel(34).get());
    EXPECT_EQ(v.slotBox(40), nullptr);
    EXPECT_EQ(v.slotBox(3)->parent(), v.getPanel(3).get());
}

TEST_F(OtherEquipment, PageToggleAndBadCounts)
{
    otherEqinfoDialog::setotherid("abc");
    auto& v = otherEqinfoDialog::getme();
    EXPECT_FALSE(v.getButton(39)->visible()) << "feature 41 locked";
    // Called directly, because the button that toggles the page is hidden here and could not be
    // tapped.
    v.togglePage();
    EXPECT_FALSE(v.getPanel(2)->visible());
    EXPECT_TRUE(v.getPanel(32)->visible());
    EXPECT_EQ(v.getButton(39)->text(), "角 色");
    v.togglePage();
    EXPECT_EQ(v.getButton(39)->text(), "魔 饰");

    // One item is sent with a count of -1, then of 2, one more than the list holds. Both must
    // throw before slot 0 is filled.
    for (int count : {-1, 2}) {
        EXPECT_THROW(answer(other(0, 0, 1, "abc", {}, {item(1, HELM, 0)}, count)), StructError) << count;
        EXPECT_FALSE(v.slotBox(0)) << "a refused answer shows nothing";
    }
}

} // namespace
} // namespace kit
