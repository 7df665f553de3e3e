// The HUD's chat area as the player touches it: only the ticker opens the
// chat window, its size switch and voice buttons do their own work; and the
// bottom bar's toggle starts the collapse watch whichever way it goes.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "creatures/MainPlayer.h"
#include "ui/chatsystem/chatDialog.h"

namespace kit {
namespace {

class HudChatArea : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        for (const char* name : {"chat", "chatautosetting", "newTipDialog"}) useLayout(name);
        chatDialog::registerMaker();
        auto me = std::make_shared<MainPlayer>();
        me->m_szTmpID = "1";
        me->m_nLevel = 90;
        me->m_nGuildID = 3;
        Game::setMainPlayer(me);
        hud();
    }
    void TearDown() override {
        if (chatDialog::instance) chatDialog::instance->Close();
        chatDialog::msgs.drop();
        SocialTest::TearDown();
    }
    bool chatShown() const { return chatDialog::instance && chatDialog::instance->visible(); }
    // A press and release at the middle of a control, through the stage;
    // false when the stage gives the touch to something else.
    bool press(const std::shared_ptr<VzComponent>& c) {
        const auto b = c->getBounds(nullptr);
        const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
        const platform::DisplayObject* hit = rt->stage().hitTest(at);
        if (!hit || (hit != c.get() && !hit->isInside(c.get()))) return false;
        touch(TouchPhase::Began, at.x, at.y);
        frame();
        touch(TouchPhase::Ended, at.x, at.y);
        frame();
        return true;
    }
};

TEST_F(HudChatArea, OnlyTheTickerOpensTheChatWindow) {
    control& h = hud();
    showWithPictures(h);
    runFor(400); // the construction's collapse of the bottom bar
    ASSERT_TRUE(h.panel(274)->visible());
    const float height = h.getComponent(411)->height();
    ASSERT_TRUE(press(h.button(407))) << "the size switch takes the tap";
    EXPECT_NE(h.getComponent(411)->height(), height) << "the switch changes the ticker's size";
    EXPECT_FALSE(chatShown()) << "the size switch does not open the chat";
    runFor(400);
    ASSERT_TRUE(press(h.button(408)));
    EXPECT_FALSE(chatShown()) << "a voice button does not open the chat";
    ASSERT_TRUE(press(std::dynamic_pointer_cast<VzComponent>(h.getComponent(411))));
    EXPECT_TRUE(chatShown()) << "the ticker does";
}

// Opened without the watch (a must-show), then folded by the toggle: the
// fold starts the watch, so the next must-show open is folded 10 to 13 s
// later by itself.
TEST_F(HudChatArea, AToggleThatFoldsTheBarStartsTheCollapseWatch) {
    control& h = hud();
    h.setVisible(true);
    runFor(400);
    ASSERT_FALSE(h.bottomBarOpen());
    h.changebarpanel(true);
    runFor(400);
    ASSERT_TRUE(h.bottomBarOpen());
    runFor(14000, 100);
    ASSERT_TRUE(h.bottomBarOpen()) << "a must-show open starts no watch";
    h.changebarpanel(); // the player's toggle folds it
    runFor(400);
    ASSERT_FALSE(h.bottomBarOpen());
    h.changebarpanel(true);
    runFor(400);
    ASSERT_TRUE(h.bottomBarOpen());
    runFor(14000, 100);
    EXPECT_FALSE(h.bottomBarOpen()) << "the watch the fold started folds it again";
}

} // namespace
} // namespace kit
