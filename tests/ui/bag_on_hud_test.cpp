// The bag opened by the HUD's bag button: where it stands, and what a tap
// beside it reaches.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"

using namespace client;

namespace kit {
namespace {

class BagOnHud : public SocialTest {
protected:
    void TearDown() override {
        if (bag::instance) bag::instance->Close();
        if (characterDialog::instance) characterDialog::instance->Close();
        bag::resetModel();
        SocialTest::TearDown();
    }
};

// The bag stands centred together with its shop panel, so the shop no longer
// lies over the HUD's right-hand buttons: a tap on "角色" lands on the modal
// cover, which closes the bag as every cover tap does; the button then opens
// the character window.
TEST_F(BagOnHud, ATapOnTheCharacterButtonBesideTheBagReachesTheCover)
{
    showWithPictures(hud());
    auto character = hud().button(14);
    ASSERT_TRUE(character && character->stage());
    const platform::Point at = character->localToGlobal({character->width() / 2, character->height() / 2});

    hud().onBag();
    runFor(200);
    ASSERT_TRUE(bag::instance);
    bag& b = *bag::instance;
    ASSERT_TRUE(b.shopShown()) << "the HUD's bag opens with its shop";
    EXPECT_FLOAT_EQ(b.x() + b.getAllwidth() / 2, 1366.0f / 2) << "centred on its full width";
    EXPECT_LT(b.x() + b.getAllwidth(), at.x) << "the shop ends left of the button column";

    platform::DisplayObject* hit = rt->stage().hitTest(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "modalCover");
    tap(at.x, at.y);
    EXPECT_FALSE(bag::instance) << "the cover tap closes the bag";
    EXPECT_FALSE(control::showBGPanel);

    ASSERT_TRUE(tapButton(character));
    runFor(200);
    EXPECT_TRUE(characterDialog::instance && (characterDialog::instance->visible() || characterDialog::instance->isloading()));
}

} // namespace
} // namespace kit
